#pragma once
// The deferred path's built-in light meshes, which the engine scales by a light's range:
// "icosahedron.fbx" and "icosphere.fbx" (a once-subdivided icosahedron) enclose the unit sphere
// (every face lies at distance 1 or more from the centre, so a scaled mesh covers the light's
// whole range); "pyramid.fbx" has its apex at the origin and its square base (±1, ±1) at z = 1,
// enclosing a spot light's cone once scaled by (range / cot, range / cot, range).
#include <string>

class Mesh;

bool IsLightMeshName(const std::string& name);
// False for a name that is not one of the three.
bool BuildLightMesh(const std::string& name, Mesh& mesh);
