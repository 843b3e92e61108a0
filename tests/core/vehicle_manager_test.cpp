// Chosen-vehicle activation: the stored choice, clamped to the listed vehicles, activates one robot and
// publishes both objects before any other component starts.
#include <gtest/gtest.h>

#include "core/progress_keys.h"
#include "core/vehicle_manager.h"
#include "platform/store/progress_store.h"

using namespace gb;

namespace {

// Reads the published car when it starts (as every play controller does).
class StartProbe : public Component {
    GB_COMPONENT(StartProbe)
    std::string seen;
    // Records "none" when nothing is published yet, so a late publication shows up as a wrong name
    // instead of a null dereference.
    void Start() override {
        Object* car = VehicleManagerScript::selectedCar(game());
        seen = car ? car->name() : "none";
    }
};

struct PlayScene {
    Game game;
    VehicleManagerScript* vm = nullptr;
    StartProbe* probe = nullptr;
    // Builds the scene in the order the tests depend on: the store is written first, the lists are
    // filled while the manager is inactive, and one frame after the activation lets the Starts
    // run. With write false the key stays absent; with count 0 both lists stay empty.
    explicit PlayScene(int stored, bool write = true, int count = 4) {
        if (write) game.store().setInt(keys::kSelectedCar, stored);
        probe = &game.createObject("Probe").add<StartProbe>();
        Object& holder = game.createObject("VehicleManager");
        holder.setActive(false);
        vm = &holder.add<VehicleManagerScript>();
        for (int n = 1; n <= count; ++n) {
            Object& car = game.createObject("Car" + std::to_string(n));
            Object& robot = game.createObject("Robot" + std::to_string(n));
            // Starts inactive, so a robot found active later was switched on by the manager.
            robot.setActive(false);
            vm->Cars.push_back(car.ref());
            vm->Robtos.push_back(robot.ref());
        }
        holder.setActive(true);  // created now: the activation
        game.frame(1.0 / 60);
    }
    // Needs n to be a robot that was created, since the lookup result is used unchecked.
    bool robotActive(int n) { return game.findAny("Robot" + std::to_string(n))->activeSelf(); }
};

}  // namespace

TEST(VehicleManager, TheStoredChoiceIsClampedToTheListedVehicles) {
    struct Case {
        int stored;
        bool write;
        int chosen;
    };
    // With four vehicles listed, 0 and -7 rise to 1 and 99 drops to 4; an absent key also gives 1.
    for (const Case& c : {Case{3, true, 3}, Case{1, true, 1}, Case{0, false, 1}, Case{0, true, 1},
                          Case{-7, true, 1}, Case{99, true, 4}}) {
        PlayScene s(c.stored, c.write);
        // Looks at all four robots, so a second active one fails just as a missing one does.
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(s.robotActive(n), n == c.chosen) << "stored " << c.stored << ", robot " << n;
        ASSERT_NE(VehicleManagerScript::selectedCar(s.game), nullptr);
        EXPECT_EQ(VehicleManagerScript::selectedCar(s.game)->name(), "Car" + std::to_string(c.chosen));
        EXPECT_EQ(VehicleManagerScript::selectedRobot(s.game)->name(), "Robot" + std::to_string(c.chosen));
    }
}

TEST(VehicleManager, PublishesBeforeAnyComponentStartsAndLeavesTheCarAlone) {
    PlayScene s(2);
    EXPECT_EQ(s.probe->seen, "Car2");
    // Unlike the robots, the cars that were not chosen stay active too.
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(s.game.findAny("Car" + std::to_string(n))->activeSelf());
}

TEST(VehicleManager, NoListedVehiclesActivatesNothingAndSaysSo) {
    PlayScene s(1, true, 0);
    EXPECT_EQ(VehicleManagerScript::selectedCar(s.game), nullptr);
    EXPECT_TRUE(s.game.log().contains("no vehicles listed"));
}
