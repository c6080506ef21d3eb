/*
 * Runs delayed calls, named messages and coroutine routines in a real World, advanced by hand in
 * fixed steps so that due times can be worked out exactly. Behaviours register a callback under a
 * string, and invoking or sending that string reaches it during later steps or at once. The tests
 * look at the recorded scaled times or steps, so pausing through the time scale, cancelling,
 * destroying and deactivating show up as entries that are missing or late.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

using namespace engine;

namespace {

// Registration happens in the constructor, so both names can be invoked as soon as addComponent
// returns, before the world has taken a step.
class Ticker : public Behaviour {
public:
    std::vector<double> fired;  // scaled times at which "tick" ran
    std::vector<double> other;
    Ticker() {
        registerCall("tick", [this] { fired.push_back(world().time().time); });
        registerCall("other", [this] { other.push_back(world().time().time); });
    }
};

struct TimersTest : ::testing::Test {
    World world;
    Ticker& t = world.createObject("t").addComponent<Ticker>();
    // The 1e-9 slack absorbs the rounding built up in s. Without it a sum that ends just under the
    // target would take one step too many: 0.5 seconds at 0.02 must be 25 steps, not 26.
    void run(double seconds, double dt = 0.02) {
        for (double s = 0; s < seconds - 1e-9; s += dt) world.step(dt);
    }
};

TEST_F(TimersTest, DelayedCallFiresOnceEvenOnADisabledBehaviour) {
    t.invoke("tick", 0.5);
    t.setEnabled(false);
    run(2.0);
    ASSERT_EQ(t.fired.size(), 1u);
    EXPECT_NEAR(t.fired[0], 0.5, 1e-9);
}

TEST_F(TimersTest, ACallSetDuringAFrameCountsFromThatFrame) {
    struct Setter : Behaviour {
        double setAt = -1, firedAt = -1;
        Setter() {
            registerCall("go", [this] { firedAt = world().time().time; });
        }
        void start() override {
            setAt = world().time().time;
            invoke("go", 1.0);
        }
    };
    auto& s = world.createObject("s").addComponent<Setter>();
    // start() runs inside a step, so setAt is that frame's own time and the call is due 60 steps
    // later. The 90 steps here leave room for it.
    run(1.5, 1.0 / 60.0);
    EXPECT_NEAR(s.firedAt - s.setAt, 1.0, 1e-9) << "neither a frame early nor a frame late";
}

TEST_F(TimersTest, TimersHoldWhilePausedAndResumeAfter) {
    t.invoke("tick", 0.5);
    run(0.3);
    // About 0.2 of the delay is left here. Five seconds at scale 0 use up none of it, and the last
    // 0.3 seconds cover it.
    world.setTimeScale(0);
    run(5.0);
    EXPECT_TRUE(t.fired.empty());
    world.setTimeScale(1);
    run(0.3);
    EXPECT_EQ(t.fired.size(), 1u);
}

TEST_F(TimersTest, RepeatingCallUsesFirstDelayThenRateAndCancelByName) {
    t.invokeRepeating("tick", 1.0, 2.0);
    t.invokeRepeating("other", 0.0, 1.0);
    run(5.5);
    ASSERT_EQ(t.fired.size(), 3u);  // 1, 3, 5
    // The tolerance is just over one 0.02 step, because a call can only run on a frame and may
    // land one frame off its exact time.
    EXPECT_NEAR(t.fired[1] - t.fired[0], 2.0, 0.021);
    EXPECT_EQ(t.other.size(), 6u);  // 0 (next pass), 1, 2, 3, 4, 5
    t.cancelInvoke("tick");
    EXPECT_FALSE(t.isInvoking("tick"));
    EXPECT_TRUE(t.isInvoking("other"));
    // This takes the clock to about 7.5, past the tick that would have come at 7, so an unchanged
    // count proves the cancel.
    run(2.0);
    EXPECT_EQ(t.fired.size(), 3u);
    t.cancelInvoke();
    const auto n = t.other.size();
    run(2.0);
    EXPECT_EQ(t.other.size(), n);
}

TEST_F(TimersTest, TimersOfADestroyedBehaviourAreDropped) {
    t.invoke("tick", 0.1);
    // Destroyed before the call is due at 0.1, and the run then goes well past that time.
    world.destroy(t.gameObject());
    run(0.5);  // must not touch freed memory (ASan checks)
    SUCCEED();
}

TEST_F(TimersTest, MessagesReachEveryReceiverAndTolerateNone) {
    auto& g = world.createObject("m");
    int a = 0, b = 0;
    struct R : Behaviour {};
    auto& r1 = g.addComponent<R>();
    auto& r2 = g.addComponent<R>();
    r1.registerCall("StopCar", [&] { ++a; });
    r2.registerCall("StopCar", [&] { ++b; });
    EXPECT_TRUE(g.sendMessage("StopCar"));
    EXPECT_EQ(a + b, 2);
    // Capturing starts after the message that was received, so the log covers only the object with
    // no receiver.
    Log::Capture log;
    EXPECT_FALSE(world.createObject("barrier").sendMessage("StopCar"));
    EXPECT_TRUE(log.lines().empty()) << "a missing receiver is allowed without a log line";
}

TEST_F(TimersTest, RoutinesWaitInScaledTimeAndEndWithTheirObject) {
    struct Waiter : Behaviour {
        std::vector<std::string> steps;
        Routine run() {
            steps.push_back("begin");
            co_await waitSeconds(1.0);
            steps.push_back("after 1s");
            co_await nextFrame();
            steps.push_back("next frame");
            co_await waitSeconds(10.0);
            steps.push_back("never");
        }
    };
    auto& w = world.createObject("w").addComponent<Waiter>();
    // Starting a routine runs it at once up to its first co_await, which is why "begin" is there
    // before any step.
    w.startRoutine(w.run());
    EXPECT_EQ(w.steps, (std::vector<std::string>{"begin"}));
    world.setTimeScale(0);
    run(3.0);
    EXPECT_EQ(w.steps.size(), 1u);
    world.setTimeScale(1);
    // 49 steps of 0.02, one short of the full second. The single step after it is the 50th and
    // resumes the routine.
    run(0.98);
    EXPECT_EQ(w.steps.size(), 1u) << "resumed before a full second of play";
    world.step(0.02);
    EXPECT_EQ(w.steps.size(), 2u);
    world.step(0.02);
    EXPECT_EQ(w.steps.back(), "next frame");
    w.gameObject().setActive(false);
    world.step(0.02);
    w.gameObject().setActive(true);
    // Longer than the 10 second wait, so a routine that had merely been paused by the deactivation
    // would have reached "never" by now.
    run(12);
    EXPECT_EQ(w.steps.back(), "next frame") << "a routine outlived its object's deactivation";
}

}  // namespace
