/*
 * Runs a claw cabinet from filling it to judging a prize. Start shuffles two lists of 1-based
 * numbers, one for toy templates and one for positions, spawns ten toys from them and puts the
 * target's picture on the board. ShowTargetBoard then presents the board and hands over to
 * AttachRigidBody, which lets the toys fall. Toys are told apart by the tag on their first child,
 * "Target" or "TargetN", and by their name, which OnToyInChute reads when one is won.
 */
#include "game/minigames/GamePlayManager.h"

#include <cctype>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tween.h"
#include "engine/tween/iTween.h"
#include "engine/ui/ToolkitButton.h"
#include "game/effects/PlayEffect.h"
#include "game/minigames/ClawKit.h"
#include "game/minigames/ClawMachineHandler.h"
#include "game/minigames/PopUpManager.h"
#include "game/minigames/ShelveManager.h"
#include "game/progress/Keys.h"
#include "game/progress/Progress.h"

using namespace engine;

Ref<GamePlayManager> GamePlayManager::Instance;
BW_STATIC_RESET(GamePlayManager) { GamePlayManager::Instance = nullptr; }

// Invoke and StartCoroutine look these up by name, so the strings must match the ones used below,
// such as "AttachRigidBody" and "EnableHomeBtn".
GamePlayManager::GamePlayManager() {
  RegisterCoroutine("ShowTargetBoard", &GamePlayManager::ShowTargetBoard);
  RegisterCoroutine("AttachRigidBody", &GamePlayManager::AttachRigidBody);
  RegisterCoroutine("ShuffleGift", &GamePlayManager::ShuffleGift);
  RegisterMethod("EnableHomeBtn", &GamePlayManager::EnableHomeBtn);
  RegisterMethod("PlaySound", &GamePlayManager::PlaySound);
  RegisterMethod("SpawnGifts", &GamePlayManager::SpawnGifts);
  RegisterMethod("SetTargetBoard", &GamePlayManager::SetTargetBoard);
}

void GamePlayManager::RemapRefs(const CloneMap& m) {
  for (auto& r : _SpawnObj) m.Remap(r);
  for (auto& r : _Machine) m.Remap(r);
  for (auto& r : _TagetBoardObj) m.Remap(r);
  m.Remap(_SpawnObj_Pos);
  m.Remap(_ShuffleBtn);
  m.Remap(_TargetBoard);
  m.Remap(_GameStartPopUp);
  m.Remap(_TutorialObj);
}

// Reads the last character only, so "Machine35" gives 5.
int GamePlayManager::MachineNumberOf(const std::string& sceneName) {
  if (sceneName.empty() || !std::isdigit(static_cast<unsigned char>(sceneName.back()))) return 0;
  return sceneName.back() - '0';
}

// Accepts one or two digits after the prefix and nothing else: "M_Bunny10" gives 10, while
// "M_Bunny", "M_Bunny123" and "M_Bunny1a" give 0.
int GamePlayManager::ToyNumberOf(const std::string& name) {
  const std::string prefix = "M_Bunny";
  if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size() || name.size() > prefix.size() + 2) return 0;
  int k = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    k = k * 10 + (name[i] - '0');
  }
  return k;
}

void GamePlayManager::Awake() {
  Instance = this;
  // Hidden until AttachRigidBody has dropped the toys, which shows it again if the tutorial is
  // still due.
  if (GameObject* t = GameObject::Find("Toturial", true)) {
    _TutorialObj = t;
    t->SetActive(false);
  }
  _SelectedMachine = MachineNumberOf(SceneManager::GetActiveScene()->name());
}

void GamePlayManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void GamePlayManager::Reshuffle(std::vector<int>& Num) {
  for (int i = 0; i < static_cast<int>(Num.size()); ++i) std::swap(Num[i], Num[Random::Range(i, static_cast<int>(Num.size()))]);
}

// Guards the unchecked indexing in SpawnCopy. Seven toy numbers are needed (the target and six
// others) and ten positions (four and six), and each number must lie between 1 and the size of the
// list it points into.
bool GamePlayManager::ArraysUsable() const {
  if (_Shuffle_IntArray.size() < 7 || _Shuffle_PosArray.size() < 10) return false;
  for (int v : _Shuffle_IntArray)
    if (v < 1 || v > static_cast<int>(_SpawnObj.size())) return false;
  for (int v : _Shuffle_PosArray)
    if (v < 1 || v > static_cast<int>(_GiftSpawnPos.size())) return false;
  return true;
}

