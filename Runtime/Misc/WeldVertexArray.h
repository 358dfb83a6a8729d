#pragma once
// Merging duplicate vertices: vertices with equal positions (and, when influences are given,
// nearly equal first weights and equal bone indices) become one, the kept vertices move to the
// front, and the index array is rewritten through the remap. One pass over a power-of-two hash
// table whose chains live in a flat array.
#include <cstdint>

#include "Runtime/Filters/Mesh/MeshSkinning.h" // BoneInfluence
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

// True when something was merged: positions (and influences) shrink to the kept vertices and
// every index e becomes remap[e]. False leaves positions, influences and indices unchanged. remap
// gets one entry per original vertex either way.
bool WeldVertexArray(dynamic_array<Vector3f>& positions, dynamic_array<BoneInfluence>& influences,
                     dynamic_array<uint16_t>& indices, dynamic_array<uint16_t>& remap);
bool WeldVertexArray(dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& indices,
                     dynamic_array<uint16_t>& remap);
