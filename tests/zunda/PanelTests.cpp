// The panel's registry and batching through its late update: one draw call per material with the
// quads in depth order, equal depths in registration order, draw calls destroyed and made again
// as widgets hide and show, the culling pause after clip-range changes, and finding or creating a
// widget's panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Runtime/Input/TimeManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIGeometry.h"
#include "zunda/UIScreenCover.h"
#include "zunda/ZundaTools.h"

namespace zundatest
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using KestoEngine::Vector4;
using zunda::UIDrawCall;
using zunda::UIPanel;

class ZundaPanel : public ZundaWorld
{
protected:
    // A root with a panel and a child holding the widgets.
    void SetUp() override
    {
        ZundaWorld::SetUp();
        root = NewObject("UI Root");
        panel = root->AddComponent<UIPanel>();
        content = NewObject("content", root);
    }
    // The x of each quad's first vertex in the mesh, in mesh order.
    static std::vector<float> QuadXs(Mesh* mesh)
    {
        std::vector<float> xs;
        for (int i = 0; i < mesh->GetVertexCount(); i += 4)
            xs.push_back(mesh->GetVertexBegin()[i].x);
        return xs;
    }
    QuadWidget* WidgetAt(KestoEngine::Material* m, int32_t depth, float x)
    {
        QuadWidget* w = NewWidget(content, m, depth);
        w->get_cachedTransform()->set_localPosition(Vector3(x, 0, 0));
        return w;
    }
    // A frame as the player runs it: the widgets' updates, then the panel's late update.
    void Frame(const std::vector<QuadWidget*>& widgets)
    {
        AdvanceRealTime(0.02);
        for (QuadWidget* w : widgets)
            w->Update();
        panel->LateUpdate();
    }
    UIDrawCall* OnlyDrawCall()
    {
        zunda::BetterList<brask::Ref<UIDrawCall>>* list = panel->get_drawCalls();
        return list->size == 1 ? (*list)[0].Get() : nullptr;
    }
    // The only draw call's mesh holds the quads a panel drawing everything afresh would make of
    // `drawn`, in that order: each corner taken to the world by its widget and back by the panel,
    // in the widget's own colour (the test widget leaves the panel's alpha aside).
    void ExpectDrawnAfresh(const std::vector<QuadWidget*>& drawn)
    {
        UIDrawCall* dc = OnlyDrawCall();
        ASSERT_NE(nullptr, dc);
        Mesh* mesh = ShownMesh(dc);
        ASSERT_NE(nullptr, mesh);
        ASSERT_EQ(static_cast<int>(4 * drawn.size()), mesh->GetVertexCount());
        const Vector3 corners[] = {Vector3(1, 0, 0), Vector3(1, -1, 0), Vector3(0, -1, 0), Vector3(0, 0, 0)};
        for (size_t q = 0; q < drawn.size(); ++q)
        {
            QuadWidget* w = drawn[q];
            const KestoEngine::Vector2 size = w->get_relativeSize(), pivot = w->get_pivotOffset();
            const Vector3 offset(pivot.x * size.x, pivot.y * size.y, 0);
            const KestoEngine::Color c = w->get_color();
            for (int j = 0; j < 4; ++j)
            {
                const Vector3 want = root->get_transform()->InverseTransformPoint(
                    w->get_cachedTransform()->TransformPoint(corners[j] + offset));
                const auto& got = mesh->GetVertexBegin()[4 * q + j];
                EXPECT_NEAR(want.x, got.x, 1e-3f) << "quad " << q << " corner " << j;
                EXPECT_NEAR(want.y, got.y, 1e-3f) << "quad " << q << " corner " << j;
                // Within one step of the colour's byte, however the conversion rounds.
                EXPECT_NEAR(c.g * 255.0f, mesh->GetColorBegin()[4 * q + j].g, 1.0f) << "quad " << q << " corner " << j;
                EXPECT_NEAR(c.a * 255.0f, mesh->GetColorBegin()[4 * q + j].a, 1.0f) << "quad " << q << " corner " << j;
            }
        }
    }

    GameObject* root = nullptr;
    UIPanel* panel = nullptr;
    GameObject* content = nullptr;
};

TEST_F(ZundaPanel, ThreeWidgetsOfOneMaterialMakeOneDrawCallInDepthOrder)
{
    KestoEngine::Material* atlas = NewMaterial("Atlas");
    WidgetAt(atlas, 2, 20);
    WidgetAt(atlas, 0, 0);
    WidgetAt(atlas, 1, 10);
    panel->LateUpdate();

    EXPECT_EQ(std::vector<std::string>{"_UIDrawCall [Atlas]"}, DrawCallObjectNames());
    UIDrawCall* dc = OnlyDrawCall();
    ASSERT_NE(nullptr, dc);
    Mesh* mesh = ShownMesh(dc);
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(12, mesh->GetVertexCount());
    EXPECT_EQ(18u, mesh->GetTotalndexCount());
    // Centre pivot: each quad starts at its right edge, half a unit right of its widget.
    EXPECT_EQ((std::vector<float>{0.5f, 10.5f, 20.5f}), QuadXs(mesh));
}

// The panel lists each widget once however it arrives, and a widget taken off the list (removed,
// or dropped by a rebuild after it moved to another panel) can be listed again.
TEST_F(ZundaPanel, WidgetsAreListedOnceAndCanBeListedAgainAfterLeaving)
{
    KestoEngine::Material* atlas = NewMaterial("Atlas");
    QuadWidget* a = WidgetAt(atlas, 0, 0);
    QuadWidget* b = WidgetAt(atlas, 1, 10);
    auto listed = [this](QuadWidget* w) {
        int count = 0;
        for (int32_t i = 0; i < panel->get_widgets()->size; ++i)
            count += (*panel->get_widgets())[i].Get() == w ? 1 : 0;
        return count;
    };
    ASSERT_EQ(2, panel->get_widgets()->size);
    panel->AddWidget(a);
    panel->AddWidget(b);
    EXPECT_EQ(2, panel->get_widgets()->size);

    panel->RemoveWidget(a);
    EXPECT_EQ(0, listed(a));
    EXPECT_EQ(1, listed(b));
    panel->RemoveWidget(a); // not listed: nothing changes
    EXPECT_EQ(1, panel->get_widgets()->size);
    panel->AddWidget(a);
    panel->AddWidget(a);
    EXPECT_EQ(1, listed(a));
    EXPECT_EQ(2, panel->get_widgets()->size);

    // b moves under a panel of its own: this panel's next rebuild of the material drops it, and it
    // is listed again when it comes back.
    GameObject* other = NewObject("Other Root");
    UIPanel* otherPanel = other->AddComponent<UIPanel>();
    b->get_cachedTransform()->set_parent(other->get_transform());
    b->ParentHasChanged();
    b->set_material(atlas);
    ASSERT_EQ(otherPanel, b->get_panel());
    panel->MarkMaterialAsChanged(atlas, false);
    panel->LateUpdate();
    EXPECT_EQ(0, listed(b));
    panel->AddWidget(b);
    EXPECT_EQ(1, listed(b));
}

