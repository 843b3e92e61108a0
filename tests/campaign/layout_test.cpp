// The level handler's start-up, the levels file as read (bad entries are logged and left out), and the
// content of the twenty levels as built.
#include <cmath>

#include "campaign/level_data.h"
#include "campaign/level_path.h"
#include "campaign/levels_handler_script.h"
#include "level_run.h"
#include "scenes/levels_track.h"

using namespace gb;
using test::LevelRun;

// The stored number is brought into 1 to 20 before it is used: 0 and -2 play level 1, and 25 plays
// level 20. The handler, the copied layout's name and the robot's marker must all agree on that
// number.
TEST(LevelLayout, TheLevelsTemplateIsCopiedAndTheRobotStandsOnItsMarker) {
    for (auto [stored, level] : {std::pair{1, 1}, {20, 20}, {0, 1}, {25, 20}, {-2, 1}}) {
        LevelRun run(0, {{"C_Level", stored}, {"SelectedCar", 2}});
        LevelsHandlerScript* handler = run.game.findObjectOfType<LevelsHandlerScript>();
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->level(), level) << stored;
        Object* layout = handler->layout();
        ASSERT_NE(layout, nullptr) << stored;
        EXPECT_EQ(layout->name(), "Level" + std::to_string(level));
        EXPECT_EQ(layout->parent(), nullptr) << "a new top-level object";
        EXPECT_TRUE(layout->activeInHierarchy());
        // Markers are found by position among the children, counted from 0, so level 20 uses child
        // 19. Reordering them would move the robots' starts.
        Object& marker = *run.obj("CarsPositions").child(static_cast<size_t>(level - 1));
        EXPECT_LT(distance(run.robot().position(), marker.position()), 0.05f) << stored;
        EXPECT_LT(angleBetween(run.robot().rotation(), marker.rotation()), 0.5f) << stored;
        // The handler's own children start switched off; EnableNextPoint is what activates a point
        // below them.
        for (Object* child : handler->object().children()) EXPECT_FALSE(child->activeSelf()) << child->name();
        EXPECT_EQ(run.game.shared<LevelsHandlerShared>().point, 0);
        EXPECT_FALSE(run.active("LevelTemplates")) << "the templates never take part";
    }
}

TEST(LevelLayout, TheCarsWaitAtThePlayedLevelsSpot) {
    LevelRun run(9);
    Object* layout = run.game.findObjectOfType<LevelsHandlerScript>()->layout();
    const Vec3 spot = layout->get<LevelPath>()->spot;
    for (int n : {1, 5, 10}) {
        Object& car = run.obj("Car" + std::to_string(n));
        // Only the distance on the ground is compared, so a car may stand higher or lower than the
        // spot.
        EXPECT_LT(std::hypot(car.position().x - spot.x, car.position().z - spot.z), 0.01f) << n;
    }
    EXPECT_LT(distance(run.obj("carStartpos").position(), run.obj("Car1").position()), 0.01f);
}

// The scene is loaded a second time in the same game, because a leftover count can only show on a
// later visit.
TEST(LevelLayout, EnableNextPointActivatesTheFirstPointAndLogsIt) {
    LevelRun run(4);
    // A count left over from an earlier visit (the shared field outlives the scene) starts again at 0.
    run.game.shared<LevelsHandlerShared>().point = 2;
    run.game.loadScene("Levels");
    run.game.frame(test::kFrame);
    EXPECT_EQ(run.game.shared<LevelsHandlerShared>().point, 0);
    // The handler is looked up after the reload, so that it is the new scene's and not the one
    // from the first visit.
    LevelsHandlerScript& handler = *run.game.findObjectOfType<LevelsHandlerScript>();
    handler.EnableNextPoint();
    // Child 3 belongs to level 4, and its child 0 is the first point, matching the "NEXT0" in the
    // log.
    EXPECT_TRUE(handler.object().child(3)->child(0)->activeSelf());
    EXPECT_TRUE(run.game.log().contains("NEXT0"));
    // Activating a point does not count as reaching it: no checkpoint position is stored yet.
    EXPECT_FALSE(run.game.shared<LevelsHandlerShared>().lastCheckPointPosition);
}

