/*
 * Feeds pointer and key input to the event system in a small test scene and checks which objects
 * hear of it, and in what order. Recorder components write "name:event" entries to a shared log,
 * which the tests compare whole or search for single entries. The fixture replaces the physics
 * collider query with one over FakeCollider objects, and one test switches back to real colliders.
 * Fed input applies when a frame runs, so a test must run one between feeding and checking.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using uitest::DragRecorder;
using uitest::Recorder;

namespace {

// Stands in for a physics collider: a unit square around its object.
class FakeCollider : public Component {
  BW_COMPONENT(FakeCollider)
};

class EventSystemTest : public uitest::UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    EventSystem::current()->SetColliderQuery([](Vec2 p, std::vector<Component*>& out) {
      for (FakeCollider* c : FindObjectsOfType<FakeCollider>()) {
        Vec3 q = c->transform()->position();
        // Half a unit each way from the centre, edges included: a collider at x = 4 is hit from
        // 3.5 to 4.5. Depth, rotation and scale play no part, and hits are added in the order
        // found, so putting them front to back is left to RaycastAll.
        if (std::fabs(q.x - p.x) <= 0.5f && std::fabs(q.y - p.y) <= 0.5f) out.push_back(c);
      }
    });
  }
  // Asks for the hits at a pixel directly, without feeding any input, and keeps their order so
  // that a test can check it.
  std::vector<std::string> Hits(Vec2 px) {
    PointerEventData d;
    d.position = px;
    std::vector<RaycastResult> rs;
    EventSystem::current()->RaycastAll(d, rs);
    std::vector<std::string> names;
    for (auto& r : rs) names.push_back(r.gameObject->name);
    return names;
  }
  GameObject* MakeCollider(const std::string& name, Vec3 world) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(world);
    g->AddComponent<FakeCollider>();
    g->AddComponent<Recorder>(&log);
    return g;
  }
};

TEST_F(EventSystemTest, RaycastAllListsHitsFrontToBack) {
  MakeImage("Back", nullptr, {0, 0}, {400, 400});
  MakeImage("Front", nullptr, {0, 0}, {400, 400});  // later sibling: drawn on top
  Image* off = MakeImage("NoTarget", nullptr, {0, 0}, {400, 400});
  off->raycastTarget = false;
  MakeImage("Hidden", nullptr, {0, 0}, {400, 400})->gameObject()->SetActive(false);
  MakeImage("Elsewhere", nullptr, {600, 0}, {100, 100});
  MakeImage("ChildOfBack", GameObject::Find("Back"), {0, 0}, {100, 100});

  // An overlay canvas with a higher sorting order is in front although it comes later
  // in the hierarchy; a world-space canvas is behind every overlay.
  GameObject* top = GameObject::Create("TopCanvas");
  top->AddComponent<Canvas>()->sortingOrder = 5;
  MakeImage("Popup", top, {0, 0}, {200, 200});
  GameObject* world = GameObject::Create("WorldCanvas");
  world->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  world->transform()->SetPosition({0, 0, 0});
  // At this scale the 200-wide image is 2 world units across, centred under the middle of the
  // screen.
  world->transform()->SetLocalScale({0.01f, 0.01f, 1});
  MakeImage("WorldImage", world, {0, 0}, {200, 200});
  MakeCollider("Car", {0, 0, 1});  // farther from the camera than the world canvas
  Engine::RunFrames(1);

  // Popup leads by its canvas's sorting order, Front beats Back as the later sibling, and a child
  // comes before its parent. World objects follow, nearest first. NoTarget and Hidden cover this
  // point too but must not be listed.
  EXPECT_EQ(Hits(Px({0, 0})),
            (std::vector<std::string>{"Popup", "Front", "ChildOfBack", "Back", "WorldImage", "Car"}));
  // Only the two 400-wide images reach this far, 200 each way from the centre. Popup reaches 100
  // and ChildOfBack 50.
  EXPECT_EQ(Hits(Px({150, 150})), (std::vector<std::string>{"Front", "Back"}));
}

TEST_F(EventSystemTest, CanvasGroupAndMaskFilterHits) {
  GameObject* panel = MakeImage("Panel", nullptr, {0, 0}, {200, 200})->gameObject();
  panel->AddComponent<RectMask2D>();
  // Wide reaches 400 each way but Panel, which masks it, only 100. So x = 50 hits both, while x =
  // 300 is inside Wide alone and must hit nothing.
  MakeImage("Wide", panel, {0, 0}, {800, 100});
  Engine::RunFrames(1);
  EXPECT_EQ(Hits(Px({50, 0})), (std::vector<std::string>{"Wide", "Panel"}));
  EXPECT_TRUE(Hits(Px({300, 0})).empty()) << "the masked-off part of a child is no hit";

  // The group sits on the parent, yet the child has to stop taking hits as well.
  panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_TRUE(Hits(Px({50, 0})).empty());
}

TEST_F(EventSystemTest, HandlerIsFoundThroughParentsAndClickNeedsReleaseOnIt) {
  Image* button = MakeImage("Button", nullptr, {0, 0}, {300, 300});
  button->gameObject()->AddComponent<Recorder>(&log);
  MakeImage("Icon", button->gameObject(), {0, 0}, {100, 100});  // no handler of its own
  Engine::RunFrames(1);

  // Icon is in front at this point, so the events have to climb from it to Button.
  Tap(Px({0, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"Button:enter", "Button:down", "Button:up", "Button:click", "Button:exit"}));

  log.clear();
  // All three inputs are handled in one frame, in the order fed. Button reaches 150 each way, so
  // the move to 600 leaves it; it still gets the up of its own press, but no click.
  Input::FeedPointerDown(Px({0, 0}));
  Input::FeedPointerMove(Px({600, 0}));
  Input::FeedPointerUp(Px({600, 0}));
  Engine::RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Button:enter", "Button:down", "Button:exit", "Button:up"}));
}

TEST_F(EventSystemTest, DragThresholdFollowsDpi) {
  struct Case {
    float dpi;
    // The values follow 10 px at 160 dpi in proportion: 96 gives 6 and 480 gives 30. 40 dpi would
    // give 2.5, but 5 is expected, so a lower bound applies there.
    int px;
  } cases[] = {{160, 10}, {96, 6}, {40, 5}, {480, 30}};
  for (auto c : cases) {
    Screen::dpi = c.dpi;
    EXPECT_EQ(EventSystem::current()->pixelDragThreshold(), c.px) << c.dpi;
  }
  // A threshold set by hand wins over the dpi, which is still 480 here and would give 30.
  EventSystem::current()->SetPixelDragThreshold(40);
  EXPECT_EQ(EventSystem::current()->pixelDragThreshold(), 40);
}

TEST_F(EventSystemTest, MovingPastTheThresholdBeginsADragAndCancelsTheClick) {
  Screen::dpi = 160;  // 10 px
  MakeImage("Sponge", nullptr, {0, 0}, {300, 300})->gameObject()->AddComponent<DragRecorder>(&log);
  Engine::RunFrames(1);

  Input::FeedPointerDown(Px({0, 0}));
  Input::FeedPointerMove(Px({9, 0}));
  Input::FeedPointerUp(Px({9, 0}));
  Engine::RunFrames(1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Sponge:click"), 1) << "a wobble under the threshold still clicks";
  EXPECT_EQ(std::count(log.begin(), log.end(), "Sponge:begindrag"), 0);

  log.clear();
  Drag(Px({0, 0}), Px({40, 0}));
  // Once a drag has begun there is no click, and up arrives before enddrag.
  EXPECT_EQ(log, (std::vector<std::string>{"Sponge:enter", "Sponge:down", "Sponge:begindrag", "Sponge:drag",
                                           "Sponge:drag", "Sponge:drag", "Sponge:drag", "Sponge:up", "Sponge:enddrag",
                                           "Sponge:exit"}));
}

TEST_F(EventSystemTest, PressAndReleaseInOneFrameClickAndInputSeesBoth) {
  MakeImage("Play", nullptr, {0, 0}, {200, 200})->gameObject()->AddComponent<Recorder>(&log);
  Engine::RunFrames(1);
  Input::FeedPointerDown(Px({10, 10}));
  Input::FeedPointerUp(Px({10, 10}));
  Engine::RunFrames(1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Play:click"), 1);
  // Down and up are both reported for the frame, though the button already counts as released by
  // the time it is read.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vec3(Px({10, 10})));
  Engine::RunFrames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(EventSystemTest, BlockAllSwallowsEveryTouchWhileItBlocksRays) {
  MakeImage("Play", nullptr, {0, 0}, {200, 200})->gameObject()->AddComponent<Recorder>(&log);
  MakeCollider("Car", {4, 0, 0});  // world (4, 0) is screen (1360, 540)
  Image* block = MakeImage("BlockAll", nullptr, {0, 0}, {1920, 1080});
  Engine::RunFrames(1);

  Tap(Px({0, 0}));
  Tap({1360, 540});
  EXPECT_TRUE(log.empty()) << log.front();
  // BlockAll covers the whole screen, so the pointer is over UI even where only the car lies
  // beneath.
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());

  block->raycastTarget = false;
  Tap(Px({0, 0}));
  Tap({1360, 540});
  EXPECT_EQ(std::count(log.begin(), log.end(), "Play:click"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Car:mousedown"), 1);
  // The last tap was on the car, outside Play: a collider under the pointer does not count as
  // being over a UI object.
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, MouseEventsOnCollidersWhileHeld) {
  MakeCollider("Pad", {0, 0, 0});
  Input::FeedPointerDown({960, 540});
  Engine::RunFrames(3);
  Input::FeedPointerMove({1500, 540});  // off the collider: the held object still drags
  Engine::RunFrames(1);
  Input::FeedPointerUp({1500, 540});
  Engine::RunFrames(1);
  // The three held frames give two mousedrags and the move gives one more, after the exit. The
  // release frame gives none.
  EXPECT_EQ(log, (std::vector<std::string>{"Pad:enter", "Pad:down", "Pad:mousedown", "Pad:mousedrag",
                                           "Pad:mousedrag", "Pad:exit", "Pad:mousedrag", "Pad:up", "Pad:mouseup"}));
}

TEST_F(EventSystemTest, PointerDataCarriesTheWorldPointThroughTheCamera) {
  camera->transform()->SetPosition({2, 1, -10});
  // 100 px right of the screen centre and 50 below it, with y pointing up: 1 unit right and 0.5
  // down from the camera at (2, 1), which makes (3, 0.5).
  Input::FeedPointerDown({960 + 100, 540 - 50});
  Engine::RunFrames(1);
  // Kept as a reference, so the check after the camera has moved reads the updated data; a copy
  // would still hold the old point.
  const PointerEventData& d = EventSystem::current()->pointerData();
  EXPECT_NEAR(d.worldPosition.x, 3.0f, 1e-4f);  // 100 px to a unit at the default size
  EXPECT_NEAR(d.worldPosition.y, 0.5f, 1e-4f);
  // Held still while the camera moves: the point under the finger moves with it.
  camera->transform()->SetPosition({0, 0, -10});
  Engine::RunFrames(1);
  EXPECT_NEAR(d.worldPosition.x, 1.0f, 1e-4f);
  Input::FeedPointerUp({960 + 100, 540 - 50});
  Engine::RunFrames(1);
}

TEST_F(EventSystemTest, RealColliderReceivesMouseDown) {
  EventSystem::current()->SetColliderQuery(nullptr);  // back to the physics worlds
  GameObject* g = GameObject::Create("Slot");
  g->transform()->SetPosition({-2, 1, 0});
  g->AddComponent<BoxCollider2D>()->size = {1, 1};
  g->AddComponent<Recorder>(&log);
  Engine::RunFrames(2);
  // 200 px left and 100 px up from the centre is world (-2, 1), the middle of the slot's collider.
  Tap({960 - 200, 540 + 100});
  EXPECT_EQ(std::count(log.begin(), log.end(), "Slot:mousedown"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Slot:mouseup"), 1);
}

TEST_F(EventSystemTest, ObjectsDestroyedMidPressAreSkipped) {
  GameObject* b = MakeImage("Gone", nullptr, {0, 0}, {200, 200})->gameObject();
  b->AddComponent<DragRecorder>(&log);
  Engine::RunFrames(1);
  Input::FeedPointerDown(Px({0, 0}));
  Engine::RunFrames(1);
  // The object goes while the pointer is still down on it. The move and release that follow must
  // not reach it: no drag, exit, up or click is logged.
  Destroy(b);
  Engine::RunFrames(1);
  Input::FeedPointerMove(Px({100, 0}));
  Input::FeedPointerUp(Px({100, 0}));
  Engine::RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Gone:enter", "Gone:down"}));
}

TEST_F(EventSystemTest, BackKeyIsSeenForOneFrame) {
  Input::FeedKeyPress(KeyCode::Escape);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "events apply at the next frame";
  Engine::RunFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // One fed key press counts as both down and up in the same frame.
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_TRUE(Input::anyKeyDown());
  Engine::RunFrames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::anyKeyDown());
}

}  // namespace
