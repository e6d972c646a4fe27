/*
 * Reads a text script, checks it line by line and then plays it against the running game. Load and
 * LoadText turn each line into a command and refuse the script at the first bad one, so Step can
 * parse the same arguments again without testing most of them. BeforeFrame then walks the commands
 * with pc_, while phase_ and the frame counters carry a command such as a drag from one frame to
 * the next. Input and screenshots go out through the host; expectations read the engine directly.
 * The first failure stops the script for good and leaves its message in error_.
 */
#include "app/ScriptDriver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/ScreenRect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

namespace app {
using engine::GameObject;
using engine::Vec2;

namespace {
// Takes digits only and at most four of them, so std::stoi can neither throw nor overflow. The
// range check then passes 320 and 4096 but refuses 4097.
bool ParseShotSize(const std::string& ws, const std::string& hs, int& w, int& h) {
  auto one = [](const std::string& s, int& out) {
    if (s.empty() || s.size() > 4 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(s);
    return out >= 320 && out <= 4096;
  };
  return one(ws, w) && one(hs, h);
}

// The whole string must be a number: "12px" leaves end at 'p' and fails. Empty input needs its own
// test because end would then sit on the terminator and look like success. The range is checked as
// a double, so 1e39 is refused before the narrowing cast.
bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (*end != '\0' || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(v);
  return true;
}

// A length of game time: a number from 0 to the driver's bound (NaN and infinities fail).
bool ParseSeconds(const std::string& s, float& out) {
  float v = 0;
  if (!ParseFloat(s, v) || !(v >= 0) || v > ScriptDriver::kMaxSeconds) return false;
  out = v;
  return true;
}

std::string SecondsRange() {
  return "seconds from 0 to " + std::to_string(static_cast<int>(ScriptDriver::kMaxSeconds));
}

bool ParseBool(const std::string& s, bool& out) {
  // The comma operator assigns out first and then returns the second value, which says that
  // parsing worked.
  if (s == "true") return out = true, true;
  if (s == "false") return out = false, true;
  return false;
}

// "X,Y" reference pixels.
bool ParseXY(const std::string& s, Vec2& out) {
  // "960,540" splits at the first comma into 960 and 540. A name without a comma, or with text
  // around it, fails, which lets ResolvePoint go on to treat it as an object path. The x part may
  // already be written when the y part fails.
  size_t comma = s.find(',');
  if (comma == std::string::npos) return false;
  return ParseFloat(s.substr(0, comma), out.x) && ParseFloat(s.substr(comma + 1), out.y);
}

// Script coordinates are read off screenshots (top-left origin); the engine's are bottom-left.
Vec2 FromScript(Vec2 p) { return {p.x, 1080.0f - p.y}; }

// Accepts an optional sign and then digits, at most ten characters in all. A lone sign fails, and
// longer input is left for the text comparison in "expect pref".
bool IsInt(const std::string& s) {
  if (s.empty()) return false;
  size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return s.size() < 11;
}
}  // namespace

// Splits on spaces, tabs and carriage returns. A token that starts with a quote runs to the next
// quote, so "" gives an empty argument; there are no escapes, and an unclosed quote takes the rest
// of the line. A quote in the middle of a bare word is an ordinary character.
std::vector<std::string> ScriptDriver::Tokenize(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    std::string tok;
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') tok += line[i++];
      // Steps over the closing quote. After an unclosed one this goes past the end, which the
      // outer loop condition absorbs.
      ++i;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') tok += line[i++];
    }
    out.push_back(tok);
  }
  return out;
}

bool ScriptDriver::Load(const std::string& path, std::string& error) {
  // A folder opens as an empty stream: it would pass as a script that checks nothing.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "the script " + path + " is a folder, not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read script " + path;
    return false;
  }
  // One byte past the bound is enough to know it is too big (and /dev/zero ends too).
  std::string text(kMaxBytes + 1, '\0');
  // A shorter file sets the stream's fail bit, which is expected here; gcount still tells how many
  // bytes arrived, and the buffer is cut to that.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return LoadText(text, path, error);
}