// Each bad entry costs as little as possible. A bad piece is dropped and its neighbours stay, as
// with the straight of -5 beside a good curve. A bad width or theme falls back to 12 m or meadow
// and keeps the pieces. An entry that is not an object still counts as a level with no pieces, so
// the levels after it keep their numbers.
TEST(LevelsFile, BadEntriesAreLoggedAndLeftOut) {
    struct Case {
        const char* json;
        size_t levels, pieces;  // of the first level
        const char* logged;
    };
    for (Case c :
         {Case{"not json", 0, 0, "not a JSON object"},
          Case{R"({"levels": [{"pieces": [{"straight": 10}, {"loop": 3}]}]})", 1, 1, "no known piece"},
          Case{R"({"levels": [{"pieces": [{"straight": -5}, {"curve": 30}]}]})", 1, 1, "out of range"},
          Case{R"({"levels": [{"pieces": [{"straight": "far"}]}]})", 1, 0, "not a number"},
          Case{R"({"levels": [{"pieces": [{"straight": 10, "curve": 20}]}]})", 1, 0, "names two pieces"},
          Case{R"({"levels": [{"pieces": [{"block": 1, "size": [1, 2]}]}]})", 1, 0, "wants [w, h, d]"},
          Case{R"({"Levelscash": [0, -5, "x"], "levels": []})", 0, 0, "counts as 0"},
          Case{R"({"levels": [3]})", 1, 0, "is not an object"},
          Case{R"({"levels": [{"width": 100, "pieces": [{"straight": 10}]}]})", 1, 1,
               "levels: level 1: its \"width\" is not a number from 2 to 60 m; the level's road keeps 12 m"},
          Case{R"({"levels": [{"width": "wide", "pieces": [{"straight": 10}]}]})", 1, 1,
               "level 1: its \"width\" is not a number"},
          Case{R"({"levels": [{"theme": "jungle", "pieces": [{"straight": 10}]}]})", 1, 1,
               "levels: level 1: \"theme\" \"jungle\" is none of meadow, desert, snow, dusk, night; it keeps "
               "meadow"},
          Case{R"({"levels": [{"theme": 4, "pieces": [{"straight": 10}]}]})", 1, 1,
               "\"theme\" 4 is none of"}}) {
        Log log;
        LevelsData d = parseLevels(c.json, log);
        EXPECT_EQ(d.levels.size(), c.levels) << c.json;
        // Some rows give no level at all, and then there is no first level to look into.
        if (!d.levels.empty()) {
            EXPECT_EQ(d.levels[0].pieces.size(), c.pieces) << c.json;
        }
        EXPECT_TRUE(log.contains(c.logged)) << c.json;
    }
    // The counterpart to the bad themes: a known one is kept, and the log does not mention the
    // theme.
    Log themed;
    LevelsData night =
        parseLevels(R"({"levels": [{"theme": "night", "pieces": [{"straight": 10}]}]})", themed);
    ASSERT_EQ(night.levels.size(), 1u);
    EXPECT_EQ(night.levels[0].theme, "night");
    EXPECT_FALSE(themed.contains("theme"));
    Log log;
    // A file that cannot be read gives empty data and a log entry, the same shape of result as
    // text that is not JSON.
    EXPECT_TRUE(loadLevels("/nonexistent/levels.json", log).levels.empty());
    EXPECT_TRUE(log.contains("cannot read"));
}

TEST(LevelsFile, AMissingFileBuildsAPlayableEmptyScene) {
    test::ensureExitScenes();
    // The variable has to be set before the scene loads, and it belongs to the whole process, so
    // it is removed at the end to keep it from later tests. The inner block destroys the game
    // before that.
    setenv("GEARBOLT_DATA", "/nonexistent", 1);
    {
        Game game;
        game.loadScene("Levels");
        // Four seconds go past the count-in of about three, so the controls must have come on even
        // though there is no level to play.
        game.run(4.0);
        EXPECT_TRUE(game.log().contains("the scene has no level templates"));
        EXPECT_TRUE(game.findAny("Controls")->activeInHierarchy());
    }
    unsetenv("GEARBOLT_DATA");
}

