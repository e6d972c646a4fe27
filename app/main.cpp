#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/App.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pictures are megabytes each and come and go with the scenes. By default glibc raises
  // its mmap threshold to the largest block freed, and from then on such blocks come from
  // the heap, where a freed one is rarely given back: a window's memory then only grows.
  // A fixed threshold keeps every large block in its own mapping, returned when freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  app::Options options;
  std::string error;
  if (!app::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "bubblewash: %s\n\n%s", error.c_str(), app::Usage().c_str());
    return 2;
  }
  return app::Run(options);
}
