/*
 * Turns requests made of named keys into tweens that TweenSystem runs, and offers stop, pause,
 * resume and count over them. A request first has its target checked, then its keys are read
 * through Request into a plugin, and Launch adds the common settings and hands the tween to the
 * core. Goals are mostly closures: they are evaluated in the plugin's Capture at the real start,
 * after any delay, so they must own copies of whatever they need. The control calls only set flags
 * or count on tweens tagged TweenFront::Hash. A value of the wrong type is reported, and in most
 * cases the request then goes on with its default.
 */
#include "engine/tween/iTween.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {

// Used when "easetype" is absent or cannot be read, in place of the OutQuad that TweenData starts
// with.
constexpr Ease kDefaultEase = Ease::OutExpo;

// The cast to unsigned char is needed: std::tolower has undefined behaviour for negative values,
// which a plain char holding a non-ASCII byte can be.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// ---------------------------------------------------------------- reading values

bool ToFloat(const std::any& a, float& out) {
  // any_cast matches the exact stored type and never converts, so each accepted number type needs
  // its own branch. A bool is not a number here. On failure out keeps its value, which lets
  // callers preset a default.
  if (auto* v = std::any_cast<float>(&a)) out = *v;
  else if (auto* v = std::any_cast<double>(&a)) out = static_cast<float>(*v);
  else if (auto* v = std::any_cast<int>(&a)) out = static_cast<float>(*v);
  else if (auto* v = std::any_cast<long>(&a)) out = static_cast<float>(*v);
  else if (auto* v = std::any_cast<long long>(&a)) out = static_cast<float>(*v);
  else if (auto* v = std::any_cast<unsigned>(&a)) out = static_cast<float>(*v);
  else if (auto* v = std::any_cast<unsigned long>(&a)) out = static_cast<float>(*v);
  else if (auto* v = std::any_cast<short>(&a)) out = static_cast<float>(*v);
  else return false;
  return true;
}

// Takes a bool, an int (non-zero is true) or the words "true" and "false" in any case. Other text
// such as "yes" or "1" fails and leaves out untouched.
bool ToBool(const std::any& a, bool& out) {
  if (auto* v = std::any_cast<bool>(&a)) out = *v;
  else if (auto* v = std::any_cast<int>(&a)) out = *v != 0;
  else if (auto* v = std::any_cast<std::string>(&a)) {
    const std::string l = Lower(*v);
    if (l != "true" && l != "false") return false;
    out = l == "true";
  } else return false;
  return true;
}

// Two results in one: ok tells whether the stored type is one that can name an object, the pointer
// tells which object. A null pointer with ok true is therefore a null or dead reference of an
// accepted type, not a type error. Since any_cast is exact, a pointer stored as some more derived
// component type does not match.
GameObject* ToObject(const std::any& a, bool& ok) {
  ok = true;
  if (auto* v = std::any_cast<GameObject*>(&a)) return *v;
  if (auto* v = std::any_cast<const GameObject*>(&a)) return const_cast<GameObject*>(*v);
  if (auto* v = std::any_cast<Transform*>(&a)) return *v ? (*v)->gameObject() : nullptr;
  if (auto* v = std::any_cast<Ref<GameObject>>(&a)) return v->get();
  if (std::any_cast<std::nullptr_t>(&a)) return nullptr;
  if (auto* v = std::any_cast<Component*>(&a)) return *v ? (*v)->gameObject() : nullptr;
  if (auto* v = std::any_cast<Behaviour*>(&a)) return *v ? (*v)->gameObject() : nullptr;
  ok = false;
  return nullptr;
}

// A request being read: warnings name the call and the key.
struct Request {
  // Lives only for the duration of one request: args is a reference to the caller's arguments.
  // Closures that outlast the call must copy values out of it and never capture the Request
  // itself.
  const char* fn;
  GameObject* obj;
  const TweenArgs& args;

  void Warn(const std::string& text) const { Log::Warning(std::string("iTween.") + fn + ": " + text); }
  void WrongType(std::string_view key, const char* what) const {
    Warn("key \"" + std::string(key) + "\" expects " + what + "; ignored");
  }

  // The contract all the readers below share: true only when the key is there and readable. An
  // absent key is silent, a wrong type warns, and in both cases out keeps what the caller put
  // there, so presetting out is how defaults are given.
  bool Float(std::string_view key, float& out) const {
    const std::any* a = args.Find(key);
    if (!a) return false;
    if (ToFloat(*a, out)) return true;
    WrongType(key, "a number");
    return false;
  }
  bool Bool(std::string_view key, bool& out) const {
    const std::any* a = args.Find(key);
    if (!a) return false;
    if (ToBool(*a, out)) return true;
    WrongType(key, "true or false");
    return false;
  }
  bool String(std::string_view key, std::string& out) const {
    const std::any* a = args.Find(key);
    if (!a) return false;
    if (auto* s = std::any_cast<std::string>(a)) {
      out = *s;
      return true;
    }
    WrongType(key, "text");
    return false;
  }
  bool Vector(std::string_view key, Vec3& out) const {
    const std::any* a = args.Find(key);
    if (!a) return false;
    if (auto* v = std::any_cast<Vec3>(a)) out = *v;
    else if (auto* v2 = std::any_cast<Vec2>(a)) out = Vec3(*v2);
    else {
      WrongType(key, "a vector");
      return false;
    }
    return true;
  }
  // A vector, or an object with its placement read at the start.
  bool VectorOrObject(std::string_view key, Vec3& v, Ref<GameObject>& g) const {
    // On success either v or g is filled, not both, and the caller tells them apart by testing g.
    // An object is kept as a weak reference because its placement is wanted at the start of the
    // tween, and it may be destroyed during the delay. A null object is reported like a wrong
    // type.
    const std::any* a = args.Find(key);
    if (!a) return false;
    if (auto* p = std::any_cast<Vec3>(a)) v = *p;
    else if (auto* p2 = std::any_cast<Vec2>(a)) v = Vec3(*p2);
    else {
      bool ok = false;
      GameObject* o = ToObject(*a, ok);
      if (!ok || !o) {
        WrongType(key, "a vector or an object");
        return false;
      }
      g = Ref<GameObject>(o);
    }
    return true;
  }
  // The type has to be written engine::Space in here, since the member function of the same name
  // hides it.
  bool Space(std::string_view key, engine::Space& out) const {
    const std::any* a = args.Find(key);
    if (!a) return false;
    if (auto* s = std::any_cast<engine::Space>(a)) {
      out = *s;
      return true;
    }
    if (auto* s = std::any_cast<std::string>(a)) {
      const std::string l = Lower(*s);
      if (l == "self" || l == "world") {
        out = l == "self" ? engine::Space::Self : engine::Space::World;
        return true;
      }
    }
    WrongType(key, "\"self\" or \"world\"");
    return false;
  }
  // Overrides the axes given as "x", "y", "z".
  void Axes(Vec3& v) const {
    // The results are ignored on purpose: an axis that is absent or unreadable keeps the value v
    // came in with.
    Float("x", v.x);
    Float("y", v.y);
    Float("z", v.z);
  }
  bool HasAxes() const { return args.Has("x") || args.Has("y") || args.Has("z"); }
};