TEST_F(ZundaPanel, EqualDepthsKeepRegistrationOrderAndMaterialsStaySeparate)
{
    KestoEngine::Material* a = NewMaterial("A");
    KestoEngine::Material* b = NewMaterial("B");
    WidgetAt(a, 1, 30);
    WidgetAt(b, 0, 50);
    WidgetAt(a, 1, 10);
    WidgetAt(a, 0, 20);
    panel->LateUpdate();
    std::vector<std::string> names = DrawCallObjectNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"_UIDrawCall [A]", "_UIDrawCall [B]"}), names);
    zunda::BetterList<brask::Ref<UIDrawCall>>* list = panel->get_drawCalls();
    for (int32_t i = 0; i < list->size; ++i)
    {
        UIDrawCall* dc = (*list)[i].Get();
        const std::vector<float> xs = QuadXs(ShownMesh(dc));
        if (dc->get_material() == a)
            EXPECT_EQ((std::vector<float>{20.5f, 30.5f, 10.5f}), xs);
        else
            EXPECT_EQ((std::vector<float>{50.5f}), xs);
    }
}

// A material left with nothing to draw parks its draw call (its object deactivated, off the
// panel's list); showing again takes the same draw call back, its mesh kept, so a blinking widget
// builds no new object, mesh or material each cycle. The panel going away destroys parked ones too.
TEST_F(ZundaPanel, HidingTheLastVisibleWidgetParksItsDrawCallAndShowingTakesTheSameBack)
{
    KestoEngine::Material* atlas = NewMaterial("Atlas");
    QuadWidget* w = WidgetAt(atlas, 0, 0);
    panel->LateUpdate();
    ASSERT_EQ(1u, DrawCallObjectNames().size());
    UIDrawCall* first = OnlyDrawCall();
    ASSERT_NE(nullptr, first);
    // The draw call's two meshes (it shows them in turn), each kept once made.
    KestoEngine::Mesh* meshes[2] = {first->mMesh0.Get(), first->mMesh1.Get()};

    struct Step
    {
        const char* name;
        float alpha;
        size_t drawCalls;
    };
    const Step steps[] = {{"transparent", 0.001f, 0},
                          {"shown", 1.0f, 1},
                          {"barely", 0.0011f, 1},
                          {"hidden again", 0.0f, 0},
                          {"shown again", 1.0f, 1}};
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        w->set_alpha(s.alpha);
        panel->LateUpdate();
        EndOfFrame();
        EXPECT_EQ(s.drawCalls, DrawCallObjectNames().size());
        EXPECT_EQ(static_cast<int32_t>(s.drawCalls), panel->get_drawCalls()->size);
        // One draw-call object in all, parked or drawing: the same one throughout.
        EXPECT_EQ(1u, DrawCallObjectNames(true).size());
        if (s.drawCalls == 1)
        {
            ASSERT_EQ(first, OnlyDrawCall());
            for (int k = 0; k < 2; ++k)
            {
                KestoEngine::Mesh* now = (k == 0 ? first->mMesh0 : first->mMesh1).Get();
                EXPECT_TRUE(meshes[k] == nullptr || meshes[k] == now);
                meshes[k] = now;
            }
            EXPECT_EQ(4, ShownMesh(first)->GetVertexCount());
        }
    }
    KestoEngine::Object::Destroy(w->get_gameObject());
    EndOfFrame();
    panel->LateUpdate();
    EndOfFrame();
    EXPECT_TRUE(DrawCallObjectNames().empty());
    EXPECT_EQ(1u, DrawCallObjectNames(true).size());
    panel->set_enabled(false);
    EndOfFrame();
    EXPECT_TRUE(DrawCallObjectNames(true).empty());
}

