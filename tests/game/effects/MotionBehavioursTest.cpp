// The decorative motion behaviours: the fills' frame counts, the clouds' speeds, the
// scale tween that comes back at its own size, the twinkle that is never stacked, and
// the small sequences (blinks, alternating pictures, count-ups, flights along paths).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/iTween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/effects/BaloonEffect.h"
#include "game/effects/DecorBuilders.h"
#include "game/effects/Cloud.h"
#include "game/effects/CranEffect.h"
#include "game/kit/DecorDice.h"
#include "game/effects/DodedStars.h"
#include "game/kit/Eye_Blinking.h"
#include "game/effects/FillDown.h"
#include "game/effects/FillUp.h"
#include "game/effects/LoopRotate.h"
#include "game/effects/MoveTo.h"
#include "game/effects/ScaleTweenOnEnable.h"
#include "game/effects/TextEnable.h"
#include "game/effects/TreeEffectForThree.h"
#include "game/effects/UvScroll.h"
#include "game/effects/filAmountBothOrigen.h"
#include "game/effects/flying_star.h"
#include "game/kit/headEffect.h"
#include "game/effects/niddle.h"
#include "game/effects/niddleNew.h"
#include "game/shell/FillUpFast.h"

using namespace engine;

namespace {

// Each test here runs on this fixture, which turns off log echo first. FilledImage is static and
// public so that the free template below can call it without a fixture object.
struct Motion : ::testing::Test {
  void SetUp() override { Log::SetEcho(false); }
  static Image* FilledImage(GameObject* g) {
    auto* img = g->AddComponent<Image>();
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Horizontal;
    return img;
  }
};

// The frame on which a fill first reaches its end, counting the frames it updates.
template <class Fill>
int FramesToEnd(float end) {
  // Steps the engine one frame at a time and reports the first frame on which the image holds the
  // end value, or -1 if 1000 frames pass without it. Each call builds a bar of its own, so fills
  // measured one after another do not share an image.
  GameObject* g = GameObject::Create("Bar");
  Image* img = Motion::FilledImage(g);
  g->AddComponent<Fill>();
  for (int frame = 1; frame <= 1000; ++frame) {
    Engine::RunFrames(1);
    // The comparison is exact on purpose: a fill that stops a hair short of its end, or runs past
    // it without being clamped, never matches and comes back as -1.
    if (img->fillAmount == end) return frame;
  }
  return -1;
}

TEST_F(Motion, FillsReachTheirEndOnTheFrameTheirStepSays) {
  // The counts are in frames, not seconds: a full sweep of 1 in 200 frames is a step of about
  // 0.005 a frame, and in 20 frames about 0.05. Changing a step in one of these behaviours moves
  // its number here.
  EXPECT_EQ(FramesToEnd<FillUp>(1), 200);
  EXPECT_EQ(FramesToEnd<FillUpFast>(1), 20);
  EXPECT_EQ(FramesToEnd<FillDown>(0), 200);
}

TEST_F(Motion, BothOriginBarFillsEmptiesAndItsChildOnlyGrows) {
  GameObject* g = GameObject::Create("Bar");
  Image* own = FilledImage(g);
  Image* child = FilledImage(GameObject::Create("Back", g));
  auto* bar = g->AddComponent<filAmountBothOrigen>();
  float lastChild = 0;
  bool sawFull = false, sawEmptyAgain = false;
  // The 450 frames cover one whole round and the start of the next: 200 up, 200 down, then 50
  // more. At 1/200 a frame those last 50 bring the bar to about 0.25, which is why the closing
  // check asks for more than 0.2.
  for (int frame = 1; frame <= 450; ++frame) {
    Engine::RunFrames(1);
    // Checked on every frame, because the child must hold its full value while its parent empties;
    // a look at the end alone would miss a dip that had filled up again.
    ASSERT_GE(child->fillAmount, lastChild) << "frame " << frame;
    lastChild = child->fillAmount;
    // At the full end the bar turns round: b_start goes true and the fill origin flips to 1, so it
    // empties from the other side. Frame 400 expects both switched back.
    if (frame == 200) {
      sawFull = own->fillAmount == 1 && bar->b_start && own->fillOrigin == 1;
      EXPECT_EQ(child->fillAmount, 1.0f);
    }
    if (frame == 400) sawEmptyAgain = own->fillAmount == 0 && !bar->b_start && own->fillOrigin == 0;
  }
  EXPECT_TRUE(sawFull);
  EXPECT_TRUE(sawEmptyAgain);
  EXPECT_EQ(child->fillAmount, 1.0f);
  EXPECT_GT(own->fillAmount, 0.2f);  // filling again
}

TEST_F(Motion, CloudsDriftAtEveryTenthFromOneToNearlyTwo) {
  // The seed makes the draw repeatable, and 200 clouds over ten possible speeds leave next to no
  // chance that one speed is missing from the set.
  DecorDice::Seed(11);
  std::vector<Cloud*> clouds;
  for (int i = 0; i < 200; ++i) clouds.push_back(GameObject::Create("Cloud")->AddComponent<Cloud>());
  Engine::RunFrames(1);
  std::set<int> tenths;
  for (Cloud* c : clouds) {
    float t = (c->speed - 1) * 10;
    EXPECT_NEAR(t, std::round(t), 1e-4) << c->speed;
    EXPECT_FLOAT_EQ(c->move.x, c->speed);
    // Rounded, not truncated: a speed of 1.3 is stored slightly low as a float, so t comes out
    // just under 3 and a plain cast would count it as 2.
    tenths.insert(static_cast<int>(std::lround(t)));
  }
  EXPECT_EQ(tenths, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

  // One cloud: it moves at its speed and comes round from the far right past x -13.
  Cloud* c = clouds[0];
  // The start is chosen so that every speed from 1 to 1.9 fits both checks. After 0.25 s the
  // fastest cloud has gone 0.475 and stands at -12.975, not yet past -13. After 0.75 s the slowest
  // has gone 0.75 and would be at -13.25, so it has come round.
  c->transform()->SetPosition({-12.5f, 3, 0});
  float before = c->transform()->position().x;
  Engine::Advance(0.25);
  float moved = before - c->transform()->position().x;
  EXPECT_NEAR(moved, c->speed * 0.25f, 0.02f);
  Engine::Advance(0.5);
  EXPECT_GT(c->transform()->position().x, 20);
}

TEST_F(Motion, ScaleTweenComesBackAtItsOwnScaleAfterBeingHidden) {
  for (auto kind : {ScaleTweenOnEnable::ScaleTo, ScaleTweenOnEnable::ScaleFrom}) {
    GameObject* g = GameObject::Create("Badge");
    g->transform()->SetLocalScale({2, 2, 1});
    auto* s = g->AddComponent<ScaleTweenOnEnable>();
    s->toTransform = kind;
    s->time = 0.5f;
    Engine::Advance(1);
    g->SetActive(false);
    // Hiding sets the scale to zero, so the behaviour has to remember the object's own scale from
    // before. If it read the current scale when shown again, ScaleFrom would end at zero instead
    // of 2.
    EXPECT_EQ(g->transform()->localScale(), (Vec3{0, 0, 0}));
    g->SetActive(true);
    Engine::Advance(1);
    // To: 0.7 from its own 2, never from the zero the hiding left. From: back at 2.
    float expected = kind == ScaleTweenOnEnable::ScaleTo ? 0.7f : 2.0f;
    EXPECT_NEAR(g->transform()->localScale().x, expected, 1e-4) << kind;
    EXPECT_NEAR(g->transform()->localScale().z, 1, 1e-4) << kind;
  }
}

TEST_F(Motion, TwinkleRestartsAsOneChainHoweverOftenItShows) {
  GameObject* g = GameObject::Create("Star");
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = MakeSprite("effects/twinkle.svg", {64, 64});
  sr->color = Color(1, 1, 1, 0);
  g->AddComponent<DodedStars>();
  // Each round hides the star partway through a fade. A chain that outlived the hiding would show
  // up in the zero check, and one added on each showing would leave more than one tween after the
  // loop. The tween count is global, so nothing else may be tweening in this test.
  for (int i = 0; i < 5; ++i) {
    Engine::Advance(0.7);
    g->SetActive(false);
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 0) << "a hidden star keeps no twinkle";
    g->SetActive(true);
  }
  EXPECT_EQ(DOTween::TotalPlayingTweens(), 1);
  // It still twinkles: in, out, in again, one tween at a time.
  Engine::Advance(2.05);
  // Read just after the end of a leg of about two seconds, hence the 0.05 tolerance: the next fade
  // has already begun and moved the alpha a little.
  EXPECT_NEAR(sr->color.a, 1, 0.05f);
  Engine::Advance(2.0);
  EXPECT_NEAR(sr->color.a, 0, 0.05f);
  EXPECT_EQ(DOTween::TotalPlayingTweens(), 1);
}

TEST_F(Motion, FlyingStarWithoutPathsWaitsInPlaceAndWithPathsFlies) {
  GameObject* idle = GameObject::Create("IdleStar");
  idle->transform()->SetPosition({1, 1, 0});
  idle->AddComponent<flying_star>();
  Engine::Advance(3);
  EXPECT_EQ(idle->transform()->position(), (Vec3{1, 1, 0}));
  EXPECT_EQ(iTween::Count(idle), 0);

  iTweenPath::Register("box0", {{0, 0, 0}, {2, 2, 0}, {4, 0, 0}});
  GameObject* star = GameObject::Create("Star");
  auto* fs = star->AddComponent<flying_star>();
  // The list says "one" while the registered path is "box0", yet the star ends at x 4, the last
  // point of box0. The entry's text therefore need not match the registered name.
  fs->paths = {"one"};
  Engine::Advance(0.6);
  EXPECT_EQ(iTween::Count(star), 1);
  Engine::Advance(0.6);
  EXPECT_NEAR(star->transform()->position().x, 4, 1e-3);
  fs->stop();
  EXPECT_EQ(iTween::Count(star), 0);
}

TEST_F(Motion, CountUpHoldsThenBlinksOffAndLandsOnTheEndValue) {
  struct Case { int start; const char* midText; };
  // The starts differ in what the wait shows: 0 and -2 stand still, while 10 has already crept up
  // to 12 after half a second.
  for (Case k : {Case{0, "0"}, Case{-2, "-2"}, Case{10, "12"}}) {
    // Set up hidden, as a scene does: the count starts when it shows.
    GameObject* g = GameObject::Create("Count", nullptr, false);
    auto* text = g->AddComponent<Text>();
    auto* te = g->AddComponent<TextEnable>();
    te->startVal = k.start;
    te->endVal = 250;
    te->i_wait = 1;
    g->SetActive(true);
    Engine::Advance(0.5);
    EXPECT_EQ(text->text, k.midText) << k.start;
    // This brings the clock to 1.05 s, just past the wait of 1 s, where the text is blank. At 1.4
    // s the end value is there, and two seconds later it must not have counted any further.
    Engine::Advance(0.55);
    EXPECT_EQ(text->text, "") << k.start;
    Engine::Advance(0.35);
    EXPECT_EQ(text->text, "250") << k.start;
    Engine::Advance(2);
    EXPECT_EQ(text->text, "250") << k.start;
  }
}

TEST_F(Motion, NeedlesAndHeadsSwingEvenlyAboutWhereTheyStarted) {
  struct Case { const char* name; float degrees; };
  for (Case k : {Case{"head", 1}, Case{"niddle", 5}, Case{"niddleNew", 3}, Case{"crane", 3}}) {
    GameObject* g = GameObject::Create(k.name);
    std::string n = k.name;
    if (n == "head") g->AddComponent<headEffect>();
    else if (n == "niddle") g->AddComponent<niddle>();
    else if (n == "niddleNew") g->AddComponent<niddleNew>();
    else g->AddComponent<CranEffect>();
    // The bounds start far outside any angle so that the first frame replaces both. The check
    // relies on the engine giving signed angles: a swing to -3 must read as -3 and not as 357.
    float lo = 1e9f, hi = -1e9f;
    for (int f = 0; f < 240; ++f) {
      Engine::RunFrames(1);
      float z = g->transform()->localEulerAngles().z;
      lo = std::min(lo, z);
      hi = std::max(hi, z);
    }
    EXPECT_NEAR(lo, -k.degrees, 0.05f) << k.name;
    EXPECT_NEAR(hi, k.degrees, 0.05f) << k.name;
  }
}

TEST_F(Motion, LoopRotateTurnsRightForEver) {
  GameObject* g = GameObject::Create("Fan");
  g->AddComponent<LoopRotate>();
  // 1080 degrees in 24 s is 45 a second, so two seconds give -90. The cycle is three whole turns,
  // so starting over causes no visible jump and the angle 24 s later is the same.
  Engine::Advance(2);
  EXPECT_NEAR(g->transform()->localEulerAngles().z, -90, 1);
  Engine::Advance(24);  // a whole cycle of -1080 is 24 s: it starts over
  EXPECT_NEAR(g->transform()->localEulerAngles().z, -90, 1.5);
}

TEST_F(Motion, BalloonRisesAndPopsOnce) {
  DecorDice::Seed(3);
  GameObject* b = GameObject::Create("Balloon");
  auto* sr = b->AddComponent<SpriteRenderer>();
  auto* fx = b->AddComponent<BaloonEffect>();
  fx->_baloonSprt = {MakeSprite("effects/balloon_red.svg", {120, 200}), MakeSprite("effects/balloon_blue.svg", {120, 200})};
  GameObject* burst = GameObject::Create("Pop", b, false);
  Engine::RunFrames(1);
  // The picture is drawn from the list of two, so the test asks only that one was set, not which.
  ASSERT_TRUE(sr->sprite);
  Engine::Advance(9.1);
  EXPECT_NEAR(b->transform()->position().y, 15, 1e-3);
  fx->OnClickBaloon();
  // Only the renderer goes off, not the whole object: the burst is a child of the balloon and
  // would not be seen under an inactive parent.
  EXPECT_FALSE(sr->enabled());
  EXPECT_TRUE(burst->activeSelf());
  // The burst is hidden by hand so that a second pop would be noticed by its being switched on
  // again.
  burst->SetActive(false);
  fx->OnClickBaloon();  // the second tap hits nothing
  EXPECT_FALSE(burst->activeSelf());
}

// The home's balloons are copies of a hidden template: each pops with its own sound.
TEST_F(Motion, ACopiedBalloonPopsWithItsOwnSound) {
  DecorDice::Seed(4);
  GameObject* root = decor::Balloons(-8, 8, 5, 0.5f);
  Engine::Advance(1.2);
  BaloonEffect* copy = nullptr;
  for (auto& c : root->children())
    if (c->activeSelf() && c->name != "BalloonTemplate")
      if (auto* fx = c->GetComponent<BaloonEffect>()) copy = fx;
  ASSERT_NE(copy, nullptr) << "a balloon was let go";
  ASSERT_TRUE(copy->popSound);
  // A copy must point at the audio source on itself. Had it kept the reference to the hidden
  // template's source, the tap would try to play a disabled source and log the message looked for
  // below.
  EXPECT_EQ(copy->popSound->gameObject(), copy->gameObject());
  Log::Clear();
  copy->OnClickBaloon();
  EXPECT_FALSE(Log::Contains("cannot play a disabled audio source"));
}

TEST_F(Motion, EyelidsBlinkShortAndStayOpenLonger) {
  DecorDice::Seed(5);
  GameObject* g = GameObject::Create("Lids");
  auto* img = g->AddComponent<Image>();
  g->AddComponent<Eye_Blinking>();
  int shownFrames = 0, hiddenFrames = 0, switches = 0;
  // The image is the closed lid and starts enabled, so being hidden means the eye is open.
  // Starting from true also counts a lid that hides on the very first frame as a switch.
  bool last = true;
  for (int f = 0; f < 60 * 20; ++f) {
    Engine::RunFrames(1);
    (img->enabled() ? shownFrames : hiddenFrames)++;
    if (img->enabled() != last) ++switches;
    last = img->enabled();
  }
  EXPECT_GT(switches, 10);
  EXPECT_GT(hiddenFrames, 2 * shownFrames);
}

TEST_F(Motion, ThreePicturesTakeTurnsAndTheFourthShowsWithTheThird) {
  GameObject* root = GameObject::Create("Tree");
  GameObject* go[4];
  for (int i = 0; i < 4; ++i) {
    go[i] = GameObject::Create("Go" + std::to_string(i + 1), root);
    go[i]->AddComponent<SpriteRenderer>();
  }
  auto* t = root->AddComponent<TreeEffectForThree>();
  t->Go1 = go[0];
  t->Go2 = go[1];
  t->Go3 = go[2];
  t->Go4 = go[3];
  auto alpha = [&](int i) { return go[i]->GetComponent<SpriteRenderer>()->color.a; };
  // The half second puts each reading in the middle of a one-second turn, away from the
  // changeover. Alphas are compared exactly because the pictures switch and do not fade.
  Engine::Advance(0.5);
  EXPECT_EQ((std::vector<float>{alpha(0), alpha(1), alpha(2)}), (std::vector<float>{1, 0, 0}));
  EXPECT_FALSE(go[3]->activeSelf());
  Engine::Advance(1);
  EXPECT_EQ((std::vector<float>{alpha(0), alpha(1), alpha(2)}), (std::vector<float>{0, 1, 0}));
  Engine::Advance(1);
  EXPECT_EQ((std::vector<float>{alpha(0), alpha(1), alpha(2)}), (std::vector<float>{0, 0, 1}));
  EXPECT_TRUE(go[3]->activeSelf());
  Engine::Advance(1);
  EXPECT_EQ(alpha(0), 1);
  EXPECT_FALSE(go[3]->activeSelf());
}

TEST_F(Motion, UvScrollFollowsTheClockAndWraps) {
  GameObject* g = GameObject::Create("Water");
  auto* sr = g->AddComponent<SpriteRenderer>();
  auto* uv = g->AddComponent<UvScroll>();
  uv->scrollSpeed_u = 0.25f;
  Engine::Advance(1);
  // Expected from the engine's clock and not from the time since creation, so it holds whatever
  // the clock read at the start. The vertical speed is left at its default, 0.5.
  EXPECT_NEAR(sr->textureOffset.x, -std::fmod(Time::time * 0.25, 1.0), 0.01);
  EXPECT_NEAR(sr->textureOffset.y, -std::fmod(Time::time * 0.5, 1.0), 0.01);
  Engine::Advance(5);
  // From a clock at zero, six seconds at 0.25 make 1.5, which must wrap to -0.5; without the wrap
  // the offset would be -1.5.
  EXPECT_GT(sr->textureOffset.x, -1);
}

TEST_F(Motion, MoveToMovesANamedObjectAndSkipsAnUnknownOne) {
  GameObject* mover = GameObject::Create("Mover");
  auto* m = mover->AddComponent<MoveTo>();
  GameObject* sign = GameObject::Create("Sign");
  // The unknown name comes first, so the move that follows also shows that the skipped call left
  // the component usable.
  m->Moveto("NoSuchThing", 3, 4, 0.5f, 0, "linear", "", nullptr);
  m->Moveto("Sign", 3, 4, 0.5f, 0.2f, "easeOutSine", "", nullptr);
  Engine::Advance(0.1);
  EXPECT_EQ(sign->transform()->position(), (Vec3{0, 0, 0}));  // still in its delay
  // Delay and move together take 0.7 s, so at 1.1 s the sign has arrived.
  Engine::Advance(1);
  EXPECT_NEAR(sign->transform()->position().x, 3, 1e-4);
  EXPECT_NEAR(sign->transform()->position().y, 4, 1e-4);
}

}  // namespace
