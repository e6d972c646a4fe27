#pragma once
// Where art and the font are found at run time (see AppInfo).
#include <string>
#include <string_view>

namespace engine {

// The asset folder the program configured.
std::string AssetDir();
// Full path of a file under the asset folder (absolute paths pass through).
std::string AssetPath(std::string_view relative);
// The text font the program configured; empty when there is none.
std::string FontFile();

}  // namespace engine
