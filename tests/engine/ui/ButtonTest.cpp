/*
 * Feeds pointer events into a UI scene and checks how buttons and scroll views react. Input is
 * queued with Input::FeedPointer calls or the Tap and Drag helpers, and the effects are read after
 * the engine has run a frame. Listeners append to the fixture's log, so a test can check the
 * number and order of clicks. ScrollTest builds on the button fixture, because a drag that begins
 * on a button has to be settled between the button and the scroll view.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ToolkitButton.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// Adds a button factory to the UI scene; clicks go to the shared log as "<name>:click".
class ButtonTest : public uitest::UiScene {
 protected:
  Button* MakeButton(const std::string& name, GameObject* parent, Vec2 pos) {
    Image* img = MakeImage(name, parent, pos, {200, 200});
    Button* b = img->gameObject()->AddComponent<Button>();
    // The name is captured by value, since the parameter is gone when the click arrives.
    b->onClick.AddListener([this, name] { log.push_back(name + ":click"); });
    return b;
  }
};

// A button is usable only if both its own flag and that of the group above it allow it. The
// grouped button's own flag stays on throughout.
TEST_F(ButtonTest, ClicksOnlyWhileInteractable) {
  Button* b = MakeButton("Play", nullptr, {0, 0});
  GameObject* groupObj = GameObject::Create("Group", canvasObj);
  Button* inGroup = MakeButton("Grouped", groupObj, {400, 0});
  CanvasGroup* group = groupObj->AddComponent<CanvasGroup>();
  Engine::RunFrames(1);

  b->interactable = false;
  group->interactable = false;
  Tap(Px({0, 0}));
  Tap(Px({400, 0}));
  EXPECT_TRUE(log.empty());
  // The tint is checked after another frame, so the disabled look has had time to reach the
  // graphic.
  Engine::RunFrames(1);
  EXPECT_EQ(b->targetGraphic->tint, b->disabledColor);
  EXPECT_FALSE(inGroup->IsInteractable());

  b->interactable = true;
  group->interactable = true;
  Tap(Px({0, 0}));
  Tap(Px({400, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"Play:click", "Grouped:click"}));
}

// A button that has shrunk to nothing (it grows in later) takes no taps anywhere, and a
// button growing in takes them only over what it covers already.
TEST_F(ButtonTest, AButtonScaledToNothingTakesNoTaps) {
  Button* b = MakeButton("Next", nullptr, {0, 0});
  Engine::RunFrames(1);
  // Flat in both axes, in x only and in y only: each has no area, even though one side may keep
  // its full length.
  for (Vec3 scale : {Vec3{0, 0, 0}, Vec3{0, 1, 1}, Vec3{1, 0, 1}}) {
    b->transform()->SetLocalScale(scale);
    Tap(Px({0, 0}));
    Tap(Px({700, 300}));
  }
  EXPECT_TRUE(log.empty());
  // At half scale the 200 wide button reaches 50 from its centre, so (0, 0) hits it and (700, 300)
  // misses.
  b->transform()->SetLocalScale({0.5f, 0.5f, 1});
  Tap(Px({700, 300}));
  EXPECT_TRUE(log.empty());
  Tap(Px({0, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"Next:click"}));
}

TEST_F(ButtonTest, PressedLookIsUndoneOnReleaseAndOnLeaving) {
  Button* b = MakeButton("Play", nullptr, {0, 0});
  // A scale other than 1 shows that the pressed look multiplies the button's own scale (2 * 0.92 =
  // 1.84) and restores 2 afterwards, not 1.
  b->transform()->SetLocalScale({2, 2, 1});
  Engine::RunFrames(1);
  Graphic* g = b->targetGraphic.get();
  ASSERT_NE(g, nullptr);

  Input::FeedPointerDown(Px({0, 0}));
  Engine::RunFrames(1);
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(g->tint, b->pressedColor);
  EXPECT_NEAR(b->transform()->localScale().x, 2 * 0.92f, 1e-5f);

  Input::FeedPointerMove(Px({700, 0}));  // slides off the button
  Engine::RunFrames(1);
  EXPECT_EQ(g->tint, b->normalColor);
  EXPECT_NEAR(b->transform()->localScale().x, 2, 1e-5f);

  // The pointer was never released, so coming back presses the button again and the release over
  // it still counts as a single click.
  Input::FeedPointerMove(Px({0, 0}));
  Engine::RunFrames(1);
  EXPECT_TRUE(b->isPressed());
  Input::FeedPointerUp(Px({0, 0}));
  Engine::RunFrames(1);
  EXPECT_EQ(g->tint, b->normalColor);
  EXPECT_NEAR(b->transform()->localScale().x, 2, 1e-5f);
  EXPECT_EQ(log, (std::vector<std::string>{"Play:click"}));
}

// A scroll view (viewport 600 wide) with a row of content 2000 wide holding a button.
class ScrollTest : public ButtonTest {
 protected:
  void SetUp() override {
    ButtonTest::SetUp();
    // Set explicitly because the distance at which a press turns into a drag depends on the screen
    // density.
    Screen::dpi = 160;  // drag threshold 10 px
    view = MakeImage("Scroll", nullptr, {0, 0}, {600, 300})->gameObject();
    scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    GameObject* content = GameObject::Create("Content", view);
    content->transform()->SetSizeDelta({2000, 300});
    // With the pivot on the left edge, the x position of the content is the position of that edge.
    // It starts at -300, the left edge of the 600 wide view.
    content->transform()->SetPivot({0, 0.5f});
    content->transform()->SetAnchoredPosition({-300, 0});  // left edges aligned
    scroll->content = content;
    button = MakeButton("Item", content, {100, 0});
    Engine::RunFrames(1);
  }
  // -300 means scrolled to the start; scrolling towards the end makes it smaller.
  float ContentX() const { return scroll->content->transform()->localPosition().x; }
  GameObject* view = nullptr;
  ScrollRect* scroll = nullptr;
  Button* button = nullptr;
};

TEST_F(ScrollTest, DraggingAButtonScrollsInsteadOfClicking) {
  // The content edge at -300 plus the item's offset of 100 gives -200, a point on the button.
  Vec2 onButton = Px({-200, 0});
  Input::FeedPointerDown(onButton);
  Engine::RunFrames(1);
  EXPECT_TRUE(button->isPressed());
  // The first step of 20 px already exceeds the threshold of 10. The five steps add up to 100, and
  // the content follows the full distance, from -300 to -400.
  for (int i = 1; i <= 5; ++i) {
    Input::FeedPointerMove(onButton - Vec2{20.0f * i, 0});
    Engine::RunFrames(1);
  }
  EXPECT_FALSE(button->isPressed()) << "the drag took the press away";
  EXPECT_NEAR(ContentX(), -400, 1e-3f);
  Input::FeedPointerUp(onButton - Vec2{100, 0});
  Engine::RunFrames(1);
  EXPECT_TRUE(log.empty()) << "no click after a drag";
}

// The content moves left, so velocities here are negative and slowing down means a greater value.
TEST_F(ScrollTest, InertiaDecaysAfterRelease) {
  Drag(Px({0, 0}), Px({-300, 0}), 6);
  float v0 = scroll->velocity.x;
  ASSERT_LT(v0, -100) << "a fast flick leaves the content moving";
  float x0 = ContentX();
  Engine::RunFrames(1);
  EXPECT_LT(ContentX(), x0) << "it keeps coasting";
  EXPECT_GT(scroll->velocity.x, v0) << "and slows down";
  float before = scroll->velocity.x;
  Engine::RunFrames(30);  // half a second
  // decelerationRate is the share of speed left after one second, so half a second leaves its
  // square root.
  EXPECT_NEAR(scroll->velocity.x, before * std::pow(scroll->decelerationRate, 0.5f), std::fabs(before) * 0.05f);
  Engine::Advance(6);
  // Exactly 0: the velocity is cut off at some point instead of shrinking forever, so the content
  // truly comes to rest.
  EXPECT_EQ(scroll->velocity.x, 0);
  float rest = ContentX();
  Engine::RunFrames(10);
  EXPECT_EQ(ContentX(), rest);
}

// The content can travel 2000 - 600 = 1400, so its position stays between -300 and -1700.
TEST_F(ScrollTest, ClampedContentNeverLeavesTheView) {
  scroll->movementType = MovementType::Clamped;
  Drag(Px({0, 0}), Px({500, 0}), 5);  // pulls the left edge into the view
  EXPECT_FLOAT_EQ(ContentX(), -300);
  Drag(Px({200, 0}), Px({-800, 0}), 5);  // past the far end
  // The drag covers 1000 of the 1400 units; the throw that follows has to carry the content the
  // rest of the way and stop at the edge.
  Engine::Advance(3);
  EXPECT_FLOAT_EQ(ContentX(), -300 - (2000 - 600));
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-4f);
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(ContentX(), -300 - 700);
}

// If the content followed the pointer fully it would stand at -300 + 400 = 100; past its edge it
// gives way less and less freely, then returns.
TEST_F(ScrollTest, ElasticContentSpringsBack) {
  Drag(Px({0, 0}), Px({400, 0}), 4);
  EXPECT_GT(ContentX(), -300) << "pulled past its edge while held";
  EXPECT_LT(ContentX(), 100) << "but less than the pointer moved";
  Engine::Advance(2);
  EXPECT_NEAR(ContentX(), -300, 0.5f);
}

// A disabled component must neither follow the pointer nor pick up speed from it.
TEST_F(ScrollTest, SwitchedOffScrollViewIgnoresDrags) {
  scroll->SetEnabled(false);
  Drag(Px({0, 0}), Px({-300, 0}), 6);
  EXPECT_FLOAT_EQ(ContentX(), -300);
}

class ToolkitButtonTest : public uitest::UiScene {};

// A tap reports down, up and click in this order, and disabling the component silences all three.
TEST_F(ToolkitButtonTest, SwitchedOffButtonIgnoresPresses) {
  Image* img = MakeImage("button-1", nullptr, {0, 0}, {200, 200});
  auto* tk = img->gameObject()->AddComponent<ToolkitButton>();
  tk->OnDown.AddListener([this] { log.push_back("down"); });
  tk->OnUp.AddListener([this] { log.push_back("up"); });
  tk->OnClick.AddListener([this] { log.push_back("click"); });
  Engine::RunFrames(1);

  Tap(Px({0, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
  log.clear();
  tk->SetEnabled(false);
  Tap(Px({0, 0}));
  EXPECT_TRUE(log.empty());

  // Switched off while held: the release does nothing either.
  tk->SetEnabled(true);
  Input::FeedPointerDown(Px({0, 0}));
  Engine::RunFrames(1);
  tk->SetEnabled(false);
  Input::FeedPointerUp(Px({0, 0}));
  Engine::RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"down"}));
}

// The button needs no UI graphic: a collider query can name it as what lies under the pointer.
TEST_F(ToolkitButtonTest, WorksOnACollider) {
  GameObject* g = GameObject::Create("buket-back");
  auto* tk = g->AddComponent<ToolkitButton>();
  tk->OnClick.AddListener([this] { log.push_back("click"); });
  // Stands in for a physics lookup. It gets a world position and reports the button within one
  // unit of the origin, which the screen centre (960, 540) maps to.
  EventSystem::current()->SetColliderQuery([g](Vec2 p, std::vector<Component*>& out) {
    if (std::fabs(p.x) < 1 && std::fabs(p.y) < 1) out.push_back(g->transform()->gameObject()->GetComponent<ToolkitButton>());
  });
  Tap({960, 540});
  EXPECT_EQ(log, (std::vector<std::string>{"click"}));
  // Released away from it: no click.
  Input::FeedPointerDown({960, 540});
  // 540 px to the right is 5.4 units at 100 px per unit, well outside the area. Press and release
  // reach the engine in the same frame.
  Input::FeedPointerUp({1500, 540});
  Engine::RunFrames(1);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(tk->isPressed());

  tk->SetSprite(MakeSprite("ui/x.svg", {10, 10}));  // no renderer: warned, skipped
}

}  // namespace