namespace {
// Builds all the levels' templates straight from the shipped file, without loading the scene. The
// entry at index i in data.levels, levels and infos is the same level, number i + 1. The object
// pointers belong to the game held here, so they must not outlive this struct.
struct Content {
    Game game;
    LevelsData data;
    std::vector<Object*> levels;
    std::vector<levels::LayoutInfo> infos;
    Content() {
        data = loadLevels(levelsDataPath(), game.log());
        Object& parent = game.createObject("Templates");
        for (size_t i = 0; i < data.levels.size(); ++i) {
            levels::LayoutInfo info;
            // The member called levels does not hide the namespace: a name before :: is looked up
            // among namespaces and types only.
            levels.push_back(&levels::buildLevelTemplate(game, data.levels[i], int(i) + 1, &parent, info));
            infos.push_back(info);
        }
    }
    // Counts direct children only; parts nested deeper are not seen.
    int count(Object& level, const char* tag) {
        int n = 0;
        for (Object* c : level.children()) n += c->compareTag(tag);
        return n;
    }
};
}  // namespace

TEST(LevelsContent, TwentyLevelsEachWithEveryPartOfTheRun) {
    Content c;
    ASSERT_EQ(c.levels.size(), 20u);
    EXPECT_FALSE(c.game.log().contains("levels:")) << "the shipped file reads without a complaint";
    // Rewards are indexed by the level's number, so twenty levels need 21 entries, and entry 0
    // belongs to no level.
    ASSERT_EQ(c.data.Levelscash.size(), 21u);
    for (size_t n = 1; n <= 20; ++n) {
        Object& level = *c.levels[n - 1];
        EXPECT_EQ(c.count(level, "robot"), 1) << n;
        EXPECT_EQ(c.count(level, "complete"), 1) << n;
        EXPECT_GE(c.count(level, "checkpoint"), 1) << n;
        // The tag "finish" marks volumes the car must not touch; the goal is the one tagged
        // "complete".
        EXPECT_GE(c.count(level, "finish"), 2) << n;
        EXPECT_GT(c.data.Levelscash[n], 0) << n;
        if (n > 1) {
            EXPECT_GT(c.data.Levelscash[n], c.data.Levelscash[n - 1]) << "rewards rise with the level";
        }
        const LevelPath& path = *level.get<LevelPath>();
        EXPECT_GE(path.robotPath.size(), 2u) << n;
        ASSERT_GE(path.carPath.size(), 2u) << n;
        // The car's line runs through the complete volume and on beyond it.
        Object* goal = nullptr;
        for (Object* ch : level.children())
            if (ch->compareTag("complete")) goal = ch;
        const Vec3 end = path.carPath.back().position;
        // A line that stopped at the goal could leave the car short of it, so the last point must
        // lie more than 10 m from the volume's position.
        EXPECT_GT(distance(end, goal->position()), 10.f) << n;
        EXPECT_GT(c.infos[n - 1].spot.z, c.infos[n - 1].robotStart.z) << n;
    }
}

