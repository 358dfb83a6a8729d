#pragma once
// Conversion between a tile of the tile mesh and the editable mesh carving cuts in. Both work
// relative to the tile's centre, the midpoint of its header bounds.
#include "Runtime/Math/Vector3.h"

class DynamicMesh;
struct dtMeshTile;

// The most polygons a carved tile may hold.
static const int kMaxCarvedTilePolygons = 4096;

// Copies the tile's ground polygons (vertex i stays vertex i, polygon data is the source polygon
// index); false when the tile or its header is missing.
bool TileToDynamicMesh(const dtMeshTile* tile, DynamicMesh& mesh, const Vector3f& centre);

// A new tile data block (dtAlloc) from the edited mesh and the parts of the source tile carving does
// not touch; null on failure. size is the block's size, 0 on allocation failure, untouched when the
// polygon limit is exceeded.
unsigned char* DynamicMeshToTile(int* size, const DynamicMesh& mesh, const dtMeshTile* source, const Vector3f& centre);