bool ScriptDriver::LoadText(const std::string& text, const std::string& name, std::string& error) {
  name_ = name;
  cmds_.clear();
  if (text.size() > kMaxBytes) {
    error = name_ + ": a script is at most " + std::to_string(kMaxBytes) + " bytes";
    return false;
  }
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines are counted too, so the numbers in messages match the file as an
    // editor shows it.
    ++n;
    if (n > kMaxLines) {
      error = name_ + ":" + std::to_string(n) + ": a script has at most " + std::to_string(kMaxLines) + " lines";
      cmds_.clear();
      return false;
    }
    // Skipping lines made only of these characters guarantees at least one token, since Tokenize
    // uses the same separators. Check and Step rely on that when they read args[0].
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    ScriptCommand c;
    c.line = n;
    c.text = line.substr(first);
    while (!c.text.empty() && (c.text.back() == '\r' || c.text.back() == ' ')) c.text.pop_back();
    c.args = Tokenize(line);
    std::string why;
    if (!Check(c, why)) {
      error = name_ + ":" + std::to_string(n) + ": " + why + " (" + c.text + ")";
      return false;
    }
    cmds_.push_back(std::move(c));
  }
  return true;
}

// Checks argument counts and formats without touching the game. Object paths are not looked up
// here, because the objects may only come into being while the script plays. The parsed values are
// thrown away and Step parses them again.
bool ScriptDriver::Check(const ScriptCommand& c, std::string& why) const {
  const auto& a = c.args;
  const std::string& cmd = a[0];
  size_t n = a.size() - 1;
  float f;
  Vec2 v;
  bool b;
  // Here n leaves out the command word but includes the kind of expectation, so "expect pref KEY
  // VALUE" counts as 3.
  auto count = [&](size_t lo, size_t hi) {
    if (n < lo || n > hi) {
      why = "'" + cmd + "' takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
            " argument" + (hi == 1 ? "" : "s");
      return false;
    }
    return true;
  };
  if (cmd == "wait") {
    if (!count(1, 1)) return false;
    if (!ParseSeconds(a[1], f)) return why = "wait needs " + SecondsRange(), false;
  } else if (cmd == "tap") {
    return count(1, 1);
  } else if (cmd == "tapxy") {
    if (!count(2, 2)) return false;
    if (!ParseFloat(a[1], v.x) || !ParseFloat(a[2], v.y)) return why = "tapxy needs two numbers", false;
  } else if (cmd == "down" || cmd == "move") {
    if (!count(1, 2)) return false;
    // Two arguments have to be numbers. A single one may be a path or "X,Y", and is left to
    // ResolvePoint at play time.
    if (n == 2 && (!ParseFloat(a[1], v.x) || !ParseFloat(a[2], v.y))) return why = cmd + " needs X Y or a path", false;
  } else if (cmd == "up") {
    if (!count(0, 2)) return false;
    if (n == 2 && (!ParseFloat(a[1], v.x) || !ParseFloat(a[2], v.y))) return why = "up needs X Y or a path", false;
  } else if (cmd == "drag") {
    if (!count(3, 3)) return false;
    if (!ParseSeconds(a[3], f)) return why = "drag needs " + SecondsRange() + " as its third argument", false;
  } else if (cmd == "key") {
    if (!count(1, 1)) return false;
    if (a[1] != "back") return why = "unknown key '" + a[1] + "' (only 'back')", false;
  } else if (cmd == "screenshot") {
    if (!count(1, 3)) return false;
    int w = 0, h = 0;
    if (n == 2) return why = "screenshot takes FILE or FILE WIDTH HEIGHT", false;
    if (n == 3 && !ParseShotSize(a[2], a[3], w, h))
      return why = "screenshot sizes are whole numbers from 320 to 4096", false;
  } else if (cmd == "dump") {
    return count(0, 0);
  } else if (cmd == "expect") {
    if (n < 1) return why = "expect needs what to check", false;
    const std::string& what = a[1];
    if (what == "pref") return count(3, 3);
    if (what == "active" || what == "exists") {
      if (!count(3, 3)) return false;
      if (!ParseBool(a[3], b)) return why = "expect " + what + " needs true or false", false;
      return true;
    }
    if (what == "text") return count(3, 3);
    if (what == "log") return count(2, 2);
    if (what == "scene") return count(2, 2);
    return why = "unknown expectation '" + what + "'", false;
  } else {
    why = "unknown command '" + cmd + "'";
    return false;
  }
  return true;
}

