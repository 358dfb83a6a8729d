// Native body of Graphics.DrawTexture, and the family's registration: every internal call of the
// rendering handles and their classes under the engine's class ids.
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Mesh/SpriteRenderer.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/rendering/Graphics.h"

namespace
{
namespace K = KestoEngine;

// The texture and the material resolve as scripts see them: null or destroyed means none.
void Graphics_CUSTOM_DrawTexture(const K::InternalDrawTextureArguments* arguments)
{
    // The argument block is read through its address with no null test, so the caller must pass a
    // live block that lasts for the whole call.
    const K::InternalDrawTextureArguments& a = *arguments;
    Texture* texture = ReadOnlyScriptingObjectOfType<Texture>(a.texture.Get()).GetPtr();
    // Having no material is not a script error: the null pointer is simply passed on to
    // DrawGUITexture.
    Material* material = ReadOnlyScriptingObjectOfType<Material>(a.mat.Get()).GetPtr();
    // Rectangles and colour are rebuilt as the engine's own types from their parts. The four
    // borders go in the order left, right, top, bottom.
    DrawGUITexture(Rectf(a.screenRect.x(), a.screenRect.y(), a.screenRect.width(), a.screenRect.height()), texture,
                   Rectf(a.sourceRect.x(), a.sourceRect.y(), a.sourceRect.width(), a.sourceRect.height()), a.leftBorder,
                   a.rightBorder, a.topBorder, a.bottomBorder, ColorRGBA32(a.color.r, a.color.g, a.color.b, a.color.a),
                   material);
}
} // namespace

namespace KestoEngine
{
// DrawTexture is added directly because its body stands above; the other families add theirs in
// their own functions, so a new family needs its call here.
void RegisterGraphicsInternalCalls()
{
    // The name is the class and the method without a parameter list, unlike the slot strings in
    // Material.cpp and Mesh.cpp, which spell the parameters out.
    mono_add_internal_call("KestoEngine.Graphics::DrawTexture", (const void*)&Graphics_CUSTOM_DrawTexture);
    RegisterCameraInternalCalls();
    RegisterMeshInternalCalls();
    RegisterParticleInternalCalls();
    RegisterMaterialInternalCalls();
    RegisterTextureInternalCalls();
}

void RegisterGraphicsScriptingClasses()
{
    RegisterRenderingScriptingClasses();
    // Inside namespace KestoEngine, Material names the script class declared in Material.h, not
    // the engine's global Material used by the function above. Moved out of the namespace, the
    // same line would take StaticClass from the other type.
    Scripting::RegisterScriptClassForClassID(ClassID(Shader), Shader::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(Material), Material::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(Mesh), Mesh::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(Renderer), Renderer::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(MeshRenderer), MeshRenderer::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(SpriteRenderer), SpriteRenderer::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(MeshFilter), MeshFilter::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(Camera), Camera::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(Light), Light::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(ParticleSystem), ParticleSystem::StaticClass());
}
} // namespace KestoEngine