// Keys every request understands.
constexpr std::string_view kCommonKeys[] = {
    "time",          "speed",          "delay",         "easetype",       "looptype",
    "ignoretimescale", "name",         "id",            "onstart",        "onstarttarget",
    "onstartparams", "onupdate",       "onupdatetarget", "onupdateparams", "oncomplete",
    "oncompletetarget", "oncompleteparams",
};
// Keys of the classic library we do not do; accepted with a warning.
constexpr std::string_view kUnsupportedKeys[] = {
    "orienttopath", "looktarget", "lookahead", "looktime", "axis", "namedcolorvalue",
};

bool Contains(std::initializer_list<std::string_view> list, std::string_view key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

// Only warns, and never stops a request. Keys are lowered before the comparison, so the entries in
// own and in both tables must be lower case. The request's own keys are tested before the
// unsupported ones, so a request can start supporting one of those by listing it.
void CheckKeys(const Request& r, std::initializer_list<std::string_view> own) {
  for (const auto& [key, value] : r.args.items()) {
    const std::string k = Lower(key);
    if (std::find(std::begin(kCommonKeys), std::end(kCommonKeys), k) != std::end(kCommonKeys) ||
        Contains(own, k))
      continue;
    if (std::find(std::begin(kUnsupportedKeys), std::end(kUnsupportedKeys), k) != std::end(kUnsupportedKeys))
      r.Warn("key \"" + key + "\" is not supported; ignored");
    else
      r.Warn("unknown key \"" + key + "\" ignored");
  }
}

// A named message for a callback key ("oncomplete" with "oncompletetarget" and
// "oncompleteparams"), or a function. Empty when the key is absent or empty.
std::function<void()> Callback(const Request& r, const std::string& key) {
  // A function is returned as it is, and the "target" and "params" keys then play no part. Only
  // std::function<void()> is recognised; any other callable type ends in the "expects text"
  // warning and an empty callback.
  const std::any* a = r.args.Find(key);
  if (!a) return {};
  if (auto* f = std::any_cast<std::function<void()>>(a)) return *f;
  std::string method;
  if (!r.String(key, method) || method.empty()) return {};

  // Separates "no receiver named" from "the named receiver has since died". Without the flag both
  // would look like an empty reference, and a message meant for a destroyed object would go to the
  // tweened one instead. A target key holding null counts as not named.
  bool given = false;
  Ref<GameObject> receiver;
  if (const std::any* t = r.args.Find(key + "target")) {
    bool ok = false;
    GameObject* g = ToObject(*t, ok);
    if (!ok) r.WrongType(key + "target", "an object");
    if (g) {
      given = true;
      receiver = Ref<GameObject>(g);
    }
  }
  std::any params;
  if (const std::any* p = r.args.Find(key + "params")) params = *p;
  Ref<GameObject> self(r.obj);
  return [given, receiver, self, method, params] {
    // The receiver is resolved when the message is sent, not when the request is made, because it
    // can be destroyed at any time in between.
    GameObject* to = given ? receiver.get() : self.get();
    if (!to) {
      Log::Warning("iTween: the receiver of \"" + method + "\" is gone; not sent");
      return;
    }
    SendMessage(to, method, params);
  };
}

// False means out was left alone, so the caller's preset (none, a single run) stands for an
// absent, unknown or mistyped value.
bool ParseLoop(const Request& r, iTween::LoopType& out) {
  const std::any* a = r.args.Find("looptype");
  if (!a) return false;
  if (auto* l = std::any_cast<iTween::LoopType>(a)) {
    out = *l;
    return true;
  }
  if (auto* s = std::any_cast<std::string>(a)) {
    const std::string l = Lower(*s);
    if (l == "none") out = iTween::LoopType::none;
    else if (l == "loop") out = iTween::LoopType::loop;
    else if (l == "pingpong" || l == "ping-pong") out = iTween::LoopType::pingPong;
    else {
      r.Warn("unknown loop type \"" + *s + "\"; runs once");
      return false;
    }
    return true;
  }
  r.WrongType("looptype", "a loop type");
  return false;
}

bool ParseEaseKey(const Request& r, Ease& out) {
  const std::any* a = r.args.Find("easetype");
  if (!a) return false;
  if (auto* e = std::any_cast<Ease>(a)) {
    out = *e;
    return true;
  }
  if (auto* s = std::any_cast<std::string>(a)) {
    if (ParseEase(*s, out)) return true;
    r.Warn("unknown ease type \"" + *s + "\"; using " + EaseName(kDefaultEase));
    return false;
  }
  r.WrongType("easetype", "an ease type");
  return false;
}

// Reads the common keys and hands the tween to the core.
void Launch(const Request& r, std::initializer_list<std::string_view> own, const char* kind, const char* method,
            std::unique_ptr<TweenPlugin> plugin, bool customUpdate = false, bool usesEase = true) {
  // Runs for every request that gets this far, so each caller must list in own all the keys it
  // reads itself, or they are reported as unknown.
  CheckKeys(r, own);
  auto t = std::make_unique<TweenData>();
  t->front = TweenFront::Hash;
  t->SetTarget(r.obj);
  t->plugin = std::move(plugin);
  t->kind = kind;
  t->method = method;
  // Both flags differ from the TweenData defaults: tweens from this front end hold still while
  // their object is inactive, and a looping one calls "oncomplete" after every cycle.
  t->needsActive = true;
  t->completeEachCycle = true;

  float f = 0;
  // A negative time or delay becomes 0. Without "time" the default duration of 1 stays.
  if (r.Float("time", f)) t->duration = std::max(0.0f, f);
  // A speed above 0 takes precedence over the time, as the core then works the duration out from
  // the plugin's Distance() at the start: a distance of 10 at speed 5 lasts 2 seconds. Zero or
  // less is refused because it gives no usable duration.
  if (r.Float("speed", f)) {
    if (f > 0) t->speed = f;
    else r.Warn("\"speed\" must be above 0; using \"time\"");
  }
  if (r.Float("delay", f)) t->delay = std::max(0.0f, f);
  Ease ease = kDefaultEase;
  ParseEaseKey(r, ease);
  // Plugins that shape the motion themselves from the raw time ask for no ease. "easetype" is
  // still parsed for them, so a bad name is reported, but it has no effect.
  t->ease = usesEase ? ease : Ease::Linear;
  iTween::LoopType loop = iTween::LoopType::none;
  ParseLoop(r, loop);
  // Any looping type repeats for ever; there is no key for a number of cycles. The loop type set
  // below does not matter for a single run.
  t->loops = loop == iTween::LoopType::none ? 1 : -1;
  t->loopType = loop == iTween::LoopType::pingPong ? LoopType::Yoyo : LoopType::Restart;
  r.Bool("ignoretimescale", t->ignoreTimeScale);
  r.String("name", t->name);

  t->onStart = Callback(r, "onstart");
  // ValueTo reads "onupdate" itself, since its callback receives the number. Reading it here as
  // well would send a second message without the value, or warn about the function type.
  if (!customUpdate) t->onUpdate = Callback(r, "onupdate");
  t->onComplete = Callback(r, "oncomplete");

  // Ownership moves to the system, so t is empty from here on and added must be used. The id
  // needed below exists only after Add. Setting onBegin this late is in time, because the first
  // step comes with the next Update.
  TweenData& added = TweenSystem::Instance().Add(std::move(t));
  if (added.kind != "value") {
    // A new tween replaces running ones of the same kind and method on the object.
    const uint64_t id = added.id;
    Ref<GameObject> owner = added.owner;
    std::string k = added.kind, m = added.method;
    // The replacement waits for the actual start, so a delayed request does not cut off a running
    // tween before its own delay is over. As it runs before the start values are read, the new
    // tween continues from where the old one stopped. Testing o.started spares requests still in
    // their delay, which allows a queue: "move"/"to" tweens with delays 0, 1 and 2 each take over
    // in turn. The method must match too, so a "by" does not end a "to".
    added.onBegin = [id, owner, k, m] {
      GameObject* g = owner.get();
      TweenSystem::Instance().ForEach([&](TweenData& o) {
        if (o.id != id && o.front == TweenFront::Hash && o.started && o.ownerObject() == g && o.kind == k &&
            o.method == m)
          o.killed = true;
      });
    };
  }
}

// Must come first in each request, before obj->transform() is called. An object already marked for
// destruction is refused like a null one.
bool Usable(const char* fn, GameObject* obj) {
  if (obj && !obj->IsDestroyPending()) return true;
  Log::Warning(std::string("iTween.") + fn + ": no target object; ignored");
  return false;
}

// ---------------------------------------------------------------- plugins

using Vec3Plugin = ValuePlugin<Vec3>;

// The accessors hold a bare Transform pointer. That relies on the core testing the owner's weak
// reference before each step, so they must not be called from anywhere that skips this test.
Vec3Plugin::Getter PositionGetter(Transform* t, bool local) {
  if (local) return [t] { return t->localPosition(); };
  return [t] { return t->position(); };
}
Vec3Plugin::Setter PositionSetter(Transform* t, bool local) {
  if (local) return [t](const Vec3& v) { t->SetLocalPosition(v); };
  return [t](const Vec3& v) { t->SetPosition(v); };
}
// The world getter sums the angles up the parent chain, so start values and goals read from
// another object are on the same unwrapped scale and can be subtracted.
Vec3Plugin::Getter EulerGetter(Transform* t, bool local) {
  if (local) return [t] { return t->localEulerAngles(); };
  return [t] { return UnwrappedEulerAngles(t); };
}
Vec3Plugin::Setter EulerSetter(Transform* t, bool local) {
  if (local) return [t](const Vec3& v) { t->SetLocalEulerAngles(v); };
  return [t](const Vec3& v) { t->SetEulerAngles(v); };
}

// The goal of a To/From request: the vector key (or an object's placement read at the
// start), then any of "x", "y", "z"; what is not given stays as it is.
Vec3Plugin::Goal AbsoluteGoal(const Request& r, const char* vectorKey, std::function<Vec3(Transform*)> readObject) {
  // The keys are read now, while the request is alive; the returned closure works on copies when
  // Capture calls it.
  Vec3 v;
  Ref<GameObject> from;
  const bool hasVector = r.VectorOrObject(vectorKey, v, from);
  // Remembered separately because the reference may be empty by the time the goal is worked out.
  // hasVector is true for an object as well, so byObject has to be tested first; otherwise a dead
  // object would send the tween to the unset v.
  const bool byObject = static_cast<bool>(from);
  float x = 0, y = 0, z = 0;
  const bool hx = r.Float("x", x), hy = r.Float("y", y), hz = r.Float("z", z);
  return [=](const Vec3& cur, bool) {
    Vec3 goal = cur;
    if (byObject) {
      if (GameObject* o = from.get()) goal = readObject(o->transform());  // gone: stay put
    } else if (hasVector) {
      goal = v;
    }
    // Single axes win over the vector: position (1, 2, 3) with y = 5 gives (1, 5, 3). With no
    // vector, y = 5 alone changes only y of the current value.
    if (hx) goal.x = x;
    if (hy) goal.y = y;
    if (hz) goal.z = z;
    return goal;
  };
}

// The axes a To/From request writes: all with the vector key, else the ones it names.
int AxisMask(const Request& r, const char* vectorKey) {
  // Bits as MaskedSetter expects them. "x" and "z" give 1 | 4 = 5, and y is left to whatever else
  // moves it. With no key at all the result is 7, the plain setter.
  if (r.args.Has(vectorKey)) return 7;
  const int mask = (r.args.Has("x") ? 1 : 0) | (r.args.Has("y") ? 2 : 0) | (r.args.Has("z") ? 4 : 0);
  return mask ? mask : 7;
}

// "amount", or "x"/"y"/"z" over a default for the missing axes.
Vec3 Amount(const Request& r, Vec3 missing) {
  // The other way round from AbsoluteGoal: a readable "amount" is taken whole and the single axes
  // are not looked at. The default for missing axes must be the value that changes nothing, 0 for
  // adding and 1 for multiplying.
  Vec3 v = missing;
  if (!r.Vector("amount", v)) r.Axes(v);
  return v;
}

// Moves along a smooth curve through a list of points. nodes_ keeps the request as given; pts_,
// ctrl_ and length_ are derived from it in Capture, and At, Apply and Distance are valid only
// after that.
class PathPlugin : public TweenPlugin {
 public:
  PathPlugin(Transform* t, bool local, std::vector<Vec3> nodes, bool fromHere)
      : t_(t), local_(local), nodes_(std::move(nodes)), fromHere_(fromHere) {}
  bool Capture(bool) override {
    pts_ = nodes_;
    const Vec3 here = local_ ? t_->localPosition() : t_->position();
    // A single node cannot form a curve, so the current position is put in front even when the
    // request said not to start from here.
    if (fromHere_ || pts_.size() == 1) pts_.insert(pts_.begin(), here);
    // Has to stay ahead of the code below, which reads pts_[1]. False makes the core drop the
    // tween.
    if (pts_.size() < 2) return false;
    // Phantom end points so the curve passes through the first and last nodes.
    ctrl_.clear();
    // Each phantom point mirrors the neighbour through the end point: with first points (0, 0, 0)
    // and (2, 0, 0) it is (-2, 0, 0). At needs one extra point on both sides, so ctrl_ is always
    // two longer than pts_.
    ctrl_.push_back(pts_[0] + (pts_[0] - pts_[1]));
    ctrl_.insert(ctrl_.end(), pts_.begin(), pts_.end());
    ctrl_.push_back(pts_.back() + (pts_.back() - pts_[pts_.size() - 2]));
    // The length is the sum of 20 straight pieces per segment, so 3 points use 40 samples. It
    // comes out slightly short on bends and serves only tweens timed by speed. At reads ctrl_, so
    // this must follow the filling above.
    length_ = 0;
    Vec3 prev = At(0);
    const int samples = 20 * static_cast<int>(pts_.size() - 1);
    for (int i = 1; i <= samples; ++i) {
      Vec3 p = At(static_cast<float>(i) / static_cast<float>(samples));
      length_ += Vec3::Distance(prev, p);
      prev = p;
    }
    return true;
  }
  void Apply(float p, float) override {
    // The ends bypass the curve formula so that rounding cannot leave the object slightly off its
    // first or last point.
    const Vec3 v = p == 1 ? pts_.back() : p == 0 ? pts_.front() : At(p);
    if (local_) t_->SetLocalPosition(v);
    else t_->SetPosition(v);
  }
  float Distance() const override { return length_; }

 private:
  // Catmull-Rom through the points, the parameter spread evenly over the segments.
  Vec3 At(float p) const {
    // With 4 points there are 3 segments: p = 0.5 gives u = 1.5, segment 1, s = 0.5. The clamp
    // puts p = 1 in the last segment with s = 1 instead of indexing past the end. An overshooting
    // ease is extrapolated from the end segment: p = 1.1 gives u = 3.3, segment 2, s = 1.3. As
    // each segment gets an equal share of p, long segments are crossed faster than short ones.
    const int segs = static_cast<int>(pts_.size()) - 1;
    const float u = p * static_cast<float>(segs);
    const int i = std::clamp(static_cast<int>(std::floor(u)), 0, segs - 1);
    const float s = u - static_cast<float>(i);
    // Index 0 of ctrl_ is the phantom point, so segment i runs from b = ctrl_[i + 1] to c =
    // ctrl_[i + 2]. The formula gives exactly b at s = 0 and c at s = 1; a and d only bend the
    // curve.
    const Vec3 a = ctrl_[static_cast<size_t>(i)], b = ctrl_[static_cast<size_t>(i) + 1],
               c = ctrl_[static_cast<size_t>(i) + 2], d = ctrl_[static_cast<size_t>(i) + 3];
    return (b * 2 + (c - a) * s + (a * 2 - b * 5 + c * 4 - d) * (s * s) + (-a + b * 3 - c * 3 + d) * (s * s * s)) *
           0.5f;
  }
  Transform* t_;
  bool local_;
  std::vector<Vec3> nodes_, pts_, ctrl_;
  bool fromHere_;
  float length_ = 0;
};

// Tweens the colours of a set of renderables that is fixed at the start; ones added later are not
// picked up. Each is held weakly, because a child can be destroyed while the object the core
// watches is still alive.
class ColorPlugin : public TweenPlugin {
 public:
  // goal(current colour) for each renderable.
  ColorPlugin(GameObject* g, bool children, std::function<Color(Color)> goal)
      : g_(g), children_(children), goal_(std::move(goal)) {}
  bool Capture(bool) override {
    items_.clear();
    std::vector<Renderable*> rs =
        children_ ? g_->GetComponentsInChildren<Renderable>(true) : g_->GetComponents<Renderable>();
    // The goal is worked out for each renderable from its own colour, so a fade keeps their
    // different red, green and blue values.
    for (Renderable* r : rs) items_.push_back({Ref<Renderable>(r), r->color, goal_(r->color)});
    return true;  // nothing to colour still times the request (its completion runs)
  }
  void Apply(float p, float) override {
    for (auto& it : items_)
      if (Renderable* r = it.r.get()) r->color = p == 0 ? it.start : TweenLerp(it.start, it.end, p);
  }
  float Distance() const override {
    float d = 0;
    // The largest change sets the duration of a tween timed by speed. The other renderables take
    // the same time and so change more slowly.
    for (auto& it : items_) d = std::max(d, TweenDistance(it.start, it.end));
    return d;
  }

 private:
  struct Item {
    Ref<Renderable> r;
    Color start, end;
  };
  GameObject* g_;
  bool children_;
  std::function<Color(Color)> goal_;
  std::vector<Item> items_;
};

// Offsets the scale found at the start by amount times the Punch curve. It reads the linear time
// and ignores p, since the curve is applied here.
class PunchScalePlugin : public TweenPlugin {
 public:
  PunchScalePlugin(Transform* t, Vec3 amount) : t_(t), amount_(amount) {}
  bool Capture(bool) override {
    base_ = t_->localScale();
    return true;
  }
  void Apply(float, float raw) override { t_->SetLocalScale(base_ + amount_ * EaseEval(Ease::Punch, raw)); }

 private:
  Transform* t_;
  Vec3 amount_, base_;
};

// Jitters around the position found at the start, which is rewritten each frame, so other movement
// of the same object in that space is overridden while it runs.
class ShakePlugin : public TweenPlugin {
 public:
  ShakePlugin(Transform* t, bool local, Vec3 amount) : t_(t), local_(local), amount_(amount) {}
  bool Capture(bool) override {
    base_ = local_ ? t_->localPosition() : t_->position();
    return true;
  }
  // Every offset is added to base_, not to the current position, so the jitter cannot drift. The
  // range shrinks linearly: an amount of 2 at raw = 0.75 gives at most 0.5 either way. At raw = 1
  // no random part is added and the object is back exactly on base_.
  void Apply(float, float raw) override {
    Vec3 v = base_;
    if (raw < 1) {
      auto& sys = TweenSystem::Instance();
      // Braces guarantee evaluation from left to right, so the three draws always go to x, y and z
      // in that order and a reset generator repeats the same shake.
      const Vec3 r{sys.RandomSigned(), sys.RandomSigned(), sys.RandomSigned()};
      v += Vec3::Scale(r, amount_) * (1 - raw);
    }
    if (local_) t_->SetLocalPosition(v);
    else t_->SetPosition(v);
  }

 private:
  Transform* t_;
  bool local_;
  Vec3 amount_, base_;
};

// ---------------------------------------------------------------- requests

void Move(const char* fn, GameObject* obj, const TweenArgs& args, bool from) {
  if (!Usable(fn, obj)) return;
  Request r{fn, obj, args};
  bool local = false;
  r.Bool("islocal", local);
  Transform* t = obj->transform();

  // Paths are for "to" requests only. In a "from" request the key is left to the lower Launch
  // call, which reports it as unknown.
  if (!from && args.Has("path")) {
    std::vector<Vec3> nodes;
    const std::any* a = args.Find("path");
    if (auto* list = std::any_cast<std::vector<Vec3>>(a)) nodes = *list;
    else if (auto* name = std::any_cast<std::string>(a)) {
      // A named path is looked up and copied now, so registering other nodes under that name later
      // does not bend a tween already requested.
      nodes = iTweenPath::GetPath(*name);
      if (nodes.empty()) {
        r.Warn("no path named \"" + *name + "\"; ignored");
        // This return skips Launch, so the keys are checked here to have misspelled ones reported
        // as well.
        CheckKeys(r, {"path", "movetopath", "islocal", "position", "x", "y", "z"});
        return;
      }
    } else {
      r.WrongType("path", "a list of points or a path name");
      return;
    }
    if (nodes.empty()) {
      r.Warn("empty path; ignored");
      return;
    }
    // By default the curve begins at the object's own position. With false and at least two nodes
    // the object jumps to the first node at the start.
    bool fromHere = true;
    r.Bool("movetopath", fromHere);
    // "position" and the axes are listed so they pass without a warning next to a path; the path
    // plugin is not given them.
    Launch(r, {"path", "movetopath", "islocal", "position", "x", "y", "z"}, "move", "to",
           std::make_unique<PathPlugin>(t, local, std::move(nodes), fromHere));
    return;
  }

  auto goal = AbsoluteGoal(r, "position", [local](Transform* o) { return local ? o->localPosition() : o->position(); });
  Launch(r, {"position", "x", "y", "z", "islocal", "movetopath"}, "move", from ? "from" : "to",
         std::make_unique<Vec3Plugin>(PositionGetter(t, local),
                                      MaskedSetter(PositionGetter(t, local), PositionSetter(t, local), AxisMask(r, "position")),
                                      goal, from));
}

void MoveRelative(const char* fn, const char* method, GameObject* obj, const TweenArgs& args) {
  if (!Usable(fn, obj)) return;
  Request r{fn, obj, args};
  const Vec3 amount = Amount(r, {0, 0, 0});
  engine::Space space = engine::Space::Self;
  r.Space("space", space);
  Transform* t = obj->transform();
  // The engine's own Translate says where "self" space leads.
  auto goal = [t, amount, space](const Vec3& cur, bool) {
    // Finds the end point by really moving the object, measuring, and putting it back within the
    // same call. If Translate carries it from (1, 0, 0) to (1, 2, 0), the goal is cur + (0, 2, 0).
    // It runs at the start of the tween, so "self" follows the rotation the object has then, not
    // at the request.
    const Vec3 p0 = t->position();
    t->Translate(amount, space);
    const Vec3 p1 = t->position();
    t->SetPosition(p0);
    return cur + (p1 - p0);
  };
  Launch(r, {"amount", "x", "y", "z", "space"}, "move", method,
         std::make_unique<Vec3Plugin>(PositionGetter(t, false), PositionSetter(t, false), goal));
}

void Scale(const char* fn, GameObject* obj, const TweenArgs& args, bool from) {
  if (!Usable(fn, obj)) return;
  Request r{fn, obj, args};
  Transform* t = obj->transform();
  auto goal = AbsoluteGoal(r, "scale", [](Transform* o) { return o->localScale(); });
  // Named because the getter is used twice: to read the start value, and by MaskedSetter to fetch
  // the axes that are not tweened before each write.
  Vec3Plugin::Getter get = [t] { return t->localScale(); };
  Vec3Plugin::Setter set = [t](const Vec3& v) { t->SetLocalScale(v); };
  Launch(r, {"scale", "x", "y", "z"}, "scale", from ? "from" : "to",
         std::make_unique<Vec3Plugin>(get, MaskedSetter(get, set, AxisMask(r, "scale")), goal, from));
}

void ScaleRelative(const char* fn, GameObject* obj, const TweenArgs& args, bool multiply) {
  if (!Usable(fn, obj)) return;
  Request r{fn, obj, args};
  Transform* t = obj->transform();
  // With x = 2 on a scale of (3, 3, 3), multiplying gives (6, 3, 3) and adding gives (5, 3, 3).
  const Vec3 amount = Amount(r, multiply ? Vec3{1, 1, 1} : Vec3{0, 0, 0});
  Vec3Plugin::Goal goal;
  if (multiply) goal = [amount](const Vec3& cur, bool) { return Vec3::Scale(cur, amount); };
  else goal = [amount](const Vec3& cur, bool) { return cur + amount; };
  Launch(r, {"amount", "x", "y", "z"}, "scale", multiply ? "by" : "add",
         std::make_unique<Vec3Plugin>([t] { return t->localScale(); }, [t](const Vec3& v) { t->SetLocalScale(v); },
                                      goal));
}

void Rotate(const char* fn, GameObject* obj, const TweenArgs& args, bool from) {
  if (!Usable(fn, obj)) return;
  Request r{fn, obj, args};
  bool local = false;
  r.Bool("islocal", local);
  Transform* t = obj->transform();
  // Angles are not reduced to the shortest turn: a start read as 350 with a goal of 10 turns back
  // through 340 degrees. To go forward by 20 the goal has to be 370.
  auto goal = AbsoluteGoal(r, "rotation", [local](Transform* o) { return local ? o->localEulerAngles() : UnwrappedEulerAngles(o); });
  Launch(r, {"rotation", "x", "y", "z", "islocal"}, "rotate", from ? "from" : "to",
         std::make_unique<Vec3Plugin>(EulerGetter(t, local),
                                      MaskedSetter(EulerGetter(t, local), EulerSetter(t, local), AxisMask(r, "rotation")),
                                      goal, from));
}

void RotateRelative(const char* fn, GameObject* obj, const TweenArgs& args, float unit, const char* method) {
  if (!Usable(fn, obj)) return;
  Request r{fn, obj, args};
  Transform* t = obj->transform();
  // unit converts the amount to degrees. RotateBy passes 360, so 0.25 is a quarter turn of 90
  // degrees, while RotateAdd passes 1 and takes degrees as they are. The sum is applied to the
  // local angles.
  const Vec3 amount = Amount(r, {0, 0, 0}) * unit;
  Launch(r, {"amount", "x", "y", "z", "space"}, "rotate", method,
         std::make_unique<Vec3Plugin>(EulerGetter(t, true), EulerSetter(t, true),
                                      [amount](const Vec3& cur, bool) { return cur + amount; }));
}

// Lists the object itself first, then its descendants level by level. The outer loop uses an index
// because out grows while it is walked, which would invalidate iterators. Null gives an empty
// list, so the callers need no check of their own.
std::vector<GameObject*> Subtree(GameObject* g) {
  std::vector<GameObject*> out;
  if (!g) return out;
  out.push_back(g);
  for (size_t i = 0; i < out.size(); ++i)
    for (auto& c : out[i]->children()) out.push_back(c.get());
  return out;
}

// Keeps the control calls away from tweens made by the chained front end. Tweens still in their
// delay are visited too; killed ones are skipped.
template <class F>
void ForHash(F&& f) {
  TweenSystem::Instance().ForEach([&](TweenData& t) {
    if (t.front == TweenFront::Hash) f(t);
  });
}

// "move" matches every method of that kind, "moveto" only the "to" ones. Case is ignored in the
// argument only, so the kind and method tags passed to Launch must be lower case.
bool TypeMatches(const TweenData& t, const std::string& type) {
  const std::string l = Lower(type);
  return l == t.kind || l == t.kind + t.method;
}

// Registered paths (lower-case names).
std::vector<std::pair<std::string, std::vector<Vec3>>> g_paths;

}  // namespace