// Sets finished_ as well as failed_, so the loop in BeforeFrame never runs another command. pc_
// stays on the failing one.
void ScriptDriver::Fail(const ScriptCommand& c, const std::string& why) {
  failed_ = true;
  finished_ = true;
  error_ = name_ + ":" + std::to_string(c.line) + ": " + why + " (" + c.text + ")";
}

GameObject* ScriptDriver::FindPath(const std::string& path, bool includeInactive) const {
  return GameObject::Find(path, includeInactive);
}

// Turns one argument (b null) or two into a point in engine space. Numbers are tried first;
// otherwise a is looked up as an active object and its on-screen centre is used. On false, Fail
// has already recorded the reason, so callers just return.
bool ScriptDriver::ResolvePoint(const ScriptCommand& c, const std::string& a, const std::string* b, Vec2& out) {
  Vec2 p;
  if (b && ParseFloat(a, p.x) && ParseFloat(*b, p.y)) {
    out = FromScript(p);
    return true;
  }
  if (!b && ParseXY(a, p)) {
    out = FromScript(p);
    return true;
  }
  GameObject* g = FindPath(a, false);
  if (!g) {
    Fail(c, "nothing active found at '" + a + "'");
    return false;
  }
  if (!host_.ScreenCenter(g, out)) {
    Fail(c, "'" + a + "' is not on screen");
    return false;
  }
  return true;
}

// Runs commands until one needs a frame to pass, so several instant ones, such as a row of
// expectations, all see the same frame. finished_ is set only when pc_ moves past the last
// command, which also makes an empty script finish on its first call.
void ScriptDriver::BeforeFrame() {
  while (!finished_) {
    if (pc_ >= cmds_.size()) {
      finished_ = true;
      return;
    }
    const ScriptCommand& c = cmds_[pc_];
    bool done = Step(c);
    // Tested before done because Step may return either value after a failure.
    if (failed_) return;
    if (!done) return;  // needs this frame to pass
    ++pc_;
    // Each command starts at phase 0; without the reset the next one would skip its opening step.
    phase_ = 0;
  }
}

