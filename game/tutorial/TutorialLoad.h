#pragma once
// The one way the tutorial makes its objects from prefabs: load from the resources, instantiate,
// parent, place and scale. A prefab the resources lack is logged and gives null, so the caller
// places nothing and goes on.
#include <cstdint>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/math/Vector.h"

namespace game
{
KestoEngine::GameObject* LoadTutorialPrefab(const char* path, KestoEngine::Transform* parent,
                                            KestoEngine::Vector3 localPosition, KestoEngine::Vector3 localScale);
// The objects LoadTutorialPrefab made since the process started or the last reset (a piece reused
// by its name makes none).
int64_t TutorialPrefabsMade();
void ResetTutorialPrefabsMadeForTests();
// Registers STEP_CHARACTER_SEL and TP_CharacterSelect with the runtime.
void RegisterCharacterSelect();
} // namespace game
