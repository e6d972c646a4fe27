/*
 * Puts the vehicle choosing screen together in code. BuildCarousel makes the row with its three
 * panels, the HUD buttons, the effects, the unlock card and the loading screen, and plugs them
 * into the fields of one ItemsSlider, which the buttons then call. Click handlers hold objects as
 * Ref and test them, since a tap can come after an object is gone. Among siblings the order of
 * creation matters, as later ones lie in front.
 */
#include "game/garage/CarouselBuilder.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/effects/ParticlePresets.h"
#include "game/garage/CarouselVehicles.h"
#include "game/garage/ItemsSlider.h"
#include "game/kit/SceneKit.h"
#include "game/progress/GameData.h"
#include "game/shell/LoadingHandeler_Ume.h"
#include "game/shell/Menu.h"
#include "game/shell/MenuManager.h"
#include "game/shell/SoundManager.h"

using namespace engine;
using namespace scenekit;

namespace {

// The row stands a little above the middle of the screen; the panels are this far apart.
constexpr float kRowY = 20;
// Less than the panels' width of 800, so neighbours overlap by 40.
constexpr float kPanelSpacing = 760;

// Stays silent when there is no SoundManager.
void Click() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}

void ClosePanel(Ref<MenuManager> menus, Ref<GameObject> panel) {
  // A panel that is gone or already inactive gives neither a click nor a second close.
  if (!panel || !panel->activeSelf()) return;
  Click();
  // The fallback lets a panel built without a MenuManager close as well.
  if (menus) menus->ClosePopUpMenu(panel.get());
  else panel->SetActive(false);
}

// Creation order sets the depth: the stage lies at the back, and Lock comes after Item so that it
// covers whatever is hung there. The text starts blank.
GameObject* BuildPanel(const std::string& name, GameObject* row, float x) {
  GameObject* panel = UiObject(name, row, {x, 0}, {800, 640});
  UiPicture("Stage", panel, {0, -175}, {760, 150}, "ui/select/stage.svg");
  UiObject("Item", panel, {0, -190}, {10, 10});
  UiPicture("Lock", panel, {0, 10}, {200, 235}, "ui/select/lock.svg");
  UiPicture("TextBG", panel, {0, -300}, {380, 120}, "ui/select/price.svg");
  BoldText("Text", panel, {42, -300}, {280, 100}, "", 60);
  return panel;
}

// Adds its contents to the AnimationHolder made by BuildPopUpPanel, so the name looked up here
// must match the one given there.
GameObject* BuildUnlockPanel(GameObject* popups, MenuManager* menus) {
  GameObject* panel = BuildPopUpPanel("PopUpUnlock", popups, {1000, 700}, menus);
  GameObject* holder = panel->FindChild("AnimationHolder");
  // The vehicle wanted, still locked.
  UiObject("Vehicle", holder, {0, 20}, {10, 10});
  UiPicture("Lock", holder, {250, 190}, {120, 140}, "ui/select/lock.svg");
  // How far the balance is from the price: a bar that fills with stars.
  GameObject* progress = UiPicture("Progress", holder, {0, -105}, {700, 90}, "ui/select/bar_bg.svg");
  auto* fill = UiImage(UiObject("Fill", progress, {0, 0}, {700, 90}), "ui/select/bar_fill.svg");
  // Filled from the left, the bar needs only fillAmount to show progress: 0.5 would uncover the
  // left 350 of its 700.
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillOrigin = FillOrigin::Left;
  fill->fillAmount = 0;
  UiText(UiObject("Text", progress, {-20, 0}, {560, 80}), "", 54, kInk)->fontStyle = FontStyle::Bold;
  UiPicture("Star", progress, {350, 4}, {130, 130}, "ui/select/star.svg");
  // Stars come from washing: sponge, then star.
  GameObject* hint = UiObject("Hint", holder, {0, -215}, {500, 110});
  UiPicture("Sponge", hint, {-130, 0}, {110, 110}, "wash/ui_tool_06.svg");
  GameObject* arrow = UiPicture("Arrow", hint, {0, 0}, {80, 94}, "wash/ui_tool_arrow.svg");
  arrow->transform()->SetLocalEulerAngles({0, 0, 90});
  UiPicture("Star", hint, {130, 0}, {110, 110}, "ui/select/star.svg");
  Ref<MenuManager> menusRef = menus;
  Ref<GameObject> panelRef = panel;
  RoundButton("btnOk", holder, {0, -345}, 170, "wash/ui_tool_ok.svg", [menusRef, panelRef] { ClosePanel(menusRef, panelRef); });
  return panel;
}

