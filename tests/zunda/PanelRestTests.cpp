// A standing panel's late update leaves the late pass until a change that reaches it wakes it:
// every kind of change, made after the panel went to rest, is drawn in that frame as a panel that
// never rests draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Input/TimeManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/ZundaTools.h"

namespace zundatest
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using KestoEngine::Vector4;
using zunda::UIDrawCall;
using zunda::UIPanel;

class ZundaPanelRest : public ZundaWorld
{
public:
    // The world's helpers, for the scene and steps below.
    static std::vector<std::string> Names() { return DrawCallObjectNames(); }
    static Mesh* Shown(UIDrawCall* dc) { return ShownMesh(dc); }
    static QuadWidget* Widget(GameObject* parent, KestoEngine::Material* m, int32_t depth, const char* name)
    {
        return NewWidget(parent, m, depth, name);
    }
    static GameObject* Object(const char* name, GameObject* parent = nullptr) { return NewObject(name, parent); }
    static KestoEngine::Material* Material(const char* name) { return NewMaterial(name); }
    static void Advance() { AdvanceRealTime(0.02); }
    static void End() { EndOfFrame(); }

protected:
    void TearDown() override
    {
        UIPanel::sMayRest = true;
        UIPanel::SetScreenCover(nullptr);
        ZundaWorld::TearDown();
    }
};
using Access = ZundaPanelRest;

// The objects of one run: the camera, a stage above the panel, the panel, its content and widgets
// of two materials, and a page in front of it whose backdrop can cover the screen.
struct Scene
{
    GameObject* eye;
    GameObject* stage;
    GameObject* panelObject;
    UIPanel* panel;
    GameObject* content;
    QuadWidget* a;
    QuadWidget* b;
    QuadWidget* c;
    QuadWidget* added = nullptr;
    GameObject* page;
    UIPanel* pagePanel;
    QuadWidget* cover;
    KestoEngine::Material* backdrop;
    KestoEngine::Material* atlas;
    KestoEngine::Material* icons;
};

struct Step
{
    const char* name;
    void (*change)(Scene& s);
    bool rests = true; // the panel rests before the change (none does under a screen cover)
};

std::string Number(float f)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(f));
    return text;
}

UIDrawCall* DrawCallOf(UIPanel* panel, KestoEngine::Material* mat)
{
    for (int32_t i = 0; i < panel->mDrawCalls->size; ++i)
        if (UIDrawCall* dc = (*panel->mDrawCalls)[i].Get(); brask::IsAlive(dc) && dc->get_material() == mat)
            return dc;
    return nullptr;
}

// What the panel's draw calls draw and where: the active draw-call objects by name, and each live
// draw call's place, layer, clip and shown mesh (positions, texture coordinates and colours).
std::string Drawn(UIPanel* panel)
{
    std::vector<std::string> names = Access::Names();
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& n : names)
        out += n + "; ";
    for (int32_t i = 0; i < panel->mDrawCalls->size; ++i)
    {
        UIDrawCall* dc = (*panel->mDrawCalls)[i].Get();
        if (!brask::IsAlive(dc))
            continue;
        KestoEngine::Transform* t = dc->get_cachedTransform();
        const Vector3 p = t->get_position(), scale = t->get_localScale();
        const Vector4 r = dc->get_clipRange();
        brask::String* name = dc->get_gameObject()->get_name();
        out += "\n" + (name != nullptr ? name->ToUTF8() : std::string()) + " layer " +
               std::to_string(dc->get_gameObject()->get_layer()) + " active " +
               std::to_string(dc->get_gameObject()->get_activeSelf()) + " at " + Number(p.x) + "," + Number(p.y) + "," +
               Number(p.z) + " scale " + Number(scale.x) + " clip " +
               std::to_string(static_cast<int>(dc->get_clipping())) + " " + Number(r.x) + "," + Number(r.y) + "," +
               Number(r.z) + "," + Number(r.w) + " soft " + Number(dc->get_clipSoftness().x) + ":";
        if (Mesh* mesh = Access::Shown(dc))
            for (int v = 0; v < mesh->GetVertexCount(); ++v)
            {
                const auto& at = mesh->GetVertexBegin()[v];
                const auto& col = mesh->GetColorBegin()[v];
                const auto& uv = mesh->GetUvBegin(0)[v];
                out += " " + Number(at.x) + "," + Number(at.y) + "," + Number(uv.x) + "," + Number(uv.y) + "," +
                       std::to_string(col.r) + "," + std::to_string(col.g) + "," + std::to_string(col.a);
            }
    }
    return out;
}
} // namespace

