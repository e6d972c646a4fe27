#pragma once
// The wash salon scene ("Gameplay").
#include "engine/core/Scene.h"

void BuildGameplayScene(engine::Scene& scene);
