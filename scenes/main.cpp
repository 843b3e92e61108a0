// The gearbolt program: everything is in the app layer; the game's scenes and hooks register themselves.
#include "platform/app/app.h"

int main(int argc, char** argv) {
    return gb::runApp(argc, argv);
}
