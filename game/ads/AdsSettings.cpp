#include "game/ads/AdsSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/Keys.h"

namespace AdsSettings {
namespace {
Remote& Current() {
  static Remote r;
  return r;
}
// Stripping \r lets files with Windows line ends parse; a blank string comes back empty.
std::string Trim(std::string s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}
void NoReport(const std::string&) {}
// A settings file is a few lines; anything bigger is not one.
constexpr std::uintmax_t kMaxFile = 64 * 1024;
}  // namespace

void (*reportHook)(const std::string& message) = &NoReport;

// Only a stored 0 switches family mode off: an absent key, any other number, or a value
// that cannot be read (the store then gives the default) leaves it on.
bool FamilyMode() { return Keys::familyMode.Get() != 0; }
void SetFamilyMode(bool on) {
  Keys::familyMode.Set(on ? 1 : 0);
  engine::PlayerPrefs::Save();
}

const Remote& remote() { return Current(); }
// Changes the stored settings only; the platform's probe keeps the address it was last given.
void SetRemote(const Remote& r) { Current() = r; }

// Starts from the defaults and overwrites only what a line validly sets, so a bad line never
// undoes a good one and the last valid line for a key wins.
Remote Parse(const std::string& text) {
  Remote r;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    if (key == "showAds") {
      if (value == "true" || value == "1") r.showAds = true;
      else if (value == "false" || value == "0") r.showAds = false;
    } else if (key == "probeAddress") {
      r.probeAddress = value;  // the probe itself refuses anything that is not a numeric address
    } else if (key == "probePort" || key == "probeTimeout") {
      // A plain decimal number (strtod: the browser build's libc++ has no from_chars for double).
      if (value.empty() || value.find_first_not_of("0123456789.-+eE") != std::string::npos) continue;
      char* end = nullptr;
      const double v = std::strtod(value.c_str(), &end);
      // Rejects text that strtod reads only in part: "1-2" passes the character test, but parsing
      // stops at the minus sign.
      if (end != value.c_str() + value.size()) continue;
      // The range is tested before the cast: 70000 leaves the port unchanged, while 80.9 becomes
      // 80.
      if (key == "probePort" && v >= 1 && v <= 65535) r.probePort = static_cast<int>(v);
      if (key == "probeTimeout" && v > 0 && v <= 30) r.probeTimeout = static_cast<float>(v);
    }
  }
  return r;
}

// Replaces the settings as a whole: a missing or oversized file brings back the defaults, not the
// values loaded before.
void LoadRemote(const std::string& dir) {
  Remote r;
  if (!dir.empty()) {
    const std::filesystem::path p = std::filesystem::path(dir) / "ad_settings.txt";
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec) && std::filesystem::file_size(p, ec) <= kMaxFile && !ec) {
      std::ifstream in(p);
      std::stringstream ss;
      ss << in.rdbuf();
      if (in || in.eof()) r = Parse(ss.str());
      else engine::Log::Warning("Ads: cannot read " + p.string());
    }
  }
  Current() = r;
  engine::Platform::Set(std::make_unique<engine::TcpNetwork>(r.probeAddress, r.probePort));
}

void ReportFunctionNotSet(const std::string& message) {
  if (reportHook) reportHook(message + ": function not set");
}

}  // namespace AdsSettings

BW_STATIC_RESET(AdsSettings) {
  AdsSettings::SetRemote({});
  AdsSettings::reportHook = &AdsSettings::NoReport;
}
