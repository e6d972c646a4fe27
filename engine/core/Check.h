#pragma once
// BW_CHECK(condition, message): a programming error (a null reference dereferenced, a
// named call sent the wrong argument) stops the program at once with the message and
// where it happened, instead of running on with a null or a made-up value.
//
// Active in debug builds and in sanitizer builds (BW_CHECKS, which the test build sets);
// a player's release build compiles it away. The message is built only when the check
// fails, so it may concatenate freely.
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

[[noreturn]] void CheckFailed(const char* condition, std::string_view message, const char* file, int line);
// A readable name of a type, for check messages ("float", "std::string").
std::string ReadableTypeName(const std::type_info& type);

}  // namespace engine

#if !defined(NDEBUG) || defined(BW_CHECKS)
#define BW_CHECKS_ON 1
#define BW_CHECK(condition, message) \
  ((condition) ? static_cast<void>(0) : ::engine::CheckFailed(#condition, (message), __FILE__, __LINE__))
#else
#define BW_CHECKS_ON 0
#define BW_CHECK(condition, message) static_cast<void>(0)
#endif
