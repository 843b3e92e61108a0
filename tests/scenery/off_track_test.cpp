// Leaving the track still ends the run, whatever scenery stands around it: on every level, a car pushed
// sideways off each road piece (left and right by turns) fails with "the car left the track" within 5 s.
// The terrain, props, posts and arches are drawn only, so nothing may catch the car above the fail volumes.
#include "../campaign/level_run.h"
#include "campaign/level_data.h"
#include "platform/physics/rigid_body.h"
#include "scenes/levels_track.h"

using namespace gb;

namespace {

// The middle of each road piece of level `number`, with the road's heading there.
std::vector<levels::RoadSample> pieceMiddles(int number) {
    Game scratch;
    LevelsData data = loadLevels(levelsDataPath(), scratch.log());
    levels::LayoutInfo info;
    levels::buildLevelTemplate(scratch, data.levels.at(static_cast<size_t>(number - 1)), number, nullptr,
                               info);
    std::vector<levels::RoadSample> out;
    for (size_t i = 0; i < info.road.size(); ++i) {
        if (!info.road[i].runStart) continue;
        size_t end = i + 1;
        while (end + 1 < info.road.size() && !info.road[end + 1].runStart) ++end;
        if (end >= info.road.size()) break;
        // Halfway along the piece's samples.
        const levels::RoadSample& a = info.road[(i + end) / 2];
        const levels::RoadSample& b = info.road[(i + end + 1) / 2];
        levels::RoadSample mid = a;
        mid.centre = (a.centre + b.centre) * 0.5f;
        out.push_back(mid);
    }
    return out;
}

class OffTheTrack : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(OffTheTrack, ACarPushedOffAnyPieceFailsWithinFiveSeconds) {
    const int level = GetParam();
    const auto middles = pieceMiddles(level);
    ASSERT_GT(middles.size(), 3u);
    for (size_t k = 0; k < middles.size(); ++k) {
        const levels::RoadSample& at = middles[k];
        test::LevelRun run(level);
        run.driveCar();
        Object& car = run.car();
        const Quat heading = Quat::euler(0, at.yaw, 0);
        const float side = k % 2 ? 1.f : -1.f;
        car.setPose(at.centre + Vec3{0, 1.0f, 0}, heading);
        run.game.frame(test::kFrame);
        car.get<RigidBody>()->setVelocity(heading * Vec3{side * 14, 0, 6});
        const double took =
            run.stepUntil([&] { return run.gp().result().outcome != RunResult::Outcome::Playing; }, 5.0);
        EXPECT_LT(took, 5.0) << "level " << level << ", piece " << k << " at " << at.centre.x << ", "
                             << at.centre.z << ": the car did not fail";
        EXPECT_EQ(run.gp().result().reason, "the car left the track") << "level " << level << ", piece " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, OffTheTrack, testing::Range(1, 21));
