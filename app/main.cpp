/*
 * Parses the command line and runs the app; bad options print the usage and return 2.
 */
#include <cstdio>

#include "app/App.h"

int main(int argc, char** argv) {
  app::Options options;
  std::string error;
  if (!app::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "bubblewash: %s\n\n%s", error.c_str(), app::Usage().c_str());
    return 2;
  }
  return app::Run(options);
}
