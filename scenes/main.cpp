// The gearbolt program: the game lists what it has, then the app layer runs it.
#include "platform/app/app.h"
#include "scenes/register_game.h"

int main(int argc, char** argv) {
    gb::App app;
    gb::registerGame(app);
    return app.run(argc, argv);
}
