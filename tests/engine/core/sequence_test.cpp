/*
 * Checks coroutines, delayed calls by name and messages sent to game objects. A small component
 * records what ran in a list of marks and a few counters; the tests start work on it, drive the
 * engine by frames or seconds, and compare the record. Starting a coroutine runs it at once up to
 * its first wait, and later progress needs the engine to advance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
class Seq : public Behaviour {
  BW_COMPONENT(Seq)
 public:
  // Inner and Outer push negative markers instead, and Fixed pushes the fixed step count.
  std::vector<long> marks;  // frame numbers at each step
  int ticks = 0;
  // Calls that take a string find their target through these registrations. Inner, Outer, Forever
  // and Fixed are not registered, so the tests start them by passing the Routine itself.
  Seq() {
    RegisterCoroutine("TwoWaits", &Seq::TwoWaits);
    RegisterMethod("Tick", &Seq::Tick);
    RegisterMethod("Hello", &Seq::Hello);
    RegisterMethod("Add", &Seq::Add);
  }
  Routine TwoWaits() {
    co_await WaitForSeconds(0.5);
    marks.push_back(Time::frameCount);
    co_await WaitForSeconds(0.5);
    marks.push_back(Time::frameCount);
  }
  Routine Inner() {
    marks.push_back(-1);
    co_await NextFrame();
    marks.push_back(-2);
  }
  Routine Outer() {
    co_await Inner();
    marks.push_back(-3);
  }
  Routine Forever() {
    // It does not end by itself, so marks that stop growing show that it was stopped from outside.
    for (;;) {
      co_await NextFrame();
      marks.push_back(Time::frameCount);
    }
  }
  Routine Fixed() {
    co_await FixedStep();
    marks.push_back(Time::fixedStepCount);
  }
  void Tick() { ++ticks; }
  int hello = 0;
  void Hello() { ++hello; }
  int sum = 0;
  void Add(int v) { sum += v; }
};

Seq* Make(const char* name = "S") { return GameObject::Create(name)->AddComponent<Seq>(); }
}  // namespace

TEST(SequenceTest, TwoHalfSecondWaitsEndOnFirstFrameAtOrAfterOneSecond) {
  for (int fps : {60, 30}) {
    // The expected marks are frame numbers counted from the start, so each frame rate begins with
    // a fresh program.
    ProgramStart();
    Seq* s = Make();
    s->StartCoroutine("TwoWaits");
    Engine::RunFrames(fps + 5, 1.0 / fps);
    ASSERT_EQ(s->marks.size(), 2u) << fps;
    // At 60 frames per second the marks are 30 and 60, at 30 they are 15 and 30. The second wait
    // is measured from the end of the first.
    EXPECT_EQ(s->marks[0], fps / 2) << fps;
    EXPECT_EQ(s->marks[1], fps) << fps;
  }
}

TEST(SequenceTest, NestedSequenceRunsInsideItsParent) {
  Seq* s = Make();
  s->StartCoroutine(s->Outer());
  EXPECT_EQ(s->marks, (std::vector<long>{-1}));  // runs at once up to the first wait
  Engine::Tick(1.0 / 60);
  // The end of Inner resumes Outer within the same frame, so -3 needs no further tick.
  EXPECT_EQ(s->marks, (std::vector<long>{-1, -2, -3}));
}

TEST(SequenceTest, AwaitingAStartedSequenceWaitsForItsEnd) {
  Seq* s = Make();
  struct Waiter : Behaviour {
    BW_COMPONENT(Waiter)
   public:
    Seq* other = nullptr;
    bool done = false;
    Routine Run() {
      co_await other->StartCoroutine("TwoWaits");
      done = true;
    }
  };
  auto* w = s->gameObject()->AddComponent<Waiter>();
  w->other = s;
  w->StartCoroutine(w->Run());
  // TwoWaits lasts 1.0 s in total: still running at 0.9 s, finished by 1.1 s.
  Engine::Advance(0.9);
  EXPECT_FALSE(w->done);
  Engine::Advance(0.2);
  EXPECT_TRUE(w->done);
}

TEST(SequenceTest, StoppedDestroyedOrDeactivatedNeverResume) {
  Seq* byName = Make("A");
  byName->StartCoroutine("TwoWaits");
  byName->StopCoroutine("TwoWaits");
  EXPECT_FALSE(byName->IsRunning("TwoWaits"));

  Seq* byHandle = Make("B");
  Coroutine c = byHandle->StartCoroutine(byHandle->Forever());
  Seq* deactivated = Make("C");
  deactivated->StartCoroutine(deactivated->Forever());
  Seq* destroyed = Make("D");
  destroyed->StartCoroutine(destroyed->Forever());
  Seq* all = Make("E");
  all->StartCoroutine(all->Forever());
  all->StartCoroutine("TwoWaits");

  // One frame lets the Forever loops run past their first wait, so the stops below hit sequences
  // that are already under way.
  Engine::Tick(1.0 / 60);
  byHandle->StopCoroutine(c);
  deactivated->gameObject()->SetActive(false);
  Destroy(destroyed->gameObject());
  all->StopAllCoroutines();
  // Sizes are taken after the stops, as the baseline. The destroyed component is left out because
  // it must not be read once its object is gone.
  size_t b = byHandle->marks.size(), d = deactivated->marks.size(), e = all->marks.size();
  Engine::Advance(2.0);
  EXPECT_TRUE(byName->marks.empty());
  EXPECT_EQ(byHandle->marks.size(), b);
  EXPECT_EQ(deactivated->marks.size(), d);
  EXPECT_EQ(all->marks.size(), e);
  deactivated->gameObject()->SetActive(true);  // reactivation does not bring it back
  Engine::Advance(0.2);
  EXPECT_EQ(deactivated->marks.size(), d);

  // Starting on an inactive object is refused.
  deactivated->gameObject()->SetActive(false);
  EXPECT_FALSE(deactivated->StartCoroutine(deactivated->Forever()));
}

TEST(SequenceTest, FixedStepWaitResumesAfterPhysicsStep) {
  Seq* s = Make();
  s->StartCoroutine(s->Fixed());
  Engine::Tick(0.01);
  EXPECT_TRUE(s->marks.empty());
  // The two ticks add up to 0.021 s, which passes the 0.02 s fixed step once; the first tick alone
  // does not reach it.
  Engine::Tick(0.011);
  EXPECT_EQ(s->marks, (std::vector<long>{1}));
}

TEST(SequenceTest, InvokeRepeatingKeepsItsCadence) {
  Seq* s = Make();
  s->InvokeRepeating("Tick", 0.3, 0.3);
  Engine::RunFrames(17);  // 0.283 s
  EXPECT_EQ(s->ticks, 0);
  Engine::RunFrames(1);  // 0.3 s
  EXPECT_EQ(s->ticks, 1);
  Engine::RunFrames(162);  // 3.0 s: due at 0.3, 0.6 ... 3.0
  EXPECT_EQ(s->ticks, 10);
  EXPECT_TRUE(s->IsInvoking("Tick"));
  s->CancelInvoke("Tick");
  Engine::Advance(1.0);
  EXPECT_EQ(s->ticks, 10);
  EXPECT_FALSE(s->IsInvoking());

  // A 0.02 s call at 60 frames per second still runs 50 times a second.
  s->InvokeRepeating("Tick", 0.02, 0.02);
  Engine::Advance(1.0);
  // A frame lasts about 0.0167 s, so 0.02 s falls between frames. Counting each delay from the
  // frame that ran the last call would round it up to two frames and give only 30 calls. The 10
  // subtracted are the ticks from the first part.
  EXPECT_NEAR(s->ticks - 10, 50, 1);
  s->CancelInvoke();

  s->Invoke("Hello", 0.5);
  Engine::Advance(0.6);
  EXPECT_EQ(s->hello, 1);
  Engine::Advance(1.0);
  EXPECT_EQ(s->hello, 1);
}

TEST(SequenceTest, SendMessageReachesEveryRegisteredReceiverOnly) {
  Seq* a = Make("M");
  Seq* b = a->gameObject()->AddComponent<Seq>();
  // The result is the number of components that took the message; both Seq components sit on the
  // same object.
  EXPECT_EQ(SendMessage(a->gameObject(), "Hello"), 2);
  EXPECT_EQ(a->hello + b->hello, 2);
  EXPECT_EQ(SendMessage(a->gameObject(), "Add", 5), 2);
  EXPECT_EQ(a->sum, 5);
  EXPECT_EQ(SendMessage(a->gameObject(), "DisableGasPump"), 0);  // nobody: silently ignored
  EXPECT_EQ(SendMessage(nullptr, "Hello"), 0);
}

TEST(SequenceTest, ManySequencesAndStopsFromInsideASequence) {
  struct SelfStop : Behaviour {
    BW_COMPONENT(SelfStop)
   public:
    int steps = 0;
    Routine Run() {
      for (;;) {
        ++steps;
        // The first step runs inside StartCoroutine, so the third comes in the second frame. The
        // body is still executing when it stops itself, and it goes on to the co_await below, so
        // its state must outlive the stop call.
        if (steps == 3) {
          StopAllCoroutines();
          Destroy(gameObject());
        }
        co_await NextFrame();
      }
    }
  };
  auto* s = GameObject::Create("X")->AddComponent<SelfStop>();
  s->StartCoroutine(s->Run());
  // Taken while the object is alive. The Ref turns false once the object is destroyed, whereas the
  // raw pointer s could not be tested.
  Ref<GameObject> ref(s->gameObject());
  Engine::RunFrames(10);
  EXPECT_FALSE(ref);
}
