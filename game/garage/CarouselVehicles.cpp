#include "game/garage/CarouselVehicles.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Image.h"
#include "game/kit/SceneKit.h"
#include "game/progress/GameData.h"
#include "game/vehicles/VehicleArt.h"
#include "game/vehicles/VehicleEyes.h"

using namespace engine;
using scenekit::ChildRect;

namespace carousel {

namespace {

// Catalogue entry -> garage picture, chosen by name: most entries have a garage vehicle
// of the same kind at the same index; the beetle, the biplane and the space vehicle
// live further down the garage.
constexpr std::array<int, GameData::kCatalogueSize> kGarageVehicle = {
    29,  // BEATLE          - Beetle
    1,   // POLICE CAR      - Police Car
    2,   // TRACTOR         - Tractor
    3,   // FIRE TRUCK      - Fire Truck
    4,   // JEEP            - Jeep
    5,   // FAMILY VAN      - Van
    6,   // BULLDOZER       - Bulldozer
    7,   // SPORTS CAR      - Sports Car
    8,   // SAND TRUCK      - Dump Truck (with its load of sand)
    9,   // ICECREAM TRUCK  - Ice-Cream Truck
    10,  // CRANE TRUCK     - Crane Truck
    11,  // CABLE TRACK     - Tram (on its cable)
    12,  // SCHOOL BUS      - School Bus
    13,  // CIRCUS CAR      - Circus Car
    14,  // FORMULA 1       - Formula 1
    15,  // TANK            - Tank
    16,  // MONSTER TRUCK   - Monster Truck
    17,  // PRESIDENT CAR   - Limousine
    18,  // AMBULANCE       - Ambulance
    19,  // MILK TRUCK ??   - Milk Truck
    24,  // BIPLANE         - Biplane
    31,  // UFO             - Rocket Car (the garage's space vehicle)
};

constexpr Vec2 kBottomCentre{0.5f, 0.0f};

void Picture(GameObject* g, const std::string& path) {
  auto* img = g->AddComponent<Image>();
  img->sprite = MakeSprite(path, g->transform()->sizeDelta());
  img->raycastTarget = false;
}

// Idle, or rolling with the wheels turning (the run effect and the loading screen).
std::shared_ptr<AnimatorController> DisplayController() {
  static std::shared_ptr<AnimatorController> c = [] {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->name = "DisplayVehicle";
    ctl->AddBool("bDrive");
    auto idle = std::make_shared<AnimationClip>("Idle", 0.1f, true);
    auto drive = std::make_shared<AnimationClip>("Drive", 0.4f, true);
    for (int w = 1; w <= 3; ++w) {
      const std::string wheel = "Wheel" + std::to_string(w);
      idle->Curve(wheel, AnimProperty::LocalRotationZ, {{0, 0}});
      drive->Curve(wheel, AnimProperty::LocalRotationZ, {{0, 0}, {0.4f, -360}});
    }
    drive->Curve("Body", AnimProperty::LocalPositionY, {{0, 0}, {0.1f, 6}, {0.2f, 0}, {0.3f, 6}, {0.4f, 0}});
    ctl->AddState("Idle", idle);
    ctl->AddState("Drive", drive);
    ctl->AddAnyStateTransition("Drive").If("bDrive");
    ctl->AddAnyStateTransition("Idle").IfNot("bDrive");
    return ctl;
  }();
  return c;
}

}  // namespace

int GarageVehicleOf(int catalogueIndex) {
  if (catalogueIndex < 0 || catalogueIndex >= static_cast<int>(kGarageVehicle.size())) return kGarageVehicle[0];
  return kGarageVehicle[static_cast<size_t>(catalogueIndex)];
}

std::string TemplatePath(int catalogueIndex) { return "CarouselItems/" + std::to_string(catalogueIndex); }

GameObject* BuildDisplayVehicle(int catalogueIndex, GameObject* parent) {
  const VehicleArt& art = GetVehicleArt(GarageVehicleOf(catalogueIndex));
  GameObject* car = ChildRect("Item" + std::to_string(catalogueIndex), parent, {0, 0}, kVehicleBodySize, kBottomCentre);
  GameObject* body = ChildRect("Body", car, {0, 0}, kVehicleBodySize, kBottomCentre);
  Picture(body, art.body);
  GameObject* eyes = ChildRect("Eyes", body, art.eyes, kEyesSize);
  Picture(ChildRect("Open", eyes, {0, 0}, kEyesSize), "vehicles/eyes_open.svg");
  GameObject* closed = ChildRect("Closed", eyes, {0, 0}, kEyesSize);
  Picture(closed, "vehicles/eyes_closed.svg");
  closed->SetActive(false);
  eyes->AddComponent<Animator>()->runtimeAnimatorController = EyesController();
  const int wheels = std::min(art.wheelCount, 3);
  for (int w = 1; w <= wheels; ++w) {
    const float r = art.wheelRadii[w - 1] > 0 ? art.wheelRadii[w - 1] : art.wheelRadius;
    Picture(ChildRect("Wheel" + std::to_string(w), car, art.wheels[w - 1], {2 * r, 2 * r}), art.wheel);
  }
  car->AddComponent<Animator>()->runtimeAnimatorController = DisplayController();
  return car;
}

void RegisterTemplates() {
  for (int k = 0; k < GameData::kCatalogueSize; ++k) {
    const std::string path = TemplatePath(k);
    if (Resources::Has(path)) continue;
    Resources::Register(path, [k](GameObject* parent) { return BuildDisplayVehicle(k, parent); });
  }
}

}  // namespace carousel
