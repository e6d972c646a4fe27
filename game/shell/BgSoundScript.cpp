/*
 * The object becomes persistent in Start, not yet in Awake.
 */
#include "game/shell/BgSoundScript.h"

#include "engine/core/GameObject.h"

void BgSoundScript::Start() { engine::DontDestroyOnLoad(gameObject()); }
