#include "game/shell/LoadScreenWithNativeAd_Ume.h"
