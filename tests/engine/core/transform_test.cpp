#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/world.h"

using namespace engine;

namespace {

bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

TEST(TransformTest, YawTurnsForwardTowardRightAndEulerRoundTrips) {
    World w;
    auto& g = w.createObject("g");
    g.transform().setEulerAngles({0, 90, 0});
    EXPECT_TRUE(near(g.transform().forward(), {1, 0, 0}));
    // Angles need not come back as the same three numbers, so the test rebuilds a quaternion from
    // them and compares rotations.
    const glm::vec3 cases[] = {{10, 20, 30}, {0, 180, 0}, {350, 25, 70}, {0, 0, 0}};
    for (const auto& e : cases) {
        g.transform().setEulerAngles(e);
        const glm::quat back = Transform::euler(g.transform().eulerAngles());
        // q and -q are the same rotation, so the absolute dot product is 1 for a match of either
        // sign.
        EXPECT_NEAR(std::abs(glm::dot(back, g.transform().rotation())), 1.0f, 1e-4f)
            << e.x << "," << e.y << "," << e.z;
    }
}

TEST(TransformTest, ARootsPositionIsItsMatrixColumnToTheBit) {
    // Read without the matrix, so it must give what the matrix gives, -0 included (it becomes +0).
    struct Case {
        glm::vec3 position, euler, scale;
    };
    const Case cases[] = {
        {{-0.0f, 0.0f, -0.0f}, {0, 0, 0}, {1, 1, 1}},
        {{-0.0f, -3.5f, 1e-30f}, {10, 20, 30}, {2, 0.5f, 1}},
        {{123456.7f, -0.0f, -7.25f}, {0, 90, 0}, {-1, 1, 1}},
        {{1e-40f, -1e-40f, 3.0e38f}, {350, 25, 70}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        World w;
        Transform& t = w.createObject("root").transform();
        t.setLocalPosition(c.position);
        t.setEulerAngles(c.euler);
        t.setLocalScale(c.scale);
        const glm::vec3 fast = t.position();
        const glm::vec3 column(t.localToWorld()[3]);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(fast[i]), std::bit_cast<std::uint32_t>(column[i]))
                << c.position.x << "," << c.position.y << "," << c.position.z << " axis " << i;
        // Moving along its heading reads the same position.
        t.translate({0.0f, 0.0f, 2.0f}, Space::Self);
        EXPECT_EQ(t.position(), glm::vec3(t.localToWorld()[3]));
    }
}

TEST(TransformTest, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
    World w;
    auto& parent = w.createObject("parent");
    auto& child = w.createObject("child", &parent.transform());
    child.transform().setLocalPosition({0, 0, 2});
    parent.transform().setPosition({5, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    // The child sits 2 along the parent's forward axis, which a yaw of 90 turns to +x: 5 + 2 = 7.
    EXPECT_TRUE(near(child.transform().position(), {7, 0, 0}));
    child.transform().setParent(nullptr);
    EXPECT_TRUE(near(child.transform().position(), {7, 0, 0}));
    EXPECT_TRUE(near(child.transform().forward(), {1, 0, 0}));
}

// A change stops marking where a matrix is already stale, and the version is summed up the chain, so
// the faults would hide in the order of reads and moves: a cached matrix surviving a parent's move, a
// version that repeats, a watched transform missing from its list.
struct Chain {
    World w;
    GameObject& grand = w.createObject("grand");
    GameObject& parent = w.createObject("parent", &grand.transform());
    GameObject& child = w.createObject("child", &parent.transform());
    Transform& g = grand.transform();
    Transform& p = parent.transform();
    Transform& c = child.transform();
    Chain() {
        p.setLocalPosition({0, 1, 0});
        c.setLocalPosition({0, 0, 2});
    }
};

TEST(TransformTest, EveryMoveOfAnAncestorReachesTheMatrixAndTheVersionWhateverWasReadBetween) {
    enum class Read { Nothing, Grand, Parent, Child };
    for (const Read between : {Read::Nothing, Read::Grand, Read::Parent, Read::Child}) {
        Chain ch;
        (void)ch.c.position();  // every matrix made
        std::vector<unsigned long long> seen{ch.c.version()};
        for (int i = 1; i <= 3; ++i) {
            ch.g.setPosition({static_cast<float>(i), 0, 0});
            if (between == Read::Grand) (void)ch.g.position();
            if (between == Read::Parent) (void)ch.p.position();
            if (between == Read::Child) (void)ch.c.position();
            ch.p.setLocalRotation(Transform::euler({0, 90.0f * static_cast<float>(i), 0}));
            const glm::vec3 want =
                glm::vec3(i, 1, 0) + Transform::euler({0, 90.0f * i, 0}) * glm::vec3(0, 0, 2);
            EXPECT_TRUE(near(ch.c.position(), want)) << static_cast<int>(between) << " move " << i;
            EXPECT_TRUE(near(ch.c.localToWorld()[3], want));
            EXPECT_EQ(std::count(seen.begin(), seen.end(), ch.c.version()), 0) << "version repeated";
            seen.push_back(ch.c.version());
        }
        // Moved to another parent and back: each place gives a version never given before.
        GameObject& other = ch.w.createObject("other");
        for (Transform* to : {&other.transform(), &ch.p}) {
            ch.c.setParent(to);
            EXPECT_EQ(std::count(seen.begin(), seen.end(), ch.c.version()), 0) << "version repeated";
            seen.push_back(ch.c.version());
        }
    }
}

// The local matrix is kept between changes of the local values: each way of changing them, after the
// matrices were read, must reach the world matrix (a kept local part would otherwise survive it).
TEST(TransformTest, EveryChangeOfTheOwnValuesReachesTheMatrixWhileTheParentMoves) {
    Chain ch;
    ch.g.setLocalScale({2, 2, 2});
    GameObject& other = ch.w.createObject("other");
    other.transform().setLocalScale({4, 1, 1});
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"position",
         [&] {
             ch.c.setLocalPosition({1, 2, 3});
         }},
        {"rotation",
         [&] {
             ch.c.setLocalRotation(Transform::euler({10, 20, 30}));
         }},
        {"scale",
         [&] {
             ch.c.setLocalScale({1, 3, 1});
         }},
        {"turned in place",
         [&] {
             ch.c.rotate({0, 45, 0}, Space::Self);
         }},
        {"world position",
         [&] {
             ch.c.setPosition({-4, 0, 9});
         }},
        {"reparented keeping its place (a new local scale)", [&] { ch.c.setParent(&other.transform()); }},
        {"reparented back", [&] { ch.c.setParent(&ch.p, false); }},
    };
    for (const auto& c : cases) {
        (void)ch.c.localToWorld();
        c.change();
        ch.g.setPosition(ch.g.position() + glm::vec3(1, 0, 0));  // the parent chain moves too
        const Transform& t = ch.c;
        glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition());
        local *= glm::mat4_cast(t.localRotation());
        local = glm::scale(local, t.localScale());
        const glm::mat4 want = t.parent() ? t.parent()->localToWorld() * local : local;
        EXPECT_EQ(t.localToWorld(), want) << c.name;
    }
}

TEST(TransformTest, AWatchedTransformIsListedAtTheFirstChangeAfterEachTakingOff) {
    Chain ch;
    std::vector<Transform*> moved;
    ch.c.watch(moved);  // watched while its matrix is stale (nothing read yet)
    ch.g.setPosition({1, 0, 0});
    ASSERT_EQ(moved, std::vector<Transform*>{&ch.c});
    ch.g.setPosition({2, 0, 0});  // already listed: once
    EXPECT_EQ(moved.size(), 1u);
    // Taken off without anyone reading it, the chain above still stale: the next move must list it.
    moved.clear();
    ch.c.takenOffMovedList();
    ch.g.setPosition({3, 0, 0});
    EXPECT_EQ(moved, std::vector<Transform*>{&ch.c});
    moved.clear();
    ch.c.takenOffMovedList();
    ch.p.setLocalScale({2, 2, 2});
    EXPECT_EQ(moved, std::vector<Transform*>{&ch.c});
    EXPECT_TRUE(near(ch.c.position(), {3, 1, 4}));
    ch.c.unwatch();
    EXPECT_TRUE(moved.empty());  // off the list it was on
}

}  // namespace
