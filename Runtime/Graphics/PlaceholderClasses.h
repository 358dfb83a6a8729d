#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/Shaders/PlaceholderClasses.h"

class Texture : public NamedObject
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Texture, NamedObject)

public:
    Texture(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

    // The limits every texture follows: the anisotropic filtering mode and the master texture
    // limit (mip levels skipped). Textures read them when they upload; the quality settings set them.
    static void SetAnisoLimit(int limit);
    static int GetAnisoLimit();
    // `reloadTextures`: loaded textures take the new limit (they read it when they upload).
    static void SetMasterTextureLimit(int limit, bool reloadTextures);
    static int GetMasterTextureLimit();
};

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

class Texture2D : public Texture
{
    REGISTER_DERIVED_CLASS(Texture2D, Texture)

public:
    Texture2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

    // Finishes, on the main thread, the textures whose pixels the loading thread has read. No
    // texture reads pixels on the loading thread yet, so there is nothing to finish.
    static void IntegrateLoadedImmediately() {}
};

class RenderTexture : public Texture
{
    REGISTER_DERIVED_CLASS(RenderTexture, Texture)

public:
    RenderTexture(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class Texture3D : public Texture
{
    REGISTER_DERIVED_CLASS(Texture3D, Texture)

public:
    Texture3D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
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
    Cubemap(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

void RegisterClass_Texture();
void RegisterClass_SubstanceArchive();
void RegisterClass_Sprite();
void RegisterClass_Texture2D();
void RegisterClass_RenderTexture();
void RegisterClass_Texture3D();
void RegisterClass_SparseTexture();
void RegisterClass_ProceduralMaterial();
void RegisterClass_ProceduralTexture();
void RegisterClass_Cubemap();
