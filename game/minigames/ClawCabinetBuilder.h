#pragma once
// Builds a claw machine scene ("Machine2" .. "Machine5") from the builders of its areas:
// the cabinet with the claw, the control strip, the target board, the coin drop and
// the popups. The behaviours are wired here.
namespace engine {
class Scene;
}

void BuildClawMachineScene(engine::Scene& scene, int machine);