namespace
{
const Step kSteps[] = {
    {"standing still", [](Scene&) {}},
    {"a widget recoloured", [](Scene& s) { s.b->set_color(KestoEngine::Color(1, 0, 0, 1)); }},
    {"a widget moved", [](Scene& s) { s.b->get_cachedTransform()->set_localPosition(Vector3(30, 4, 0)); }},
    {"the panel moved", [](Scene& s) { s.panelObject->get_transform()->set_localPosition(Vector3(5, -3, 0)); }},
    {"a transform above the panel moved",
     [](Scene& s) { s.stage->get_transform()->set_localPosition(Vector3(-7, 2, 0)); }},
    {"a widget added",
     [](Scene& s) {
         s.added = Access::Widget(s.content, s.atlas, 4, "added");
         s.added->get_cachedTransform()->set_localPosition(Vector3(20, 0, 0));
     }},
    {"a widget destroyed",
     [](Scene& s) {
         KestoEngine::Object::DestroyImmediate(s.added->get_gameObject());
         s.added = nullptr;
     }},
    {"a listed widget told without its panel",
     [](Scene& s) {
         s.a->set_panel(nullptr);
         s.a->MarkAsChanged();
     }},
    {"the panel faded", [](Scene& s) { s.panel->set_alpha(0.5f); }},
    {"clipped",
     [](Scene& s) {
         s.panel->set_clipping(UIDrawCall::Clipping::SoftClip);
         s.panel->set_clipRange(Vector4(0, 0, 100, 100));
     }},
    {"the clip range moved", [](Scene& s) { s.panel->set_clipRange(Vector4(28, 0, 20, 100)); }},
    {"the clip softened", [](Scene& s) { s.panel->set_clipSoftness(Vector2(4, 4)); }},
    {"unclipped", [](Scene& s) { s.panel->set_clipping(UIDrawCall::Clipping::None); }},
    {"a draw call moved from outside",
     [](Scene& s) { DrawCallOf(s.panel, s.atlas)->get_cachedTransform()->set_position(Vector3(9, 9, 9)); }},
    {"a draw call destroyed from outside",
     [](Scene& s) { KestoEngine::Object::DestroyImmediate(DrawCallOf(s.panel, s.atlas)->get_gameObject()); }},
    // A panel walks every frame while it lists a draw call destroyed from outside, until a fill lets
    // go of it.
    {"a widget recoloured again", [](Scene& s) { s.b->set_color(KestoEngine::Color(0, 1, 0, 1)); }, false},
    {"the screen cover set", [](Scene& s) { UIPanel::SetScreenCover(s.cover); }},
    // Under the cover, which holds the panel's draw calls back while it stands in front of them:
    // every change of what the cover's hold-back reads.
    {"a widget recoloured under the screen cover", [](Scene& s) { s.b->set_color(KestoEngine::Color(0, 0, 1, 1)); }},
    {"the screen cover faded", [](Scene& s) { s.cover->set_alpha(0.5f); }},
    {"the screen cover opaque again", [](Scene& s) { s.cover->set_alpha(1.0f); }},
    {"the screen cover's panel faded", [](Scene& s) { s.pagePanel->set_alpha(0.5f); }},
    {"the screen cover's panel opaque again", [](Scene& s) { s.pagePanel->set_alpha(1.0f); }},
    {"the screen cover moved behind the panel",
     [](Scene& s) { s.cover->get_cachedTransform()->set_localPosition(Vector3(0, 0, 2)); }},
    {"the screen cover moved back",
     [](Scene& s) { s.cover->get_cachedTransform()->set_localPosition(Vector3(0, 0, 0)); }},
    {"the screen cover's page moved behind the panel",
     [](Scene& s) { s.page->get_transform()->set_position(Vector3(0, 0, 2)); }},
    {"the screen cover's page moved back", [](Scene& s) { s.page->get_transform()->set_position(Vector3(0, 0, -1)); }},
    {"the camera turned round",
     [](Scene& s) { s.eye->get_transform()->set_rotation(KestoEngine::Quaternion(0, 1, 0, 0)); }},
    {"the camera turned back",
     [](Scene& s) { s.eye->get_transform()->set_rotation(KestoEngine::Quaternion(0, 0, 0, 1)); }},
    {"the screen cover's layer set", [](Scene& s) { s.cover->get_cachedGameObject()->set_layer(5); }},
    {"the screen cover's layer set back", [](Scene& s) { s.cover->get_cachedGameObject()->set_layer(0); }},
    {"the screen cover hidden", [](Scene& s) { s.cover->get_cachedGameObject()->SetActive(false); }},
    // The test's widget lets its material go when disabled (a sprite takes its atlas's again).
    {"the screen cover shown again",
     [](Scene& s) {
         s.cover->get_cachedGameObject()->SetActive(true);
         s.cover->set_material(s.backdrop);
     }},
    {"the screen cover's widget disabled", [](Scene& s) { s.cover->set_enabled(false); }},
    {"the screen cover's widget enabled",
     [](Scene& s) {
         s.cover->set_enabled(true);
         s.cover->set_material(s.backdrop);
     }},
    {"the screen cover's panel disabled", [](Scene& s) { s.pagePanel->set_enabled(false); }},
    {"the screen cover's panel enabled", [](Scene& s) { s.pagePanel->set_enabled(true); }},
    {"the screen cover's panel clipped", [](Scene& s) { s.pagePanel->set_clipping(UIDrawCall::Clipping::AlphaClip); }},
    {"the screen cover's panel unclipped", [](Scene& s) { s.pagePanel->set_clipping(UIDrawCall::Clipping::None); }},
    {"the camera destroyed",
     [](Scene& s) {
         KestoEngine::Object::DestroyImmediate(s.eye);
         s.eye = nullptr;
     }},
    {"the screen cover taken away", [](Scene&) { UIPanel::SetScreenCover(nullptr); }},
    {"the panel's layer set", [](Scene& s) { s.panelObject->set_layer(5); }},
    {"a draw call's material destroyed", [](Scene& s) { KestoEngine::Object::DestroyImmediate(s.icons); }},
    {"standing still at last", [](Scene&) {}, false},
};

// Runs every step on a new scene through the engine's update and late passes, a few still frames
// before each change, and answers what was drawn in each change's frame; `rested` is told whether
// the panel rested before each change.
std::vector<std::string> RunSteps(std::vector<bool>& rested)
{
    Scene s;
    s.eye = Access::Object("camera");
    s.eye->get_transform()->set_position(Vector3(0, 0, -10));
    s.eye->AddComponent<KestoEngine::Camera>();
    s.stage = Access::Object("stage");
    s.panelObject = Access::Object("panel", s.stage);
    s.panel = s.panelObject->AddComponent<UIPanel>();
    s.content = Access::Object("content", s.panelObject);
    s.atlas = Access::Material("Atlas");
    s.icons = Access::Material("Icons");
    s.a = Access::Widget(s.content, s.atlas, 0, "a");
    s.b = Access::Widget(s.content, s.atlas, 1, "b");
    s.b->get_cachedTransform()->set_localPosition(Vector3(10, 0, 0));
    s.c = Access::Widget(s.content, s.icons, 2, "c");
    s.c->get_cachedTransform()->set_localPosition(Vector3(-10, 0, 0));
    s.page = Access::Object("page");
    s.page->get_transform()->set_position(Vector3(0, 0, -1));
    s.pagePanel = s.page->AddComponent<UIPanel>();
    s.backdrop = Access::Material("Backdrop");
    s.cover = Access::Widget(s.page, s.backdrop, 0, "cover");
    s.cover->get_cachedTransform()->set_localPosition(Vector3(0, 0, 0));
    const auto frame = [] {
        Access::Advance();
        GetTimeManager().Update();
        GetBehaviourManager().Update();
        GetLateBehaviourManager().Update();
        Access::End();
    };
    std::vector<std::string> drawn;
    for (const Step& step : kSteps)
    {
        // Past the culling pause a clip range change begins (0.15 s).
        for (int still = 0; still < 10; ++still)
            frame();
        rested.push_back(s.panel->mAsleep);
        step.change(s);
        frame();
        drawn.push_back(Drawn(s.panel));
    }
    UIPanel::SetScreenCover(nullptr);
    for (GameObject* go : {s.eye, s.stage, s.page})
        if (go != nullptr)
            KestoEngine::Object::DestroyImmediate(go);
    frame();
    return drawn;
}
} // namespace

TEST_F(ZundaPanelRest, EveryChangeAfterAPanelWentToRestIsDrawnAsByAPanelThatNeverRests)
{
    UIPanel::sMayRest = false;
    std::vector<bool> neverRested;
    const std::vector<std::string> reference = RunSteps(neverRested);
    UIPanel::sMayRest = true;
    std::vector<bool> rested;
    const std::vector<std::string> drawn = RunSteps(rested);
    ASSERT_EQ(std::size(kSteps), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        SCOPED_TRACE(kSteps[i].name);
        EXPECT_FALSE(neverRested[i]);
        EXPECT_EQ(kSteps[i].rests, rested[i]) << "the panel at rest before the change";
        EXPECT_EQ(reference[i], drawn[i]);
    }
}
} // namespace zundatest