bool ScriptDriver::Step(const ScriptCommand& c) {
  const auto& a = c.args;
  const std::string& cmd = a[0];
  if (cmd == "wait") {
    if (phase_ == 0) {
      float s = 0;
      ParseFloat(a[1], s);
      // "wait 0.5" at 60 fps gives 30 frames: 30 calls return false, and the 31st returns true and
      // goes straight on to the next command. "wait 0" uses no frame.
      framesLeft_ = static_cast<int>(std::lround(s * fps_));
      phase_ = 1;
    }
    if (framesLeft_ <= 0) return true;
    --framesLeft_;
    return false;
  }
  if (cmd == "tap" || cmd == "tapxy") {
    if (phase_ == 0) {
      // The point is resolved once and kept in from_, so the release lands where the press did
      // even if the object moves in between.
      if (!(cmd == "tap" ? ResolvePoint(c, a[1], nullptr, from_) : ResolvePoint(c, a[1], &a[2], from_))) return false;
      host_.PointerDown(from_);
      phase_ = 1;
      return false;
    }
    if (phase_ == 1) {
      host_.PointerUp(from_);
      phase_ = 2;
      return false;
    }
    return true;
  }
  if (cmd == "down" || cmd == "move" || cmd == "up") {
    if (phase_ == 1) return true;
    // "up" without a point releases at to_, the last place a down, move, up or drag went to. A tap
    // leaves to_ alone.
    Vec2 p = to_;
    if (a.size() > 1 && !ResolvePoint(c, a[1], a.size() > 2 ? &a[2] : nullptr, p)) return false;
    to_ = p;
    if (cmd == "down") host_.PointerDown(p);
    else if (cmd == "move") host_.PointerMove(p);
    else host_.PointerUp(p);
    phase_ = 1;
    return false;
  }
  if (cmd == "drag") {
    if (phase_ == 0) {
      if (!ResolvePoint(c, a[1], nullptr, from_) || !ResolvePoint(c, a[2], nullptr, to_)) return false;
      float s = 0;
      ParseFloat(a[3], s);
      // At least one move frame, so "drag A B 0" still passes through the target before the
      // release.
      framesTotal_ = std::max(1, static_cast<int>(std::lround(s * fps_)));
      framesLeft_ = framesTotal_;
      host_.PointerDown(from_);
      phase_ = 1;
      return false;
    }
    if (phase_ == 1) {
      // Measures progress so that the last move lands exactly on to_: with framesTotal_ at 4, t
      // runs 0.25, 0.5, 0.75, 1. The press and the release each take a frame of their own around
      // the moves.
      float t = 1.0f - static_cast<float>(framesLeft_ - 1) / static_cast<float>(framesTotal_);
      host_.PointerMove(Vec2::Lerp(from_, to_, t));
      if (--framesLeft_ <= 0) phase_ = 2;
      return false;
    }
    if (phase_ == 2) {
      host_.PointerUp(to_);
      phase_ = 3;
      return false;
    }
    return true;
  }
  if (cmd == "key") {
    if (phase_ == 1) return true;
    host_.KeyBack();
    phase_ = 1;
    return false;
  }
  if (cmd == "screenshot") {
    std::string err;
    int w = 1920, h = 1080;
    bool ok = a.size() == 4 && ParseShotSize(a[2], a[3], w, h) ? host_.Screenshot(a[1], w, h, err)
                                                                 : host_.Screenshot(a[1], err);
    if (!ok) Fail(c, "screenshot failed: " + err);
    return true;
  }
  if (cmd == "dump") {
    Dump();
    return true;
  }
  // expect ...
  const std::string& what = a[1];
  if (what == "pref") {
    const std::string& key = a[2];
    const std::string& want = a[3];
    // Checked first, so that a missing key is not mistaken for one of the default values used
    // below.
    if (!engine::PlayerPrefs::HasKey(key)) {
      Fail(c, "no saved value under '" + key + "'");
      return true;
    }
    std::string got;
    if (IsInt(want)) {
      // The smallest int serves as a marker: if the default comes back, the value is read as a
      // string instead.
      int v = engine::PlayerPrefs::GetInt(key, std::numeric_limits<int>::min());
      if (v == std::numeric_limits<int>::min()) got = engine::PlayerPrefs::GetString(key, "");
      else got = std::to_string(v);
      // Converting the expected text and printing it again makes "+5" match a stored 5.
      if (got != std::to_string(std::atoi(want.c_str()))) Fail(c, "'" + key + "' is " + got + ", expected " + want);
    } else {
      got = engine::PlayerPrefs::GetString(key, "\x01");
      // The unusual default coming back means no string was found, so the value is compared as a
      // float within 0.0001: 0.50005 passes for 0.5, 0.501 does not.
      if (got == "\x01") {
        float f = engine::PlayerPrefs::GetFloat(key, 0);
        float w = 0;
        if (!ParseFloat(want, w) || std::fabs(f - w) > 1e-4f)
          Fail(c, "'" + key + "' is " + std::to_string(f) + ", expected " + want);
      } else if (got != want) {
        Fail(c, "'" + key + "' is \"" + got + "\", expected \"" + want + "\"");
      }
    }
    return true;
  }
  if (what == "active" || what == "exists") {
    bool want = a[3] == "true";
    // Inactive objects are included, so "exists" is true for a hidden one and "active ... false"
    // can find its target. For "active", a missing object is a failure even when false is
    // expected.
    GameObject* g = FindPath(a[2], true);
    if (what == "exists") {
      if ((g != nullptr) != want) Fail(c, want ? "'" + a[2] + "' does not exist" : "'" + a[2] + "' exists");
      return true;
    }
    if (!g) {
      Fail(c, "nothing found at '" + a[2] + "'");
      return true;
    }
    // Looks at the whole chain of parents: an object switched on under an inactive parent counts
    // as inactive.
    if (g->activeInHierarchy() != want)
      Fail(c, "'" + a[2] + "' is " + (g->activeInHierarchy() ? "active" : "inactive"));
    return true;
  }
  if (what == "text") {
    GameObject* g = FindPath(a[2], true);
    if (!g) {
      Fail(c, "nothing found at '" + a[2] + "'");
      return true;
    }
    std::string got;
    bool found = false;
    // Only a Text on the object itself counts, not one on a child. The found flag separates a
    // missing component from a text that is empty.
    if (auto* t = g->GetComponent<engine::Text>()) {
      got = t->text;
      found = true;
    }
    if (!found) Fail(c, "'" + a[2] + "' has no text");
    else if (got != a[3]) Fail(c, "text is \"" + got + "\", expected \"" + a[3] + "\"");
    return true;
  }
  if (what == "log") {
    if (!engine::Log::Contains(a[2])) Fail(c, "the log has no line with \"" + a[2] + "\"");
    return true;
  }
  if (what == "scene") {
    std::string got = engine::SceneManager::GetActiveScene()->name();
    if (got != a[2]) Fail(c, "the scene is '" + got + "'");
    return true;
  }
  // Check lets only the commands and expectations handled above through, so this guards against
  // one added there but not here.
  Fail(c, "unknown command");
  return true;
}

