/*
 * Supplies a widget's quad geometry and colours through lists the caller owns, and finds the
 * engine mesh behind a draw call's script-side filter.
 */
#include "tests/Support/QuadWidget.h"

#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/rendering/Mesh.h"

namespace zundatest
{
using KestoEngine::Color32;
using KestoEngine::Vector2;
using KestoEngine::Vector3;

void QuadWidget::OnFill(zunda::BetterList<Vector3>* verts, zunda::BetterList<Vector2>* uvs,
                        zunda::BetterList<Color32>* cols)
{
    ++fills;
    verts->Add(Vector3(1, 0, 0));
    verts->Add(Vector3(1, -1, 0));
    verts->Add(Vector3(0, -1, 0));
    verts->Add(Vector3(0, 0, 0));
    // Same corner order as the vertices, from the top right down and round to the top left; a
    // uvShift of 0.25 makes u run from 0.25 to 1.25.
    uvs->Add(Vector2(1 + uvShift, 1));
    uvs->Add(Vector2(1 + uvShift, 0));
    uvs->Add(Vector2(uvShift, 0));
    uvs->Add(Vector2(uvShift, 1));
    const Color32 c(mColor);
    for (int i = 0; i < 4; ++i)
        cols->Add(c);
}

bool QuadWidget::RefillColors(zunda::BetterList<Color32>* cols)
{
    if (!recolours)
        return false;
    // Overwrites the entries already there and adds none, so the list keeps its length and an
    // empty one stays empty.
    for (int32_t i = 0; i < cols->size; ++i)
        (*cols)[i] = Color32(mColor);
    return true;
}

void QuadWidget::Register(brask::ClassBuilder<QuadWidget>& c)
{
    c.Name("", "QuadWidget").Field("fills", &QuadWidget::fills).Constructor(&QuadWidget::Ctor);
}

::Mesh* ShownMesh(zunda::UIDrawCall* dc)
{
    KestoEngine::MeshFilter* filter = dc->get_gameObject()->GetComponent<KestoEngine::MeshFilter>();
    if (filter == nullptr)
        return nullptr;
    // The component found is a script wrapper; its cached pointer leads to the engine's own
    // filter.
    return static_cast<::MeshFilter*>(Scripting::GetCachedPtrFromScriptingWrapper(filter))->GetSharedMesh().Resolve();
}
} // namespace zundatest
