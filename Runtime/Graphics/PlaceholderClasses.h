#pragma once
// Every registered class of this area, for code and tests that reach them all at once. No class
// here is a placeholder any more; the header keeps its name because its users include it.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // TextureID, TextureDimension
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/SparseTexture.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/SerializeTypes.h" // UInt8
#include "Runtime/Shaders/ComputeShader.h"

#include <cstdint> // uint64_t
#include <vector>

namespace Fennic
{
class TexEnv;
}
class GfxDevice;