// The three bubbles that bob while the wash is getting ready.
GameObject* WaitingBubbles(GameObject* parent) {
  GameObject* g = UiObject("Loading", parent, {0, 250}, {360, 120});
  for (int i = 0; i < 3; ++i) {
    // Taking 1 from the index centres the row: x is -110, 0 and 110.
    GameObject* b = UiPicture(("Bubble" + std::to_string(i + 1)).c_str(), g, {(i - 1) * 110.f, 0}, {90, 90},
                            "effects/bubble.svg");
    // Delays of 0, 0.15 and 0.3 seconds put the bubbles out of step, so they bob as a wave; -1
    // loops without end.
    DOLocalMoveY(b->transform(), 40, 0.4f).SetDelay(0.15f * i).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
  return g;
}

// Gives its result in two ways: the screen goes into out.loadingScreen and the handler is
// returned. BuildCarousel passes both to the slider.
LoadingHandeler_Ume* BuildLoadingScreen(CarouselParts& out) {
  GameObject* canvas = ScreenCanvas("LoadingCanvas", 600);
  GameObject* screen = UiObject("LoadingScreen", canvas, {0, 0}, {1920, 1080}, false);
  GameObject* road = UiPicture("Background", screen, {0, 0}, {1920, 1080}, "ui/loading_road_bg.svg");
  // The picture has to catch taps for the hop below to work.
  road->GetComponent<Image>()->raycastTarget = true;
  GameObject* vehicle = UiObject("Vehicle", screen, {0, -400}, {10, 10});
  // While the wash gets ready a tap anywhere makes the vehicle hop with a toot.
  Ref<GameObject> vehicleRef = vehicle;
  OnClick(road, [vehicleRef] {
    if (!vehicleRef) return;
    // Finishes a hop still under way, which puts the vehicle back at rest before the next punch.
    // Killed halfway instead, quick taps would leave it a little off its place each time.
    DOKill(vehicleRef->transform(), true);
    DOPunchPosition(vehicleRef->transform(), {0, 60, 0}, 0.45f, 2);
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_Sound(sm->CarStart);
  });

  GameObject* bar = UiPicture("Bar", screen, {0, 400}, {900, 90}, "ui/select/bar_bg.svg");
  auto* fill = UiImage(UiObject("Fill", bar, {0, 0}, {900, 90}), "ui/loading_bar_fill.svg");
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillOrigin = FillOrigin::Left;
  auto* percent = UiText(UiObject("Percent", bar, {0, 0}, {300, 80}), "", 44, kInk);
  percent->fontStyle = FontStyle::Bold;

  GameObject* waiting = WaitingBubbles(screen);
  // Ready: a big play button that breathes, and the hand tapping it.
  GameObject* tap = UiObject("TapToContinue", screen, {0, 150}, {300, 300}, false);
  GameObject* play = UiPicture("Play", tap, {0, 0}, {280, 280}, "ui/select/play.svg");
  DOScale(play->transform(), 1.12f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  GameObject* hand = UiPicture("Hand", tap, {70, -120}, {160, 200}, "ui/hand.svg");
  // Moves between -120 and -90 in the same half second as the button's pulse, so hand and button
  // keep one beat.
  DOLocalMoveY(hand->transform(), -90, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

  // Last, so it is in front: once the wash is ready a tap anywhere goes on.
  GameObject* handlerObj = UiObject("LoadingHandler", screen, {0, 0}, {1920, 1080}, false);
  // Alpha 0 keeps it out of sight, while its full-screen rectangle still gives the button an area
  // to tap.
  handlerObj->AddComponent<Image>()->color = Color(0, 0, 0, 0);
  // At 1 the button keeps its size when pressed.
  handlerObj->AddComponent<Button>()->pressedScale = 1;
  auto* h = handlerObj->AddComponent<LoadingHandeler_Ume>();
  // Ready: the tap goes on, with a click.
  OnClick(handlerObj, [] { Click(); });
  h->sceneUnloking = SceneUnlocking::FromSceneString;
  h->sceneName = "Gameplay";
  h->slider = fill;
  h->sliderText = percent;
  h->loadingObject = waiting;
  h->TapToContinueObject = tap;
  out.loadingScreen = screen;
  return h;
}

}  // namespace

// One size serves as both width and height, so the picture is always square.
GameObject* RoundButton(const char* name, GameObject* parent, Vec2 at, float size, const char* art,
                        std::function<void()> click) {
  return TapPicture(name, parent, at, {size, size}, art, std::move(click));
}

// The shade is made before the holder and so lies behind the card. Callers get the whole panel
// back and put their own contents under AnimationHolder.
GameObject* BuildPopUpPanel(const char* name, GameObject* popups, Vec2 cardSize, MenuManager* menus) {
  GameObject* panel = UiObject(name, popups, {0, 0}, {1920, 1080}, false);
  Shade(panel);
  GameObject* holder = UiObject("AnimationHolder", panel, {0, 0}, cardSize);
  UiPicture("Card", holder, {0, 0}, cardSize, "ui/select/card.svg");
  panel->AddComponent<Animator>()->runtimeAnimatorController = Menu::PopUpController();
  panel->AddComponent<Menu>();
  Ref<MenuManager> menusRef = menus;
  Ref<GameObject> panelRef = panel;
  // A tap beside the card closes the panel as well as its button does.
  OnClick(panel->FindChild("Shade"), [menusRef, panelRef] { ClosePanel(menusRef, panelRef); });
  return panel;
}

CarouselParts BuildCarousel(GameObject* hud, GameObject* popups, MenuManager* menus) {
  CarouselParts out;
  // Comes first, so the templates are registered before the slider is given their paths.
  carousel::RegisterTemplates();

  GameObject* canvas = WorldCanvas("SliderCanvas", "Vehicle", 0);
  GameObject* row = UiObject("ItemsSlider", canvas, {0, kRowY}, {1920, 640});
  // The touch band: drags and taps anywhere along the row reach the carousel.
  row->AddComponent<Image>()->color = Color(1, 1, 1, 0);
  auto* slider = row->AddComponent<ItemsSlider>();
  out.slider = slider;
  // Listed from left to right, at x -760, 0 and 760, so the second panel is the centre one.
  slider->ItemPanels = {BuildPanel("Panel1", row, -kPanelSpacing), BuildPanel("Panel2", row, 0),
                        BuildPanel("Panel3", row, kPanelSpacing)};
  // One path for each catalogue entry, in order: index k here is vehicle k, however few panels
  // there are to show them.
  for (int k = 0; k < GameData::kCatalogueSize; ++k) slider->ItemTemplates.push_back(carousel::TemplatePath(k));

  Ref<ItemsSlider> ref = slider;
  GameObject* prev = RoundButton("btnPrev", hud, {-835, 20}, 190, "ui/select/arrow_prev.svg", [ref] {
    if (ref) ref->btnPreviousCar();
  });
  GameObject* next = RoundButton("btnNext", hud, {835, 20}, 190, "ui/select/arrow_next.svg", [ref] {
    if (ref) ref->btnNextCar();
  });
  slider->Prev = prev->GetComponent<Button>();
  slider->Next = next->GetComponent<Button>();
  GameObject* play = RoundButton("btnPlay", hud, {0, -320}, 220, "ui/select/play.svg", [ref] {
    if (ref) ref->TapCentre();
  });
  // Hidden at first; the slider holds it as playButton. The pulse is set up once, here, and loops
  // without end.
  play->SetActive(false);
  DOScale(play->transform(), 1.08f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  slider->playButton = play;

  // The slider gets a source of its own, with its own volume, where Click goes through the
  // SoundManager.
  auto* fanfare = row->AddComponent<AudioSource>();
  fanfare->clip = SynthLibrary::Get("car_start");
  fanfare->volume = 0.6f;
  slider->levelSound = fanfare;

  // Off it goes: exhaust behind the centre vehicle and a spray of stars.
  GameObject* run = GameObject::Create("run_effect", nullptr, false);
  // Smoke and stars both hang under run, so switching that one object switches the two together.
  // The smoke sits 3.4 to the left of the middle and 1.4 below it, the stars 0.6 above.
  Burst("Smoke", {-3.4f, -1.4f, 0}, &ParticlePresets::Smoke, true)->gameObject()->SetParent(run);
  Burst("Stars", {0, 0.6f, 0}, &ParticlePresets::Stars, true)->gameObject()->SetParent(run);
  slider->run_effect = run;
  // Kept apart from run, so the confetti can be played without the smoke and stars.
  slider->unlock_effect = Burst("unlock_effect", {0, 1.2f, 0}, &ParticlePresets::Confetti, false)->gameObject();

  out.unlockPanel = BuildUnlockPanel(popups, menus);
  slider->unlockpanle = out.unlockPanel;
  // Has to run before the next line, because it is this call that fills in out.loadingScreen.
  out.loadingHandler = BuildLoadingScreen(out);
  slider->loading_screen = out.loadingScreen;
  slider->loadingHandeler_Ume = out.loadingHandler;
  return out;
}
