/*
 * Wraps the scene kit into the small pieces that mini-game screens share. BigButton and Pic pass
 * their art name through ArtPath before handing it on, while CoinCounter uses full paths and takes
 * its number from Wallet. Nothing is stored here: PlayClip looks up its speaker object by name on
 * each call.
 */
#include "game/minigames/MiniKit.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/progress/Progress.h"
#include "game/kit/SceneKit.h"
#include "game/shell/HomeKit.h"
#include "game/progress/Keys.h"
#include "game/shell/SoundManager.h"

using namespace engine;
using namespace scenekit;

namespace minikit {

// The switch is tested first, so with sound off no speaker is created. Later calls reuse the
// "MiniSounds" object and its source, and a clip that comes back empty plays nothing.
void PlayClip(const std::string& clip, float volume) {
  if (SoundManager::soundOn != 1) return;
  GameObject* speaker = GameObject::Find("MiniSounds", true);
  if (!speaker) speaker = GameObject::Create("MiniSounds");
  auto* src = speaker->GetComponent<AudioSource>();
  if (!src) src = speaker->AddComponent<AudioSource>();
  AudioClipRef c = SynthLibrary::Get(clip);
  if (c) src->PlayOneShot(c, volume);
}

std::string ArtPath(const std::string& art) {
  // "claw" becomes "minigames/claw.svg", while "ui/home/coin.svg" is returned as it is, so a path
  // with a folder must bring its own extension.
  if (art.find('/') != std::string::npos) return art;
  return std::string(kArt) + art + ".svg";
}

GameObject* BigButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& art,
                      std::function<void()> f) {
  return PressPicture(name, parent, pos, size, ArtPath(art), std::move(f));
}

GameObject* Pic(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& art, bool active) {
  return UiPicture(name, parent, pos, size, ArtPath(art), active);
}

Text* Caption(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& text, int fontSize,
              Color color) {
  return BoldText(name, parent, pos, size, text, fontSize, color);
}

Text* CoinCounter(GameObject* parent, Vec2 pos) {
  GameObject* counter = UiObject("CoinCounter", parent, pos, {380, 130});
  UiImage(counter, "ui/select/counter.svg");
  UiImage(UiObject("Coin", counter, {-130, 2}, {120, 120}), "ui/home/coin.svg");
  // The wallet is read once, here; after a purchase the caller has to update the returned Text
  // itself.
  return Caption("Text", counter, {45, 0}, {260, 110}, std::to_string(Wallet()), 76);
}

int Wallet() { return progress::ClawCoins(); }

void GoTo(const std::string& scene) { SceneManager::LoadSceneAsync(scene); }

}  // namespace minikit
