// The claw machine scenes "Machine2" .. "Machine5": one builder, the machine number taken
// from the scene's name.
#include "engine/core/Scene.h"
#include "game/minigames/ClawCabinetBuilder.h"
#include "game/minigames/GamePlayManager.h"
#include "game/scenes/SceneBuilders.h"

void BuildMachineScene(engine::Scene& scene) {
  BuildClawMachineScene(scene, GamePlayManager::MachineNumberOf(scene.name()));
}
