// What the page around the canvas may ask of the game: to save now (the tab is being hidden
// or closed, when no animation frame will come to do it), and, for the page's own checks
// (tests/web), the scene on screen, a saved value, where an object is drawn and the heap in use.
#include <emscripten.h>

#include <malloc.h>

#include <climits>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/ScreenRect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {
std::string g_answer;  // the text the last query returned; valid until the next one
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void bw_page_save() { PlayerPrefs::Save(); }

// Bytes the game holds on its heap now (what the page reports as its memory).
EMSCRIPTEN_KEEPALIVE double bw_page_heap_in_use() { return static_cast<double>(mallinfo().uordblks); }

EMSCRIPTEN_KEEPALIVE const char* bw_page_scene() {
  g_answer = SceneManager::GetActiveScene()->name();
  return g_answer.c_str();
}

// The saved value under key as text ("" when there is none).
EMSCRIPTEN_KEEPALIVE const char* bw_page_pref(const char* key) {
  g_answer.clear();
  if (!key || !PlayerPrefs::HasKey(key)) return g_answer.c_str();
  int v = PlayerPrefs::GetInt(key, INT_MIN);
  g_answer = v != INT_MIN ? std::to_string(v) : PlayerPrefs::GetString(key, "");
  return g_answer.c_str();
}

// Where the active object at path is drawn, as "x y" in canvas CSS pixels ("" when it is
// not on screen).
EMSCRIPTEN_KEEPALIVE const char* bw_page_object_center(const char* path) {
  g_answer.clear();
  GameObject* g = path ? GameObject::Find(path, false) : nullptr;
  if (!g) return g_answer.c_str();
  Rect r;
  if (!ScreenRectOf(g, r)) {
    if (!Camera::main()) return g_answer.c_str();
    Vec3 s = Camera::main()->WorldToScreenPoint(g->transform()->position());
    r = Rect(s.x, s.y, 0, 0);
  }
  Vec2 c = r.center();
  if (c.x < 0 || c.x > Screen::width || c.y < 0 || c.y > Screen::height) return g_answer.c_str();
  Vec2 w = Renderer::CurrentLetterbox().ReferenceToWindow(c.x, c.y);
  g_answer = std::to_string(w.x) + " " + std::to_string(w.y);
  return g_answer.c_str();
}

}  // extern "C"
