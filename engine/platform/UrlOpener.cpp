#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/DesktopPlatform.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace engine {
namespace {

constexpr size_t kMaxUrlLength = 2048;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// The characters a URL may hold (unreserved, reserved and the percent sign).
bool IsUrlChar(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

}  // namespace

bool DesktopUrlOpener::IsWebUrl(std::string_view url) {
  if (url.size() > kMaxUrlLength) return false;
  size_t rest;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  for (size_t i = 0; i < url.size(); ++i) {
    if (!IsUrlChar(url[i])) return false;
    if (url[i] == '%' && (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
                          !std::isxdigit(static_cast<unsigned char>(url[i + 2]))))
      return false;
  }
  size_t hostEnd = url.find_first_of("/?#", rest);
  std::string_view host = url.substr(rest, hostEnd == std::string_view::npos ? url.npos : hostEnd - rest);
  return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool DesktopUrlOpener::Open(const std::string& url) {
  if (!IsWebUrl(url)) {
    Log::Warning("Refused to open \"" + url + "\": not a web address");
    return false;
  }
#ifdef __EMSCRIPTEN__
  // In a browser the page opens it in a new tab (the address was checked above).
  Log::Info("Open URL " + url);
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
  return true;
#else
  if (options_.needDesktopSession && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    Log::Warning("Cannot open " + url + ": no desktop session");
    return false;
  }
  Log::Info("Open URL " + url);
  // An argument vector, no shell: the URL reaches the launcher as one plain argument.
  std::string program = options_.program;
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    Log::Warning("Cannot open " + url + ": " + program + ": " + std::strerror(err));
    return false;
  }
  if (!options_.waitForExit) {
    // Reap the launcher when it ends so it leaves no zombie behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!ok) Log::Warning("Cannot open " + url + ": " + program + " failed");
  return ok;
#endif
}

}  // namespace engine