// The opening level is checked by exact counts, the rest by a score that must rise from band to
// band. The score is a yardstick of this test only, so a new kind of piece adds nothing to it
// until it is given a weight here.
TEST(LevelsContent, TheFirstLevelIsGentleAndTheLaterOnesHarder) {
    Content c;
    const levels::LayoutInfo& first = c.infos[0];
    EXPECT_EQ(first.gaps, 0);
    EXPECT_EQ(first.bombs, 0);
    EXPECT_EQ(first.obstacles, 0);
    int ramps = 0;
    for (const TrackPiece& p : c.data.levels[0].pieces) ramps += p.kind == PieceKind::Ramp;
    EXPECT_EQ(ramps, 1);
    // A rough difficulty: jumps and their length, bombs, obstacles, narrow road, sharp bends, road width.
    auto difficulty = [&](size_t i) {
        const LevelDef& def = c.data.levels[i];
        // Narrow roads start higher: a width of 12 m gives 2 points, and 8 m gives 6.
        float score = 14 - def.width;
        for (const TrackPiece& p : def.pieces) {
            // A piece's own width wins over the level's when it is set; 0 means the level's width.
            const float w = p.width > 0 ? p.width : def.width;
            // A gap with a value of 6 adds 3 + 3 = 6 points.
            if (p.kind == PieceKind::Gap) score += 3 + p.value / 2;
            if (p.kind == PieceKind::Bomb) score += 1;
            if (p.kind == PieceKind::Block || p.kind == PieceKind::Mover) score += 2;
            // Degrees over radius, with the sign dropped so that left and right bends count alike:
            // 90 degrees at 30 m adds 6, and at 60 m only 3.
            if (p.kind == PieceKind::Curve) score += 2 * std::fabs(p.value) / p.radius;
            if (w <= 6 && p.kind == PieceKind::Straight) score += p.value / 10;
            // Angle in radians times radius is the bend's length, so a narrow bend pays a point
            // for every 10 m, just as a narrow straight does. The 90 degree bend at 30 m is about
            // 47 m long and adds 4.7 on top of its sharpness.
            if (w <= 6 && p.kind == PieceKind::Curve) score += std::fabs(p.value) * kDeg2Rad * p.radius / 10;
        }
        return score;
    };
    // Summed over fives, so one easier level between two harder ones is allowed.
    float last = -1;
    for (size_t band = 0; band < 4; ++band) {
        float sum = 0;
        // Band 0 is levels 1 to 5 and band 3 is levels 16 to 20; each sum must be strictly above
        // the one before.
        for (size_t i = band * 5; i < band * 5 + 5; ++i) sum += difficulty(i);
        EXPECT_GT(sum, last) << "levels " << band * 5 + 1 << " to " << band * 5 + 5;
        last = sum;
    }
    EXPECT_GT(difficulty(19), difficulty(0) + 30);
    EXPECT_LT(c.data.levels[19].width, c.data.levels[0].width);
}

TEST(LevelsContent, NoLevelsTrackComesBackNearItself) {
    // A track that loops back close to itself would put one part's fail volumes on another part's road.
    Content c;
    for (size_t n = 0; n < c.levels.size(); ++n) {
        const LevelPath& path = *c.levels[n]->get<LevelPath>();
        std::vector<PathPoint> line = path.robotPath;
        // The robot's and the car's lines are joined in driving order, so a car stretch that
        // returns to the robot's road is found too.
        line.insert(line.end(), path.carPath.begin(), path.carPath.end());
        std::vector<float> along(line.size(), 0);
        // Holds the distance travelled up to each point, starting from 0 and adding the straight
        // distance between neighbours.
        for (size_t i = 1; i < line.size(); ++i)
            along[i] = along[i - 1] + distance(line[i].position, line[i - 1].position);
        for (size_t i = 0; i < line.size(); ++i)
            for (size_t j = i + 1; j < line.size(); ++j) {
                // Points close to each other along the way are naturally close on the ground, so
                // they are skipped. Points at 50 m and 130 m are 80 m apart and pass unchecked;
                // points at 50 m and 200 m are compared.
                if (along[j] - along[i] < 120) continue;
                const Vec3 a = line[i].position, b = line[j].position;
                // Height is left out, so a road crossing above another fails as well.
                EXPECT_GT(std::hypot(a.x - b.x, a.z - b.z), 40.f)
                    << "level " << n + 1 << " at " << along[i] << " m and " << along[j] << " m";
            }
    }
}

// The night beams are the car's own object: the level switches "Lights" off at the conversion and the
// beams stay as the level's theme set them.
TEST(LevelsWorld, NightLevelsLightTheRoadWithBeamsOfTheirOwnAndTheLightsStillGoOff) {
    for (auto [level, night] : {std::pair{9, true}, std::pair{1, false}}) {
        test::LevelRun run(level);
        run.driveCar();
        // The beams must exist on the day level too, only switched off, so the lookup is asserted
        // before their state is compared with the theme.
        Object* beams = run.car().find("NightBeams");
        ASSERT_NE(beams, nullptr) << "level " << level;
        EXPECT_EQ(beams->activeInHierarchy(), night) << "level " << level;
        EXPECT_FALSE(run.car().find("Lights")->activeInHierarchy()) << "level " << level;
        // Being last, the beams leave the positions of the car's other children unchanged for code
        // that finds them by index.
        EXPECT_EQ(run.car().children().back(), beams) << "after the car's own children";
    }
}
