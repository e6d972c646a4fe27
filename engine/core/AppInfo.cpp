/*
 * Holds one process-wide AppInfo, built on first use and replaced whole by SetAppInfo.
 */
#include "engine/core/AppInfo.h"

#include <utility>

namespace engine {
namespace {

AppInfo& Info() {
  static AppInfo info;
  return info;
}

}  // namespace

void SetAppInfo(AppInfo info) { Info() = std::move(info); }

const AppInfo& GetAppInfo() { return Info(); }

}  // namespace engine
