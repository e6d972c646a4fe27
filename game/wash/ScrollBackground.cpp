/*
 * Scrolls the road by moving its pictures left each frame and sending one that passes the left
 * limit to the right end; Awake picks the look, and Start must measure the row before Update moves
 * it.
 */
#include "game/wash/ScrollBackground.h"

#include "engine/core/Random.h"
#include "engine/core/Sprite.h"
#include "engine/core/Time.h"

using namespace engine;

void ScrollBackground::Awake() {
  int a = Random::Range(0, 3);
  if (Bushes) Bushes->SetActive(a == 2);
  if (a >= static_cast<int>(spritesTestDriveBG.size())) return;
  for (auto& bg : BG)
    if (bg)
      if (auto* sr = bg->GetComponent<SpriteRenderer>()) sr->sprite = MakeSprite(spritesTestDriveBG[a], spriteSize);
}

void ScrollBackground::Start() {
  if (BG.size() < 3 || !BG[0] || !BG[2]) return;
  leftLimit = BG[0]->transform()->position();
  // Twice the two-picture distance is the length of all four: with pictures 19.2 apart it is 76.8,
  // so one at -38.5 jumps to 38.3, just behind the last at 19.1.
  offset = (BG[2]->transform()->position() - BG[0]->transform()->position()) * 2;
  move = {speed, 0, 0};
}

void ScrollBackground::Update() {
  for (auto& bg : BG) {
    if (!bg) continue;
    Transform* t = bg->transform();
    Vec3 p = t->position() - move * Time::deltaTime;
    if (p.x < leftLimit.x) p = p + offset;
    t->SetPosition(p);
  }
}
