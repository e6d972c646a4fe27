// The game's tests start the engine the way the program does.
#include "app/App.h"
#include "support/FreshProgram.h"

int main(int argc, char** argv) {
  app::ConfigureEngine();
  return testsupport::RunAllTests(argc, argv);
}