// A draw call destroyed from outside under a panel that stood for some frames is seen in the next
// frame: the dead one is let go of and the widget's next change is drawn by a new one; an unrelated
// object destroyed leaves the same draw call drawing.
TEST_F(ZundaPanel, AStandingPanelSeesItsDrawCallDestroyedFromOutside)
{
    struct Case
    {
        const char* name;
        bool drawCall; // the draw call's object, else an unrelated one
    };
    const Case cases[] = {{"an unrelated object", false}, {"the draw call", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KestoEngine::Material* atlas = NewMaterial("Atlas");
        QuadWidget* w = WidgetAt(atlas, 0, 0);
        for (int frame = 0; frame < 3; ++frame)
            Frame({w});
        UIDrawCall* before = OnlyDrawCall();
        ASSERT_NE(nullptr, before);
        KestoEngine::Object::DestroyImmediate(c.drawCall ? before->get_gameObject() : NewObject("bystander"));
        Frame({w});
        EndOfFrame();
        if (!c.drawCall)
        {
            EXPECT_EQ(before, OnlyDrawCall());
            ExpectDrawnAfresh({w});
        }
        else
        {
            EXPECT_TRUE(DrawCallObjectNames().empty());
            w->set_alpha(0.5f);
            Frame({w});
            EndOfFrame();
            ASSERT_NE(nullptr, OnlyDrawCall());
            EXPECT_NE(before, OnlyDrawCall());
            ExpectDrawnAfresh({w});
        }
        KestoEngine::Object::DestroyImmediate(w->get_gameObject());
        Frame({});
        EndOfFrame();
    }
}

// A panel that draws nothing places no draw call, yet the one it makes when a widget shows again
// stands where the panel has gone meanwhile.
TEST_F(ZundaPanel, ADrawCallMadeAfterAPanelMovedWithoutOneStandsWhereThePanelIs)
{
    QuadWidget* w = WidgetAt(NewMaterial("Atlas"), 0, 0);
    w->set_alpha(0.0f);
    panel->LateUpdate();
    EndOfFrame();
    ASSERT_EQ(nullptr, OnlyDrawCall());
    const Vector3 moved(-25, 14, 2);
    root->get_transform()->set_position(moved);
    root->get_transform()->set_localScale(Vector3(2, 3, 1));
    panel->LateUpdate();
    w->set_alpha(1.0f);
    panel->LateUpdate();
    UIDrawCall* dc = OnlyDrawCall();
    ASSERT_NE(nullptr, dc);
    const Vector3 at = dc->get_cachedTransform()->get_position();
    EXPECT_FLOAT_EQ(moved.x, at.x);
    EXPECT_FLOAT_EQ(moved.y, at.y);
    EXPECT_FLOAT_EQ(moved.z, at.z);
    EXPECT_FLOAT_EQ(3.0f, dc->get_cachedTransform()->get_localScale().y);
}

// A draw call stands where its panel stands, scaled as the panel is seen: it follows each move,
// turn and scale of the panel's root, and a panel standing still leaves its draw call's transform
// untouched (a set would tell the draw call's renderer it moved, every frame).
TEST_F(ZundaPanel, DrawCallFollowsItsPanelAndIsLeftAloneWhileThePanelStandsStill)
{
    WidgetAt(NewMaterial("Atlas"), 0, 0);
    panel->LateUpdate();
    UIDrawCall* dc = OnlyDrawCall();
    ASSERT_NE(nullptr, dc);
    KestoEngine::Transform* panelTransform = root->get_transform();
    KestoEngine::Transform* drawn = dc->get_cachedTransform();

    struct Step
    {
        const char* name;
        Vector3 position;
        float halfTurn; // about z, radians: half the angle
        Vector3 scale;
        bool moves;
    };
    const Step steps[] = {
        {"where it was made", Vector3(0, 0, 0), 0, Vector3(1, 1, 1), false},
        {"moved", Vector3(40, -12, 3), 0, Vector3(1, 1, 1), true},
        {"standing still", Vector3(40, -12, 3), 0, Vector3(1, 1, 1), false},
        {"turned", Vector3(40, -12, 3), 0.25f, Vector3(1, 1, 1), true},
        {"scaled", Vector3(40, -12, 3), 0.25f, Vector3(0.5f, 2, 1), true},
        {"standing still again", Vector3(40, -12, 3), 0.25f, Vector3(0.5f, 2, 1), false},
        {"back", Vector3(0, 0, 0), 0, Vector3(1, 1, 1), true},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        panelTransform->set_position(s.position);
        panelTransform->set_rotation(KestoEngine::Quaternion(0, 0, std::sin(s.halfTurn), std::cos(s.halfTurn)));
        panelTransform->set_localScale(s.scale);
        drawn->set_hasChanged(false);
        panel->LateUpdate();
        EXPECT_EQ(s.moves, drawn->get_hasChanged());
        const Vector3 at = drawn->get_position();
        EXPECT_FLOAT_EQ(s.position.x, at.x);
        EXPECT_FLOAT_EQ(s.position.y, at.y);
        EXPECT_FLOAT_EQ(s.position.z, at.z);
        const KestoEngine::Quaternion turn = drawn->get_rotation();
        EXPECT_NEAR(std::sin(s.halfTurn), turn.z, 1e-6f);
        EXPECT_NEAR(std::cos(s.halfTurn), turn.w, 1e-6f);
        const Vector3 scale = drawn->get_localScale();
        EXPECT_FLOAT_EQ(s.scale.x, scale.x);
        EXPECT_FLOAT_EQ(s.scale.y, scale.y);
    }
}

// A panel below other objects: after any change of its world pose (an ancestor's move, turn or
// scale, its own move, a new parent) its draw call stands where it now is and its world-to-local
// matrix maps its own world space back; a draw call moved by anything else is put back, and while
// nothing moves both stay as they are.
TEST_F(ZundaPanel, ADrawCallAndThePanelSpaceFollowEveryChangeOfThePanelsWorldPose)
{
    GameObject* outer = NewObject("outer");
    GameObject* holder = NewObject("holder", outer);
    UIPanel* inner = holder->AddComponent<UIPanel>();
    NewWidget(NewObject("content", holder), NewMaterial("Atlas"), 0);
    inner->LateUpdate();
    zunda::BetterList<brask::Ref<UIDrawCall>>* list = inner->get_drawCalls();
    ASSERT_EQ(1, list->size);
    UIDrawCall* dc = (*list)[0].Get();

    using KestoEngine::Transform;
    struct Step
    {
        const char* name;
        void (*change)(Transform* outer, Transform* holder, Transform* drawn);
    };
    const Step steps[] = {
        {"standing still", [](Transform*, Transform*, Transform*) {}},
        {"its ancestor moved", [](Transform* o, Transform*, Transform*) { o->set_position(Vector3(30, -8, 2)); }},
        {"its ancestor turned",
         [](Transform* o, Transform*, Transform*) { o->set_rotation(KestoEngine::Quaternion(0, 0, 0.6f, 0.8f)); }},
        {"its ancestor scaled", [](Transform* o, Transform*, Transform*) { o->set_localScale(Vector3(2, 0.5f, 1)); }},
        {"standing still again", [](Transform*, Transform*, Transform*) {}},
        {"moved itself", [](Transform*, Transform* h, Transform*) { h->set_localPosition(Vector3(-5, 7, 0)); }},
        {"its draw call moved by another",
         [](Transform*, Transform*, Transform* d) {
             d->set_position(Vector3(99, 99, 99));
             d->set_localScale(Vector3(3, 3, 3));
         }},
        {"taken out of its ancestor", [](Transform*, Transform* h, Transform*) { h->set_parent(nullptr); }},
        {"its old ancestor moved", [](Transform* o, Transform*, Transform*) { o->set_position(Vector3(0, 0, 0)); }},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        s.change(outer->get_transform(), holder->get_transform(), dc->get_cachedTransform());
        AdvanceRealTime(0.02); // a new frame: the panel reads its matrix once per moment
        inner->LateUpdate();
        Transform* h = holder->get_transform();
        Transform* drawn = dc->get_cachedTransform();
        const Vector3 at = drawn->get_position(), want = h->get_position();
        EXPECT_NEAR(want.x, at.x, 1e-4f);
        EXPECT_NEAR(want.y, at.y, 1e-4f);
        EXPECT_NEAR(want.z, at.z, 1e-4f);
        const Vector3 scale = drawn->get_localScale(), lossy = h->get_lossyScale();
        EXPECT_NEAR(lossy.x, scale.x, 1e-4f);
        EXPECT_NEAR(lossy.y, scale.y, 1e-4f);
        const KestoEngine::Quaternion turn = drawn->get_rotation(), wantTurn = h->get_rotation();
        EXPECT_NEAR(wantTurn.z, turn.z, 1e-5f);
        EXPECT_NEAR(wantTurn.w, turn.w, 1e-5f);
        // A point of the panel's own space, taken to the world and back by the panel's matrix.
        const Vector3 local(12, -3, 0);
        const Vector3 back = inner->worldToLocal.MultiplyPoint3x4(h->TransformPoint(local));
        EXPECT_NEAR(local.x, back.x, 1e-3f);
        EXPECT_NEAR(local.y, back.y, 1e-3f);
        EXPECT_NEAR(local.z, back.z, 1e-3f);
    }
}

// The clip settings reach the draw calls in the frame they change, also while the panel stands
// still: range (its half size), softness and the kind of clipping.
TEST_F(ZundaPanel, AClipChangeReachesTheDrawCallWhileThePanelStandsStill)
{
    WidgetAt(NewMaterial("Atlas"), 0, 0);
    panel->set_clipping(UIDrawCall::Clipping::SoftClip);
    panel->set_clipRange(Vector4(0, 0, 100, 50));
    panel->LateUpdate();
    UIDrawCall* dc = OnlyDrawCall();
    ASSERT_NE(nullptr, dc);
    EXPECT_TRUE(dc->get_clipRange().Equals(Vector4(0, 0, 50, 25)));

    panel->set_clipRange(Vector4(10, 6, 80, 40));
    panel->set_clipSoftness(KestoEngine::Vector2(4, 2));
    panel->LateUpdate();
    EXPECT_TRUE(dc->get_clipRange().Equals(Vector4(10, 6, 40, 20)));
    EXPECT_EQ(4.0f, dc->get_clipSoftness().x);
    EXPECT_EQ(2.0f, dc->get_clipSoftness().y);
    EXPECT_EQ(UIDrawCall::Clipping::SoftClip, dc->get_clipping());

    panel->set_clipping(UIDrawCall::Clipping::None);
    panel->LateUpdate();
    EXPECT_EQ(UIDrawCall::Clipping::None, dc->get_clipping());
}

TEST_F(ZundaPanel, OnlyASecondClipRangeChangeSuspendsCulling)
{
    panel->set_clipping(UIDrawCall::Clipping::AlphaClip);
    panel->set_clipRange(Vector4(0, 0, 100, 100));
    EXPECT_EQ(0.001f, panel->mCullTime);
    panel->set_clipRange(Vector4(0, 0, 100, 100)); // unchanged: nothing moves
    EXPECT_EQ(0.001f, panel->mCullTime);
    panel->set_clipRange(Vector4(5, 0, 100, 100));
    EXPECT_FLOAT_EQ(100.15f, panel->mCullTime);

    // A widget far outside the clip area counts as visible while culling is suspended.
    QuadWidget* w = WidgetAt(NewMaterial("Atlas"), 0, 500);
    panel->LateUpdate();
    EXPECT_TRUE(w->mVisibleByPanel);
    AdvanceRealTime(0.2);
    w->get_cachedTransform()->set_localPosition(Vector3(501, 0, 0));
    panel->LateUpdate();
    EXPECT_FALSE(w->mVisibleByPanel);
}

// A widget moved out of the clip area while culling is suspended stays drawn until the suspension
// ends, and is culled in the frame it ends although nothing moved or changed since.
TEST_F(ZundaPanel, CullingResumesWhenTheSuspensionEndsWithNothingMoved)
{
    panel->set_clipping(UIDrawCall::Clipping::AlphaClip);
    panel->set_clipRange(Vector4(0, 0, 100, 100));
    QuadWidget* inside = WidgetAt(NewMaterial("Atlas"), 0, 0);
    QuadWidget* leaving = WidgetAt(inside->get_material(), 1, 0);
    panel->LateUpdate();
    panel->set_clipRange(Vector4(5, 0, 100, 100)); // a second change suspends culling
    leaving->get_cachedTransform()->set_localPosition(Vector3(500, 0, 0));
    for (int frame = 0; frame < 3; ++frame)
    {
        AdvanceRealTime(0.02);
        panel->LateUpdate();
        EXPECT_TRUE(leaving->mVisibleByPanel) << "frame " << frame;
    }
    UIDrawCall* dc = OnlyDrawCall();
    ASSERT_NE(nullptr, dc);
    EXPECT_EQ(8, ShownMesh(dc)->GetVertexCount());
    AdvanceRealTime(0.2);
    panel->LateUpdate();
    EXPECT_FALSE(leaving->mVisibleByPanel);
    EXPECT_TRUE(inside->mVisibleByPanel);
    EXPECT_EQ(4, ShownMesh(dc)->GetVertexCount());
}

TEST_F(ZundaPanel, PanelAlphaIsClampedAndFadesEveryWidget)
{
    QuadWidget* w = WidgetAt(NewMaterial("Atlas"), 0, 0);
    panel->set_alpha(1.5f);
    EXPECT_EQ(1.0f, panel->get_alpha());
    panel->set_alpha(0.0005f);
    EXPECT_FALSE(panel->IsVisible(Vector3(0, 0, 0)));
    EXPECT_FALSE(panel->IsVisible(w));
    panel->LateUpdate();
    EXPECT_TRUE(DrawCallObjectNames().empty());
}

TEST_F(ZundaPanel, RecursiveAlphaReachesInactivePanelsFoundOnceUntilRebuilt)
{
    GameObject* hidden = NewObject("hidden", panel->get_gameObject());
    UIPanel* inner = hidden->AddComponent<UIPanel>();
    hidden->SetActive(false);
    panel->SetAlphaRecursive(0.5f, false);
    EXPECT_EQ(0.5f, panel->get_alpha());
    EXPECT_EQ(0.5f, inner->get_alpha()) << "inactive panels too";

    UIPanel* later = NewObject("later", panel->get_gameObject())->AddComponent<UIPanel>();
    panel->SetAlphaRecursive(0.25f, false);
    EXPECT_EQ(1.0f, later->get_alpha()) << "the panels were looked up once";
    KestoEngine::Object::DestroyImmediate(hidden);
    panel->SetAlphaRecursive(0.75f, false); // a destroyed panel in the list is passed over
    EXPECT_EQ(0.75f, panel->get_alpha());
    panel->SetAlphaRecursive(0.75f, true);
    EXPECT_EQ(0.75f, later->get_alpha());
}

TEST_F(ZundaPanel, FindCreatesThePanelOnTheTopmostAncestorAndMovesWidgetLayers)
{
    EXPECT_EQ(nullptr, UIPanel::Find(NewObject("lonely")->get_transform()));

    GameObject* top = NewObject("top");
    top->set_layer(5);
    GameObject* middle = NewObject("middle", top);
    GameObject* leaf = NewObject("leaf", middle);
    QuadWidget* widget = NewObject("widget", middle)->AddComponent<QuadWidget>();
    GameObject* subPanel = NewObject("sub", top);
    subPanel->AddComponent<UIPanel>();
    QuadWidget* underSub = NewObject("under sub", subPanel)->AddComponent<QuadWidget>();

    UIPanel* found = UIPanel::Find(leaf->get_transform());
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(top, found->get_gameObject());
    EXPECT_EQ(5, widget->get_gameObject()->get_layer());
    EXPECT_EQ(0, underSub->get_gameObject()->get_layer());
    EXPECT_EQ(0, leaf->get_layer()); // no widget on it
    EXPECT_EQ(found, UIPanel::Find(leaf->get_transform(), false));
}

// What the panel's change listener does: moves the panel's object to a place of its own.
class PanelMover : public brask::Object
{
    BRASK_CLASS(PanelMover, brask::Object)
public:
    static KestoEngine::Transform*& Target()
    {
        static KestoEngine::Transform* target = nullptr;
        return target;
    }
    void Move() { Target()->set_position(Vector3(7, 3, 0)); }
};

void PanelMover::Register(brask::ClassBuilder<PanelMover>& c)
{
    c.Name("", "ZundaPanelMover").Method("Move", &PanelMover::Move);
}

// An object outside the panel, for the steps that take a widget out of it.
GameObject*& Outside()
{
    static GameObject* outside = nullptr;
    return outside;
}

// A still panel's widgets, each changed in turn after frames in which nothing moved: every change
// of a widget's pose (its own move, scale, parent, or an ancestor's move), of its being drawn
// (enabled, active, alpha) or of a drawn field (colour, depth) is in the mesh of that frame, as if
// the panel drew everything again; a listener that moves the panel when the widgets changed
// places the draw call where the panel went.
TEST_F(ZundaPanel, AWidgetChangedUnderAStillPanelIsRedrawnInThatFrame)
{
    KestoEngine::Material* atlas = NewMaterial("Atlas");
    QuadWidget* a = WidgetAt(atlas, 0, 0);
    QuadWidget* b = WidgetAt(atlas, 1, 10);
    GameObject* other = NewObject("other", root);
    other->get_transform()->set_localPosition(Vector3(0, 40, 0));
    KestoEngine::Transform* rootTransform = root->get_transform();
    PanelMover::Target() = rootTransform;
    brask::GCHandle mover(brask::NewObject<PanelMover>());
    GameObject* outside = NewObject("outside");
    outside->get_transform()->set_localPosition(Vector3(-30, 0, 0));
    Outside() = outside;

    struct Step
    {
        const char* name;
        void (*change)(QuadWidget* a, QuadWidget* b, GameObject* content, GameObject* other, UIPanel* panel);
        bool listened = false; // the panel's change listener moves it
    };
    const Step steps[] = {
        {"standing still", [](QuadWidget*, QuadWidget*, GameObject*, GameObject*, UIPanel*) {}},
        {"moved", [](QuadWidget*, QuadWidget* b, GameObject*, GameObject*,
                     UIPanel*) { b->get_cachedTransform()->set_localPosition(Vector3(30, 4, 0)); }},
        {"rescaled", [](QuadWidget*, QuadWidget* b, GameObject*, GameObject*,
                        UIPanel*) { b->get_cachedTransform()->set_localScale(Vector3(2, 3, 1)); }},
        {"its parent moved", [](QuadWidget*, QuadWidget*, GameObject* content, GameObject*,
                                UIPanel*) { content->get_transform()->set_localPosition(Vector3(0, -20, 0)); }},
        {"re-parented", [](QuadWidget*, QuadWidget* b, GameObject*, GameObject* other,
                           UIPanel*) { b->get_cachedTransform()->SetParent(other->get_transform(), false); }},
        {"its new parent moved", [](QuadWidget*, QuadWidget*, GameObject*, GameObject* other,
                                    UIPanel*) { other->get_transform()->set_localPosition(Vector3(-15, 40, 0)); }},
        {"disabled", [](QuadWidget*, QuadWidget* b, GameObject*, GameObject*, UIPanel*) { b->set_enabled(false); }},
        // A plain widget leaves its material when disabled; it is given back as a sprite takes its
        // atlas's again.
        {"enabled",
         [](QuadWidget* a, QuadWidget* b, GameObject*, GameObject*, UIPanel*) {
             b->set_enabled(true);
             b->set_material(a->get_material());
         }},
        {"deactivated",
         [](QuadWidget*, QuadWidget* b, GameObject*, GameObject*, UIPanel*) { b->get_gameObject()->SetActive(false); }},
        {"activated",
         [](QuadWidget* a, QuadWidget* b, GameObject*, GameObject*, UIPanel*) {
             b->get_gameObject()->SetActive(true);
             b->set_material(a->get_material());
         }},
        {"faded out", [](QuadWidget*, QuadWidget* b, GameObject*, GameObject*, UIPanel*) { b->set_alpha(0.0f); }},
        {"faded in", [](QuadWidget*, QuadWidget* b, GameObject*, GameObject*, UIPanel*) { b->set_alpha(1.0f); }},
        {"recoloured", [](QuadWidget*, QuadWidget* b, GameObject*, GameObject*,
                          UIPanel*) { b->set_color(KestoEngine::Color(1, 0, 0, 1)); }},
        {"made deeper", [](QuadWidget* a, QuadWidget*, GameObject*, GameObject*, UIPanel*) { a->set_depth(5); }},
        {"moved, and the listener moves the panel",
         [](QuadWidget* a, QuadWidget*, GameObject*, GameObject*, UIPanel*) {
             a->get_cachedTransform()->set_localPosition(Vector3(-8, 0, 0));
         },
         true},
        // Outside the panel's subtree the widget stays listed (nobody told it): its own moves and
        // its new parent's still reach the panel.
        {"taken out of the panel",
         [](QuadWidget*, QuadWidget* b, GameObject*, GameObject*, UIPanel*) {
             b->get_cachedTransform()->SetParent(Outside()->get_transform(), false);
         }},
        {"moved outside", [](QuadWidget*, QuadWidget* b, GameObject*, GameObject*,
                             UIPanel*) { b->get_cachedTransform()->set_localPosition(Vector3(12, -6, 0)); }},
        {"its outside parent moved", [](QuadWidget*, QuadWidget*, GameObject*, GameObject*,
                                        UIPanel*) { Outside()->get_transform()->set_localPosition(Vector3(3, 9, 0)); }},
        {"recoloured outside", [](QuadWidget*, QuadWidget* b, GameObject*, GameObject*,
                                  UIPanel*) { b->set_color(KestoEngine::Color(1, 1, 1, 1)); }},
        {"standing still at last", [](QuadWidget*, QuadWidget*, GameObject*, GameObject*, UIPanel*) {}},
    };
    // A frame as the player runs it: the widgets' updates (where a widget enabled again finds its
    // panel), then the panel's late update.
    const auto frame = [&] {
        AdvanceRealTime(0.02);
        for (QuadWidget* w : {a, b})
            if (w->get_enabled() && w->get_gameObject()->get_activeInHierarchy())
                w->Update();
        panel->LateUpdate();
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        for (int still = 0; still < 3; ++still) // frames in which nothing changes
            frame();
        s.change(a, b, content, other, panel);
        if (s.listened)
            panel->onChange = static_cast<System::Action*>(System::MulticastDelegate::Create(
                System::Action::StaticClass(), mover.Target(),
                brask_class_get_method_from_name(PanelMover::StaticClass(), "Move", 0)));
        frame();
        panel->onChange = nullptr;

        // The quads a panel drawing everything afresh would make: the visible widgets in depth
        // order, each corner taken to the world by its widget and back by the panel.
        std::vector<QuadWidget*> drawn;
        for (QuadWidget* w : {a, b})
            if (w->get_enabled() && w->get_gameObject()->get_activeInHierarchy() && w->get_alpha() > 0.001f)
                drawn.push_back(w);
        if (drawn.size() == 2 && drawn[1]->get_depth() < drawn[0]->get_depth())
            std::swap(drawn[0], drawn[1]);
        ExpectDrawnAfresh(drawn);
        UIDrawCall* dc = OnlyDrawCall();
        ASSERT_NE(nullptr, dc);
        // The draw call stands where the panel is, also when its listener moved it this frame.
        const Vector3 at = dc->get_cachedTransform()->get_position(), want = rootTransform->get_position();
        EXPECT_FLOAT_EQ(want.x, at.x);
        EXPECT_FLOAT_EQ(want.y, at.y);
    }
    EXPECT_FLOAT_EQ(7.0f, rootTransform->get_position().x) << "the listener ran";
    PanelMover::Target() = nullptr;
    Outside() = nullptr;
}

// Counts the panel's change listener's calls.
class ChangeCounter : public brask::Object
{
    BRASK_CLASS(ChangeCounter, brask::Object)
public:
    static int& Calls()
    {
        static int calls = 0;
        return calls;
    }
    void Changed() { ++Calls(); }
};

void ChangeCounter::Register(brask::ClassBuilder<ChangeCounter>& c)
{
    c.Name("", "ZundaChangeCounter").Method("Changed", &ChangeCounter::Changed);
}

// One widget of three filled again with as many vertices (its texture coordinates shifted, its
// colour changed where it cannot recolour itself, moved): it alone is filled, the batch holds
// every widget as a panel drawing everything afresh would, and the panel's change listener hears
// of it only when its vertices moved. A widget that leaves the batch fills it again.
TEST_F(ZundaPanel, AWidgetFilledAgainWithAsManyVerticesIsWrittenOverItsOwnInTheBatch)
{
    KestoEngine::Material* atlas = NewMaterial("Atlas");
    std::vector<QuadWidget*> widgets = {WidgetAt(atlas, 0, 0), WidgetAt(atlas, 1, 10), WidgetAt(atlas, 2, 20)};
    brask::GCHandle counter(brask::NewObject<ChangeCounter>());
    panel->onChange = static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), counter.Target(),
        brask_class_get_method_from_name(ChangeCounter::StaticClass(), "Changed", 0)));
    struct Step
    {
        const char* name;
        void (*change)(QuadWidget* w);
        bool told;     // the listener hears of it
        int fills = 1; // widgets that made their geometry again
    };
    const Step steps[] = {
        {"its uvs shifted",
         [](QuadWidget* w) {
             w->uvShift = 0.25f;
             w->MarkAsChanged();
         },
         false},
        {"recoloured", [](QuadWidget* w) { w->set_color(KestoEngine::Color(1, 0.3f, 1, 0.6f)); }, false},
        {"moved", [](QuadWidget* w) { w->get_cachedTransform()->set_localPosition(Vector3(14, 6, 0)); }, true},
        {"told with nothing changed", [](QuadWidget* w) { w->MarkAsChanged(); }, false},
        {"hidden", [](QuadWidget* w) { w->set_alpha(0.0f); }, true, 0},
    };
    const auto frame = [&] { Frame(widgets); };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        for (int still = 0; still < 3; ++still)
            frame();
        ChangeCounter::Calls() = 0;
        for (QuadWidget* w : widgets)
            w->fills = 0;
        s.change(widgets[1]);
        frame();
        EXPECT_EQ(s.told ? 1 : 0, ChangeCounter::Calls());
        EXPECT_EQ(s.fills, widgets[0]->fills + widgets[1]->fills + widgets[2]->fills);
        std::vector<QuadWidget*> drawn;
        for (QuadWidget* w : widgets)
            if (w->get_alpha() > 0.001f)
                drawn.push_back(w);
        ExpectDrawnAfresh(drawn);
        Mesh* mesh = ShownMesh(OnlyDrawCall());
        ASSERT_NE(nullptr, mesh);
        for (size_t q = 0; q < drawn.size(); ++q)
            EXPECT_FLOAT_EQ(drawn[q]->uvShift, mesh->GetUvBegin(0)[4 * q + 2].x) << "quad " << q;
    }
    panel->onChange = nullptr;
}

