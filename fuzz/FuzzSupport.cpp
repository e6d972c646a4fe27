/*
 * Starts the engine once per process with a null renderer and log echo off, and provides a
 * temporary directory that is deleted at normal exit.
 */
#include "fuzz/FuzzSupport.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace fuzzsupport {

void StartQuietly() {
  static bool started = false;
  if (started) return;
  started = true;
  app::ConfigureEngine();
  engine::ProgramStart();
  engine::Log::SetEcho(false);
  engine::Renderer::InitNull();
  engine::Audio::Init(false);
}

const std::string& ScratchDir() {
  static std::string dir;
  if (dir.empty()) {
    // In memory when the machine has it: the store syncs every save to disk.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                                 : std::filesystem::temp_directory_path();
    std::string tmpl = (base / "bw-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's inside tmpl itself, so afterwards it holds the real path.
    if (!mkdtemp(tmpl.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    dir = tmpl;
    // Registered after dir was constructed, so it runs before dir is destroyed and can still read
    // the path.
    std::atexit([] {
      std::error_code ignore;
      std::filesystem::remove_all(dir, ignore);
    });
  }
  return dir;
}

}  // namespace fuzzsupport
