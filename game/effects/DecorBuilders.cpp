/*
 * Builds decorations in code: each function makes the objects, attaches the behaviour that moves
 * them and returns them for the caller to adjust. Clouds and bushes are placed along the 36-unit
 * loop they go round, so the scene is already filled when it opens. Balloons works differently: it
 * prepares one inactive template and a BalloonRelease that copies it while the scene runs.
 */
#include "game/effects/DecorBuilders.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "game/effects/BaloonEffect.h"
#include "game/effects/BalloonRelease.h"
#include "game/effects/Bush.h"
#include "game/effects/Cloud.h"
#include "game/effects/DodedStars.h"
#include "game/effects/ParticlePresets.h"
#include "game/effects/Rotation.h"
#include "game/kit/SceneKit.h"

using namespace engine;
using namespace scenekit;

namespace decor {

std::vector<GameObject*> DriftingClouds(int count, float yLow, float yHigh, int order, float scale,
                                        GameObject* parent) {
  std::vector<GameObject*> out;
  for (int i = 0; i < count; ++i) {
    // Each cloud takes the middle of its share of the loop: with 4 clouds a share is 9 wide, so x
    // is -8.5, 0.5, 9.5 and 18.5.
    float x = -13 + 36.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    // Stepping by two and wrapping keeps neighbours from climbing in a line: 5 clouds take heights
    // 0, 2, 4, 1 and 3 quarters of the way from yLow to yHigh. A single cloud takes the middle, as
    // count - 1 would divide by zero.
    float y = count > 1 ? yLow + (yHigh - yLow) * static_cast<float>((i * 2) % count) / static_cast<float>(count - 1)
                        : (yLow + yHigh) / 2;
    // Sizes repeat in threes: 0.8, 0.9 and 1.0 times the scale asked for.
    float s = scale * (0.8f + 0.1f * static_cast<float>(i % 3));
    GameObject* c = SpriteObject("Cloud" + std::to_string(i + 1), "effects/cloud.svg", {300 * s, 150 * s}, {x, y, 0},
                                 "Background", order, parent);
    c->AddComponent<Cloud>();
    out.push_back(c);
  }
  return out;
}

std::vector<GameObject*> RoadBushes(int count, float y, const std::string& layer, int order, GameObject* parent) {
  std::vector<GameObject*> out;
  for (int i = 0; i < count; ++i) {
    // Spread over the bushes' loop (x -15 to 21), a little uneven so the row looks grown.
    float x = -15 + 36.0f * static_cast<float>(i) / static_cast<float>(count) + (i % 2 ? 1.3f : 0);
    float s = i % 2 ? 0.85f : 1.1f;
    GameObject* b = SpriteObject("Bush" + std::to_string(i + 1), "effects/bush.svg", {260 * s, 150 * s}, {x, y, 0},
                                 layer, order, parent);
    b->AddComponent<Bush>();
    out.push_back(b);
  }
  return out;
}

GameObject* Balloons(float xMin, float xMax, int order, float every) {
  GameObject* root = GameObject::Create("Balloons");
  GameObject* b = SpriteObject("BalloonTemplate", "effects/balloon_red.svg", {120, 200}, {0, -7, 0}, "Background",
                               order, root);
  b->SetActive(false);
  auto* fx = b->AddComponent<BaloonEffect>();
  for (const char* c : {"red", "blue", "yellow", "green", "pink"})
    fx->_baloonSprt.push_back(MakeSprite(std::string("effects/balloon_") + c + ".svg", {120, 200}));
  // The tap lands on the round part, not the string.
  auto* hit = b->AddComponent<CircleCollider2D>();
  hit->radius = 0.6f;
  hit->offset = {0, 0.3f};
  hit->isTrigger = true;
  auto* pop = b->AddComponent<AudioSource>();
  pop->clip = SynthLibrary::Get("balloon_pop");
  // The sound belongs to the pop, which OnClickBaloon plays; a released copy must not sound as it
  // appears.
  pop->playOnAwake = false;
  pop->volume = 0.8f;
  fx->popSound = pop;
  ParticleSystem* burst = Burst("Pop", {0, 0.3f, 0}, ParticlePresets::Confetti, false);
  // The burst has to be the template's first child, because BaloonEffect plays child 0 when
  // popped.
  burst->transform()->SetParent(b->transform(), false);
  // Set again under the new parent, so that the burst opens at the centre of the tap circle.
  burst->transform()->SetLocalPosition({0, 0.3f, 0});
  burst->sortingOrder = order + 1;

  auto* release = root->AddComponent<BalloonRelease>();
  // Release waits a second before it first reads these fields, which leaves time to set them after
  // the component is added.
  release->balloon = b;
  release->xMin = xMin;
  release->xMax = xMax;
  release->every = every;
  return root;
}

std::vector<GameObject*> TwinkleStars(GameObject* canvasParent, const std::vector<Vec2>& at, float size) {
  std::vector<GameObject*> out;
  int i = 0;
  for (Vec2 p : at) {
    GameObject* s = UiObject("Twinkle" + std::to_string(++i), canvasParent, p, {size, size});
    // Alpha 0 to begin with, so the star comes up out of nothing with the first fade in.
    Image* img = UiImage(s, "effects/twinkle.svg", Color(1, 1, 1, 0));
    img->raycastTarget = false;
    s->AddComponent<DodedStars>();
    out.push_back(s);
  }
  return out;
}

GameObject* TurningRays(GameObject* canvasParent, Vec2 at, float size) {
  GameObject* r = UiObject("Rays", canvasParent, at, {size, size});
  UiImage(r, "effects/sun_rays.svg")->raycastTarget = false;
  r->AddComponent<Rotation>();
  return r;
}

}  // namespace decor
