#pragma once
// The requirement, conflict and multiple-inclusion relations of the engine's native component
// classes. Built lazily from class names on the first look-up (after every class is registered);
// each relation recorded for a class also holds for every class derived from it.
#include <vector>

// Sorted class ids that must be present before a component of the class is added.
const std::vector<int>& FindRequiredComponentsForComponent(int classID);
// Sorted class ids whose (derived) components may not share a game object with the class.
const std::vector<int>& FindConflictingComponents(int classID);
// Whether components of exactly this class may appear more than once on a game object.
bool DoesComponentAllowMultipleInclusion(int classID);
// Builds the table the first time; later calls do nothing.
void InitComponentRequirements();

namespace ComponentRequirements
{
void StaticInitialize();
void StaticDestroy();
// Whether the table has been built (for tests).
bool IsBuilt();
} // namespace ComponentRequirements
