// The settings and paint menu: music on by default, switches that reach every scene's channels, quality,
// steering, the vehicle on show and its paint, and the play button.
#include <gtest/gtest.h>

#include "platform/scene/audio_source.h"
#include "platform/scene/mesh.h"
#include "settings/settings_menu.h"
#include "settings/stored_settings.h"
#include "tests/frontend/front_fixture.h"

using namespace gb;

// Each case gets its own game, so a value seeded by one scene cannot hide a missing seed in the
// other. pref falls back to 0 for an absent key, so reading 1 proves that the value was really
// stored.
TEST(Settings, MusicIsOnUntilThePlayerTurnsItOff) {
    {
        test::FrontGame f;
        f.open("Boot");
        EXPECT_EQ(f.pref("MusicActive"), 1) << "Boot seeds it when absent";
    }
    {
        test::FrontGame f;
        f.open("MainMenu");
        EXPECT_EQ(f.pref("MusicActive"), 1) << "the menu's first start seeds it too";
        EXPECT_TRUE(f.obj("musicToggle")->get<Toggle>()->isOn);
    }
    for (const char* scene : {"Boot", "MainMenu"}) {
        test::FrontGame f;
        // Stored before the scene opens, because seeding happens as it starts: a stored 0 has to
        // count as a choice and not as an absent key.
        f.setPref("MusicActive", 0);
        f.open(scene);
        EXPECT_EQ(f.pref("MusicActive"), 0) << scene << " keeps the player's choice";
        EXPECT_EQ(f.game.service<AudioMix>().music, 0.f) << scene;
    }
}

TEST(Settings, TheSwitchesSetTheChannelsAndAreStored) {
    test::FrontGame f;
    f.open("MainMenu");
    ASSERT_TRUE(f.click("SettingsButton"));
    ASSERT_TRUE(f.obj("soundToggle")->get<Toggle>()->actSetIsOn(false));
    ASSERT_TRUE(f.obj("musicToggle")->get<Toggle>()->actSetIsOn(false));
    EXPECT_EQ(f.pref("SoundActive"), 0);
    EXPECT_EQ(f.pref("MusicActive"), 0);
    EXPECT_EQ(f.game.service<AudioMix>().effects, 0.f);
    EXPECT_EQ(f.game.service<AudioMix>().music, 0.f);

    // The same game opens the menu again, so its store carries over and the controls have to take
    // their state from it.
    f.open("MainMenu");
    EXPECT_FALSE(f.obj("soundToggle")->get<Toggle>()->isOn) << "the controls show what is stored";
    ASSERT_TRUE(f.click("SettingsButton"));
    ASSERT_TRUE(f.obj("musicToggle")->get<Toggle>()->actSetIsOn(true));
    // Music comes back alone; the effects channel stays at its stored 0, which shows that the two
    // switches are independent.
    EXPECT_EQ(f.game.service<AudioMix>().music, 1.f);
    EXPECT_EQ(f.game.service<AudioMix>().effects, 0.f);
}

TEST(Settings, QualitySteeringAndControlsAreStoredWithinTheirRanges) {
    test::FrontGame f;
    f.open("MainMenu");
    ASSERT_TRUE(f.click("SettingsButton"));
    ASSERT_TRUE(f.obj("qualityDropdown")->get<Dropdown>()->actSetValue(2));
    EXPECT_EQ(f.game.qualityLevel(), 2);
    EXPECT_EQ(f.pref("QualityLevel"), 2);
    ASSERT_TRUE(f.obj("sensitivitySlider")->get<Slider>()->actSetValue(150));
    EXPECT_EQ(f.pref("SteerSensitivity"), 150);
    ASSERT_TRUE(f.obj("controlDropdown")->get<Dropdown>()->actSetValue(1));
    EXPECT_EQ(f.pref("ControlMode"), 1);

    SettingsMenuScript* m = f.the<SettingsMenuScript>();
    // These calls go straight to the script, past the controls. Quality and sensitivity stop at
    // their upper limits, while an unknown control mode falls back to 0 instead of the nearest
    // mode; mode 1 was stored just above, so the 0 must have been written here.
    m->SetQuality(9);
    m->SetSensitivity(1e9f);
    m->SetControlMode(7);
    EXPECT_EQ(f.pref("QualityLevel"), 5);
    EXPECT_EQ(f.pref("SteerSensitivity"), kMaxSensitivity);
    EXPECT_EQ(f.pref("ControlMode"), 0);

    test::FrontGame g;
    g.setPref("QualityLevel", 1);
    g.open("Boot");
    EXPECT_EQ(g.game.qualityLevel(), 1) << "the stored quality holds from the first scene";
}

