// Scene loading: asynchronous loads with held activation, surviving objects, the loaded notification.
#include <gtest/gtest.h>

#include "platform/engine/game.h"

using namespace gb;

namespace {
class Keeper : public Component {
    GB_COMPONENT(Keeper)
    int loads = 0;
    // Runs before the loaded notification of the scene that creates it, so that load is counted
    // too. The callback captures this and so must not be called once the component is gone.
    void Awake() override {
        object().dontDestroyOnLoad();
        game().onSceneLoaded(this, [this](const std::string&) { ++loads; });
    }
};
void first(Game& g) {
    g.createObject("Keeper").add<Keeper>();
    g.createObject("FirstOnly");
}
void second(Game& g) {
    g.createObject("SecondOnly");
}
void addScenes() {
    SceneRegistry::add("Test.First", first);
    SceneRegistry::add("Test.Second", second);
}
}  // namespace

TEST(Scenes, HeldActivationStopsProgressAtNineTenthsUntilAllowed) {
    addScenes();
    Game g;
    g.loadScene("Test.First");
    auto load = g.loadSceneAsync("Test.Second");
    // Cleared before any frame runs, since the load could otherwise go on to activate the scene.
    // The two seconds then show progress holding at 0.9 with the old scene current.
    load->allowSceneActivation = false;
    g.run(2.0);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(g.sceneName(), "Test.First");
    load->allowSceneActivation = true;
    g.frame(1.0 / 60);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.f);
    EXPECT_EQ(g.sceneName(), "Test.Second");
    EXPECT_NE(g.findAny("SecondOnly"), nullptr);
    EXPECT_EQ(g.findAny("FirstOnly"), nullptr);
}

TEST(Scenes, SurvivingObjectsStayAndHearEveryLoad) {
    addScenes();
    Game g;
    g.loadScene("Test.First");
    Keeper* k = g.findObjectOfType<Keeper>();
    ASSERT_NE(k, nullptr);
    // A handle goes null if its target is destroyed, where k would dangle, so it can be checked
    // after the loads.
    Handle<Keeper> h(k);
    g.loadScene("Test.Second");
    // Loading the scene that is already current is a full load and notifies again.
    g.loadScene("Test.Second");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->loads, 3);  // its own scene's load, then the two after it
    EXPECT_EQ(g.findObjectsOfType<Keeper>().size(), 1u);
}

TEST(Scenes, AnUnknownSceneIsALoggedErrorAndChangesNothing) {
    addScenes();
    Game g;
    g.loadScene("Test.First");
    EXPECT_FALSE(g.loadScene("Nowhere"));
    EXPECT_TRUE(g.log().contains("Nowhere"));
    EXPECT_EQ(g.sceneName(), "Test.First");
    // Even for an unknown name the returned load can be read; it just stays undone.
    auto l = g.loadSceneAsync("Nowhere");
    g.run(1.0);
    EXPECT_FALSE(l->isDone);
    EXPECT_EQ(g.sceneName(), "Test.First");
}

TEST(Scenes, HandlesGoNullWhenTheirTargetIsGone) {
    addScenes();
    Game g;
    g.loadScene("Test.First");
    ObjectRef first = g.findAny("FirstOnly")->ref();
    ASSERT_TRUE(first);
    g.loadScene("Test.Second");
    EXPECT_FALSE(first);
    // For a gone target live gives null and logs the label passed to it, which the next line looks
    // for.
    EXPECT_EQ(first.live("FirstOnly.ref"), nullptr);
    EXPECT_TRUE(g.log().contains("FirstOnly.ref"));
}
