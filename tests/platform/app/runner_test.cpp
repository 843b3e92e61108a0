// The scenario runner's verdicts: a passing script exits clean, a failing expect names its line.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/app/runner.h"
#include "platform/engine/game.h"
#include "platform/ui/controls.h"

using namespace gb;

namespace {
int runScript(const std::string& text, std::string& out) {
    Game g;
    std::ostringstream o;
    std::istringstream in(text);
    ScenarioRunner r(g, o);
    int failures = r.run(in, "t");
    out = o.str();
    return failures;
}
}  // namespace

TEST(Runner, ExpectPassesAndFailsWithTheLineNumber) {
    std::string out;
    EXPECT_EQ(
        runScript("scene Sandbox\nsetpref A 5\nexpect pref A 5\nexpect text countText \"Count: 0\"\n", out),
        0)
        << out;
    EXPECT_EQ(runScript("scene Sandbox\n\n# comment\nexpect pref A 5\n", out), 1);
    EXPECT_NE(out.find("FAIL line 4: expected 5, got absent"), std::string::npos) << out;
}

TEST(Runner, UnknownCommandsObjectsFieldsAndOperationsAreErrorsNamingTheLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    for (Case c :
         {Case{"frobnicate", "ERROR line 2: unknown command frobnicate"},
          Case{"click NoSuchButton", "ERROR line 2: no object named NoSuchButton"},
          Case{"call SandboxScript.NoSuchOp", "ERROR line 2: SandboxScript has no operation NoSuchOp"},
          Case{"expect value SandboxScript.nope 1", "ERROR line 2: SandboxScript has no field nope"},
          Case{"scene Nowhere", "ERROR line 2: no scene named Nowhere"},
          Case{"setpref A 9223372036854775807 + 1", "ERROR line 2: integer overflow"},
          Case{"setpref A 2147483647 + 1", "ERROR line 2: setpref value out of the 32-bit range"}}) {
        std::string out;
        EXPECT_EQ(runScript(std::string("scene Sandbox\n") + c.line + "\n", out), 1) << c.line;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

TEST(Runner, ClicksOnInactiveOrNonInteractableButtonsAreRefusedWithoutAnError) {
    Game g;
    std::ostringstream o;
    ScenarioRunner r(g, o);
    r.runLine("scene Sandbox", 1);
    Object* button = g.findAny("CountButton");
    ASSERT_NE(button, nullptr);
    button->get<Button>()->interactable = false;
    r.runLine("click CountButton", 2);
    button->get<Button>()->interactable = true;
    button->setActive(false);
    r.runLine("click CountButton", 3);
    r.runLine("expect value SandboxScript.count 0", 4);
    EXPECT_EQ(r.failures(), 0) << o.str();
    EXPECT_TRUE(g.log().contains("click CountButton refused: it is not interactable"));
    EXPECT_TRUE(g.log().contains("click CountButton refused: it is inactive"));
}

TEST(Runner, ControlCommandsSetOnlyTheirOwnKindOfControlAndRejectValuesItCannotTake) {
    struct Case {
        const char* line;
        const char* message;  // "" : taken
        const char* check;    // an expect line that holds afterwards
    };
    for (Case c : {
             Case{"slider speedSlider 0.5", "", "expect value SandboxScript.speed 0.5"},
             Case{"toggle musicToggle off", "", "expect value SandboxScript.music false"},
             Case{"dropdown qualityDropdown 3", "", "expect value SandboxScript.quality 3"},
             Case{"type nameField \"Ada\"", "", "expect value SandboxScript.playerName Ada"},
             Case{"slider musicToggle 1", "ERROR line 2: musicToggle is not a slider", nullptr},
             Case{"toggle speedSlider true", "ERROR line 2: speedSlider is not a toggle", nullptr},
             Case{"dropdown nameField 1", "ERROR line 2: nameField is not a dropdown", nullptr},
             Case{"type qualityDropdown 1", "ERROR line 2: qualityDropdown is not an input field", nullptr},
             Case{"slider speedSlider fast", "ERROR line 2: slider wants a number, got fast", nullptr},
             Case{"toggle musicToggle maybe", "ERROR line 2: toggle wants true or false", nullptr},
             Case{"dropdown qualityDropdown 6", "ERROR line 2: dropdown qualityDropdown has no option 6",
                  nullptr},
             Case{"dropdown qualityDropdown High",
                  "ERROR line 2: dropdown qualityDropdown has no option High", nullptr},
         }) {
        std::string out;
        std::string script = std::string("scene Sandbox\n") + c.line + "\n" + (c.check ? c.check : "") + "\n";
        EXPECT_EQ(runScript(script, out), *c.message ? 1 : 0) << c.line << "\n" << out;
        if (*c.message) {
            EXPECT_NE(out.find(c.message), std::string::npos) << out;
        }
    }
}
