// The game's tests start the engine the way the program does.
#include "game/shell/GameClips.h"
#include "support/FreshProgram.h"

int main(int argc, char** argv) {
  GameClips::Register();
  return testsupport::RunAllTests(argc, argv);
}
