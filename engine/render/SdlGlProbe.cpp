// Learning what the accelerated renderer would draw with, in a child process.
//
// Mesa's CPU rasteriser (llvmpipe) brings LLVM with it, and LLVM never unloads: once a GL
// context has been made in this process, about seventy megabytes stay resident for the
// whole run, even after the software path is chosen. A forked child makes the renderer
// instead, tells us the GL driver's name and exits, taking the driver with it.
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <string>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#define BW_GL_PROBE 1
#endif

#include "engine/core/Log.h"

namespace engine {

namespace {
// What the child said (a fact of this machine for this process: no reset between runs).
std::string g_learnedGl;
bool g_learned = false;
}  // namespace

const std::string* SdlRenderBackend::LearnedGlName() { return g_learned ? &g_learnedGl : nullptr; }

bool SdlRenderBackend::LearnGlApart(int timeoutMs) {
#ifdef BW_GL_PROBE
  // The child must not share a display connection with us: SDL's video is not started yet.
  if (SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (asked && *asked) return false;  // a renderer asked by name is used as it is
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    // The driver's own complaints are not ours to show.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
    std::string name;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
      if (SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN))
        if (SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED)) {
          (void)r;
          name = GlRendererName();
        }
    name = "gl:" + name + "\n";
    ssize_t ignored = write(fds[1], name.data(), name.size());
    (void)ignored;
    _exit(0);  // no exit handlers, no buffers of the parent's flushed again
  }
  close(fds[1]);
  std::string said;
  bool late = false;
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    const int ready = poll(&p, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      late = ready == 0;
      break;
    }
    char buf[256];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    said.append(buf, static_cast<size_t>(n));
    if (said.size() > 4096) break;
  }
  close(fds[0]);
  // Whatever it said, the child is not waited for past this point: one that hangs in its
  // driver is ended here (one that already left is only reaped).
  kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (said.rfind("gl:", 0) != 0 || said.back() != '\n') {
    Log::Info(late ? "Render: the GL driver took too long to answer; asking it in the window"
                   : "Render: the GL driver gave no answer; asking it in the window");
    return false;
  }
  g_learnedGl = said.substr(3, said.size() - 4);
  g_learned = true;
  return true;
#else
  (void)timeoutMs;
  return false;
#endif
}

}  // namespace engine
