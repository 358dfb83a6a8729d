/*
 * Casts pointer positions through a GraphicRaycaster and checks which graphics it reports, in what
 * order and at what distance. SetUp puts a raycaster on a fresh canvas; a test then adds graphics,
 * calls Draw and casts with CastAt. Draw has to come before the cast, because graphics get their
 * depth from the batch order and one without a depth is not hit. CastAt appends to m_Results and
 * does not clear it, so tests that loop over cases empty the list themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Physics2D/Colliders2D.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/ui/event-systems/PointerEventData.h"
#include "scripting-api/ui/graphics/GraphicRaycaster.h"
#include "tests/scripting-api/ui/graphics/GraphicProbes.h"
#include "tests/scripting-api/ui/graphics/UIGraphicsWorld.h"

namespace uigraphics
{
namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;
namespace ES = KestoEngine::EventSystems;

class GraphicRaycasterTest : public UIGraphicsWorld
{
protected:
    void SetUp() override
    {
        UIGraphicsWorld::SetUp();
        // Drops static raycaster state before this test's raycaster is added.
        UI::GraphicRaycaster::ResetForTests();
        m_Canvas = NewCanvas("Canvas");
        m_Raycaster = m_Canvas->get_gameObject()->AddComponent<UI::GraphicRaycaster>();
        m_Results = ES::RaycastResultList::New();
    }
    // The elements are siblings directly under the canvas, so one added later is drawn in front of
    // one added earlier.
    CountingGraphic* GraphicAt(const char* name, float w, float h)
    {
        return AddGraphic<CountingGraphic>(NewElement(name, m_Canvas->get_gameObject(), w, h));
    }
    // The will-render step and the canvas's batch order, which gives every drawn graphic its depth.
    void Draw()
    {
        // The rebuild comes first, so that the batch order is worked out from up-to-date graphics.
        RenderStep();
        // m_Canvas is the script wrapper; the batch functions belong to the engine object behind
        // it.
        auto* canvas = static_cast<::Canvas*>(Scripting::GetCachedPtrFromScriptingWrapper(m_Canvas));
        canvas->UpdateBatchOrder();
        ::UI::GetCanvasManager().UpdateDirtyRenderers(canvas);
        canvas->UpdateEventIndexes();
    }
    // In an overlay canvas world positions are screen pixels.
    static K::Vector2 PixelOver(K::UI::Graphic* g)
    {
        const K::Vector3 p = g->get_transform()->get_position();
        return K::Vector2(p.x, p.y);
    }
    void CastAt(K::Vector2 pixel)
    {
        // A new event for each cast, with only the position filled in, so nothing carries over
        // from one cast to the next.
        ES::PointerEventData* data = ES::PointerEventData::New(nullptr);
        data->position = pixel;
        m_Raycaster->Raycast(data, m_Results);
    }
    K::Canvas* m_Canvas = nullptr;
    UI::GraphicRaycaster* m_Raycaster = nullptr;
    ES::RaycastResultList* m_Results = nullptr;
};

TEST_F(GraphicRaycasterTest, OverlayHitsComeFrontFirstAtDistanceZero)
{
    CountingGraphic* back = GraphicAt("Back", 100, 100);
    CountingGraphic* front = GraphicAt("Front", 100, 100);
    // The cast goes to the centre of Back. This graphic spans 145 to 155 units to the side of it,
    // while the other two end at 50.
    GraphicAt("Elsewhere", 10, 10)->get_rectTransform()->set_anchoredPosition(K::Vector2(150, 0));
    m_Raycaster->set_blockingObjects(UI::GraphicRaycaster::BlockingObjects::All);
    Draw();
    // A depth of 0 or more means the canvas has drawn the graphic.
    ASSERT_LE(0, back->get_depth());
    EXPECT_GT(front->get_depth(), back->get_depth());
    CastAt(PixelOver(back));
    ASSERT_EQ(2, m_Results->get_Count());
    EXPECT_EQ(front->get_gameObject(), m_Results->get_Item(0).m_GameObject.Get());
    EXPECT_EQ(back->get_gameObject(), m_Results->get_Item(1).m_GameObject.Get());
    for (int i = 0; i < 2; ++i)
    {
        // Distance 0 holds for both hits although one graphic lies behind the other; on an overlay
        // canvas only the order tells them apart.
        EXPECT_EQ(0.0f, m_Results->get_Item(i).distance);
        EXPECT_EQ(float(i), m_Results->get_Item(i).index);
    }
    // Appended after what the list holds: indexes 2 and 3.
    CastAt(PixelOver(back));
    ASSERT_EQ(4, m_Results->get_Count());
    EXPECT_EQ(3.0f, m_Results->get_Item(3).index);
}

TEST_F(GraphicRaycasterTest, PointersOutsideTheViewAndUndrawnGraphicsGiveNothing)
{
    // Large enough to cover the whole view, so a miss below can only come from the pointer's
    // position.
    CountingGraphic* whole = GraphicAt("Whole", 4000, 4000);
    Draw();
    struct Case
    {
        const char* name;
        K::Vector2 pixel;
        int hits;
    };
    // Both borders count as inside: x = 0 and x = kScreenWidth hit. The factor 1.0001 goes barely
    // past the edge; on a width of 1000 that would be 1000.1.
    const Case cases[] = {
        {"the right edge", K::Vector2(kScreenWidth, 10), 1},
        {"the left edge", K::Vector2(0, 10), 1},
        {"past the right edge", K::Vector2(kScreenWidth * 1.0001f, 10), 0},
        {"below the screen", K::Vector2(10, -1), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Results->Clear();
        CastAt(c.pixel);
        EXPECT_EQ(c.hits, m_Results->get_Count());
    }
    // A graphic the canvas has not drawn yet has depth -1.
    CountingGraphic* fresh = GraphicAt("Fresh", 4000, 4000);
    // Draw is not called again after adding this graphic, so it lies over Whole and still must not
    // be reported.
    EXPECT_EQ(-1, fresh->get_depth());
    m_Results->Clear();
    CastAt(PixelOver(fresh));
    ASSERT_EQ(1, m_Results->get_Count());
    EXPECT_EQ(whole->get_gameObject(), m_Results->get_Item(0).m_GameObject.Get());
}

TEST_F(GraphicRaycasterTest, ReversedGraphicsAreSkipped)
{
    struct Case
    {
        const char* name;
        float yaw;
        bool ignoreReversed;
        int hits;
    };
    // At yaw 0 the graphic's forward axis runs along the view, at 180 against it and at 90 across
    // it. The edge-on case is expected to count as reversed.
    const Case cases[] = {
        {"facing the viewer", 0, true, 1},
        {"turned round", 180, true, 0},
        {"edge on", 90, true, 0},
        {"turned round, reversed allowed", 180, false, 1},
    };
    CountingGraphic* g = GraphicAt("G", 100, 100);
    Draw();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Turning the graphic leaves its position alone, so each case casts at the same pixel, and
        // the single Draw above serves them all.
        g->get_transform()->set_localRotation(K::Quaternion::Euler(0, c.yaw, 0));
        m_Raycaster->set_ignoreReversedGraphics(c.ignoreReversed);
        m_Results->Clear();
        CastAt(PixelOver(g));
        EXPECT_EQ(c.hits, m_Results->get_Count());
    }
}

// A world-space canvas seen by a camera looking along +x, so that both the 3D and the 2D ray casts
// run along the pointer's ray: a 3D box whose face lies 5 units along it and a 2D box whose edge
// lies 8 units along it, and graphics 4, 7 and 9 units along it.
TEST_F(GraphicRaycasterTest, BlockingObjectsHideTheGraphicsBehindThem)
{
    K::Camera* camera = NewCamera("Camera", 0);
    const K::Quaternion alongX = K::Quaternion::Euler(0, 90, 0);
    camera->get_transform()->set_rotation(alongX);
    // Hit distances count from the near plane, where the pointer's ray starts, so the positions
    // below all add this value.
    const float near = camera->get_nearClipPlane();
    auto* engineCanvas = static_cast<::Canvas*>(Scripting::GetCachedPtrFromScriptingWrapper(m_Canvas));
    // An overlay canvas would report distance 0 for everything; world space with a camera gives
    // real distances to compare with the boxes.
    engineCanvas->SetRenderMode(::Canvas::kWorldSpace);
    engineCanvas->SetCamera(static_cast<::Camera*>(Scripting::GetCachedPtrFromScriptingWrapper(camera)));
    for (const auto& [name, along] : {std::pair{"At 4", 4.0f}, std::pair{"At 7", 7.0f}, std::pair{"At 9", 9.0f}})
    {
        K::Transform* t = GraphicAt(name, 10, 10)->get_transform();
        t->set_position(K::Vector3(near + along, 0, 0));
        t->set_rotation(alongX); // facing the camera
    }
    // Centred at 5.5 and 1 deep, so its near face lies at 5.5 - 0.5 = 5.
    NewBox("Box 3D", near + 5.5f, 0, 0, 1, 40);
    K::GameObject* flat = NewObject("Box 2D");
    flat->get_transform()->set_position(K::Vector3(near + 9, 0, 0));
    auto* box2D = static_cast<BoxCollider2D*>(AddComponent(
        *static_cast<::GameObject*>(Scripting::GetCachedPtrFromScriptingWrapper(flat)), ClassID(BoxCollider2D)));
    // Centred at 9 and 2 wide, so its near edge lies at 9 - 1 = 8.
    box2D->SetSize(Vector2f(2, 2));
    // Rebuilds the collider's shape, so that the 2D cast meets the new size.
    box2D->RecreateCollider(false, nullptr);
    Draw();

    using Blocking = UI::GraphicRaycaster::BlockingObjects;
    struct Case
    {
        const char* name;
        Blocking blocking;
        std::vector<float> distances; // of the hits, farthest first
    };
    // A hit stays when it is nearer than the cut-off. The 3D face at 5 leaves only 4, and the 2D
    // edge at 8 leaves 7 and 4. With All, the cut-off ends up at 8 and not at the smaller 5, so 7
    // is still reported.
    const Case cases[] = {
        {"nothing blocks", Blocking::None, {9, 7, 4}},
        {"the 3D box at 5", Blocking::ThreeD, {4}},
        {"the 2D box at 8", Blocking::TwoD, {7, 4}},
        {"both: the 2D hit replaces the nearer 3D one", Blocking::All, {7, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Raycaster->set_blockingObjects(c.blocking);
        m_Results->Clear();
        CastAt(PixelOf(0, 0));
        // Must stop the case on a mismatch, because the loop at the end indexes both lists
        // together.
        ASSERT_EQ(int(c.distances.size()), m_Results->get_Count());
        std::vector<float> distances;
        for (int i = 0; i < m_Results->get_Count(); ++i)
            distances.push_back(m_Results->get_Item(i).distance);
        // Sorting through reverse iterators puts the largest first, as in the table. The order in
        // which the raycaster lists the hits is therefore not checked here.
        std::sort(distances.rbegin(), distances.rend());
        for (size_t i = 0; i < distances.size(); ++i)
            EXPECT_NEAR(c.distances[i], distances[i], 1e-3f);
    }
}
} // namespace
} // namespace uigraphics
