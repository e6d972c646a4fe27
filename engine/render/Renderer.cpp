/*
 * Keeps one process-wide renderer whose backend the static functions create, replace, draw into
 * and free. The engine's Render phase, direct frame requests and screenshots all funnel into
 * DrawInto, which lays the loaded scenes out with a fresh FrameBuilder and overwrites the shared
 * statistics. Screenshots prefer the current backend when it already has a surface of the
 * reference size, and otherwise draw into a separate off-screen one. A backend has to be set again
 * after Reset, and Shutdown has to run while SDL is still up.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/SdlRenderBackend.h"

namespace engine {

Color Renderer::barColor = Color::Hex(0x1b2440);

// The engine is handed a raw pointer to this object, which stays valid because the instance is
// never deleted.
Renderer::Renderer() { Engine::RegisterSystem(this); }

Renderer& Renderer::Get() {
  // Never destroyed: SDL objects must not be freed from a static destructor after SDL_Quit.
  static Renderer* r = new Renderer();
  return *r;
}

// The new window is made before the old backend is released, so a failure returns false and leaves
// the previous backend in place.
bool Renderer::InitWindow(const std::string& title, int w, int h, bool fullscreen, bool allowAccelerated) {
  auto b = SdlRenderBackend::CreateWindowed(title, w, h, fullscreen, allowAccelerated);
  if (!b) return false;
  Log::Notice(std::string("Render: window ") + std::to_string(w) + "x" + std::to_string(h) + " (" + b->Name() + ")");
  Get().backend_ = std::move(b);
  return true;
}

bool Renderer::InitOffscreen(int w, int h) {
  auto b = SdlRenderBackend::CreateOffscreen(w, h);
  if (!b) return false;
  Get().backend_ = std::move(b);
  return true;
}

void Renderer::InitNull(int w, int h) { Get().backend_ = std::make_unique<NullRenderBackend>(w, h); }

void Renderer::SetBackend(std::unique_ptr<RenderBackend> b) { Get().backend_ = std::move(b); }

void Renderer::Shutdown() {
  // What the drawing held at the end, for the log (memory questions start here).
  if (SdlRenderBackend* b = sdlBackend()) {
    b->LogSceneFrames();
    const SpriteCacheStats& p = b->sprites().stats();
    const TextCacheStats& t = b->texts().stats();
    // Shifting by 20 turns bytes into whole megabytes, rounded down: 1,572,864 bytes prints as 1
    // MB.
    Log::Info("Render: pictures " + std::to_string(p.bytes >> 20) + " MB in " + std::to_string(p.entries) +
              " rasters (peak " + std::to_string(p.peakBytes >> 20) + " MB of " +
              std::to_string(b->sprites().budget() >> 20) + ", " + std::to_string(p.rasterisations) +
              " made, " + std::to_string(p.evictions) + " let go, at most " + std::to_string(p.frameBytes >> 20) +
              " MB in one frame, " + std::to_string(p.frameContentBytes >> 20) + " MB inside their content), texts " +
              std::to_string(t.bytes >> 20) + " MB (peak " + std::to_string(t.peakBytes >> 20) + " MB of " +
              std::to_string(b->texts().budget() >> 20) + ", at most " + std::to_string(t.frameBytes >> 20) +
              " MB in one frame, " + std::to_string(t.frameContentBytes >> 20) + " MB inside their content)");
  }
  // The statistics above are references into the backend, so it may only be freed after the line
  // is logged.
  Get().backend_.reset();
  Get().shotBackend_.reset();
}

void Renderer::SetOverlaySource(std::function<std::string()> source) { Get().overlay_ = std::move(source); }

RenderBackend* Renderer::backend() { return Get().backend_.get(); }

SdlRenderBackend* Renderer::sdlBackend() { return dynamic_cast<SdlRenderBackend*>(Get().backend_.get()); }

// Only this path obeys drawEachFrame_; DrawFrame skips the test, so explicit requests still draw.
void Renderer::Render() {
  if (backend_ && drawEachFrame_) DrawInto(*backend_);
}

void Renderer::DrawFrame() {
  Renderer& r = Get();
  if (r.backend_) r.DrawInto(*r.backend_);
}

void Renderer::DrawFrameInto(RenderBackend& b) { Get().DrawInto(b); }

void Renderer::SetDrawEachFrame(bool on) { Get().drawEachFrame_ = on; }
bool Renderer::drawEachFrame() { return Get().drawEachFrame_; }

void Renderer::Reset() {
  backend_.reset();
  shotBackend_.reset();
  stats_ = {};
  drawEachFrame_ = true;
  overlay_ = nullptr;
  // A static is not restored with the members, so the default is repeated here and must match the
  // initialiser above.
  barColor = Color::Hex(0x1b2440);
}

void Renderer::DrawInto(RenderBackend& b) {
  if (auto* sdl = dynamic_cast<SdlRenderBackend*>(&b)) {
    sdl->FollowWindow();  // before the frame is laid out for the output's size
    sdl->PrewarmScene(SceneManager::loadCount());
  }
  // Calling an empty std::function throws, hence the test before asking for the overlay line.
  FrameBuilder frame(b, overlay_ ? overlay_() : std::string());
  frame.Collect();
  frame.Draw();
  // Frames accumulate until Reset, screenshots included, while the other two describe the latest
  // draw only.
  stats_.frames++;
  stats_.drawn = frame.drawn();
  stats_.culled = frame.culled();
}

bool Renderer::Screenshot(const std::string& path) {
  Renderer& r = Get();
  RenderBackend* target = nullptr;
  if (auto* sdl = sdlBackend(); sdl && sdl->surface()) {
    int w = 0, h = 0;
    sdl->OutputSize(w, h);
    if (w == Letterbox::kRefWidth && h == Letterbox::kRefHeight) target = sdl;
  }
  if (!target) {
    // Kept for later screenshots; when creation fails the pointer stays null and the next call
    // tries again.
    if (!r.shotBackend_) r.shotBackend_ = SdlRenderBackend::CreateOffscreen();
    target = r.shotBackend_.get();
  }
  if (!target) return false;
  r.DrawInto(*target);
  bool ok = target->SavePNG(path);
  if (ok) Log::Info("Render: screenshot " + path);
  return ok;
}

bool Renderer::Screenshot(const std::string& path, int w, int h) {
  if (w == Letterbox::kRefWidth && h == Letterbox::kRefHeight) return Screenshot(path);
  if (w <= 0 || h <= 0) return false;
  // A one-off surface: odd sizes are for looking at layouts, not for every frame.
  std::unique_ptr<SdlRenderBackend> b = SdlRenderBackend::CreateOffscreen(w, h);
  if (!b) return false;
  Get().DrawInto(*b);
  bool ok = b->SavePNG(path);
  if (ok) Log::Info("Render: screenshot " + path + " at " + std::to_string(w) + "x" + std::to_string(h));
  return ok;
}

Letterbox Renderer::CurrentLetterbox() {
  int w = Letterbox::kRefWidth, h = Letterbox::kRefHeight;
  // Uses the window size, not the output size, because pointer positions come in window units. A
  // 960x540 window gives scale 0.5, so its point (480, 270) maps to reference (960, 540).
  if (RenderBackend* b = backend()) b->WindowSize(w, h);
  return Letterbox::Compute(w, h);
}

Vec2 Renderer::WindowToReference(float x, float y) { return CurrentLetterbox().WindowToReference(x, y); }

const std::vector<DrawCall>& Renderer::DrawList() {
  // Gives callers a valid reference to an empty list when the backend is not the null one.
  static const std::vector<DrawCall> none;
  if (auto* n = dynamic_cast<NullRenderBackend*>(backend())) return n->calls();
  return none;
}

const RenderStats& Renderer::stats() { return Get().stats_; }

}  // namespace engine
