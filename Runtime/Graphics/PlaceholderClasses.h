#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // TextureID, TextureDimension
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/SerializeTypes.h" // UInt8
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

class Sprite : public NamedObject
{
    REGISTER_DERIVED_CLASS(Sprite, NamedObject)

public:
    Sprite(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class RenderTexture : public Texture
{
    REGISTER_DERIVED_CLASS(RenderTexture, Texture)

public:
    RenderTexture(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    // The device forgets the texture as an active target, so none is left pointing at it.
    ~RenderTexture() override;

    // The device's active colour targets: the first `count` (at most four) of `colors`, the other
    // slots cleared, and the active colour target count. Nothing happens while no device is
    // reachable.
    static void SetActive(RenderTexture* const* colors, int count);
    static void SetActive(RenderTexture* rt) { SetActive(&rt, 1); }
    // The first active colour target; null for the back buffer or without a device.
    static RenderTexture* GetActive();
    // The device keeps the active targets; render textures reach it through the texture base's
    // device source (Texture::SetDeviceSource).

    // Releases the texture's surfaces on the device; the texture makes them again when next used.
    // Releasing the active target reports it and leaves the device drawing to the back buffer.
    virtual void Release();
    int GetReleaseCount() const { return m_ReleaseCount; }
    // Releases every render texture's surfaces (the device's context was lost or rebuilt).
    static void ReleaseAll();

private:
    int m_ReleaseCount = 0;
};

class Texture3D : public Texture
{
    REGISTER_DERIVED_CLASS(Texture3D, Texture)

public:
    Texture3D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) { m_TexDim = kTexDim3D; }
};

class SparseTexture : public Texture
{
    REGISTER_DERIVED_CLASS(SparseTexture, Texture)

public:
    SparseTexture(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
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

class Cubemap : public Texture2D
{
    REGISTER_DERIVED_CLASS(Cubemap, Texture2D)

public:
    Cubemap(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) { m_TexDim = kTexDimCUBE; }
};

void RegisterClass_SubstanceArchive();
void RegisterClass_Sprite();
void RegisterClass_RenderTexture();
void RegisterClass_Texture3D();
void RegisterClass_SparseTexture();
void RegisterClass_ProceduralMaterial();
void RegisterClass_ProceduralTexture();
void RegisterClass_Cubemap();
