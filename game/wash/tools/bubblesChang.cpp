#include "game/wash/tools/bubblesChang.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/ui/Image.h"
#include "game/shell/SoundManager.h"
#include "game/shell/setting.h"
#include "game/wash/Gameplay.h"
#include "game/wash/MoveVehicle.h"
#include "game/wash/tools/SopeControler.h"
#include "game/wash/tools/WashToolKit.h"
#include "game/wash/tools/WaterHose.h"

using washtool::RestartHand;

using namespace engine;

engine::UIEvent<> bubblesChang::Tools_setting;
engine::Ref<bubblesChang> bubblesChang::ins;

BW_STATIC_RESET(bubblesChang) {
  bubblesChang::Tools_setting.RemoveAllListeners();
  bubblesChang::ins.reset();
}

namespace {

void Show(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

}  // namespace

void bubblesChang::Start() {
  ins = this;
  bubblesHolder = GameObject::Find("CAR/Bubbles", true);
  if (GameObject* n = GameObject::Find("Tools2/WaterHose/Nozzle", true)) waterHose = n->GetComponent<WaterHose>();
  if (bubblesHolder)
    for (auto& child : bubblesHolder->children())
      if (auto* c = child->GetComponent<CircleCollider2D>()) c->SetEnabled(true);
}

void bubblesChang::OnDestroy() {
  if (ins.get() == this) ins.reset();
}

void bubblesChang::PopEffect(GameObject* bubble) {
  if (popParticles) {
    popParticles->transform()->SetPosition(bubble->transform()->position());
    popParticles->Emit(3);
  }
  if (popSound && popSound->clip && SoundManager::soundOn != 0) popSound->PlayOneShot(popSound->clip);
}

void bubblesChang::OnTriggerEnter2D(Collider2D* other) {
  const std::string& own = gameObject()->name;
  if ((own != "splash" && own != "Nozzle") || !other) return;
  GameObject* bubble = other->gameObject();
  if (!bubble->CompareTag("ANCHOR")) return;
  // Only a bubble that shows can be rinsed: water on bare paint before the foaming
  // must not use the bubbles up.
  auto* img = bubble->GetComponent<Image>();
  if (!img || !img->enabled()) return;
  if (auto* c = bubble->GetComponent<CircleCollider2D>()) c->SetEnabled(false);
  if (auto* a = bubble->GetComponent<Animator>()) a->SetEnabled(false);
  img->SetEnabled(false);
  ++count_no;
  PopEffect(bubble);

  Gameplay* gp = Gameplay::Instance;
  // The third star brings the next button out, unless a star was missed on the way.
  if (gp && gp->CountReached(wash::Tool::WaterHose, count_no) &&
      count_no == wash::Info(wash::Tool::WaterHose).starAt[2] && gp->StarsOf(wash::Tool::WaterHose) == 3 &&
      gp->ButtonNext)
    gp->ButtonNext->SetActive(true);
  if (bubblesHolder && count_no == bubblesHolder->childCount()) {
    Log::Info("30");
    if (gp) gp->Covered(wash::Tool::WaterHose);
    else setting::Vibration_func_vosk();
    SetDirtComplete();
  }
}

void bubblesChang::SetDirtComplete() {
  if (bubblesHolder)
    for (auto& child : bubblesHolder->children()) {
      if (auto* c = child->GetComponent<CircleCollider2D>()) c->SetEnabled(false);
      if (auto* img = child->GetComponent<Image>()) img->SetEnabled(false);
    }
  Gameplay* gp = Gameplay::Instance;
  if (gp) {
    // The rinse is the hose's work: the next tool of the visit (or the offer) follows.
    gp->GuideAfter(wash::Tool::WaterHose);
  }
  transform()->SetLocalPosition({1000, 1000, 101});
  if (gp) {
    Show(gp->Nozal, false);
    Show(gp->dirt_tool, false);
  }
  if (waterHose) waterHose->Deactivate();
  if (gp) gp->Cheak_taskCompleter();
}
