#pragma once
// Who the program is and where its files are. The program sets this once at start,
// before platform services or a renderer start; ProgramStart leaves it as it is.
// The defaults name no program: a test or tool passes its own.
#include <string>

namespace engine {

struct AppInfo {
  // The user's data folder is <data home>/<organisation>/<application>/ (SDL_GetPrefPath);
  // an empty organisation leaves out that level.
  std::string organisation;
  std::string application = "untitled";
  // Sprite paths are relative to this folder.
  std::string assetDir = "assets";
  // The font every text is drawn with; empty: texts show their placeholder.
  std::string fontFile;
};

void SetAppInfo(AppInfo info);
const AppInfo& GetAppInfo();

}  // namespace engine