void GamePlayManager::Start() {
  Instance = this;
  if (_ActiveMachine >= 1 && _ActiveMachine <= static_cast<int>(_Machine.size()) && _Machine[_ActiveMachine - 1])
    if (auto* claw = _Machine[_ActiveMachine - 1]->GetComponent<ClawMachineHandler>()) _SpawnObj = claw->_Gifts;
  Reshuffle(_Shuffle_IntArray);
  Reshuffle(_Shuffle_PosArray);
  if (!ArraysUsable()) {
    Log::Error("GamePlayManager: the cabinet's toy or position list is unusable; the cabinet stays empty");
  } else if (SceneManager::GetActiveScene()->name() == "Machine35") {
    SpawnSpecialGifts();
  } else {
    SpawnGifts();
  }
  // Must follow the spawning, since that is where _TargetSprt is chosen.
  SetTargetBoard();
  if (!Keys::StartToturial.Has()) {
    progress::KeepClawTutorial();
    // On a first visit both ways out are switched off; AttachRigidBody turns them on again.
    clawkit::SetBox3D("buket-back", false);
    clawkit::SetBox3D("HomeBTn", false);
  }
}

// Both numbers are 1-based and must have passed ArraysUsable. Returns null when the template is
// missing, so callers check the result before using it.
GameObject* GamePlayManager::SpawnCopy(int templateNo, int posNo, const char* childTag) {
  GameObject* tmpl = _SpawnObj[templateNo - 1].get();
  if (!tmpl) {
    Log::Warning("GamePlayManager: toy template " + std::to_string(templateNo) + " is missing; its place stays empty");
    return nullptr;
  }
  GameObject* copy = Instantiate(tmpl, _SpawnObj_Pos.get());
  // Keeps the template's name on the copy, because ToyNumberOf later reads the toy's number from
  // it.
  copy->name = tmpl->name;
  copy->transform()->SetPosition(_GiftSpawnPos[posNo - 1]);
  // The tag goes on the first child and not on the toy, so code that searches by tag has to step
  // up to the parent.
  if (GameObject* c0 = copy->GetChild(0)) c0->tag = childTag;
  return copy;
}

// The first shuffled number is the target. If the lists begin 4, 9 and 3, 7, 1, 10, toy 4 takes
// places 3, 7, 1 and 10, and toy 9 goes to the fifth position in the list.
void GamePlayManager::SpawnGifts() {
  const int target = _Shuffle_IntArray[0];
  for (int j = 0; j < 4; ++j) {
    GameObject* copy = SpawnCopy(target, _Shuffle_PosArray[j], "Target");
    Log::Info("print: " + std::to_string(target - 1));
    if (copy)
      if (auto* sr = copy->GetComponent<SpriteRenderer>()) _TargetSprt = sr->sprite;
    _TargetObjIndex = target;
    Log::Info("target index: " + std::to_string(_TargetObjIndex));
  }
  // Entries 1 to 6 use positions 4 to 9 of the list, right after the four taken by the target
  // copies.
  for (int i = 1; i <= 6; ++i) SpawnCopy(_Shuffle_IntArray[i], _Shuffle_PosArray[i + 3], "TargetN");
}

// The four target copies are all made from the target's template but dressed differently: copy j
// wears the sprites of the j-th shuffled toy on itself and on children 2 and 3. Name and tag stay
// the target's, so each still counts as a target in the chute.
void GamePlayManager::SpawnSpecialGifts() {
  const int target = _Shuffle_IntArray[0];
  auto spriteOf = [](GameObject* g) -> SpriteRef {
    auto* sr = g ? g->GetComponent<SpriteRenderer>() : nullptr;
    return sr ? sr->sprite : nullptr;
  };
  for (int j = 0; j < 4; ++j) {
    GameObject* copy = SpawnCopy(target, _Shuffle_PosArray[j], "Target");
    GameObject* look = _SpawnObj[_Shuffle_IntArray[j] - 1].get();
    if (copy && look) {
      if (auto* sr = copy->GetComponent<SpriteRenderer>()) sr->sprite = spriteOf(look);
      for (int c : {2, 3})
        if (GameObject* dst = copy->GetChild(c))
          if (auto* sr = dst->GetComponent<SpriteRenderer>()) sr->sprite = spriteOf(look->GetChild(c));
      // Child 1 is not redressed, so the board shows the same target picture whichever copy is
      // read last.
      _TargetSprt = spriteOf(copy->GetChild(1));
    }
    _TargetObjIndex = target;
    Log::Info("target index: " + std::to_string(_TargetObjIndex));
  }
  for (int i = 1; i <= 6; ++i) SpawnCopy(_Shuffle_IntArray[i], _Shuffle_PosArray[i + 3], "TargetN");
}

