#pragma once
// The program around the engine: set-up from the command line, the main loop (window or
// headless), the script driver, saving on the way out.
#include "app/Options.h"

namespace app {

// Registers every scene the program can open (the game's, or the demo until they exist).
void RegisterScenes();
// Name of the scene the program opens first.
std::string FirstScene();

// Tells the engine who the program is and hands it the game's content: the names of the
// data folder, the art folder and the font ($BW_ASSETS and $BW_FONT override the built-in
// ones) and the game's clips. Run calls it first; tests of the game call it once.
void ConfigureEngine();

// Runs the program; returns the process exit code.
int Run(const Options& options);

}  // namespace app