TEST(Settings, TheVehicleOnShowIsOwnedAndItsPaintIsKept) {
    test::FrontGame f;
    // Vehicles 4 and 7 are marked as owned and 1 needs no mark, so the arrows should walk 1, 4, 7.
    // The previous arrow is hidden at 1 and the next arrow at 7, the two ends of that walk.
    f.setPref("Bus4Status", 1);
    f.setPref("Bus7Status", 1);
    f.setPref("CurrentVehicle", 3);  // not owned: vehicle 1 instead
    f.open("MainMenu");
    SettingsMenuScript* m = f.the<SettingsMenuScript>();
    EXPECT_EQ(m->vehicleOnShow(), 1);
    EXPECT_EQ(f.pref("CurrentVehicle"), 1);
    EXPECT_FALSE(f.active("prevVehicle"));
    ASSERT_TRUE(f.click("nextVehicle"));
    EXPECT_EQ(f.pref("CurrentVehicle"), 4) << "locked vehicles are skipped";
    EXPECT_TRUE(f.active("Car4"));
    EXPECT_FALSE(f.active("Car1"));
    EXPECT_EQ(f.text("vehicleName"), "Thunder Truck");
    ASSERT_TRUE(f.click("nextVehicle"));
    f.frames(1);
    EXPECT_EQ(f.pref("CurrentVehicle"), 7);
    EXPECT_FALSE(f.active("nextVehicle"));

    ASSERT_TRUE(f.click("PaintPanel/Body2"));
    ASSERT_TRUE(f.click("PaintPanel/Wheel1"));
    // Paint is stored per vehicle: the key ends in the number of the one on show, here 7.
    EXPECT_EQ(f.pref("BodyColor7"), 2);
    EXPECT_EQ(f.pref("WheelColor7"), 1);
    // Copied now so that the check after the reload below does not go through m, which was looked
    // up in the earlier scene.
    const Color body = m->palette.body[2];
    EXPECT_EQ(f.obj("Car7/Vehicle/Model/Body/paint")->get<MeshRenderer>()->drawnMaterial().color, body);
    m->SetBodyColor(99);  // no such colour: nothing changes
    EXPECT_EQ(f.pref("BodyColor7"), 2);

    f.open("MainMenu");
    EXPECT_EQ(f.the<SettingsMenuScript>()->vehicleOnShow(), 7) << "the owned vehicle last shown";
    EXPECT_EQ(f.obj("Car7/Vehicle/Model/Body/paint")->get<MeshRenderer>()->drawnMaterial().color, body)
        << "its paint";
}

TEST(Settings, PlayShowsTheLoadingScreenToLevelSelectionAndGarageGoesBack) {
    test::FrontGame f;
    f.open("MainMenu");
    ASSERT_TRUE(f.click("PlayButton"));
    EXPECT_TRUE(f.active("loading"));
    // The scene changes some time after the loading screen appears, so the game runs on until it
    // does, with 5.0 as the limit.
    EXPECT_TRUE(f.runUntilScene("LevelSelection", 5.0));

    f.open("MainMenu");
    ASSERT_TRUE(f.click("GarageButton"));
    // Unlike Play, the garage is checked straight after the click, with no wait for a loading
    // screen.
    EXPECT_EQ(f.game.sceneName(), "VehicleSelection");
}