void GamePlayManager::SetTargetBoard() {
  Log::Info("TArget Board Sprit set");
  for (auto& r : _TagetBoardObj)
    if (r)
      if (auto* sr = r->GetComponent<SpriteRenderer>()) sr->sprite = _TargetSprt;
}

Routine GamePlayManager::ShowTargetBoard() {
  Log::Info("start effect");
  if (_TargetBoard) {
    _TargetBoard->SetActive(true);
    DOPunchScale(_TargetBoard->transform(), {0.2f, 0.2f, 0}, 0.5f);
  }
  co_await WaitForSeconds(0.5f);
  GameObject* items = _TargetBoard ? _TargetBoard->GetChild(0) : nullptr;
  // Capped at five because _TargetObj has room for five scales. A missing board gives 0, which
  // skips every loop over the items.
  const int n = items ? std::min(items->childCount(), 5) : 0;
  auto scaleTo = [](GameObject* g, Vec3 s) {
    iTween::ScaleTo(g, iTween::Hash("x", s.x, "y", s.y, "looptype", "none", "time", 0.4f, "easetype", "linear"));
  };
  for (int i = 0; i < n; ++i) {
    GameObject* item = items->GetChild(i);
    Vec3 s = item->transform()->localScale();
    // The scale is stored before the item grows, so the pulse can return to it. The z of 0 is
    // harmless, as scaleTo passes only x and y.
    _TargetObj[i] = {s.x, s.y, 0};
    scaleTo(item, {s.x + 0.2f, s.y + 0.2f, 0});
    clawkit::PlaySound("TargetSound");
    co_await WaitForSeconds(0.3f);
    scaleTo(item, _TargetObj[i]);
  }
  if (n > 0) {
    GameObject* first = items->GetChild(0);
    Vec3 s = first->transform()->localScale();
    scaleTo(first, {s.x + 0.2f, s.y + 0.2f, 0});
    co_await WaitForSeconds(0.3f);
    scaleTo(first, _TargetObj[0]);
  }
  co_await WaitForSeconds(1.0f);
  clawkit::PlaySound("PopupHide");
  if (_TargetBoard) {
    iTween::ScaleTo(_TargetBoard.get(), iTween::Hash("x", 0.8469058f, "y", 0.8469059f, "looptype", "none", "time", 1,
                                                      "easetype", "linear"));
    iTween::MoveTo(_TargetBoard.get(), iTween::Hash("x", -4.2f, "y", 0.73f, "looptype", "none", "time", 1,
                                                     "easetype", "linear"));
  }
  co_await WaitForSeconds(1.0f);
  if (_TargetBoard) {
    // The items go one order above the board, otherwise it could cover them.
    if (auto* sr = _TargetBoard->GetComponent<SpriteRenderer>()) sr->sortingOrder = 50;
    for (int i = 0; i < n; ++i)
      for (auto* sr : items->GetChild(i)->GetComponentsInChildren<SpriteRenderer>(true)) sr->sortingOrder = 51;
  }
  StartCoroutine("AttachRigidBody");
  if (Keys::StartToturial.Get() != 0) {
    Log::Info("prirokljdhfjksdhflkjdhfj");
    Invoke("EnableHomeBtn", 1);
  }
}

