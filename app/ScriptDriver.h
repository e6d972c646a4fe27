#pragma once
// The script driver: plays a text script against the running game, one command a line,
// frame by frame, through the same input path a finger uses.
//
//   wait S                   let S seconds of game time pass (0 to kMaxSeconds)
//   tap PATH                 press and release on the object's on-screen centre
//   tapxy X Y                press and release at reference pixels (1920x1080, top-left origin)
//   down X Y | down PATH     press;  move X Y | move PATH;  up [X Y | PATH]
//   drag FROM TO SECONDS     press at FROM, move to TO over SECONDS, release
//                            (FROM and TO are object paths or X,Y reference pixels)
//   key back                 the back key
//   screenshot FILE          a PNG of the current frame
//   expect pref KEY VALUE    expect active PATH true|false    expect exists PATH true|false
//   expect text PATH TEXT    expect log TEXT                  expect scene NAME
//   dump                     print the object tree
//
// PATH is found like the game's own scene-wide find ("Tools/Sponge", "CAR/Mask/Dirt/Dirt1",
// "btnBubbles"). Arguments with spaces go in double quotes. '#' starts a comment line.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace app {

// What the driver needs from the program around it.
struct ScriptHost {
  virtual ~ScriptHost() = default;
  // Positions in reference pixels, origin bottom-left (the engine's screen space).
  virtual void PointerDown(engine::Vec2 p) = 0;
  virtual void PointerMove(engine::Vec2 p) = 0;
  virtual void PointerUp(engine::Vec2 p) = 0;
  virtual void KeyBack() = 0;
  virtual bool Screenshot(const std::string& path, std::string& error) = 0;
  // The frame as a screen of w x h pixels would show it (letterboxed); hosts that only
  // draw the reference frame refuse other sizes.
  virtual bool Screenshot(const std::string& path, int w, int h, std::string& error) {
    if (w == 1920 && h == 1080) return Screenshot(path, error);
    error = "this host draws only 1920x1080";
    return false;
  }
  // The object's centre on screen (bottom-left origin); false when it is not on screen.
  // By default its on-screen rect's centre, or its position for something without a size.
  virtual bool ScreenCenter(engine::GameObject* g, engine::Vec2& out);
};

struct ScriptCommand {
  int line = 0;
  std::string text;               // the line as written, for messages
  std::vector<std::string> args;  // args[0] is the command
};

class ScriptDriver {
 public:
  // What a script may ask. A script is a short hand-written text, and a wait or a drag
  // longer than some hours of game time is a typo (and would overflow the frame count).
  static constexpr double kMaxSeconds = 6 * 60 * 60;
  static constexpr size_t kMaxBytes = 1 << 20;
  static constexpr int kMaxLines = 20000;

  ScriptDriver(ScriptHost& host, int fps) : host_(host), fps_(fps) {}

  // Reads and checks the whole script first: an unknown command, a bad argument or a
  // script over the bounds above fails here, naming the line.
  bool Load(const std::string& path, std::string& error);
  bool LoadText(const std::string& text, const std::string& name, std::string& error);

  // Called once before every frame: runs commands until one needs frames to pass.
  void BeforeFrame();
  bool finished() const { return finished_; }
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }

  static std::vector<std::string> Tokenize(const std::string& line);

 private:
  bool Check(const ScriptCommand& c, std::string& why) const;
  // Runs one command; returns false when it still needs frames (call again next frame).
  bool Step(const ScriptCommand& c);
  void Fail(const ScriptCommand& c, const std::string& why);
  bool ResolvePoint(const ScriptCommand& c, const std::string& a, const std::string* b, engine::Vec2& out);
  engine::GameObject* FindPath(const std::string& path, bool includeInactive) const;
  void Dump() const;

  ScriptHost& host_;
  int fps_;
  std::string name_;
  std::vector<ScriptCommand> cmds_;
  size_t pc_ = 0;
  // State of a command that spans frames.
  int phase_ = 0;
  int framesLeft_ = 0;
  int framesTotal_ = 0;
  engine::Vec2 from_, to_;
  bool finished_ = false;
  bool failed_ = false;
  std::string error_;
};

}  // namespace app