BW_STATIC_RESET(iTweenPaths) { g_paths.clear(); }

// ---------------------------------------------------------------- TweenArgs

const std::any* TweenArgs::Find(std::string_view key) const {
  // Searching from the back makes the last entry win when a key is given twice. The returned
  // pointer goes into items_ and is good only as long as the arguments live unchanged.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (it->first.size() == key.size() &&
        std::equal(key.begin(), key.end(), it->first.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return &it->second;
  return nullptr;
}

// ---------------------------------------------------------------- iTween

void iTween::MoveTo(GameObject* g, const TweenArgs& a) { Move("MoveTo", g, a, false); }
void iTween::MoveTo(GameObject* g, Vec3 position, float time) {
  MoveTo(g, Hash("position", position, "time", time));
}
void iTween::MoveFrom(GameObject* g, const TweenArgs& a) { Move("MoveFrom", g, a, true); }
void iTween::MoveBy(GameObject* g, const TweenArgs& a) { MoveRelative("MoveBy", "by", g, a); }
void iTween::MoveAdd(GameObject* g, const TweenArgs& a) { MoveRelative("MoveAdd", "add", g, a); }

void iTween::ScaleTo(GameObject* g, const TweenArgs& a) { Scale("ScaleTo", g, a, false); }
void iTween::ScaleTo(GameObject* g, Vec3 scale, float time) { ScaleTo(g, Hash("scale", scale, "time", time)); }
void iTween::ScaleFrom(GameObject* g, const TweenArgs& a) { Scale("ScaleFrom", g, a, true); }
void iTween::ScaleBy(GameObject* g, const TweenArgs& a) { ScaleRelative("ScaleBy", g, a, true); }
void iTween::ScaleAdd(GameObject* g, const TweenArgs& a) { ScaleRelative("ScaleAdd", g, a, false); }

void iTween::RotateTo(GameObject* g, const TweenArgs& a) { Rotate("RotateTo", g, a, false); }
void iTween::RotateFrom(GameObject* g, const TweenArgs& a) { Rotate("RotateFrom", g, a, true); }
void iTween::RotateBy(GameObject* g, const TweenArgs& a) { RotateRelative("RotateBy", g, a, 360, "by"); }
void iTween::RotateAdd(GameObject* g, const TweenArgs& a) { RotateRelative("RotateAdd", g, a, 1, "add"); }

void iTween::ColorTo(GameObject* g, const TweenArgs& args) {
  if (!Usable("ColorTo", g)) return;
  Request r{"ColorTo", g, args};
  bool hasColor = false;
  Color c;
  if (const std::any* a = args.Find("color")) {
    if (auto* p = std::any_cast<Color>(a)) {
      c = *p;
      hasColor = true;
    } else {
      r.WrongType("color", "a colour");
    }
  }
  // A single channel overrides the one in "color", and a channel given nowhere keeps each
  // renderable's own value. If nothing is given the colours stay as they are, but the tween still
  // runs its time and calls its completion.
  float cr = 0, cg = 0, cb = 0, ca = 0;
  const bool hr = r.Float("r", cr), hg = r.Float("g", cg), hb = r.Float("b", cb), ha = r.Float("a", ca);
  bool children = true;
  r.Bool("includechildren", children);
  auto goal = [=](Color cur) {
    Color out = hasColor ? c : cur;
    if (hr) out.r = cr;
    if (hg) out.g = cg;
    if (hb) out.b = cb;
    if (ha) out.a = ca;
    return out;
  };
  Launch(r, {"color", "r", "g", "b", "a", "includechildren"}, "color", "to",
         std::make_unique<ColorPlugin>(g, children, goal));
}

void iTween::FadeTo(GameObject* g, const TweenArgs& args) {
  if (!Usable("FadeTo", g)) return;
  Request r{"FadeTo", g, args};
  float alpha = 0;
  // "amount" is read only when "alpha" is missing or unreadable. With neither, the tween still
  // runs and fades to 0.
  if (!r.Float("alpha", alpha) && !r.Float("amount", alpha)) r.Warn("no \"alpha\" given; fading to 0");
  bool children = true;
  r.Bool("includechildren", children);
  // Carries the same kind and method as ColorTo, so on one object a starting fade ends a running
  // colour tween and the other way round.
  Launch(r, {"alpha", "amount", "includechildren"}, "color", "to",
         std::make_unique<ColorPlugin>(g, children, [alpha](Color cur) {
           cur.a = alpha;
           return cur;
         }));
}

void iTween::ValueTo(GameObject* g, const TweenArgs& args) {
  if (!Usable("ValueTo", g)) return;
  Request r{"ValueTo", g, args};
  float from = 0, to = 0;
  // Both numbers are required, because unlike the other requests there is no property whose
  // current value could stand in for a missing one.
  if (!r.Float("from", from) || !r.Float("to", to)) {
    r.Warn("needs \"from\" and \"to\" numbers; ignored");
    return;
  }
  std::function<void(float)> update;
  if (const std::any* a = args.Find("onupdate")) {
    if (auto* f = std::any_cast<std::function<void(float)>>(a)) {
      update = *f;
    } else if (auto* name = std::any_cast<std::string>(a)) {
      // The tweened object receives the value unless another is named; a null target falls back to
      // it as well.
      Ref<GameObject> receiver(g);
      if (const std::any* t = args.Find("onupdatetarget")) {
        bool ok = false;
        if (GameObject* o = ToObject(*t, ok)) receiver = Ref<GameObject>(o);
        else if (!ok) r.WrongType("onupdatetarget", "an object");
      }
      std::string method = *name;
      if (!method.empty())
        update = [receiver, method](float v) {
          // A receiver that is gone is skipped without a warning, since this runs on each update
          // and would repeat it every frame.
          if (GameObject* o = receiver.get()) SendMessage(o, method, std::any(v));
        };
    } else {
      r.WrongType("onupdate", "a function of a number or a method name");
    }
  }
  if (!update) r.Warn("no \"onupdate\" to receive the value");
  // Nothing is read back from the game: the getter just returns the fixed start. From 0 to 10, p =
  // 0.5 passes 5 to the callback. The tween is still tied to the object, so it ends when that is
  // destroyed.
  auto plugin = std::make_unique<ValuePlugin<float>>(
      [from] { return from; },
      [update](const float& v) {
        if (update) update(v);
      },
      ValuePlugin<float>::To(to));
  // Tweens of kind "value" are exempt from replacement in Launch, so several can run on one object
  // at once.
  Launch(r, {"from", "to"}, "value", "to", std::move(plugin), /*customUpdate=*/true);
}

void iTween::PunchScale(GameObject* g, const TweenArgs& args) {
  if (!Usable("PunchScale", g)) return;
  Request r{"PunchScale", g, args};
  // The last argument turns the ease off, because the plugin runs the Punch curve over the linear
  // time itself.
  Launch(r, {"amount", "x", "y", "z"}, "punch", "scale",
         std::make_unique<PunchScalePlugin>(g->transform(), Amount(r, {0, 0, 0})), false, /*usesEase=*/false);
}
void iTween::PunchScale(GameObject* g, Vec3 amount, float time) {
  PunchScale(g, Hash("amount", amount, "time", time));
}

void iTween::ShakePosition(GameObject* g, const TweenArgs& args) {
  if (!Usable("ShakePosition", g)) return;
  Request r{"ShakePosition", g, args};
  bool local = false;
  r.Bool("islocal", local);
  Launch(r, {"amount", "x", "y", "z", "islocal", "space"}, "shake", "position",
         std::make_unique<ShakePlugin>(g->transform(), local, Amount(r, {0, 0, 0})), false, false);
}

// Stopping only sets the flag: the object stays where it is, "oncomplete" is not called, and the
// core removes the entry later. That makes it usable from a callback while the tweens are being
// walked.
void iTween::Stop() {
  ForHash([](TweenData& t) { t.killed = true; });
}
void iTween::Stop(GameObject* g) {
  if (!g) return;
  ForHash([g](TweenData& t) {
    if (t.ownerObject() == g) t.killed = true;
  });
}
// Needed for calls with a string literal. A pointer converts to bool by a built-in conversion,
// which beats the one to std::string, so without this overload Stop(g, "move") would pick
// includeChildren. The null test is there because a std::string must not be built from a null
// pointer.
void iTween::Stop(GameObject* g, const char* type) { Stop(g, std::string(type ? type : "")); }
void iTween::Stop(GameObject* g, const std::string& type) {
  if (!g) return;
  ForHash([&](TweenData& t) {
    if (t.ownerObject() == g && TypeMatches(t, type)) t.killed = true;
  });
}
void iTween::Stop(GameObject* g, bool includeChildren) {
  if (!includeChildren) return Stop(g);
  for (GameObject* o : Subtree(g)) Stop(o);
}
// Searches across all objects. The name must match exactly, including case, unlike types and path
// names.
void iTween::StopByName(std::string_view name) {
  ForHash([name](TweenData& t) {
    if (t.name == name) t.killed = true;
  });
}

// Marks the tweens present now, including those still in their delay; one added afterwards starts
// unpaused.
void iTween::Pause() {
  ForHash([](TweenData& t) { t.paused = true; });
}
void iTween::Pause(GameObject* g) {
  if (!g) return;
  ForHash([g](TweenData& t) {
    if (t.ownerObject() == g) t.paused = true;
  });
}
void iTween::Pause(GameObject* g, bool includeChildren) {
  if (!includeChildren) return Pause(g);
  for (GameObject* o : Subtree(g)) Pause(o);
}
// Pausing is a flag, not a count: one Resume undoes any number of Pause calls, whichever overload
// made them.
void iTween::Resume() {
  ForHash([](TweenData& t) { t.paused = false; });
}
void iTween::Resume(GameObject* g) {
  if (!g) return;
  ForHash([g](TweenData& t) {
    if (t.ownerObject() == g) t.paused = false;
  });
}
void iTween::Resume(GameObject* g, bool includeChildren) {
  if (!includeChildren) return Resume(g);
  for (GameObject* o : Subtree(g)) Resume(o);
}

// Paused and delayed tweens count as well; only killed ones are left out.
int iTween::Count() {
  int n = 0;
  ForHash([&](TweenData&) { ++n; });
  return n;
}
int iTween::Count(GameObject* g) {
  int n = 0;
  if (g)
    ForHash([&](TweenData& t) {
      if (t.ownerObject() == g) ++n;
    });
  return n;
}
int iTween::Count(GameObject* g, const char* type) {
  int n = 0;
  const std::string ty = type ? type : "";
  if (g)
    ForHash([&](TweenData& t) {
      if (t.ownerObject() == g && TypeMatches(t, ty)) ++n;
    });
  return n;
}

// ---------------------------------------------------------------- paths

void iTweenPath::Register(const std::string& name, std::vector<Vec3> nodes) {
  // Names are stored in lower case, so registering "Loop" after "loop" replaces the nodes instead
  // of adding a second entry. Tweens already requested have their own copy and are not affected.
  const std::string key = Lower(name);
  for (auto& [k, v] : g_paths)
    if (k == key) {
      v = std::move(nodes);
      return;
    }
  g_paths.emplace_back(key, std::move(nodes));
}

// Registered paths take precedence over iTweenPath components of the same name. The result is a
// copy, and an empty list stands for "not found", which is how Move reads it; a path registered
// without nodes looks the same.
std::vector<Vec3> iTweenPath::GetPath(std::string_view name) {
  const std::string key = Lower(name);
  for (auto& [k, v] : g_paths)
    if (k == key) return v;
  for (iTweenPath* p : FindObjectsOfType<iTweenPath>(true))
    if (Lower(p->pathName) == key) return p->nodes;
  return {};
}

}  // namespace engine