Routine GamePlayManager::AttachRigidBody() {
  if (ClawMachineHandler* c = ClawMachineHandler::Instance.get()) {
    for (TextMesh* t : {c->_ClawMoveText.get(), c->_ShuffleMoveText.get()})
      if (t && t->gameObject()->parent()) t->gameObject()->parent()->SetActive(true);
  }
  for (GameObject* t : GameObject::FindGameObjectsWithTag("Target")) {
    // A toy that already has a body is left alone, so running this again adds no second one.
    if (GameObject* toy = t->parent(); toy && !toy->GetComponent<Rigidbody2D>()) toy->AddComponent<Rigidbody2D>();
    // Queued once per target toy, so the drop sounds follow one second behind the falls in the
    // same rhythm.
    Invoke("PlaySound", 1);
    co_await WaitForSeconds(0.1f);
  }
  for (GameObject* t : GameObject::FindGameObjectsWithTag("TargetN")) {
    if (GameObject* toy = t->parent(); toy && !toy->GetComponent<Rigidbody2D>()) toy->AddComponent<Rigidbody2D>();
    co_await WaitForSeconds(0.1f);
  }
  if (ShelveManager* s = ShelveManager::Instance.get()) s->EnableBtn();
  // The first visit's back button comes back with the toys: no visit is without a way out.
  clawkit::SetBox3D("buket-back", true);
  clawkit::SetBox3D("HomeBTn", true);
  if (Keys::StartToturial.Get() == 0 && _TutorialObj) _TutorialObj->SetActive(true);
  toysIn_ = true;
}

Routine GamePlayManager::ShuffleGift() {
  // The claw's sensor is off for the whole half second of the shuffle, so a toy moved onto it is
  // not taken for a catch.
  clawkit::SetBox2D("ClawTrigger", false);
  if (_ShuffleBtn) {
    if (auto* b = _ShuffleBtn->GetComponent<ToolkitButton>()) {
      if (!_ShuffleBtnSprt.empty()) b->SetSprite(_ShuffleBtnSprt[0]);
      b->SetEnabled(false);
    }
  }
  Reshuffle(_Shuffle_PosArray);
  int i = 0;
  for (GameObject* toy : GameObject::FindGameObjectsWithTag("Bunny")) {
    // More toys than positions: the surplus stays where it is.
    if (i >= static_cast<int>(_Shuffle_PosArray.size())) break;
    const int pos = _Shuffle_PosArray[i++];
    // Checked again here because a shuffle can be started even when Start found the lists
    // unusable.
    if (pos >= 1 && pos <= static_cast<int>(_GiftSpawnPos.size())) toy->transform()->SetPosition(_GiftSpawnPos[pos - 1]);
  }
  co_await WaitForSeconds(0.2f);
  if (_ShuffleBtn)
    if (auto* b = _ShuffleBtn->GetComponent<ToolkitButton>()) {
      if (_ShuffleBtnSprt.size() > 1) b->SetSprite(_ShuffleBtnSprt[1]);
      b->SetEnabled(true);
    }
  // The button is ready after 0.2 seconds, but the sensor waits another 0.3 for the moved toys.
  co_await WaitForSeconds(0.3f);
  clawkit::SetBox2D("ClawTrigger", true);
}

void GamePlayManager::EnableHomeBtn() { clawkit::SetBox3D("HomeBTn", true); }

void GamePlayManager::PlaySound() {
  if (GameObject* g = GameObject::Find("DropBunnySnd", true))
    if (auto* s = g->GetComponent<AudioSource>(); s && s->clip) s->PlayOneShot(s->clip);
}

// Every toy with a valid number goes to the shelf, target or not. The number comes from the name
// and the target mark from the first child's tag, both set in SpawnCopy.
void GamePlayManager::OnToyInChute(GameObject* toy) {
  if (!toy) return;
  const int k = ToyNumberOf(toy->name);
  const bool target = toy->GetChild(0) && toy->GetChild(0)->CompareTag("Target");
  Log::Info("Prize in the chute: " + toy->name + (target ? " (target)" : ""));
  clawkit::PlaySound("PrizeSnd");
  if (GameObject* fx = GameObject::Find("PrizeBurst", true)) PlayEffect(fx);
  if (ShelveManager* s = ShelveManager::Instance.get(); s && k > 0) s->AddBunnyToShelve(k);
  if (GameObject* shelfBtn = GameObject::Find("button-1", true))
    DOPunchScale(shelfBtn->transform(), {0.3f, 0.3f, 0}, 0.6f);
  // Four toys carry the target tag, but only the first to arrive opens the reward; later ones just
  // join the shelf. The 1.2 second delay leaves time for the sound and burst started above.
  if (target && !targetWon_) {
    targetWon_ = true;
    if (PopUpManager* p = PopUpManager::Instance.get()) p->Invoke("OpenRewardedPopUp", 1.2);
  }
}
