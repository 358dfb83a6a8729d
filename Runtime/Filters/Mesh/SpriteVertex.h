#pragma once
// One vertex of a sprite's mesh: its position and texture coordinate (20 bytes). Only the position
// is stored in sprite assets; the texture coordinate is computed after loading. The sprite asset,
// the sprite renderer and the device's sprite batching share it.
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

struct SpriteVertex
{
    Vector3f pos;
    Vector2f uv;
    static const char* GetTypeString() { return "SpriteVertex"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(SpriteVertex) == 20, "sprite vertices are 20 bytes");
