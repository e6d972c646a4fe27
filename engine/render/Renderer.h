#pragma once
// The renderer: every frame (Render phase) it collects what is visible in the loaded
// scenes, sorts it and draws it through a backend.
//
// Draw order: world drawables by (sorting layer order, order in layer, hierarchy order);
// then screen-space canvases by their sorting order, each in hierarchy order; then the
// toast banner. The 1920x1080 reference frame is letterboxed into the output.
//
// The app picks the backend once: InitWindow (a real window), InitOffscreen (software
// surface, for headless screenshots) or InitNull (records the draw list). Without one the
// renderer draws nothing. ProgramStart drops the backend, so initialise after it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class SdlRenderBackend;
class GameObject;

struct RenderStats {
  long frames = 0;
  int drawn = 0;   // draw calls of the last frame
  int culled = 0;  // drawables skipped as off-screen in the last frame
};

class Renderer : public EngineSystem {
 public:
  static Renderer& Get();  // registers with the engine on first use

  // ---- set-up (each replaces the current backend) ----
  static bool InitWindow(const std::string& title, int w, int h, bool fullscreen = false,
                         bool allowAccelerated = true);
  static bool InitOffscreen(int w = Letterbox::kRefWidth, int h = Letterbox::kRefHeight);
  static void InitNull(int w = Letterbox::kRefWidth, int h = Letterbox::kRefHeight);
  static void SetBackend(std::unique_ptr<RenderBackend> b);
  static void Shutdown();  // frees the backend (call before SDL_Quit)
  static RenderBackend* backend();
  static SdlRenderBackend* sdlBackend();  // null unless the backend is SDL

  // ---- every frame ----
  // Draws the current scenes into the backend now (the Render phase calls this).
  static void DrawFrame();
  // Draws the current scenes into another backend (tests compare two ways of drawing).
  static void DrawFrameInto(RenderBackend& b);
  // Draws the current scenes into a 1920x1080 off-screen surface and writes a PNG.
  static bool Screenshot(const std::string& path);
  // The same as a screen of w x h pixels shows it (the frame letterboxed into it).
  static bool Screenshot(const std::string& path, int w, int h);

  // Window pixels (origin top-left, as SDL reports the mouse) to reference pixels
  // (origin bottom-left), through the current letterbox.
  static Vec2 WindowToReference(float x, float y);
  static Letterbox CurrentLetterbox();

  // The null backend's record of the last frame (empty for other backends).
  static const std::vector<DrawCall>& DrawList();
  static const RenderStats& stats();

  // When off, the Render phase draws nothing (a headless run's frames are never seen);
  // DrawFrame and Screenshot still draw. On after ProgramStart.
  static void SetDrawEachFrame(bool on);
  static bool drawEachFrame();

  // Colour of the bars around the reference frame.
  static Color barColor;
  // Supplies the line shown as a banner near the bottom (the app wires the platform's
  // toast here); an empty line shows nothing.
  static void SetOverlaySource(std::function<std::string()> source);

  // EngineSystem
  const char* SystemName() const override { return "Renderer"; }
  int Order() const override { return 1000; }  // after other Render-phase work
  void Render() override;
  void Reset() override;

 private:
  Renderer();
  void DrawInto(RenderBackend& b);

  std::unique_ptr<RenderBackend> backend_;
  std::unique_ptr<SdlRenderBackend> shotBackend_;
  std::function<std::string()> overlay_;  // kept so screenshots reuse textures
  RenderStats stats_;
  bool drawEachFrame_ = true;
};

}  // namespace engine
