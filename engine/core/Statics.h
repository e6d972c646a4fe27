#pragma once
// Static state that must start fresh with every run of the program (and every test).
// A class with statics registers its reset once at file scope:
//
//   BW_STATIC_RESET(Scoreboard) { Scoreboard::Instance = nullptr; }
//
// engine::ProgramStart() runs every registered reset.
#include <functional>

namespace engine {

void RegisterStaticReset(const char* name, std::function<void()> reset);
void RunStaticResets();

struct StaticResetRegistrar {
  StaticResetRegistrar(const char* name, void (*fn)()) { RegisterStaticReset(name, fn); }
};

}  // namespace engine

#define BW_STATIC_RESET_CAT2(a, b) a##b
#define BW_STATIC_RESET_CAT(a, b) BW_STATIC_RESET_CAT2(a, b)
#define BW_STATIC_RESET(Tag)                                                        \
  static void BW_STATIC_RESET_CAT(bwReset_, Tag)();                                 \
  static ::engine::StaticResetRegistrar BW_STATIC_RESET_CAT(bwResetReg_, Tag){#Tag, \
      &BW_STATIC_RESET_CAT(bwReset_, Tag)};                                         \
  static void BW_STATIC_RESET_CAT(bwReset_, Tag)()
