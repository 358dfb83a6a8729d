// The player's start of the script runtime gives the toolkit what it calls: the rendering and
// collider bindings' internal calls and engine classes, and every message the toolkit's components
// answer by name resolves through their class metadata.
#include <gtest/gtest.h>

#include "Runtime/Scripting/BraskLoader.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "stand-ins/brask/BraskApi.h"
#include "tests/Support/ScriptMethodCases.h"
#include "zunda/UIAnchor.h"
#include "scripting-api/text/Font.h"
#include "zunda/UIDrawCall.h"
#include "zunda/UIFont.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIOrthoCamera.h"
#include "zunda/UIRoot.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"
#include "zunda/UIStretch.h"
#include "zunda/UIScreenCover.h"
#include "zunda/UIViewport.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIWidget.h"
#include "zunda/UpdateManager.h"
#include "zunda/ZundaTools.h"

namespace
{
// Two kinds of lookup by string are checked: native functions in the internal call table, and
// classes in the engine's image. The strings are not tied to any declaration the compiler sees, so
// a dropped or respelled binding shows up here as a null result and not as a build error.
TEST(ZundaStartUp, TheRenderingAndColliderBindingsAreBoundAtStartUp)
{
    // Each test starts the backend itself, so either one can run alone under a test filter. When
    // both run in one process the start happens twice, so a repeated call has to leave the
    // bindings in place.
    InitializeScriptingBackend();
    // Each string goes to Resolve exactly as written, in the form namespace, class, two colons,
    // method. Two entries, AudioSource::set_pitch and Resources::FindObjectsOfTypeAll, also carry
    // a parameter list, and that list is part of the string looked up. Keep the spelling,
    // including the INTERNAL_ and Internal_ prefixes, when moving or adding entries.
    const char* calls[] = {
        "KestoEngine.Shader::Find",
        "KestoEngine.Material::Internal_CreateWithMaterial",
        "KestoEngine.Material::Internal_CreateWithShader",
        "KestoEngine.Material::get_shader",
        "KestoEngine.Material::set_shader",
        "KestoEngine.Material::GetTexture",
        "KestoEngine.Material::INTERNAL_CALL_SetTextureOffset",
        "KestoEngine.Material::INTERNAL_CALL_SetTextureScale",
        "KestoEngine.Material::INTERNAL_CALL_SetColor",
        "KestoEngine.Material::HasProperty",
        "KestoEngine.Material::SetTexture",
        "KestoEngine.Material::CopyPropertiesFromMaterial",
        "KestoEngine.Mesh::Internal_Create",
        "KestoEngine.Mesh::get_vertexCount",
        "KestoEngine.Mesh::set_vertices",
        "KestoEngine.Mesh::set_normals",
        "KestoEngine.Mesh::set_tangents",
        "KestoEngine.Mesh::set_uv",
        "KestoEngine.Mesh::set_colors32",
        "KestoEngine.Mesh::set_triangles",
        "KestoEngine.Mesh::Clear",
        "KestoEngine.Mesh::RecalculateBounds",
        "KestoEngine.Mesh::MarkDynamic",
        "KestoEngine.Renderer::get_sharedMaterial",
        "KestoEngine.Renderer::get_sharedMaterials",
        "KestoEngine.Renderer::set_sharedMaterials",
        "KestoEngine.MeshFilter::get_mesh",
        "KestoEngine.MeshFilter::set_mesh",
        "KestoEngine.Camera::get_cullingMask",
        "KestoEngine.Camera::get_pixelWidth",
        "KestoEngine.Camera::get_pixelHeight",
        "KestoEngine.Camera::INTERNAL_get_pixelRect",
        "KestoEngine.Camera::INTERNAL_CALL_WorldToScreenPoint",
        "KestoEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint",
        "KestoEngine.Texture::Internal_GetWidth",
        "KestoEngine.Texture::Internal_GetHeight",
        "KestoEngine.Collider::set_isTrigger",
        "KestoEngine.BoxCollider::INTERNAL_set_center",
        "KestoEngine.BoxCollider::INTERNAL_set_size",
        "KestoEngine.AudioSource::set_pitch(single)",
        "KestoEngine.GUIUtility::get_systemCopyBuffer",
        "KestoEngine.GUIUtility::set_systemCopyBuffer",
        "KestoEngine.Time::get_realtimeSinceStartup",
        "KestoEngine.Object::set_hideFlags",
        "KestoEngine.Object::get_name",
        "KestoEngine.Camera::INTERNAL_get_rect",
        "KestoEngine.Camera::INTERNAL_set_rect",
        "KestoEngine.Camera::get_main",
        "KestoEngine.Animation::get_isPlaying",
        "KestoEngine.Font::get_material",
        "KestoEngine.Font::get_fontNames",
        "KestoEngine.Font::get_dynamic",
        "KestoEngine.Font::get_fontSize",
        "KestoEngine.Font::HasCharacter",
        "KestoEngine.Font::RequestCharactersInTexture",
        "KestoEngine.Font::GetCharacterInfo",
        "KestoEngine.Resources::FindObjectsOfTypeAll(System.Type)",
    };
    // EXPECT lets the loop go on after a miss, so one run reports every missing call. The name is
    // streamed because the failure text alone would show only the variable, not which entry
    // failed. Nothing is invoked, so no engine objects or arguments are needed.
    for (const char* name : calls)
        EXPECT_NE(nullptr, InternalCalls::Resolve(name)) << name;

    // The image is reached through the domain and the assembly opened by file name, then reused
    // for each class below. The namespace is a separate argument, so "Shader" is looked up as the
    // class Shader in KestoEngine.
    BraskImage* engine = brask_assembly_get_image(brask_domain_assembly_open(brask_domain_get(), "KestoEngine.dll"));
    // Most of these classes own a call in the table above, but MeshRenderer, AnimationCurve,
    // CharacterInfo and FontStyle do not. For those four this loop is the test's only check, so a
    // passing call table says nothing about them.
    for (const char* name : {"Shader", "Material", "Mesh", "MeshFilter", "MeshRenderer", "Camera", "BoxCollider",
                             "Animation", "GUIUtility", "AnimationCurve", "Font", "CharacterInfo", "FontStyle"})
        EXPECT_NE(nullptr, brask_class_from_name(engine, "KestoEngine", name)) << name;
}

// A message is sent by its name, so a handler can exist in C++ and still not be found if the class
// metadata lacks it. A new handler on a toolkit component needs a row here to be covered.
TEST(ZundaStartUp, EveryMessageTheToolkitAnswersResolvesByName)
{
    // This has to come before the list below: every row calls StaticClass() while the argument is
    // being built, which is before ExpectMethodsResolve itself starts to run.
    InitializeScriptingBackend();
    // A row gives the class, the method name and the number of parameters. The count is part of
    // the lookup: FindInParents and AddChild are asked for with 2, GetName with 1 and the other
    // rows with 0, so changing a method's parameters means changing its row. UIRoot's rows stand
    // in two places, so search the whole list for a class before adding to it.
    testsupport::ExpectMethodsResolve({
        {zunda::UIWidget::StaticClass(), "Awake", 0},
        {zunda::UIWidget::StaticClass(), "OnEnable", 0},
        {zunda::UIWidget::StaticClass(), "Start", 0},
        {zunda::UIWidget::StaticClass(), "Update", 0},
        {zunda::UIWidget::StaticClass(), "OnDisable", 0},
        {zunda::UIWidget::StaticClass(), "OnDestroy", 0},
        {zunda::UIPanel::StaticClass(), "Awake", 0},
        {zunda::UIPanel::StaticClass(), "Start", 0},
        {zunda::UIPanel::StaticClass(), "OnEnable", 0},
        {zunda::UIPanel::StaticClass(), "OnDisable", 0},
        {zunda::UIPanel::StaticClass(), "LateUpdate", 0},
        {zunda::UIDrawCall::StaticClass(), "OnWillRenderObject", 0},
        {zunda::UIDrawCall::StaticClass(), "OnDestroy", 0},
        {zunda::UIRoot::StaticClass(), "Awake", 0},
        {zunda::UIRoot::StaticClass(), "OnDestroy", 0},
        {zunda::UIRoot::StaticClass(), "Update", 0},
        {zunda::UIAnchor::StaticClass(), "Awake", 0},
        {zunda::UIAnchor::StaticClass(), "Start", 0},
        {zunda::UIAnchor::StaticClass(), "Update", 0},
        {zunda::UpdateManager::StaticClass(), "Start", 0},
        {zunda::UpdateManager::StaticClass(), "Update", 0},
        {zunda::UpdateManager::StaticClass(), "LateUpdate", 0},
        {zunda::UpdateManager::StaticClass(), "OnApplicationQuit", 0},
        {zunda::UpdateManager::StaticClass(), "CoroutineFunction", 0},
        {zunda::UITweener::StaticClass(), "Start", 0},
        {zunda::UITweener::StaticClass(), "Update", 0},
        {zunda::UITweener::StaticClass(), "OnDisable", 0},
        {zunda::IgnoreTimeScale::StaticClass(), "OnEnable", 0},
        {zunda::TweenAlpha::StaticClass(), "Awake", 0},
        {zunda::UISprite::StaticClass(), "Update", 0},
        {zunda::UITiledSprite::StaticClass(), "Start", 0},
        {zunda::UITexture::StaticClass(), "OnDestroy", 0},
        {zunda::UITexture::StaticClass(), "OnEnable", 0},
        {zunda::UIRoot::StaticClass(), "Start", 0},
        {zunda::UIStretch::StaticClass(), "Awake", 0},
        {zunda::UIStretch::StaticClass(), "Start", 0},
        {zunda::UIStretch::StaticClass(), "Update", 0},
        {zunda::UIOrthoCamera::StaticClass(), "Start", 0},
        {zunda::UIOrthoCamera::StaticClass(), "Update", 0},
        {zunda::UIViewport::StaticClass(), "Start", 0},
        {zunda::UIViewport::StaticClass(), "LateUpdate", 0},
        {zunda::UIScreenCover::StaticClass(), "OnEnable", 0},
        {zunda::UIScreenCover::StaticClass(), "OnDisable", 0},
        {zunda::ZundaTools::StaticClass(), "FindInParents", 2},
        {zunda::ZundaTools::StaticClass(), "AddChild", 2},
        {zunda::ZundaTools::StaticClass(), "GetName", 1},
        {zunda::UILabel::StaticClass(), "Start", 0},
        {zunda::UILabel::StaticClass(), "Update", 0},
        {zunda::UIFont::StaticClass(), "OnFontChanged", 0},
        {KestoEngine::Font::StaticClass(), "InvokeTextureRebuilt_Internal", 0},
    });
}
} // namespace
