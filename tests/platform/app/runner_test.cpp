// The scenario runner's verdicts: a passing script exits clean, a failing expect names its line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/app/runner.h"
#include "platform/engine/game.h"
#include "platform/store/progress_store.h"
#include "platform/ui/builder.h"
#include "platform/ui/controls.h"

using namespace gb;

namespace {
// Each call plays the whole script in a new Game, so prefs and scenes never carry over from one
// call to the next. It returns the failure count and copies the runner's output to out, which
// callers stream into their failure messages.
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
        // Exactly one failure: the scene line adds none and the bad line is counted once.
        EXPECT_EQ(runScript(std::string("scene Sandbox\n") + c.line + "\n", out), 1) << c.line;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

TEST(Runner, ClicksOnInactiveOrNonInteractableButtonsAreRefusedWithoutAnError) {
    Game g;
    std::ostringstream o;
    ScenarioRunner r(g, o);
    // The lines are fed one at a time because the test changes the button between them, which a
    // script passed to run could not do.
    r.runLine("scene Sandbox", 1);
    Object* button = g.findAny("CountButton");
    ASSERT_NE(button, nullptr);
    button->get<Button>()->interactable = false;
    r.runLine("click CountButton", 2);
    // Made interactable again so that the second refusal can have just one cause, the inactive
    // object.
    button->get<Button>()->interactable = true;
    button->setActive(false);
    r.runLine("click CountButton", 3);
    // A refused click is written to the game's log and does not count as a failure, so the
    // untouched counter is what shows that neither click got through.
    r.runLine("expect value SandboxScript.count 0", 4);
    EXPECT_EQ(r.failures(), 0) << o.str();
    EXPECT_TRUE(g.log().contains("click CountButton refused: it is not interactable"));
    EXPECT_TRUE(g.log().contains("click CountButton refused: it is inactive"));
}

namespace {
// Counts whole seconds of game time in the pref "Ticks" and shows a "Late" label from 1.5 s on; its
// operation Tick takes a number.
class Ticker : public Component {
    GB_COMPONENT(Ticker)
    static void describe(ClassInfo& c) { c.op("Tick", &Ticker::Tick); }
    // What this adds lasts until the next Update, which writes the elapsed seconds back whenever
    // the pref differs from them.
    void Tick(float by) { game().store().setInt("Ticks", game().store().getInt("Ticks") + int(by)); }
    void Update() override {
        Game& g = game();
        // Summed frame times can land just below a whole second, for example 2.9999999, which the
        // cast would cut to 2. The small addend lifts such a sum over the edge.
        int ticks = static_cast<int>(g.time().time + 1e-6);
        // The default of -1 differs from every tick count, so the first Update writes 0 even
        // though no second has passed. The paused game below therefore reports "got 0" and not an
        // absent pref.
        if (ticks != g.store().getInt("Ticks", -1)) g.store().setInt("Ticks", ticks);
        // The lookup keeps later frames from adding a second label.
        if (g.time().time >= 1.5 && !g.findAny("Late")) ui::text(object(), "Late", {}, "late");
    }
};

struct Ticking {
    Game game;
    std::ostringstream out;
    ScenarioRunner runner{game, out};
    Ticking() { game.createObject("Ticker").add<Ticker>(); }
    // Runs the lines, numbered from 1.
    void run(std::initializer_list<const char*> script) {
        int n = 0;
        // Numbering starts again at 1 with each call of run, so messages refer to the line within
        // that call.
        for (const char* l : script) runner.runLine(l, ++n);
    }
};
}  // namespace

TEST(Runner, UntilStepsFramesUntilTheQueryHolds) {
    Ticking t;
    // Ticks reaches 3 at 3 s. The label was made at 1.5 s, so by then the second line already
    // holds and the clock stays where it is.
    t.run({"until pref Ticks 3 within 10", "until text Late \"late\" within 1"});
    EXPECT_EQ(t.runner.failures(), 0) << t.out.str();  // "Late" appears on the way: no error meanwhile
    EXPECT_NEAR(t.game.time().time, 3.0, 0.02) << "it stops at the frame the value holds";
    // Works with a limit of zero because the query is tried before any frame is stepped.
    t.run({"until pref Ticks 3 within 0"});  // already true: no frame at all
    EXPECT_NEAR(t.game.time().time, 3.0, 0.02);
    EXPECT_EQ(t.runner.failures(), 0) << t.out.str();
}

TEST(Runner, UntilFailsNamingItsLineWhenTimeRunsOutOrStandsStill) {
    struct Case {
        std::vector<const char*> script;
        const char* message;
        double gameTime;  // where the game stands afterwards
    };
    for (const Case& c : {
             Case{{"until pref Ticks 100 within 2"},
                  "FAIL line 1: expected 100 within 2 s, got 2 after 2 s of game time",
                  2},
             Case{{"# the label is never made", "until text Nowhere \"x\" within 0.5"},
                  "FAIL line 2: expected \"x\" within 0.5 s, got no object named Nowhere after 0.5 s",
                  0.5},
         }) {
        Ticking t;
        int n = 0;
        for (const char* l : c.script) t.runner.runLine(l, ++n);
        EXPECT_NE(t.out.str().find(c.message), std::string::npos) << t.out.str();
        EXPECT_NEAR(t.game.time().time, c.gameTime, 0.02) << c.message;
        // One failure for the whole wait, however many frames found the query unmet.
        EXPECT_EQ(t.runner.failures(), 1) << t.out.str();
    }

    // Time scale 0 and an advert nobody closes hold game time: the frames are bounded too.
    Ticking paused;
    // Update still runs and stores 0, but time().time never advances, so a wait measured in game
    // time alone would not end.
    paused.game.setTimeScale(0);
    uint64_t before = paused.game.time().frameCount;
    paused.run({"until pref Ticks 1 within 1"});
    EXPECT_NE(paused.out.str().find("FAIL line 1: expected 1 within 1 s, got 0 after 0 s of game time; game "
                                    "time stood still"),
              std::string::npos)
        << paused.out.str();
    // The bound is twice the 60 frames that make a second at 60 per second, plus one.
    EXPECT_LE(paused.game.time().frameCount - before, 121u);
}

TEST(Runner, UnboundedCountsTimesAndBadBytesAreErrorsThatPassNoFrames) {
    struct Case {
        // A std::string and not a const char*, so that a NUL byte inside the line survives.
        std::string line;
        const char* message;
    };
    // The two lines with a NUL pass their length, 13, explicitly; without it the constructor would
    // stop at the NUL. The byte is refused in a comment too. 1e308 is finite and so meets the
    // limit on seconds, whereas inf is rejected as a number. 1e300 fits a double but not the float
    // that Tick takes.
    for (const Case& c : {
             Case{"step 1e9", "ERROR line 1: step takes at most 86400 seconds"},
             Case{"step 1e308", "ERROR line 1: step takes at most 86400 seconds"},
             Case{"step inf", "ERROR line 1: step wants seconds, got inf"},
             Case{"frames 100000001", "ERROR line 1: frames wants a count, got 100000001"},
             Case{"until scene Nowhere within 1e9", "ERROR line 1: until takes at most 86400 seconds"},
             Case{"until scene Nowhere within soon", "ERROR line 1: until wants seconds, got soon"},
             Case{"until scene Nowhere", "ERROR line 1: usage: until QUERY VALUE within SECONDS"},
             Case{"until speed @car 5 within 1", "ERROR line 1: unknown query speed"},
             Case{"call Ticker.Tick 1e300", "ERROR line 1: call wants a number within the float range"},
             Case{std::string("setpref A\0B 1", 13), "ERROR line 1: the line holds a NUL byte"},
             Case{std::string("# a comment \0", 13), "ERROR line 1: the line holds a NUL byte"},
         }) {
        Ticking t;
        t.runner.runLine(c.line, 1);
        EXPECT_NE(t.out.str().find(c.message), std::string::npos) << c.message << "\n" << t.out.str();
        EXPECT_EQ(t.runner.failures(), 1) << t.out.str();
        // The line must be refused before any frame runs, not after part of the wait.
        EXPECT_EQ(t.game.time().frameCount, 0u) << c.message;
        // Guards the line with the NUL: read as a C string it would end after "setpref A".
        EXPECT_FALSE(t.game.store().hasKey("A")) << c.message;
    }

    // A tiny frame time turns a short step into too many frames.
    Game g;
    std::ostringstream o;
    // The third argument is the frame time. One second at 1e-9 s a frame would be 1000000000
    // frames, ten times the limit, although the step itself is short.
    ScenarioRunner tiny(g, o, 1e-9);
    tiny.runLine("step 1", 1);
    EXPECT_NE(o.str().find("ERROR line 1: step would take more than 100000000 frames"), std::string::npos)
        << o.str();

    // A line past the length bound is one error; the script goes on with the next line.
    std::string out;
    // The value alone fills the 65536 bytes, so the command in front of it pushes the line over.
    // Expecting B to be absent shows that the line was not run in a shortened form, and expecting
    // A shows that the script went on.
    std::string script = "setpref A 1\nsetpref B " + std::string(ScenarioRunner::kMaxLineBytes, '1') +
                         "\nexpect pref A 1\nexpect pref B absent\n";
    EXPECT_EQ(runScript(script, out), 1) << out;
    EXPECT_NE(out.find("ERROR line 2: the line is longer than 65536 bytes"), std::string::npos) << out;
}

TEST(Runner, TextExpectationsTakeIntegerExpressionsAndLetNamesAnAbsentPref) {
    struct Case {
        const char* lines;
        int failures;
        const char* message;
    };
    const char* setup =
        "scene Sandbox\nsetpref Start 1500\nsetpref Won 250\nlet start pref Start\nlet won pref Won\n";
    // $start+$won is 1500 + 250 = 1750 and $won-$won-5 is -5. The typed " 1750" fails because its
    // leading blank keeps it from matching the number. Failure messages quote the expression as
    // written, not its value.
    for (const Case& c : {
             Case{"type nameField 1750\nexpect text nameField $start+$won\n", 0, "passed"},
             Case{"type nameField 1750\nexpect text nameField 1750\n", 0, "passed"},
             Case{"type nameField -5\nexpect text nameField $won-$won-5\n", 0, "passed"},
             Case{"type nameField \" 1750\"\nexpect text nameField $start+$won\n", 1,
                  "FAIL line 7: expected $start+$won, got \" 1750\""},
             Case{"expect text countText $start\n", 1, "FAIL line 6: expected $start, got \"Count: 0\""},
             Case{"expect text countText $missing\n", 1, "ERROR line 6: unknown name $missing"},
             Case{"let nope pref NeverWritten\n", 1, "ERROR line 6: pref NeverWritten is absent"},
         }) {
        std::string out;
        EXPECT_EQ(runScript(std::string(setup) + c.lines, out), c.failures) << c.lines << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

TEST(Runner, TheReadmeListsTheLanguageAsTheCommandTableHasIt) {
    std::ifstream in(std::string(GEARBOLT_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in) << "README.md not found";
    std::string block, line;
    bool inSection = false, inBlock = false;
    // Collects the first fenced block after the heading. The first fence in the section opens the
    // block and the next one ends the loop; lines outside a block are passed over. Without the
    // heading or a fence, block stays empty.
    while (std::getline(in, line)) {
        // rfind with position 0 tests for a prefix, so text after the heading or after the
        // backticks does not matter.
        if (line.rfind("### Scenario scripts", 0) == 0) inSection = true;
        if (!inSection || line.rfind("```", 0) != 0) {
            if (inBlock) block += line + "\n";
            continue;
        }
        if (inBlock) break;
        inBlock = true;
    }
    std::string expected;
    // The comparison is exact, so the README must also keep the order in which usages returns the
    // commands.
    for (const std::string& u : RunnerExtensions::usages()) expected += u + "\n";
    EXPECT_EQ(block, expected) << "the first block of the README's script section should read:\n" << expected;
}

TEST(Runner, ControlCommandsSetOnlyTheirOwnKindOfControlAndRejectValuesItCannotTake) {
    struct Case {
        const char* line;
        const char* message;  // "" : taken
        const char* check;    // an expect line that holds afterwards
    };
    // Three groups: values that are taken, commands aimed at another kind of control, and values
    // the right control refuses. A dropdown is set by option index, so 3 works while 6 and the
    // word High do not.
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
        // Refused cases have no check, which leaves a blank third line that the runner ignores.
        std::string script = std::string("scene Sandbox\n") + c.line + "\n" + (c.check ? c.check : "") + "\n";
        // An empty message means the value was taken. The check line then runs in the same script,
        // so a wrong value in SandboxScript shows up here as a failure count of 1.
        EXPECT_EQ(runScript(script, out), *c.message ? 1 : 0) << c.line << "\n" << out;
        if (*c.message) {
            EXPECT_NE(out.find(c.message), std::string::npos) << out;
        }
    }
}
