#include "game/wash/tools/bubblesChang.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/ui/Image.h"
#include "game/shell/SoundManager.h"
#include "game/shell/setting.h"
#include "game/wash/Gameplay.h"

using namespace engine;

engine::Ref<bubblesChang> bubblesChang::ins;

BW_STATIC_RESET(bubblesChang) { bubblesChang::ins.reset(); }

void bubblesChang::Start() {
  ins = this;
  bubblesHolder = GameObject::Find("CAR/Bubbles", true);
  if (bubblesHolder)
    for (auto& child : bubblesHolder->children())
      if (auto* c = child->GetComponent<CircleCollider2D>()) c->SetEnabled(true);
}

void bubblesChang::OnDestroy() {
  // Cleared only by the instance it points to, so destroying an older one leaves a newer one
  // registered.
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
  if (gp) gp->CountReached(wash::Tool::WaterHose, count_no);
  if (bubblesHolder && count_no == bubblesHolder->childCount()) {
    Log::Info("30");
    // The rinse is the hose's work: the controller puts the hose away and leads on to
    // the next tool of the visit (or the offer).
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
  transform()->SetLocalPosition({1000, 1000, 101});
}
