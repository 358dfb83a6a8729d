#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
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
#include "Runtime/Shaders/Material.h"         // ProceduralMaterial
#include "Runtime/Shaders/PlaceholderClasses.h"

#include <cstdint> // uint64_t
#include <vector>

namespace Fennic
{
class TexEnv;
}
class GfxDevice;

class SubstanceArchive : public NamedObject
{
    REGISTER_DERIVED_CLASS(SubstanceArchive, NamedObject)

public:
    SubstanceArchive(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class ProceduralMaterial : public Material
{
    REGISTER_DERIVED_CLASS(ProceduralMaterial, Material)

public:
    ProceduralMaterial(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class ProceduralTexture : public Texture
{
    REGISTER_DERIVED_CLASS(ProceduralTexture, Texture)

public:
    ProceduralTexture(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

void RegisterClass_SubstanceArchive();
void RegisterClass_ProceduralMaterial();
void RegisterClass_ProceduralTexture();
