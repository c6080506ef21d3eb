#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExceptPunchWhichSettlesBack) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(std::string(easeName(e)));
        EXPECT_EQ(evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(evaluate(e, 1.0f), e == Ease::Punch ? 0.0f : 1.0f);
        // Each name finds its own curve again.
        EXPECT_EQ(findEase(easeName(e)), e);
    }
}

// Out curves are In curves played backwards, and every InOut curve passes through its middle: a wrong
// constant or sign in one formula breaks one of these.
TEST(Ease, FamiliesAreMirrorImagesAndInOutPassesThroughTheMiddle) {
    struct Family {
        Ease in, out, inOut;
    };
    const Family families[] = {
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(std::string(easeName(f.inOut)));
        EXPECT_NEAR(evaluate(f.inOut, 0.5f), 0.5f, 1e-3f);
        for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            EXPECT_NEAR(evaluate(f.out, t), 1.0f - evaluate(f.in, 1.0f - t), 2e-3f) << "t=" << t;
            // The first half of InOut is In at double speed, squeezed into half the height.
            // (InOutBack alone swings wider than InBack, by design of that curve.)
            if (t < 0.5f && f.inOut != Ease::InOutBack) {
                EXPECT_NEAR(evaluate(f.inOut, t), evaluate(f.in, 2.0f * t) / 2.0f, 2e-3f) << "t=" << t;
            }
        }
    }
}

TEST(Ease, OvershootingCurvesOvershootAndPunchBumpsUpFirst) {
    EXPECT_GT(evaluate(Ease::OutBack, 0.6f), 1.0f);
    EXPECT_LT(evaluate(Ease::InBack, 0.2f), 0.0f);
    float springMax = 0.0f, punchMax = 0.0f;
    for (int i = 1; i < 100; ++i) {
        springMax = std::max(springMax, evaluate(Ease::Spring, i / 100.0f));
        punchMax = std::max(punchMax, evaluate(Ease::Punch, i / 100.0f));
    }
    EXPECT_GT(springMax, 1.05f);
    EXPECT_GT(punchMax, 0.5f);
    EXPECT_GT(evaluate(Ease::Punch, 0.05f), 0.3f);  // the bump comes at once, upward
}

TEST(Ease, NamesFromScenesResolveAndUnknownNamesAreLinearLoggedOnce) {
    const std::pair<const char*, Ease> known[] = {
        {"linear", Ease::Linear},
        {"easeOutExpo", Ease::OutExpo},
        {"easeOutQuad", Ease::OutQuad},
        {"easeOutBack", Ease::OutBack},
        {"easeInOutBack", Ease::InOutBack},
        {"spring", Ease::Spring},
        {"easeInOutCubic", Ease::InOutCubic},
        {"easeInOutBounce", Ease::InOutBounce},
        {"EaseOutExpo", Ease::OutExpo},
    };
    Log::Capture log;
    for (auto& [name, ease] : known) EXPECT_EQ(easeByName(name), ease) << name;
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(easeByName("easeOutWobble"), Ease::Linear);
    EXPECT_EQ(easeByName("easeOutWobble"), Ease::Linear);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("easeOutWobble"), std::string::npos);
    EXPECT_EQ(findEase("easeOutWobble"), std::nullopt);
}

}  // namespace
}  // namespace engine
