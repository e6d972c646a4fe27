// What the page around the canvas may ask of the game: to save now (the tab is being hidden
// or closed, when no animation frame will come to do it), to look at a progress file a
// grown-up picked in the parents' corner, and, for the page's own checks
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
#include "engine/ui/Text.h"
#include "game/home/ProgressFilePanel.h"

using namespace engine;

namespace {
std::string g_answer;  // the text the last query returned; valid until the next one
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void bw_page_save() { PlayerPrefs::Save(); }

// The bytes of the file the grown-up picked: checked whole before anything is asked.
EMSCRIPTEN_KEEPALIVE void bw_page_offer_progress(const char* bytes, int length) {
  ProgressFilePanel* panel = ProgressFilePanel::instance.get();
  if (!panel || !bytes || length < 0) return;  // the corner was closed meanwhile
  panel->Offer(std::string_view(bytes, static_cast<size_t>(length)));
}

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

// The vehicle the next wash opens on (the frame-rate benchmark picks one whose tools it
// drags); only a vehicle's number is taken.
EMSCRIPTEN_KEEPALIVE void bw_page_choose_vehicle(int n) {
  if (n < 0 || n >= 48) return;
  PlayerPrefs::SetInt("car_no", n);
  PlayerPrefs::Save();
}

// The text shown by the object at path ("" when it has none), and whether it is active.
EMSCRIPTEN_KEEPALIVE const char* bw_page_text(const char* path) {
  g_answer.clear();
  GameObject* g = path ? GameObject::Find(path, true) : nullptr;
  if (Text* t = g ? g->GetComponent<Text>() : nullptr) g_answer = t->text;
  return g_answer.c_str();
}
EMSCRIPTEN_KEEPALIVE int bw_page_active(const char* path) {
  GameObject* g = path ? GameObject::Find(path, true) : nullptr;
  return g && g->activeInHierarchy() ? 1 : 0;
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
