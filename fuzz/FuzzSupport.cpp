#include "fuzz/FuzzSupport.h"

#include <stdlib.h>

#include <cstdio>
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
    std::string tmpl = (std::filesystem::temp_directory_path() / "bw-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    dir = tmpl;
  }
  return dir;
}

}  // namespace fuzzsupport
