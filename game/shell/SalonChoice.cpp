/*
 * Keeps one replaceable callback in a function-local static, created on first use, and IsOpen runs
 * it afresh on each query without caching the result.
 */
#include "game/shell/SalonChoice.h"

#include "engine/core/Statics.h"

namespace salonchoice {
namespace {

std::function<bool()>& Answered() {
  static std::function<bool()> answer;
  return answer;
}

}  // namespace

void Answer(std::function<bool()> isOpen) { Answered() = std::move(isOpen); }

bool IsOpen() {
  const std::function<bool()>& a = Answered();
  return a && a();
}

}  // namespace salonchoice

BW_STATIC_RESET(SalonChoice) { salonchoice::Answered() = nullptr; }
