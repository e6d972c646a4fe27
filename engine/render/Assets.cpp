/*
 * Builds asset paths from the folder set in the app info, adding a slash only when that folder is
 * not empty and lacks one.
 */
#include "engine/render/Assets.h"

#include "engine/core/AppInfo.h"

namespace engine {

std::string AssetDir() { return GetAppInfo().assetDir; }

std::string AssetPath(std::string_view relative) {
  if (!relative.empty() && relative.front() == '/') return std::string(relative);
  std::string dir = AssetDir();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + std::string(relative);
}

std::string FontFile() { return GetAppInfo().fontFile; }

}  // namespace engine
