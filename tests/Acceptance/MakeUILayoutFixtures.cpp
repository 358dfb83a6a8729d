// Writes the scenes the UI layout acceptance loads into the running player:
//   make-ui-layout-fixtures <folder>
// (see UILayoutFixtures.h). The layout groups, layout elements, images and the mask are the
// package's script components, their fields set on the bound instances and written through the
// engine's script-field transfer, as the player reads them.
#include <filesystem>
#include <string>

#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "scripting-api/imgui/GUIStyle.h" // RectOffset
#include "scripting-api/ui/graphics/Mask.h"
#include "scripting-api/ui/layout/GridLayoutGroup.h"
#include "scripting-api/ui/layout/LayoutElement.h"
#include "scripting-api/ui/layout/LayoutGroup.h"
#include "tests/Acceptance/UILayoutFixtures.h"
#include "tests/Acceptance/UISceneWriter.h"

namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;
using accept::SceneWriter;

K::Color ColourOf(accept::TintBytes c)
{
    return K::Color(float(c.r) / 255.0f, float(c.g) / 255.0f, float(c.b) / 255.0f, 1.0f);
}

K::Sprite* WhiteSprite(SceneWriter& w)
{
    return w.Sprite("White", 8, 0.0f, [](int, int) { return accept::TintBytes{255, 255, 255}; });
}

// A tinted plain image of the sprite on a new element of `parent` at its lower-left corner, 1 x 1
// (the layout gives it its place); null when the image cannot be bound.
UI::Image* LaidOutImage(SceneWriter& w, const std::string& name, GameObject& parent, K::Sprite* sprite,
                        accept::TintBytes colour, GameObject** element = nullptr)
{
    GameObject* go = w.Element(name, 0.0f, 0.0f, 1.0f, 1.0f, &parent);
    auto* image = w.Graphic<UI::Image>(*go);
    if (image != nullptr)
        accept::PlainImage(*image, sprite, ColourOf(colour));
    if (element != nullptr)
        *element = go;
    return image;
}

// The group's own padding takes the edges (a replaced one would keep its native part until a
// collection this program never waits for).
void GroupBase(UI::LayoutGroup& group, int left, int right, int top, int bottom)
{
    group.m_Padding->set_left(left);
    group.m_Padding->set_right(right);
    group.m_Padding->set_top(top);
    group.m_Padding->set_bottom(bottom);
    group.m_ChildAlignment = K::TextAnchor::UpperLeft;
}

// Writes the scene, then gives back the native part of the group's padding: its script object
// stays reachable until the program ends, so no finalizer would.
bool WriteAndRelease(SceneWriter& w, UI::LayoutGroup& group)
{
    const bool written = w.scene.Write();
    group.m_Padding->Cleanup();
    return written;
}

bool WriteRowScene(const std::string& path)
{
    SceneWriter w{accept::FixtureScene(path)};
    w.Canvas();
    K::Sprite* sprite = WhiteSprite(w);
    const float* r = accept::kRowRect;
    GameObject* rowObject = w.Element(accept::kRowName, r[0], r[1], r[2], r[3]);
    auto* row = w.Graphic<UI::HorizontalLayoutGroup>(*rowObject);
    if (row == nullptr)
        return false;
    GroupBase(*row, accept::kRowPadding, accept::kRowPadding, 0, 0);
    row->m_Spacing = accept::kRowSpacing;
    row->m_ChildForceExpandWidth = false;
    row->m_ChildForceExpandHeight = true;
    for (int i = 0; i < 2; ++i)
    {
        GameObject* cell = nullptr;
        if (LaidOutImage(w, "Row Cell " + std::to_string(i), *rowObject, sprite, accept::kRowColours[i], &cell) ==
            nullptr)
            return false;
        auto* element = w.Graphic<UI::LayoutElement>(*cell);
        if (element == nullptr)
            return false;
        element->m_IgnoreLayout = false;
        element->m_MinWidth = accept::kRowCellMin;
        element->m_PreferredWidth = accept::kRowCellPreferred;
        element->m_MinHeight = element->m_PreferredHeight = -1.0f;
        element->m_FlexibleWidth = element->m_FlexibleHeight = -1.0f;
    }
    return WriteAndRelease(w, *row);
}

bool WriteGridScene(const std::string& path)
{
    SceneWriter w{accept::FixtureScene(path)};
    w.Canvas();
    K::Sprite* sprite = WhiteSprite(w);
    const float* r = accept::kGridRect;
    GameObject* gridObject = w.Element(accept::kGridName, r[0], r[1], r[2], r[3]);
    auto* grid = w.Graphic<UI::GridLayoutGroup>(*gridObject);
    if (grid == nullptr)
        return false;
    GroupBase(*grid, 0, 0, 0, 0);
    grid->m_StartCorner = UI::GridLayoutGroup::Corner::UpperLeft;
    grid->m_StartAxis = UI::GridLayoutGroup::Axis::Horizontal;
    grid->m_CellSize = K::Vector2(accept::kGridCell, accept::kGridCell);
    grid->m_Spacing = K::Vector2(accept::kGridSpacing, accept::kGridSpacing);
    grid->m_Constraint = UI::GridLayoutGroup::Constraint::Flexible;
    grid->m_ConstraintCount = 2;
    for (int i = 0; i < accept::kGridCount; ++i)
        if (LaidOutImage(w, "Grid Cell " + std::to_string(i), *gridObject, sprite, accept::GridColour(i)) == nullptr)
            return false;
    return WriteAndRelease(w, *grid);
}

bool WriteMaskScene(const std::string& path)
{
    SceneWriter w{accept::FixtureScene(path)};
    w.Canvas();
    K::Sprite* sprite = WhiteSprite(w);
    const float* r = accept::kMaskRect;
    GameObject* maskObject = w.Element(accept::kMaskName, r[0], r[1], r[2], r[3]);
    auto* maskImage = w.Graphic<UI::Image>(*maskObject);
    auto* mask = w.Graphic<UI::Mask>(*maskObject);
    const float o = accept::kMaskedOverhang;
    auto* masked = w.Graphic<UI::Image>(
        *w.Element(accept::kMaskedName, -o, -o, accept::kMaskedRect[2], accept::kMaskedRect[3], maskObject));
    if (maskImage == nullptr || mask == nullptr || masked == nullptr)
        return false;
    accept::PlainImage(*maskImage, sprite, ColourOf(accept::kMaskColour));
    accept::PlainImage(*masked, sprite, ColourOf(accept::kMaskedColour));
    mask->m_ShowMaskGraphic = true;
    return w.scene.Write();
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-ui-layout-fixtures", [](const std::filesystem::path& folder) {
        // The script runtime as the player starts it, with the script-field transfer it installs.
        InitializeScriptingBackend();
        StartEngineScriptManager();
        InstallZedaDurerurodTransfer();
        return WriteRowScene((folder / accept::kRowScene).string()) &&
               WriteGridScene((folder / accept::kGridScene).string()) &&
               WriteMaskScene((folder / accept::kMaskScene).string());
    });
}
