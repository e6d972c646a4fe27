// The grown-ups' check in front of every way out of the game: the store page, the
// privacy page and quitting.
#include <gtest/gtest.h>

#include "HomeTestSupport.h"
#include "engine/core/Random.h"
#include "game/shell/DailyRewards.h"
#include "game/shell/MenuManager.h"
#include "game/shell/ParentalGate.h"
#include "game/shell/Rate.h"

using namespace engine;
using hometest::Home;

namespace {

// Walks the real home scene through the ways out of the game and checks that an address opens, or
// a quit is recorded, once the right sum is typed and not before. Each test that needs an address
// stores it first, then builds a QuietHome, presses buttons by their path and reads the recorders
// home.urls and home.quits. The gate is looked up afresh through Gate(), and its answer() tells a
// test what to type. Game time moves when a test advances it, so each wait for a popup is written
// out.
const std::string kStore = "https://store.example/app?id=bubble.wash";
const std::string kPrivacy = "https://bubble.example/privacy";

ParentalGate* Gate() { return ParentalGate::Find(); }

// Presses one key object per digit: 15 becomes Key1, then Key5. An ASSERT that fails inside Press
// leaves Press alone, so the remaining digits are still pressed and the test goes on.
void Type(int number) {
  for (char c : std::to_string(number)) Home::Press(std::string("ParentalGate/AnimationHolder/Body/Key") + c);
}

// A home whose first visit is over: the gift taken, the privacy notice answered.
struct QuietHome : Home {
  explicit QuietHome() : Home() {
    // The first visit's input block has to lift before the presses below. Both panels are checked
    // first, because Press fails the test when its path finds nothing.
    Home::PastFirstVisit();
    if (Home::Active("DailyReward")) Home::Press("Collect");
    if (Home::Active("PrivacyNotice")) Home::Press("Later");
    Engine::Advance(2.5);
  }
};

// Opens the popup through the manager instead of a button, then gives it half a second to finish
// opening before a star is pressed.
void OpenRate() {
  MenuManager::instance->ShowPopUpMenu(Home::Get("PopUpRate"));
  Engine::Advance(0.5);
}

TEST(ParentalGateTest, AWrongAnswerOpensNothingAndReturnsToTheStars) {
  PlayerPrefs::SetString("rateUrlAndroid", kStore);
  QuietHome home;
  OpenRate();
  Home::Press("StarBG5");
  ASSERT_TRUE(Gate()->isAsking());
  EXPECT_TRUE(Home::Active("ParentalGate"));
  // Answers run from 10 to 18, so one more gives 11 to 19: wrong, yet still two digits, as many as
  // the gate takes.
  Type(Gate()->answer() + 1);
  Engine::Advance(1.0);
  EXPECT_TRUE(home.urls.opened.empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("RateUs"));
  EXPECT_FALSE(Home::Active("ParentalGate"));
  EXPECT_TRUE(Home::Active("PopUpRate")) << "back to the popup";
  EXPECT_FALSE(Home::Active("StarBG5/Star")) << "the stars wait for a new press";

  Home::Press("StarBG4");
  // The answer is read again because the new press asks a new question, whose sum may differ from
  // the first.
  Type(Gate()->answer());
  Engine::Advance(1.0);
  // Comparing the whole list also proves that the right answer opened the page exactly once.
  EXPECT_EQ(home.urls.opened, std::vector<std::string>{kStore});
  EXPECT_EQ(PlayerPrefs::GetInt("RateUs"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("alreadyRated"), 1);
  EXPECT_FALSE(Home::Active("PopUpRate"));
}

TEST(ParentalGateTest, ThreeStarsCloseTheRatePopUpWithoutTheStore) {
  PlayerPrefs::SetString("rateUrlAndroid", kStore);
  QuietHome home;
  OpenRate();
  Home::Press("StarBG3");
  EXPECT_FALSE(Gate()->isAsking());
  EXPECT_TRUE(Home::Active("StarBG3/Star"));
  EXPECT_FALSE(Home::Active("StarBG4/Star"));
  // The rating is remembered although no store page was opened, and it is set by the press itself,
  // before any time passes.
  EXPECT_EQ(PlayerPrefs::GetInt("alreadyRated"), 1);
  Engine::Advance(0.9);
  EXPECT_FALSE(Home::Active("PopUpRate"));
  EXPECT_TRUE(home.urls.opened.empty());
}

// An address that is missing, of the wrong type or not a web page is never offered:
// no check, nothing opened, and the buttons that would lead there stay hidden.
TEST(ParentalGateTest, AddressesThatAreNotWebPagesAreNotOffered) {
  struct Case {
    const char* what;
    bool asText;
    std::string value;
  };
  for (const Case& c : {Case{"absent", false, ""}, Case{"a number", false, "42"}, Case{"empty", true, ""},
                        Case{"a file", true, "file:///etc/passwd"}, Case{"a script", true, "javascript:alert(1)"},
                        Case{"no host", true, "https://"}, Case{"a space", true, "https://a.example/x y"},
                        Case{"a command", true, "https://a.example/;rm -rf ~"}}) {
    SCOPED_TRACE(c.what);
    ProgramStart();
    if (c.asText) {
      PlayerPrefs::SetString("rateUrlAndroid", c.value);
      PlayerPrefs::SetString("privacyPolicyUrl", c.value);
    } else if (!c.value.empty()) {
      // The number goes in as an integer, so both keys exist but with the wrong type. The case's
      // own text is not stored; it only tells this case from the absent one, which writes neither
      // key.
      PlayerPrefs::SetInt("rateUrlAndroid", 42);
      PlayerPrefs::SetInt("privacyPolicyUrl", 42);
    }
    QuietHome home;
    OpenRate();
    Home::Press("StarBG5");
    EXPECT_FALSE(Gate()->isAsking());
    Engine::Advance(0.9);
    EXPECT_FALSE(Home::Active("PopUpRate"));
    Home::Press("PrivacyButton");
    Engine::Advance(0.5);
    EXPECT_FALSE(Home::Active("PopUpPrivacy/AnimationHolder/Body/Website"));
    // The privacy popup is closed before the rate button is tried, so the second half starts from
    // the plain home.
    Home::Press("PopUpPrivacy/AnimationHolder/Body/Accept");
    Engine::Advance(0.5);
    Home::Press("RateButton");
    Engine::Advance(0.5);
    Home::Press("RateStar5");
    EXPECT_FALSE(Home::Active("StoreButton"));
    EXPECT_TRUE(Home::Active("Post_btn")) << "a way on without the store";
    EXPECT_TRUE(home.urls.opened.empty());
  }
}

TEST(ParentalGateTest, TheCloseButtonAndTheBackKeySayNo) {
  PlayerPrefs::SetString("privacyPolicyUrl", kPrivacy);
  QuietHome home;
  Home::Press("PrivacyButton");
  Engine::Advance(0.5);
  ASSERT_TRUE(Home::Active("PopUpPrivacy/AnimationHolder/Body/Website"));
  Home::Press("PopUpPrivacy/AnimationHolder/Body/Website");
  Home::Press("ParentalGate/AnimationHolder/Body/Close");
  Engine::Advance(0.5);
  EXPECT_FALSE(Gate()->isAsking());
  EXPECT_TRUE(Home::Active("PopUpPrivacy"));

  Home::Press("PopUpPrivacy/AnimationHolder/Body/Website");
  Engine::Advance(2.1);
  Home::Back();
  Engine::Advance(0.5);
  EXPECT_FALSE(Gate()->isAsking());
  EXPECT_TRUE(Home::Active("PopUpPrivacy")) << "the back key closed only the check";
  EXPECT_TRUE(home.urls.opened.empty());

  Home::Press("PopUpPrivacy/AnimationHolder/Body/Website");
  Type(Gate()->answer());
  // No time is advanced here: the last digit's press opens the page by itself.
  EXPECT_EQ(home.urls.opened, std::vector<std::string>{kPrivacy});
}

TEST(ParentalGateTest, LeavingTheGameAsksAGrownUpToo) {
  QuietHome home;
  Home::Back();
  Engine::Advance(0.5);
  ASSERT_TRUE(Home::Active("PopUpExit"));
  Home::Press("PopUpExit/AnimationHolder/Body/Yes");
  // Picks a number that is certainly wrong and still two digits long: 10, or 11 when the sum
  // happens to be 10.
  Type(Gate()->answer() == 10 ? 11 : 10);
  Engine::Advance(0.5);
  EXPECT_EQ(home.quits.count, 0);
  EXPECT_TRUE(Home::Active("PopUpExit"));
  Home::Press("PopUpExit/AnimationHolder/Body/Yes");
  Type(Gate()->answer());
  EXPECT_EQ(home.quits.count, 1);
}

// Every sum needs two digits, so one stray tap never answers it.
TEST(ParentalGateTest, EveryQuestionTakesTwoKeys) {
  QuietHome home;
  ParentalGate* gate = Gate();
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    Random::InitState(seed);
    bool passed = false;
    // The callback holds a reference to this turn's local, so the question must be answered before
    // the loop body ends.
    gate->Ask([&] { passed = true; });
    EXPECT_GE(gate->answer(), 10);
    EXPECT_LE(gate->answer(), 18);
    // The tens go first: for 15 the keys are 15 / 10 = 1 and 15 % 10 = 5. After the first the gate
    // must still be waiting.
    gate->PressDigit(gate->answer() / 10);
    EXPECT_TRUE(gate->isAsking());
    gate->PressDigit(gate->answer() % 10);
    EXPECT_TRUE(passed);
  }
}

}  // namespace
