#include "game/wash/tools/bubblesChang.h"

#include "engine/core/Statics.h"

engine::UIEvent<> bubblesChang::Tools_setting;
engine::Ref<bubblesChang> bubblesChang::ins;

BW_STATIC_RESET(bubblesChang) {
  bubblesChang::Tools_setting.RemoveAllListeners();
  bubblesChang::ins.reset();
}
