// The main of every test program: the game registered as the program's main registers it, then the tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/registered_game.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    gb::test::gameApp();
    return RUN_ALL_TESTS();
}
