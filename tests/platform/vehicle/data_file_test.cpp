// The vehicle list is found where every other data file is: it once read the source tree whatever
// GEARBOLT_DATA said, so a moved or installed game had no vehicles.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/engine/data_path.h"
#include "platform/vehicle/vehicle_definition.h"

using namespace gb;

TEST(VehicleDataFile, TheCatalogReadsTheDataFolderInUse) {
    const char* old = std::getenv("GEARBOLT_DATA");
    const std::string saved = old ? old : "";
    setenv("GEARBOLT_DATA", "/opt/gearbolt-data", 1);
    EXPECT_EQ(VehicleCatalog::defaultPath(), "/opt/gearbolt-data/vehicles.json");
    EXPECT_EQ(VehicleCatalog::defaultPath(), dataPath("vehicles.json"));
    if (old)
        setenv("GEARBOLT_DATA", saved.c_str(), 1);
    else
        unsetenv("GEARBOLT_DATA");
}
