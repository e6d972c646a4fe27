// The command line: arguments separated by NUL bytes. Parsing must accept or refuse
// with a message, never crash, and what it accepts must be in range.
#include <string>
#include <vector>

#include "app/Options.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"bubblewash"};
  std::string cur;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(cur);
      cur.clear();
    } else {
      cur += static_cast<char>(data[i]);
    }
  }
  args.push_back(cur);
  std::vector<const char*> argv;
  for (auto& a : args) argv.push_back(a.c_str());
  app::Options o;
  std::string error;
  bool ok = app::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
  if (!ok && error.empty()) __builtin_trap();
  if (ok && (o.fps <= 0 || o.frames < -1 || o.visits == 0 || o.monkey < 0)) __builtin_trap();
  return 0;
}
