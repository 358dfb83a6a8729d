#pragma once
// KestoEngine.Graphics (drawing a texture into a screen rectangle) and its argument record. The
// family's other handles have their own headers, included here for its users: cameras and lights,
// meshes and renderers, particle systems and gradients, shaders, materials, textures and sprites.
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Mesh.h"
#include "scripting-api/rendering/ParticleSystem.h"
#include "scripting-api/rendering/Sprite.h"
#include "scripting-api/rendering/Texture.h"

namespace KestoEngine
{
struct InternalDrawTextureArguments
{
    BRASK_STRUCT(InternalDrawTextureArguments)
    Rect screenRect;
    brask::Ref<Texture> texture;
    Rect sourceRect;
    int32_t leftBorder, rightBorder, topBorder, bottomBorder;
    Color32 color;
    brask::Ref<Material> mat;
};

class Graphics : public brask::Object
{
    BRASK_CLASS(Graphics, brask::Object)
public:
    // A null or destroyed texture is reported ("DrawGUITexture: texture is null") and not drawn;
    // a null material draws with the GUI's texture material.
    static void DrawTexture(InternalDrawTextureArguments* arguments);
};

// The native bodies of the family's internal calls (before the runtime starts), and its classes
// under their engine class ids (once it runs).
void RegisterGraphicsInternalCalls();
void RegisterGraphicsScriptingClasses();
} // namespace KestoEngine
