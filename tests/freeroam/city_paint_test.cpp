// The city shows the chosen car in the paint the player chose in the settings menu.
#include <gtest/gtest.h>

#include "platform/ads/ads_runtime.h"
#include "platform/engine/game.h"
#include "platform/scene/mesh.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_part.h"
#include "settings/paint.h"

using namespace gb;

TEST(CityScene, TheCarsWearThePaintChosenInTheSettings) {
    Game g;
    setScripted(g, true);
    // The paint key ends in the car's index, so both entries must use the same 4 for the colour to
    // reach the car on show.
    g.store().setInt("SelectedCar", 4);
    g.store().setInt("BodyColor4", 2);
    const PaintPalette palette = loadPaintPalette(g.log());
    // Paint index 2 needs at least three body colours; without this the comparison below would
    // read past the end.
    ASSERT_GE(palette.body.size(), 3u);
    ASSERT_TRUE(g.loadScene("City"));
    g.frame(1.0 / 60);
    Object* car = g.findAny("Car4");
    ASSERT_NE(car, nullptr);
    std::vector<VehiclePart*> parts;
    car->getAllInChildren(parts, true);
    int painted = 0;
    for (VehiclePart* p : parts)
        if (p->primitive.role == "body") {
            EXPECT_EQ(p->get<MeshRenderer>()->drawnMaterial().color, palette.body[2]);
            ++painted;
        }
    // Without this count, a car with no "body" part would pass with no colour compared at all.
    EXPECT_GT(painted, 0);
}