// A flip-book's next frame of the same size: the quad's texture coordinates shifted across.
void ShiftUvs(QuadWidget* w, float uv)
{
    w->uvShift = uv;
    w->MarkAsChanged();
}

// A widget filled again with as many vertices frame after frame, as a flip-book's frames are: each
// frame's geometry goes to the other mesh of the pair, which is given the streams it does not hold
// as they stand (uvs shifted twice running, a colour written in place between, a move between),
// over the vertices patched since that mesh was last written (one widget's, then another's).
// The mesh shown holds every widget as a panel drawing everything afresh would, with the bounds of
// its positions.
TEST_F(ZundaPanel, PatchesFrameAfterFrameLeaveTheShownMeshAsAFreshFill)
{
    KestoEngine::Material* atlas = NewMaterial("Atlas");
    std::vector<QuadWidget*> widgets = {WidgetAt(atlas, 0, 0), WidgetAt(atlas, 1, 10), WidgetAt(atlas, 2, 20)};
    widgets[1]->recolours = true;
    struct Step
    {
        const char* name;
        void (*change)(QuadWidget* w);
        size_t widget = 1;
    };
    const Step steps[] = {
        {"uvs shifted", [](QuadWidget* w) { ShiftUvs(w, 0.25f); }},
        {"uvs shifted again", [](QuadWidget* w) { ShiftUvs(w, 0.5f); }},
        {"recoloured", [](QuadWidget* w) { w->set_color(KestoEngine::Color(1, 0.3f, 1, 0.6f)); }},
        {"uvs after the colour", [](QuadWidget* w) { ShiftUvs(w, 0.75f); }},
        {"uvs once more", [](QuadWidget* w) { ShiftUvs(w, 0.125f); }},
        {"moved", [](QuadWidget* w) { w->get_cachedTransform()->set_localPosition(Vector3(14, 6, 0)); }},
        {"uvs after the move", [](QuadWidget* w) { ShiftUvs(w, 0.375f); }},
        {"uvs after the move, the other mesh", [](QuadWidget* w) { ShiftUvs(w, 0.625f); }},
        {"recoloured and shifted",
         [](QuadWidget* w) {
             w->set_color(KestoEngine::Color(1, 0.9f, 1, 0.4f));
             ShiftUvs(w, 0.875f);
         }},
        {"nothing changed", [](QuadWidget*) {}},
        {"the first one's uvs", [](QuadWidget* w) { ShiftUvs(w, 0.25f); }, 0},
        {"the last one's uvs", [](QuadWidget* w) { ShiftUvs(w, 0.5f); }, 2},
        {"the last one moved", [](QuadWidget* w) { w->get_cachedTransform()->set_localPosition(Vector3(30, 2, 0)); },
         2},
        {"the first one moved", [](QuadWidget* w) { w->get_cachedTransform()->set_localPosition(Vector3(-4, 1, 0)); },
         0},
        {"the first one moved back inside",
         [](QuadWidget* w) { w->get_cachedTransform()->set_localPosition(Vector3(2, 1, 0)); }, 0},
        {"the first one moved again",
         [](QuadWidget* w) { w->get_cachedTransform()->set_localPosition(Vector3(3, -9, 0)); }, 0},
        {"the middle one's uvs", [](QuadWidget* w) { ShiftUvs(w, 0.75f); }},
    };
    Frame(widgets);
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        s.change(widgets[s.widget]);
        Frame(widgets);
        ExpectDrawnAfresh(widgets);
        Mesh* mesh = ShownMesh(OnlyDrawCall());
        ASSERT_NE(nullptr, mesh);
        for (size_t q = 0; q < widgets.size(); ++q)
            EXPECT_FLOAT_EQ(widgets[q]->uvShift, mesh->GetUvBegin(0)[4 * q + 2].x) << "quad " << q;
        MinMaxAABB box;
        for (int v = 0; v < mesh->GetVertexCount(); ++v)
            box.Encapsulate(mesh->GetVertexBegin()[v]);
        for (const AABB& got : {mesh->GetBounds(), mesh->GetSubMesh(0).localAABB})
        {
            EXPECT_FLOAT_EQ(box.GetCenter().x, got.GetCenter().x);
            EXPECT_FLOAT_EQ(box.GetCenter().y, got.GetCenter().y);
            EXPECT_FLOAT_EQ(box.GetExtent().x, got.GetExtent().x);
            EXPECT_FLOAT_EQ(box.GetExtent().y, got.GetExtent().y);
        }
    }
}

