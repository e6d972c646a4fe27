#pragma once
// ComponentCast<T>(c): dynamic_cast<T*>(c) for components, remembered per concrete type.
//
// GetComponent runs hundreds of thousands of times a second, and a failed dynamic_cast
// walks the whole class tree comparing type names as strings. The answer only depends on
// the component's concrete class, and every object of one class keeps its bases at the
// same offsets, so the first cast of each (concrete class, T) pair is done for real and
// its offset kept in a small per-thread table; later casts are a typeid read and a lookup.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Component;

namespace cast_detail {

constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;
constexpr size_t kSlots = 256;  // more concrete classes than this per T: plain dynamic_cast

struct Slot {
  const std::type_info* type;
  std::ptrdiff_t offset;
};

// One table per T and thread: zero-initialised storage, so no guard on each access.
template <class T>
struct Table {
  static thread_local Slot slots[kSlots];
  static thread_local size_t used;
};
template <class T>
thread_local Slot Table<T>::slots[kSlots];
template <class T>
thread_local size_t Table<T>::used;

inline size_t HashOf(const std::type_info* t) {
  auto v = reinterpret_cast<std::uintptr_t>(t);
  return static_cast<size_t>((v >> 4) ^ (v >> 12));
}

template <class T, class C>
T* Cast(C* c) {
  if (!c) return nullptr;
  using Base = std::remove_cv_t<C>;
  Base* base = const_cast<Base*>(c);
  const std::type_info* ti = &typeid(*base);
  Slot* slots = Table<T>::slots;
  size_t i = HashOf(ti) & (kSlots - 1);
  for (size_t probes = 0; probes < kSlots; ++probes, i = (i + 1) & (kSlots - 1)) {
    Slot& s = slots[i];
    if (s.type == ti) {
      if (s.offset == kNoCast) return nullptr;
      return reinterpret_cast<T*>(reinterpret_cast<char*>(base) + s.offset);
    }
    if (!s.type) break;
  }
  T* r = dynamic_cast<T*>(base);
  // Keep the table at most three quarters full so misses stay short.
  if (Table<T>::used < kSlots * 3 / 4) {
    while (slots[i].type) i = (i + 1) & (kSlots - 1);
    slots[i].type = ti;
    slots[i].offset = r ? reinterpret_cast<const char*>(r) - reinterpret_cast<const char*>(base) : kNoCast;
    ++Table<T>::used;
  }
  return r;
}

}  // namespace cast_detail

template <class T>
T* ComponentCast(Component* c) {
  return cast_detail::Cast<T>(c);
}
template <class T>
const T* ComponentCast(const Component* c) {
  return cast_detail::Cast<const T>(c);
}

}  // namespace engine
