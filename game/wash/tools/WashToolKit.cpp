/*
 * Stateless helpers that wash tools call while being dragged. The hit tests cast screen points
 * through the EventSystem and keep objects by name prefix, so scene names act as the contract
 * between a tool and the parts it works on. The object helpers accept null, which lets a lookup by
 * path feed straight into a switch. The help functions write static fields of Tutorial, so a hold
 * by one tool is seen by the rest.
 */
#include "game/wash/tools/WashToolKit.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/core/Events.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/kit/FingerDrag.h"
#include "game/wash/Tutorial.h"
#include "game/wash/WashShell.h"

using namespace engine;

namespace washtool {

// Asks FingerDrag to pull the point into view and checks that x and y came back unchanged; z is
// ignored.
bool InView(Vec3 p) {
  Vec3 k = FingerDrag::KeepInView(p, 0);
  return k.x == p.x && k.y == p.y;
}

float Dist2D(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

Vec3 Between(Vec3 a, Vec3 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }

// A prefix also matches longer names: "Wax1" accepts "Wax11".
GameObject* FirstHitStartingWith(Vec2 screen, std::string_view prefix) {
  PointerEventData data;
  data.position = screen;
  std::vector<RaycastResult> hits;
  EventSystem::current()->RaycastAll(data, hits);
  for (const RaycastResult& r : hits)
    if (r.gameObject && std::string_view(r.gameObject->name).starts_with(prefix)) return r.gameObject;
  return nullptr;
}

std::vector<GameObject*> HitsUnderFace(Vec2 finger, Vec3 centre, Vec2 face, std::string_view prefix) {
  std::vector<Vec2> points{finger};
  Camera* cam = Camera::main();
  auto toScreen = [cam](Vec3 w) -> Vec2 {
    if (cam) {
      const Vec3 s = cam->WorldToScreenPoint(w);
      return {s.x, s.y};
    }
    // Without a camera, assumes a view 10.8 units high centred on the world origin. At 1080 pixels
    // high, u is 0.01 units per pixel, so x = 1 lands 100 pixels right of centre.
    const float u = 5.4f * 2.0f / static_cast<float>(Screen::height);
    return {w.x / u + Screen::width * 0.5f, w.y / u + Screen::height * 0.5f};
  };
  // The centre, then a 3 x 3 grid over the face.
  points.push_back(toScreen(centre));
  // Skips the middle cell, already added above, which makes ten points with the finger. A face of
  // {2, 1} is sampled at x offsets -1, 0, 1 and y offsets -0.5, 0, 0.5.
  for (int row = -1; row <= 1; ++row)
    for (int col = -1; col <= 1; ++col)
      if (row != 0 || col != 0) points.push_back(toScreen(centre + Vec3{col * face.x / 2, row * face.y / 2, 0}));
  std::vector<GameObject*> found;
  if (!EventSystem::current()) return found;
  std::vector<RaycastResult> hits;
  for (Vec2 p : points) {
    PointerEventData data;
    data.position = p;
    hits.clear();
    EventSystem::current()->RaycastAll(data, hits);
    // Each point adds at most one object. One already found does not end the search, so a matching
    // object behind it can still be added.
    for (const RaycastResult& r : hits)
      if (r.gameObject && std::string_view(r.gameObject->name).starts_with(prefix) &&
          std::find(found.begin(), found.end(), r.gameObject) == found.end()) {
        found.push_back(r.gameObject);
        break;  // the first under this point, as under the finger
      }
  }
  return found;
}

GameObject* Part(const std::string& path) { return GameObject::Find(path, true); }

Image* ImageAt(const std::string& path) {
  GameObject* g = Part(path);
  return g ? g->GetComponent<Image>() : nullptr;
}

void SetImage(GameObject* g, bool on) {
  if (!g) return;
  if (auto* img = g->GetComponent<Image>()) img->SetEnabled(on);
}

void SetImage(const std::string& path, bool on) { SetImage(Part(path), on); }

void SetAlpha(Image* img, float alpha) {
  if (img) img->color = Color{1, 1, 1, alpha};
}

void Show(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

bool Active(GameObject* g) { return g && g->activeSelf(); }

void RestartHand(GameObject* hand) {
  if (!hand) return;
  if (auto* a = hand->GetComponent<Animator>()) {
    a->Rebind();
    a->SetEnabled(true);
  }
}

// Removes one entry at most; an absent name leaves the list unchanged. For "Wax1" in
// "BigWax1,Wax1," the match at 3 follows a "g" and is passed over, and the one at 8 is erased.
void RemoveEntry(std::string& list, std::string_view name) {
  std::string entry(name);
  entry += ',';
  // Entries are whole names followed by a comma: match at the start or after a comma, so
  // removing "Wax1," never cuts into "Wax11,".
  for (size_t at = list.find(entry); at != std::string::npos; at = list.find(entry, at + 1)) {
    if (at == 0 || list[at - 1] == ',') {
      list.erase(at, entry.size());
      return;
    }
  }
}

// Only ever disables the source; turning sound back on does not re-enable it here.
void MuteOwnAudioWhenSoundOff(GameObject* tool) {
  if (!tool || WashShell::SoundOn()) return;
  if (auto* a = tool->GetComponent<AudioSource>()) a->SetEnabled(false);
}

void HoldHelp() { Tutorial::bPause = true; }

// The wait is refilled before the pause lifts, so counting restarts from the full period.
void ReleaseHelp() {
  Tutorial::timeWaitToShowHelp = Tutorial::PeriodToShowHelp;
  Tutorial::bPause = false;
}

void HidePointer() {
  if (GameObject* t = GameObject::Find("Tutorial", true)) SendMessage(t, "HidePointer");
}

}  // namespace washtool