// A widget that tells of a change while it has no panel makes the panel that lists it walk (the
// walk gives the widget its panel back); one that no panel lists, as a sprite without an atlas
// telling of its change every frame or a flip-book on a widget no panel took up, leaves a still
// panel unwalked.
TEST_F(ZundaPanel, AChangeOfAWidgetWithoutAPanelWalksOnlyAPanelThatCouldListIt)
{
    KestoEngine::Material* atlas = NewMaterial("Atlas");
    QuadWidget* listed = WidgetAt(atlas, 0, 0);
    QuadWidget* bare = NewObject("bare", root)->AddComponent<QuadWidget>();
    // A widget with a material on a root of its own: no panel lists it.
    QuadWidget* stray = NewObject("stray")->AddComponent<QuadWidget>();
    stray->set_material(atlas);
    const auto frame = [&] {
        AdvanceRealTime(0.02);
        panel->LateUpdate();
    };
    struct Step
    {
        const char* name;
        void (*change)(QuadWidget* listed, QuadWidget* bare, QuadWidget* stray);
        bool walked;
    };
    const Step steps[] = {
        {"the bare one told", [](QuadWidget*, QuadWidget* bare, QuadWidget*) { bare->MarkAsChanged(); }, false},
        {"the stray one with a material told",
         [](QuadWidget*, QuadWidget*, QuadWidget* stray) { stray->MarkAsChanged(); }, false},
        {"the listed one told without its panel",
         [](QuadWidget* listed, QuadWidget*, QuadWidget*) {
             listed->set_panel(nullptr);
             listed->MarkAsChanged();
         },
         true},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        for (int still = 0; still < 3; ++still)
            frame();
        listed->materialAsks = 0;
        s.change(listed, bare, stray);
        frame();
        EXPECT_EQ(s.walked, listed->materialAsks > 0);
        EXPECT_EQ(panel, listed->get_panel());
    }
    EXPECT_EQ(nullptr, bare->get_panel());
    EXPECT_EQ(nullptr, stray->get_panel());
}

