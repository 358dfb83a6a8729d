/*
 * Checks what makes a graphic rebuild its geometry or material, and how it works with canvases,
 * raycast filters, fades and masks. CountingGraphic counts its two rebuild steps, so a typical
 * test changes something, calls RenderStep and reads the counters. Settled returns a graphic whose
 * first rebuild is over and whose counters are back at 0; otherwise each count would include the
 * rebuild that enabling causes. Tests about stencil copies or layout marks read the static lists
 * kept by StencilMaterial and LayoutRebuilder.
 */
#include <gtest/gtest.h>

#include "Runtime/UI/Canvas.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/ui/graphics/GraphicInterfaces.h"
#include "scripting-api/ui/graphics/LayoutRebuilder.h"
#include "scripting-api/ui/graphics/StencilMaterial.h"
#include "tests/scripting-api/ui/graphics/GraphicProbes.h"
#include "tests/scripting-api/ui/graphics/UIGraphicsWorld.h"

namespace uigraphics
{
namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;

class GraphicTest : public UIGraphicsWorld
{
protected:
    // A counting graphic of 100 x 50 on a fresh canvas, its first rebuild done.
    CountingGraphic* Settled()
    {
        K::Canvas* canvas = NewCanvas("Canvas");
        CountingGraphic* g = AddGraphic<CountingGraphic>(NewElement("G", canvas->get_gameObject(), 100, 50));
        RenderStep();
        g->m_Geometry = g->m_Materials = 0;
        return g;
    }
    // The cast is unchecked: the caller must name the engine type that really stands behind the
    // handle.
    template <class T> static T* EngineOf(brask::Object* handle)
    {
        return static_cast<T*>(Scripting::GetCachedPtrFromScriptingWrapper(handle));
    }
};

TEST_F(GraphicTest, EnablingRebuildsGeometryAndMaterialOnceAndUploadsThePlainQuad)
{
    K::Canvas* canvas = NewCanvas("Canvas");
    CountingGraphic* g = AddGraphic<CountingGraphic>(NewElement("G", canvas->get_gameObject(), 100, 50));
    // Enabling leaves both geometry and material to be done, yet takes a single queue entry. One
    // render step then serves both.
    EXPECT_EQ(1, GraphicQueueCount());
    RenderStep();
    EXPECT_EQ(1, g->m_Geometry);
    EXPECT_EQ(1, g->m_Materials);
    const std::vector<K::UIVertex> verts = UploadedVertices(g);
    // The rectangle is 100 x 50 around its centre, so the corners lie at x = -50 or 50 and y = -25
    // or 25. The size is an ASSERT because the lines below index four vertices.
    ASSERT_EQ(4u, verts.size());
    // Bottom-left, top-left, top-right, bottom-right of the centred rectangle.
    EXPECT_FLOAT_EQ(-50.0f, verts[0].position.x);
    EXPECT_FLOAT_EQ(-25.0f, verts[0].position.y);
    EXPECT_FLOAT_EQ(25.0f, verts[1].position.y);
    EXPECT_FLOAT_EQ(50.0f, verts[2].position.x);
    EXPECT_FLOAT_EQ(1.0f, verts[2].uv0.x);
    // Vertex colours are bytes, so the default alpha of 1 arrives as 255.
    EXPECT_EQ(255, verts[3].color.a);
    EXPECT_EQ(0, GraphicQueueCount());
}

TEST_F(GraphicTest, PropertySettersQueueOnlyWhatChanged)
{
    struct Case
    {
        const char* name;
        void (*change)(CountingGraphic*);
        int geometry, materials;
    };
    // Counts are relative to a settled graphic, whose colour is white. Colour is stored in the
    // vertices, so a new one costs a geometry rebuild and no material update. Two vertex marks
    // before one step merge into one rebuild.
    const Case cases[] = {
        {"the same colour", [](CountingGraphic* g) { g->set_color(K::Color(1, 1, 1, 1)); }, 0, 0},
        {"a new colour", [](CountingGraphic* g) { g->set_color(K::Color(1, 0, 0, 1)); }, 1, 0},
        {"two vertex marks",
         [](CountingGraphic* g) {
             g->SetVerticesDirty();
             g->SetVerticesDirty();
         },
         1, 0},
        {"the same material (none)", [](CountingGraphic* g) { g->set_material(nullptr); }, 0, 0},
        {"all dirty", [](CountingGraphic* g) { g->SetAllDirty(); }, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new canvas and graphic for each case, so no mark or counter carries over.
        CountingGraphic* g = Settled();
        c.change(g);
        RenderStep();
        EXPECT_EQ(c.geometry, g->m_Geometry);
        EXPECT_EQ(c.materials, g->m_Materials);
    }
}

TEST_F(GraphicTest, OtherStagesDoNothingAndNoMaterialMeansTheDefaultCanvasMaterial)
{
    CountingGraphic* g = Settled();
    g->SetAllDirty();
    // Everything is dirty at this point, so counters that stay at 0 show that the stage holds the
    // work back and not a lack of work.
    g->Rebuild(UI::CanvasUpdate::Layout);
    g->Rebuild(UI::CanvasUpdate::LatePreRender);
    EXPECT_EQ(0, g->m_Geometry);
    EXPECT_EQ(0, g->m_Materials);
    EXPECT_EQ(K::Canvas::GetDefaultCanvasMaterial(), g->get_material());
    // The renderer stores the material as an instance id, so the comparison goes through the
    // engine object behind the wrapper. The render step inside Settled put that id there.
    EXPECT_EQ(EngineOf<Object>(K::Canvas::GetDefaultCanvasMaterial())->GetInstanceID(),
              EngineRenderer(g)->GetMaterialID());
}

TEST_F(GraphicTest, InactiveGraphicsMarkNothingAndTellNoListener)
{
    CountingGraphic* g = Settled();
    g->get_gameObject()->SetActive(false);
    EXPECT_EQ(0, EngineRenderer(g)->GetVertexCount()) << "disabling clears the renderer";
    g->set_color(K::Color(0, 1, 0, 1));
    EXPECT_EQ(0, GraphicQueueCount());
    // The colour was stored without a mark, so the rebuild that enabling asks for has to carry it:
    // green 1 must arrive as 255 in the vertices.
    g->get_gameObject()->SetActive(true);
    RenderStep();
    EXPECT_EQ(1, g->m_Geometry) << "enabling picks up what changed meanwhile";
    EXPECT_EQ(255, UploadedVertices(g)[0].color.g);
}

TEST_F(GraphicTest, EachCanvasListsTheGraphicsEnabledUnderIt)
{
    K::Canvas* first = NewCanvas("First");
    K::Canvas* second = NewCanvas("Second");
    CountingGraphic* g = AddGraphic<CountingGraphic>(NewElement("G", first->get_gameObject(), 10, 10));
    EXPECT_EQ(1, UI::GraphicRegistry::CountForCanvas(first));
    // Changing the parent moves the graphic under another canvas while it stays enabled, so its
    // entry has to leave one list and join the other without a disable in between.
    g->get_transform()->SetParent(second->get_transform(), false);
    EXPECT_EQ(0, UI::GraphicRegistry::CountForCanvas(first));
    ASSERT_EQ(1, UI::GraphicRegistry::CountForCanvas(second));
    EXPECT_EQ(g, UI::GraphicRegistry::GraphicForCanvasAt(second, 0));
    // A disabled graphic must leave the list, or code that walks it would still come across the
    // graphic.
    g->set_enabled(false);
    EXPECT_EQ(0, UI::GraphicRegistry::CountForCanvas(second));
}

TEST_F(GraphicTest, RaycastAsksTheFiltersUpTheHierarchy)
{
    // canvas > outer (group) > inner (group) > graphic, with a filter on the canvas.
    struct Case
    {
        const char* name;
        bool outerBlocks, innerIgnoresParents, filterAccepts;
        bool hit;
    };
    // A group that does not block raycasts refuses the hit. An inner group that ignores its
    // parents cancels that refusal, but it does not stop the walk: the filter on the canvas is
    // still asked, so the last case misses.
    const Case cases[] = {
        {"everything accepts", true, false, true, true},
        {"the outer group refuses", false, false, true, false},
        {"the inner group ignores the refusing outer one", false, true, true, true},
        {"a filter above an ignoring group is still asked", false, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        K::Canvas* canvas = NewCanvas("Canvas");
        FixedFilter* filter = canvas->get_gameObject()->AddComponent<FixedFilter>();
        filter->m_Accept = c.filterAccepts;
        K::RectTransform* outer = NewElement("Outer", canvas->get_gameObject(), 100, 100);
        auto* outerGroup = EngineOf<::CanvasGroup>(outer->get_gameObject()->AddComponent<K::CanvasGroup>());
        outerGroup->SetBlocksRaycasts(c.outerBlocks);
        K::RectTransform* inner = NewElement("Inner", outer->get_gameObject(), 100, 100);
        auto* innerGroup = EngineOf<::CanvasGroup>(inner->get_gameObject()->AddComponent<K::CanvasGroup>());
        innerGroup->SetIgnoreParentGroups(c.innerIgnoresParents);
        CountingGraphic* g = AddGraphic<CountingGraphic>(NewElement("G", inner->get_gameObject(), 10, 10));
        // Asks the graphic itself and not a raycaster, so no Draw is needed first.
        EXPECT_EQ(c.hit, g->Raycast(K::Vector2(0, 0), nullptr));
    }
}

TEST_F(GraphicTest, CrossFadesTintOnlyTheRenderer)
{
    CountingGraphic* g = Settled();
    // The last two arguments select the alpha and colour channels. With both false the call must
    // do nothing, although its target differs from the current colour.
    g->CrossFadeColor(K::Color(0, 0, 0, 0), 0.2f, true, false, false);
    EXPECT_FLOAT_EQ(1.0f, EngineRenderer(g)->GetColor().a) << "neither channel set: nothing";
    g->get_gameObject()->SetActive(false);
    g->CrossFadeAlpha(0.0f, 0.2f, true);
    // No frame passes between the call and this check, so only an end value applied at once can
    // meet it, whatever the 0.2 duration says.
    EXPECT_FLOAT_EQ(0.0f, EngineRenderer(g)->GetColor().a) << "inactive: the end value at once";
    EXPECT_FLOAT_EQ(1.0f, EngineRenderer(g)->GetColor().r) << "alpha only";
    EXPECT_FLOAT_EQ(1.0f, g->get_color().a) << "the graphic's own colour stays";
}

TEST_F(GraphicTest, MasksAboveGiveTheStencilIdOfTheirDepth)
{
    struct Case
    {
        const char* name;
        int enabledMasks;
        bool disabledMask, maskable;
        int expectedId; // 0: the base material
    };
    // The id has one bit set per enabled mask above the graphic: n masks give 2^n - 1, so 1, 3 and
    // 7. Nine would give 511, but the id stops at eight bits, which is 255.
    const Case cases[] = {
        {"one mask", 1, false, true, 1},
        {"two masks", 2, false, true, 3},
        {"three masks", 3, false, true, 7},
        {"nine masks", 9, false, true, 255},
        {"a disabled mask only", 0, true, true, 0},
        {"not maskable", 2, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Empties the static list, so the counts below cover this case alone.
        UI::StencilMaterial::ResetForTests();
        K::Canvas* canvas = NewCanvas("Canvas");
        K::GameObject* parent = canvas->get_gameObject();
        for (int i = 0; i < c.enabledMasks + (c.disabledMask ? 1 : 0); ++i)
        {
            K::RectTransform* level = NewElement("Mask", parent, 100, 100);
            // Each mask is the child of the one before. Those past enabledMasks are switched off,
            // so a disabled mask sits innermost, directly above the graphic.
            level->get_gameObject()->AddComponent<SwitchMask>()->m_On = i < c.enabledMasks;
            parent = level->get_gameObject();
        }
        CountingGraphic* g = AddGraphic<CountingGraphic>(NewElement("G", parent, 10, 10));
        g->set_maskable(c.maskable);
        // No render step runs here, so the stencil copy must exist by the time get_material
        // returns.
        K::Material* used = g->get_material();
        if (c.expectedId == 0)
        {
            EXPECT_EQ(K::Canvas::GetDefaultCanvasMaterial(), used);
            // Id 0 needs no copy, so the base material is used as it is and the list stays empty.
            EXPECT_EQ(0, UI::StencilMaterial::List()->get_Count());
            continue;
        }
        ASSERT_EQ(1, UI::StencilMaterial::List()->get_Count());
        EXPECT_EQ(c.expectedId, UI::StencilMaterial::List()->get_Item(0)->stencilID);
        // The graphic must draw with the copy that the list holds, not with one of its own.
        EXPECT_EQ(UI::StencilMaterial::List()->get_Item(0)->customMat.Get(), used);
    }
}

TEST_F(GraphicTest, GraphicsUnderOneMaskShareOneCopyUntilBothLetGo)
{
    K::Canvas* canvas = NewCanvas("Canvas");
    K::RectTransform* mask = NewElement("Mask", canvas->get_gameObject(), 100, 100);
    // Switched on before the graphics exist, so the first material they ask for already takes the
    // mask into account.
    mask->get_gameObject()->AddComponent<SwitchMask>()->m_On = true;
    CountingGraphic* a = AddGraphic<CountingGraphic>(NewElement("A", mask->get_gameObject(), 10, 10));
    CountingGraphic* b = AddGraphic<CountingGraphic>(NewElement("B", mask->get_gameObject(), 10, 10));
    RenderStep();
    ASSERT_EQ(1, UI::StencilMaterial::List()->get_Count());
    // Same base material and same mask depth, so both graphics use one entry, and count holds the
    // number of users.
    EXPECT_EQ(2, UI::StencilMaterial::List()->get_Item(0)->count);
    a->set_enabled(false);
    ASSERT_EQ(1, UI::StencilMaterial::List()->get_Count());
    // The entry must outlive the first release, because b still draws with the copy. It goes when
    // the count reaches 0.
    EXPECT_EQ(1, UI::StencilMaterial::List()->get_Item(0)->count);
    b->set_enabled(false);
    EXPECT_EQ(0, UI::StencilMaterial::List()->get_Count());
}

TEST_F(GraphicTest, LayoutMarksGoToTheRebuilder)
{
    CountingGraphic* g = Settled();
    // Comes after Settled, so marks made while the graphic was set up are not counted.
    UI::LayoutRebuilder::ResetForTests();
    g->SetLayoutDirty();
    g->set_enabled(false);
    // One mark comes from SetLayoutDirty and one from disabling. They are listed separately though
    // they concern the same graphic; index 1 is the one from disabling.
    ASSERT_EQ(2, UI::LayoutRebuilder::MarkedForTests()->get_Count());
    EXPECT_EQ(g->get_rectTransform(), UI::LayoutRebuilder::MarkedForTests()->get_Item(1).Get());
}
} // namespace
} // namespace uigraphics
