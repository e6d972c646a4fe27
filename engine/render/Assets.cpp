#include "engine/render/Assets.h"

#include <cstdlib>

namespace engine {

std::string AssetDir() {
  if (const char* e = std::getenv("BW_ASSETS"); e && *e) return e;
#ifdef BW_ASSET_DIR
  return BW_ASSET_DIR;
#else
  return "assets";
#endif
}

std::string AssetPath(std::string_view relative) {
  if (!relative.empty() && relative.front() == '/') return std::string(relative);
  std::string dir = AssetDir();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + std::string(relative);
}

std::string FontFile() {
  if (const char* e = std::getenv("BW_FONT"); e && *e) return e;
#ifdef BW_FONT_FILE
  return BW_FONT_FILE;
#else
  return "Quicksand-Bold.ttf";
#endif
}

}  // namespace engine