// Changes told by the widgets themselves under a still panel, a few or more than the panel keeps
// apart, alone or beside a change of the panel's own: each frame's mesh holds every widget's
// colour and place as a panel drawing everything afresh would.
TEST_F(ZundaPanel, WidgetsToldChangedUnderAStillPanelAreAllRedrawn)
{
    KestoEngine::Material* atlas = NewMaterial("Atlas");
    constexpr int kWidgets = UIPanel::kToldWidgets + 8;
    std::vector<QuadWidget*> widgets;
    for (int i = 0; i < kWidgets; ++i)
        widgets.push_back(WidgetAt(atlas, i, 2.0f * static_cast<float>(i)));
    struct Step
    {
        const char* name;
        void (*change)(std::vector<QuadWidget*>& w, UIPanel* panel);
    };
    const Step steps[] = {
        {"one recoloured",
         [](std::vector<QuadWidget*>& w, UIPanel*) { w[3]->set_color(KestoEngine::Color(1, 0.2f, 1, 1)); }},
        {"one recoloured twice, another moved",
         [](std::vector<QuadWidget*>& w, UIPanel*) {
             w[5]->set_color(KestoEngine::Color(1, 0.4f, 1, 1));
             w[5]->set_color(KestoEngine::Color(1, 0.6f, 1, 1));
             w[9]->MarkAsChanged();
             w[9]->get_cachedTransform()->set_localPosition(Vector3(50, 5, 0));
         }},
        // The move alone asks for the walk: it takes the moved widget by its transform and the
        // recoloured one by its own change, and leaves the others as they stand.
        {"one recoloured, another moved without telling",
         [](std::vector<QuadWidget*>& w, UIPanel*) {
             w[2]->set_color(KestoEngine::Color(1, 0.5f, 1, 1));
             w[11]->get_cachedTransform()->set_localPosition(Vector3(60, 7, 0));
         }},
        {"every one recoloured",
         [](std::vector<QuadWidget*>& w, UIPanel*) {
             for (size_t i = 0; i < w.size(); ++i)
                 w[i]->set_color(KestoEngine::Color(1, 0.01f * static_cast<float>(i), 1, 1));
         }},
        {"one recoloured and the panel faded",
         [](std::vector<QuadWidget*>& w, UIPanel* panel) {
             w[0]->set_color(KestoEngine::Color(1, 0.8f, 1, 1));
             panel->set_alpha(0.5f);
         }},
        {"one hidden by its alpha", [](std::vector<QuadWidget*>& w, UIPanel*) { w[7]->set_alpha(0.0f); }},
        {"one told, then destroyed",
         [](std::vector<QuadWidget*>& w, UIPanel*) {
             w[1]->set_color(KestoEngine::Color(1, 0.3f, 1, 1));
             KestoEngine::Object::DestroyImmediate(w[1]->get_gameObject());
             w.erase(w.begin() + 1);
         }},
    };
    const auto frame = [&] { Frame(widgets); };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        for (int still = 0; still < 3; ++still)
            frame();
        s.change(widgets, panel);
        frame();
        std::vector<QuadWidget*> drawn;
        for (QuadWidget* w : widgets)
            if (w->get_alpha() > 0.001f)
                drawn.push_back(w);
        ExpectDrawnAfresh(drawn);
    }
}
} // namespace
} // namespace zundatest

