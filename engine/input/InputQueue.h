#pragma once
// Between Input and the event system: applies the events queued since the last frame.
namespace engine {
class EventSystem;
namespace input_detail {
void ProcessFrame(EventSystem& es);
}  // namespace input_detail
}  // namespace engine
