#pragma once
// The program around the engine: set-up from the command line, the main loop (window or
// headless), the script driver, saving on the way out.
#include "app/Options.h"

namespace app {

// Registers every scene the program can open (the game's, or the demo until they exist).
void RegisterScenes();
// Name of the scene the program opens first.
std::string FirstScene();

// Runs the program; returns the process exit code.
int Run(const Options& options);

}  // namespace app
