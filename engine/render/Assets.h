#pragma once
// Where art and the font are found at run time.
#include <string>
#include <string_view>

namespace engine {

// The asset folder: $BW_ASSETS when set, else the folder the build was configured with.
std::string AssetDir();
// Full path of a file under the asset folder (absolute paths pass through).
std::string AssetPath(std::string_view relative);
// The text font: $BW_FONT when set, else the configured Quicksand Bold.
std::string FontFile();

}  // namespace engine
