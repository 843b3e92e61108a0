// The lifecycle order components rely on: creation before any start, start before the first update,
// a component destroyed in its own creation gets nothing more, unloading disables before it destroys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game.h"

using namespace gb;

namespace {
// Points at the running fixture's log from SetUp until TearDown; while it is null, trace drops
// what it is given. Each test's Game is a local that dies before TearDown, so even its last calls
// land in a live log.
std::vector<std::string>* gTrace = nullptr;
void trace(const std::string& s) {
    if (gTrace) gTrace->push_back(s);
}

class Probe : public Component {
    GB_COMPONENT(Probe)
    std::string id = "?";
    // Set by the scene builder after add returns, like id, so it works only because loadScene
    // holds Awake back until the builder is done.
    bool destroySelfInAwake = false;
    void Awake() override {
        trace(id + ".Awake");
        if (destroySelfInAwake) game().destroy(*this);
    }
    void OnEnable() override { trace(id + ".OnEnable"); }
    void Start() override { trace(id + ".Start"); }
    void FixedUpdate() override { trace(id + ".Fixed"); }
    void Update() override { trace(id + ".Update"); }
    void LateUpdate() override { trace(id + ".Late"); }
    void OnDisable() override { trace(id + ".OnDisable"); }
    void OnDestroy() override { trace(id + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { trace(id + (p ? ".Pause" : ".Resume")); }
};

void twoProbes(Game& g);
void selfDestroying(Game& g);
void empty(Game& g);

struct TraceFixture : ::testing::Test {
    std::vector<std::string> log;
    void SetUp() override {
        gTrace = &log;
        SceneRegistry::add("Test.TwoProbes", twoProbes);
        SceneRegistry::add("Test.SelfDestroying", selfDestroying);
        SceneRegistry::add("Test.Empty", empty);
    }
    void TearDown() override { gTrace = nullptr; }
    // Index of the first matching entry. A missing one gives SIZE_MAX, larger than any real index,
    // so EXPECT_LT fails when its left-hand entry was never logged.
    size_t at(const std::string& s) const {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i] == s) return i;
        return SIZE_MAX;
    }
    size_t count(const std::string& s) const { return std::count(log.begin(), log.end(), s); }
};

void twoProbes(Game& g) {
    g.createObject("A").add<Probe>().id = "a";
    g.createObject("B").add<Probe>().id = "b";
}
void selfDestroying(Game& g) {
    auto& p = g.createObject("Copy").add<Probe>();
    p.id = "copy";
    p.destroySelfInAwake = true;
    g.createObject("Keeper").add<Probe>().id = "keep";
}
void empty(Game&) {}

}  // namespace

TEST_F(TraceFixture, EveryComponentIsCreatedBeforeAnyStartsAndStartsBeforeItsFirstUpdate) {
    Game g;
    ASSERT_TRUE(g.loadScene("Test.TwoProbes"));
    g.frame(0.02);
    // B is built after A, so its OnEnable coming before a.Start shows that starts wait for the
    // whole scene, not just for their own object.
    EXPECT_LT(at("b.OnEnable"), at("a.Start"));
    EXPECT_LT(at("a.Awake"), at("a.OnEnable"));
    EXPECT_LT(at("b.Start"), at("a.Fixed"));  // pending starts come before the fixed steps
    EXPECT_LT(at("a.Fixed"), at("a.Update"));
    EXPECT_LT(at("a.Update"), at("a.Late"));
    EXPECT_EQ(count("a.Start"), 1u);
}

TEST_F(TraceFixture, AComponentDestroyedInItsOwnCreationGetsNoFurtherCall) {
    Game g;
    g.loadScene("Test.SelfDestroying");
    g.run(0.1);
    // The pause and the unload below are two more occasions on which a component still registered
    // would be called; the count of keep.Pause proves the pause was really delivered.
    g.setApplicationPaused(true);
    EXPECT_NE(g.findAny("Copy"), nullptr);  // the object stays; only the component went
    g.loadScene("Test.Empty");
    for (const std::string& s : log) {
        if (s.rfind("copy.", 0) == 0) {
            EXPECT_TRUE(s == "copy.Awake" || s == "copy.OnDestroy") << s;
        }
    }
    // Destroyed once in Awake, and not a second time when the unload takes its object.
    EXPECT_EQ(count("copy.OnDestroy"), 1u);
    EXPECT_EQ(count("keep.Pause"), 1u);
}

TEST_F(TraceFixture, UnloadingDisablesEveryActiveComponentBeforeDestroyingAny) {
    Game g;
    g.loadScene("Test.TwoProbes");
    g.frame(0.02);
    log.clear();
    g.loadScene("Test.Empty");
    // Two probes with one OnDisable and one OnDestroy each make four. This is an ASSERT because
    // log[0] and log[1] are read next.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "a.OnDisable");
    EXPECT_EQ(log[1], "b.OnDisable");
    EXPECT_EQ(count("a.OnDestroy") + count("b.OnDestroy"), 2u);
    EXPECT_EQ(g.findAny("A"), nullptr);
}

TEST_F(TraceFixture, DeactivatedObjectsGetNoStepsAndReactivationEnablesWithoutASecondStart) {
    Game g;
    g.loadScene("Test.TwoProbes");
    g.frame(0.02);
    Object* a = g.findAny("A");
    a->setActive(false);
    // Drops the OnDisable from setActive and the first frame's calls, so the counts below, a.Start
    // being 0 included, cover only what follows.
    log.clear();
    g.frame(0.02);
    EXPECT_EQ(count("a.Update"), 0u);
    EXPECT_EQ(count("b.Update"), 1u);
    a->setActive(true);
    g.frame(0.02);
    EXPECT_EQ(count("a.OnEnable"), 1u);
    EXPECT_EQ(count("a.Start"), 0u);
    EXPECT_EQ(count("a.Update"), 1u);
}