namespace zundatest
{
namespace
{
// The panels a caller finds without searching the scene: the enabled ones on active objects, in
// instance-id order, each once; a panel leaves the list when disabled, deactivated or destroyed.
TEST_F(ZundaPanel, TheListHoldsTheEnabledPanelsInInstanceIdOrder)
{
    GameObject* second = NewObject("second", root);
    UIPanel* inner = second->AddComponent<UIPanel>();
    GameObject* third = NewObject("third");
    UIPanel* outer = third->AddComponent<UIPanel>();
    // The panels in instance-id order.
    const auto byId = [](std::vector<UIPanel*> panels) {
        std::sort(panels.begin(), panels.end(),
                  [](UIPanel* a, UIPanel* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        return panels;
    };
    const auto listed = [] {
        std::vector<UIPanel*> panels;
        UIPanel::PanelList* list = UIPanel::get_list();
        for (int32_t i = 0; i < list->get_Count(); ++i)
            panels.push_back(list->get_Item(i).Get());
        return panels;
    };
    // What a search over the whole scene gives, less the panels that are not enabled.
    const auto searched = [] {
        std::vector<UIPanel*> panels;
        auto* found = zunda::ZundaTools::FindActive<UIPanel>();
        for (uintptr_t i = 0; found != nullptr && i < found->Length(); ++i)
            if ((*found)[i]->get_enabled())
                panels.push_back((*found)[i].Get());
        return panels;
    };
    EXPECT_EQ(byId({panel, inner, outer}), listed());
    EXPECT_EQ(searched(), listed());

    inner->set_enabled(false);
    EXPECT_EQ(byId({panel, outer}), listed());
    inner->set_enabled(false);
    EXPECT_EQ(byId({panel, outer}), listed());
    inner->set_enabled(true);
    EXPECT_EQ(byId({panel, inner, outer}), listed());

    third->SetActive(false);
    EXPECT_EQ(byId({panel, inner}), listed());
    EXPECT_EQ(searched(), listed());
    third->SetActive(true);
    EXPECT_EQ(byId({panel, inner, outer}), listed());

    KestoEngine::Object::DestroyImmediate(second);
    EXPECT_EQ(byId({panel, outer}), listed());
    KestoEngine::Object::DestroyImmediate(outer);
    EXPECT_EQ(byId({panel}), listed());
    EXPECT_EQ(searched(), listed());
}

// A screen cover (an opaque full-screen page's backdrop) leaves undrawn the draw calls of other
// panels that lie wholly behind it, and those alone: a panel in front, a batch that reaches in
// front of it, and every batch once the cover fades, hides or goes draw again.
TEST_F(ZundaPanel, AScreenCoverHoldsBackOnlyTheDrawCallsWhollyBehindIt)
{
    GameObject* eye = NewObject("camera");
    eye->get_transform()->set_position(Vector3(0, 0, -10));
    eye->AddComponent<KestoEngine::Camera>();
    // The lobby: the fixture's panel at z 0, two materials; the page in front of it: its
    // backdrop's panel at z -1 and its own panel at z -2.
    WidgetAt(NewMaterial("Far"), 0, 0);
    QuadWidget* reaching = WidgetAt(NewMaterial("Reaching"), 0, 0);
    GameObject* back = NewObject("back");
    back->get_transform()->set_position(Vector3(0, 0, -1));
    UIPanel* backPanel = back->AddComponent<UIPanel>();
    QuadWidget* cover = NewWidget(back, NewMaterial("Backdrop"), 0, "cover");
    cover->get_cachedTransform()->set_localPosition(Vector3(0, 0, 0));
    GameObject* page = NewObject("page");
    page->get_transform()->set_position(Vector3(0, 0, -2));
    UIPanel* pagePanel = page->AddComponent<UIPanel>();
    NewWidget(page, NewMaterial("Page"), 0, "title")->get_cachedTransform()->set_localPosition(Vector3(0, 0, 0));
    for (UIPanel* p : {panel, backPanel, pagePanel})
        p->Start();
    const auto frame = [&] {
        GetTimeManager().Update();
        for (UIPanel* p : {panel, backPanel, pagePanel})
            p->LateUpdate();
    };
    const auto drawn = [] {
        std::vector<std::string> names = DrawCallObjectNames();
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> all = {"_UIDrawCall [Backdrop]", "_UIDrawCall [Far]", "_UIDrawCall [Page]",
                                          "_UIDrawCall [Reaching]"};
    frame();
    ASSERT_EQ(all, drawn());

    UIPanel::SetScreenCover(cover);
    frame();
    EXPECT_EQ((std::vector<std::string>{"_UIDrawCall [Backdrop]", "_UIDrawCall [Page]"}), drawn());

    // A lobby widget that comes in front of the cover takes its batch with it the same frame.
    reaching->get_cachedTransform()->set_localPosition(Vector3(0, 0, -3));
    frame();
    EXPECT_EQ((std::vector<std::string>{"_UIDrawCall [Backdrop]", "_UIDrawCall [Page]", "_UIDrawCall [Reaching]"}),
              drawn());
    // Back behind, it stays drawn: the batch has drawn in front since its last fill.
    reaching->get_cachedTransform()->set_localPosition(Vector3(0, 0, 0));
    frame();
    EXPECT_EQ((std::vector<std::string>{"_UIDrawCall [Backdrop]", "_UIDrawCall [Page]", "_UIDrawCall [Reaching]"}),
              drawn());

    // A cover that lets anything through covers nothing; at full alpha again it covers.
    cover->set_alpha(0.5f);
    frame();
    EXPECT_EQ(all, drawn());
    cover->set_alpha(1.0f);
    frame();
    EXPECT_EQ((std::vector<std::string>{"_UIDrawCall [Backdrop]", "_UIDrawCall [Page]", "_UIDrawCall [Reaching]"}),
              drawn());

    // Taken away, it gives every batch back at once, before any panel's next update.
    UIPanel::SetScreenCover(nullptr);
    EXPECT_EQ(all, drawn());
    frame();
    EXPECT_EQ(all, drawn());

    // Hidden, it covers nothing from the next frame on.
    UIPanel::SetScreenCover(cover);
    frame();
    const auto farDrawn = [&] {
        const std::vector<std::string> names = drawn();
        return std::find(names.begin(), names.end(), "_UIDrawCall [Far]") != names.end();
    };
    EXPECT_FALSE(farDrawn());
    back->SetActive(false);
    frame();
    EXPECT_TRUE(farDrawn());
    UIPanel::SetScreenCover(nullptr);
}
// The screen cover behaviour on a backdrop's object makes the backdrop the screen cover while it is
// enabled on an active object, and gives up only its own: a cover set since stays. On an object
// without a widget it covers nothing.
TEST_F(ZundaPanel, TheScreenCoverBehaviourStandsForItsWidgetWhileEnabled)
{
    GameObject* back = NewObject("back");
    back->AddComponent<UIPanel>();
    QuadWidget* backdrop = NewWidget(back, NewMaterial("Backdrop"), 0, "backdrop");
    GameObject* held = brask::Ref<GameObject>(backdrop->get_gameObject()).Get();
    auto* cover = held->AddComponent<zunda::UIScreenCover>();
    EXPECT_EQ(backdrop, UIPanel::GetScreenCover()) << "enabled as it is added";
    cover->set_enabled(false);
    EXPECT_EQ(nullptr, UIPanel::GetScreenCover());
    cover->set_enabled(true);
    EXPECT_EQ(backdrop, UIPanel::GetScreenCover());
    back->SetActive(false);
    EXPECT_EQ(nullptr, UIPanel::GetScreenCover()) << "its object deactivated with the backdrop's panel";
    back->SetActive(true);
    EXPECT_EQ(backdrop, UIPanel::GetScreenCover());

    QuadWidget* other = WidgetAt(NewMaterial("Other"), 0, 0);
    UIPanel::SetScreenCover(other);
    back->SetActive(false);
    EXPECT_EQ(other, UIPanel::GetScreenCover()) << "another page's cover set since";
    UIPanel::SetScreenCover(nullptr);

    NewObject("bare")->AddComponent<zunda::UIScreenCover>();
    EXPECT_EQ(nullptr, UIPanel::GetScreenCover());
}
} // namespace
} // namespace zundatest