void ScriptDriver::Dump() const {
  // Held in a std::function because the lambda has to call itself for the children. Roots start at
  // depth 1, which indents them two spaces under their scene line.
  std::function<void(GameObject*, int)> visit = [&](GameObject* g, int depth) {
    std::printf("%*s%s%s%s\n", depth * 2, "", g->name.c_str(), g->activeSelf() ? "" : " (inactive)",
                g->tag == "Untagged" ? "" : (" [" + g->tag + "]").c_str());
    for (auto& c : g->children()) visit(c.get(), depth + 1);
  };
  for (engine::Scene* s : engine::SceneManager::LoadedScenes()) {
    std::printf("scene %s\n", s->name().c_str());
    for (GameObject* r : s->GetRootGameObjects()) visit(r, 1);
  }
  std::fflush(stdout);
}

bool ScriptHost::ScreenCenter(engine::GameObject* g, engine::Vec2& out) {
  using namespace engine;
  Rect r;
  // Fills r when the object has an on-screen rectangle. Otherwise the object's position becomes a
  // rectangle of zero size, whose centre is that same point, so both cases share the bounds check.
  if (!ScreenRectOf(g, r)) {
    // Something without a size: aim at its position.
    if (!Camera::main()) return false;
    Vec3 s = Camera::main()->WorldToScreenPoint(g->transform()->position());
    r = Rect(s.x, s.y, 0, 0);
  }
  out = r.center();
  // Points exactly on the edge count as on screen. out is written even when the answer is false,
  // so callers must look at the result first.
  return out.x >= 0 && out.x <= Screen::width && out.y >= 0 && out.y <= Screen::height;
}

}  // namespace app
