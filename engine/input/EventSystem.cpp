/*
 * Turns queued pointer presses, moves and releases into handler calls on the objects under the
 * pointer. PreUpdate drives each frame: it clears the per-frame flag, lets the input queue call
 * the HandlePointer methods in order, then sends the held-pointer events. A press ray casts and
 * fixes the press, drag and collider targets; moves and the release work on those targets until
 * they are cleared. The targets live in Refs because handlers may destroy objects, and SyncData
 * copies them into the raw pointers of data_ that handlers read.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Time.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MouseHandlers.h"
#include "engine/ui/RectUtility.h"

namespace engine {

void QueryPhysicsColliders(Vec2 worldPoint, std::vector<Component*>& out);  // PhysicsPicking.cpp

namespace {

// Depth-first drawing position of an object: scene, root, then sibling indices.
std::vector<int> HierarchyKey(const GameObject* go) {
  std::vector<int> key;
  const GameObject* g = go;
  for (; g->parent(); g = g->parent()) key.push_back(g->siblingIndex());
  Scene* s = g->scene();
  auto scenes = LoadedScenesForSearch();
  // A scene that is not in the list gets the index one past the end, so its objects sort after all
  // listed scenes.
  int si = static_cast<int>(std::find(scenes.begin(), scenes.end(), s) - scenes.begin());
  int ri = 0;
  if (s) {
    auto roots = SceneRoots(s);
    ri = static_cast<int>(std::find(roots.begin(), roots.end(), g) - roots.begin());
  }
  key.push_back(ri);
  key.push_back(si);
  // Keys were pushed leaf first. The second child of the first root in the first scene pushes 1,
  // 0, 0 and ends as {0, 0, 1}; its parent {0, 0} is a prefix and so compares lower, which places
  // children over parents.
  std::reverse(key.begin(), key.end());
  return key;
}

// A hit with the extra sort data that callers of RaycastAll do not receive.
struct Candidate {
  RaycastResult r;
  bool overlay = false;
  bool isGraphic = false;
  std::vector<int> key;
};

bool InFront(const Candidate& a, const Candidate& b) {
  if (a.overlay != b.overlay) return a.overlay;
  if (a.r.sortingLayer != b.r.sortingLayer) return a.r.sortingLayer > b.r.sortingLayer;
  if (a.r.sortingOrder != b.r.sortingOrder) return a.r.sortingOrder > b.r.sortingOrder;
  // Two graphics skip the distance test and fall through to drawing order; distance counts as soon
  // as one of the two is a collider.
  if (!(a.isGraphic && b.isGraphic) && std::fabs(a.r.distance - b.r.distance) > 1e-5f)
    return a.r.distance < b.r.distance;
  return a.key > b.key;  // drawn later, so on top
}

float CameraZ() {
  Camera* cam = Camera::main();
  return cam ? cam->transform()->position().z : -10.0f;
}

}  // namespace

EventSystem* EventSystem::current() {
  static EventSystem* es = [] {
    static EventSystem s;
    Engine::RegisterSystem(&s);
    return &s;
  }();
  return es;
}

EventSystem::EventSystem() {}

void EventSystem::Reset() {
  data_ = PointerEventData{};
  // acceptedPresses_ is left alone here, since it counts over the whole run of the program.
  enter_ = press_ = rawPress_ = drag_ = mouseTarget_ = lastPress_ = nullptr;
  hovered_.clear();
  hits_.clear();
  held_ = downThisFrame_ = false;
  dragThreshold_ = -1;
  hoverWithoutPress = false;
  colliderQuery_ = nullptr;
  Input::ResetState();
}

// held_ stays set so the coming release is still processed, but with the targets and click
// eligibility cleared it cannot click or end a drag on the old scene's objects.
void EventSystem::OnSceneUnloading(Scene&) {
  // The objects go away; a held pointer starts over on the new scene.
  enter_ = press_ = rawPress_ = drag_ = mouseTarget_ = lastPress_ = nullptr;
  hovered_.clear();
  data_.dragging = false;
  data_.eligibleForClick = false;
  SyncData();
}

int EventSystem::DefaultDragThreshold(float dpi) {
  // 320 dpi gives 20 and 160 dpi gives 10, while 64 dpi would give 4 and is raised to 5.
  return std::max(5, static_cast<int>(std::lround(dpi / 160.0f * 10.0f)));
}

int EventSystem::pixelDragThreshold() const {
  // Zero is a valid override, with which the first move of a held pointer begins a drag; only a
  // negative value means the dpi default.
  return dragThreshold_ >= 0 ? dragThreshold_ : DefaultDragThreshold(Screen::dpi);
}

void EventSystem::SetPixelDragThreshold(int px) { dragThreshold_ = px < 0 ? -1 : px; }

void EventSystem::SetColliderQuery(ColliderQuery q) { colliderQuery_ = std::move(q); }

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
  results.clear();
  std::vector<Candidate> found;
  Vec2 screen = data.position;
  Vec3 world = RectUtility::ScreenToWorld(screen);
  float camZ = CameraZ();

  std::vector<Graphic*> graphics = Graphic::Enabled();
  for (Graphic* g : graphics) {
    if (!g->raycastTarget || !g->isActiveAndEnabled() || g->IsDestroyPending()) continue;
    if (!g->Raycast(screen)) continue;
    Candidate c;
    c.isGraphic = true;
    Canvas* cv = g->canvas();
    c.overlay = cv && cv->isOverlay();
    c.r.gameObject = g->gameObject();
    c.r.graphic = g;
    // A graphic without a canvas is sorted by its own layer and order.
    c.r.sortingLayer = cv ? cv->sortingLayerOrder() : g->sortingLayerOrder();
    c.r.sortingOrder = cv ? cv->sortingOrder : g->sortingOrder;
    float z = g->transform()->position().z;
    c.r.distance = z - camZ;
    c.r.screenPosition = screen;
    c.r.worldPosition = {world.x, world.y, z};
    c.key = HierarchyKey(g->gameObject());
    found.push_back(std::move(c));
  }

  std::vector<Component*> colliders;
  if (colliderQuery_) colliderQuery_(world.xy(), colliders);
  else QueryPhysicsColliders(world.xy(), colliders);
  for (Component* col : colliders) {
    if (!col || !col->isActiveAndEnabled() || col->IsDestroyPending()) continue;
    GameObject* go = col->gameObject();
    Candidate c;
    c.r.gameObject = go;
    c.r.graphic = col;
    // A collider has no sorting of its own and borrows that of an enabled Renderable on the same
    // object; otherwise the result's defaults stand.
    if (Renderable* rend = go->GetComponent<Renderable>(); rend && rend->enabled()) {
      c.r.sortingLayer = rend->sortingLayerOrder();
      c.r.sortingOrder = rend->sortingOrder;
    }
    float z = go->transform()->position().z;
    c.r.distance = z - camZ;
    c.r.screenPosition = screen;
    c.r.worldPosition = {world.x, world.y, z};
    c.key = HierarchyKey(go);
    found.push_back(std::move(c));
  }

  // depth: place in drawing order among the hits, higher in front.
  std::vector<size_t> order(found.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return found[a].key < found[b].key; });
  // The rank follows the hierarchy alone, so with different sorting layers the front hit need not
  // have the highest depth.
  for (size_t rank = 0; rank < order.size(); ++rank) found[order[rank]].r.depth = static_cast<int>(rank);

  // Stable, so on a full tie, such as a graphic and a collider on one object with equal sorting,
  // the graphic stays first because graphics were gathered first.
  std::stable_sort(found.begin(), found.end(), InFront);
  results.reserve(found.size());
  for (auto& c : found) results.push_back(c.r);
}

bool EventSystem::IsPointerOverGameObject() const {
  // A separate probe leaves data_ and the hover state untouched, so this can be called from inside
  // a handler.
  PointerEventData probe;
  probe.position = Input::mousePosition().xy();
  std::vector<RaycastResult> hits;
  RaycastAll(probe, hits);
  return !hits.empty() && ComponentCast<Graphic>(hits.front().graphic) != nullptr;
}

void EventSystem::SetPosition(Vec2 px) {
  data_.position = px;
  data_.worldPosition = RectUtility::ScreenToWorld(px);
}

RaycastResult EventSystem::FirstHit(Vec2 px) {
  SetPosition(px);
  RaycastAll(data_, hits_);
  RaycastResult r = hits_.empty() ? RaycastResult{} : hits_.front();
  data_.pointerCurrentRaycast = r;
  return r;
}

void EventSystem::SyncData() {
  data_.pointerEnter = enter_.get();
  data_.pointerPress = press_.get();
  data_.rawPointerPress = rawPress_.get();
  data_.pointerDrag = drag_.get();
}

void EventSystem::SendMouse(GameObject* target, void (Behaviour::*fn)()) {
  if (!target || !target->activeInHierarchy()) return;
  std::vector<Behaviour*> bs;
  ExecuteEvents::GetHandlers<Behaviour>(target, bs);
  for (Behaviour* b : bs) (b->*fn)();
}

void EventSystem::HandleEnterExit(GameObject* newEnter) {
  GameObject* old = enter_.get();
  // With both null but hovered_ filled, the entered object was destroyed while hovered, and its
  // surviving parents are still owed an exit.
  if (old == newEnter && (old || hovered_.empty())) return;

  if (!newEnter || !old) {
    // Leave everything still hovered (the old object may be gone already).
    auto left = hovered_;
    // Emptied before the calls, with the loop running over a copy, so handlers that cause another
    // change cannot disturb the iteration.
    hovered_.clear();
    for (auto it = left.rbegin(); it != left.rend(); ++it)
      if (GameObject* g = it->get())
        ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    enter_ = nullptr;
    data_.pointerEnter = nullptr;
    if (!newEnter) return;
  }

  // Nearest object both chains share: it and its parents stay hovered.
  GameObject* common = nullptr;
  // Moving from A/B/C to A/B/D finds B: C gets an exit, D gets an enter, and A and B get neither.
  // With no old object, common stays null and the whole new chain is entered.
  for (GameObject* a = enter_.get(); a && !common; a = a->parent())
    for (GameObject* b = newEnter; b; b = b->parent())
      if (a == b) {
        common = a;
        break;
      }

  for (GameObject* t = enter_.get(); t && t != common; t = t->parent()) {
    ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    std::erase_if(hovered_, [t](const Ref<GameObject>& r) { return r.get() == t || !r; });
  }
  enter_ = newEnter;
  data_.pointerEnter = newEnter;
  for (GameObject* t = newEnter; t && t != common; t = t->parent()) {
    ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
    hovered_.emplace_back(t);
  }
}

void EventSystem::HandlePointerDown(Vec2 px) {
  SyncData();
  // Taken before FirstHit overwrites the position. Enter and exit handlers see this delta; it is
  // zeroed before the down handlers run.
  data_.delta = px - data_.position;
  RaycastResult hit = FirstHit(px);
  GameObject* go = hit.gameObject;
  HandleEnterExit(go);

  data_.eligibleForClick = true;
  data_.delta = {};
  data_.dragging = false;
  data_.useDragThreshold = true;
  data_.used = false;
  data_.pressPosition = px;
  data_.pointerPressRaycast = hit;

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      go, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
  // An object that handles only clicks must still become the press target, or the release would
  // have nothing to click.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);

  double now = Time::unscaledTime;
  // Each press is timed against the one before: presses on one object at 1.0, 1.2 and 1.4 seconds
  // count 1, 2, 3. Another object or a longer gap starts again at 1.
  if (pressed && pressed == lastPress_.get() && now - data_.clickTime < 0.3) ++data_.clickCount;
  else data_.clickCount = 1;
  data_.clickTime = now;

  press_ = pressed;
  rawPress_ = go;
  lastPress_ = pressed;
  // Looked up separately from the press, so the two may be different objects; ProcessDrag settles
  // which one keeps the pointer.
  drag_ = ExecuteEvents::GetEventHandler<IDragHandler>(go);
  SyncData();
  if (GameObject* d = drag_.get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });

  held_ = true;
  // Keeps EndEvents from sending OnMouseDrag in the same frame as OnMouseDown.
  downThisFrame_ = true;
  // Collider mouse events, unless a graphic is in front.
  mouseTarget_ = (go && !ComponentCast<Graphic>(hit.graphic)) ? go : nullptr;
  if (pressed || drag_.get() || mouseTarget_.get()) ++acceptedPresses_;
  SendMouse(mouseTarget_.get(), &Behaviour::OnMouseDown);
}

void EventSystem::HandlePointerMove(Vec2 px) {
  SyncData();
  Vec2 delta = px - data_.position;
  if (delta.SqrLength() == 0) return;
  data_.delta = delta;
  SetPosition(px);
  // A free pointer without hover only updates its position; no ray cast is made.
  if (!held_ && !hoverWithoutPress) return;
  RaycastResult hit = FirstHit(px);
  HandleEnterExit(hit.gameObject);
  if (held_) ProcessDrag();
}

void EventSystem::ProcessDrag() {
  GameObject* drag = drag_.get();
  if (!drag) return;
  if (!data_.dragging) {
    float t = static_cast<float>(pixelDragThreshold());
    // Measured from the press point, not the last move, and squared to avoid a root: with
    // threshold 10, an offset of (6, 8) gives 100 >= 100 and starts the drag.
    if (!data_.useDragThreshold || (data_.pressPosition - data_.position).SqrLength() >= t * t) {
      ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
      data_.dragging = true;
    }
  }
  if (!data_.dragging) return;
  // Still true on later moves of such a drag, but press is null by then, so OnPointerUp is sent
  // only once.
  if (GameObject* press = press_.get(); press != drag) {
    // The drag belongs to someone else (a scroll view under a button): the press ends here.
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    data_.eligibleForClick = false;
    press_ = nullptr;
    rawPress_ = nullptr;
    SyncData();
  }
  ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::HandlePointerUp(Vec2 px) {
  if (!held_) return;
  // This last move can itself begin a drag, so a press and a distant release with no move between
  // them still give begin, drag and end.
  HandlePointerMove(px);  // the finger may have moved before lifting
  SyncData();
  // Cast again because HandlePointerMove returns early when the position did not change.
  RaycastResult hit = FirstHit(px);

  if (GameObject* press = press_.get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.gameObject);
    // The click handler is looked up from the release hit, so letting go over a child of the
    // pressed button still clicks it.
    if (press == upHandler && data_.eligibleForClick && !data_.dragging)
      ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  }
  data_.eligibleForClick = false;
  press_ = nullptr;
  rawPress_ = nullptr;
  if (GameObject* drag = drag_.get(); drag && data_.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  // Cleared only after OnEndDrag, and after the click test above, which relies on it to reject a
  // press that became a drag.
  data_.dragging = false;
  drag_ = nullptr;
  held_ = false;

  if (GameObject* mt = mouseTarget_.get()) {
    mouseTarget_ = nullptr;
    // OnMouseUp goes to the pressed object wherever the release lands; the as-button event also
    // needs that object to be the first hit again, through a collider.
    bool overSame = hit.gameObject == mt && !ComponentCast<Graphic>(hit.graphic);
    SendMouse(mt, &Behaviour::OnMouseUp);
    if (overSame)
      ExecuteEvents::Execute<IMouseUpAsButtonHandler>(mt, [](IMouseUpAsButtonHandler& h) { h.OnMouseUpAsButton(); });
  }
  mouseTarget_ = nullptr;
  // A lifted finger hovers over nothing, so everything entered is left.
  if (!hoverWithoutPress) HandleEnterExit(nullptr);
  SyncData();
}

void EventSystem::BeginFrame() { downThisFrame_ = false; }

void EventSystem::EndEvents() {
  if (!held_) return;
  // A held pointer's world point follows the camera too, for whoever reads it this frame.
  SetPosition(data_.position);
  if (!downThisFrame_) SendMouse(mouseTarget_.get(), &Behaviour::OnMouseDrag);
}

void EventSystem::PreUpdate() {
  // Must come before the queue is processed, since a press in it sets the flag that EndEvents
  // reads.
  BeginFrame();
  input_detail::ProcessFrame(*this);
  EndEvents();
}

}  // namespace engine
