// The engine side of the toolkit widget acceptance (WidgetEngineSide.h).
#include "tests/Acceptance/WidgetEngineSide.h"

#include <map>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Shader.h"
#include "tests/Support/QuadWidget.h"
#include "zunda/UIDrawCall.h"
#include "zunda/UIPanel.h"
#include "zunda/UIRoot.h"
#include "zunda/ZundaTools.h"

namespace accept
{
void RegisterTestScripts()
{
    zundatest::QuadWidget::StaticClass();
}
} // namespace accept

namespace widgetaccept
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using zundatest::QuadWidget;

// The toolkit's atlas shader, as the play data ships it.
const char* const kShader = "Unlit/Transparent Colored";

// Set by BuildPanel and dropped by RemovePanel. PlacePanel and Batch use them without a null
// check, so they may only run after BuildPanel has succeeded.
brask::Ref<GameObject> g_Root;
brask::Ref<zunda::UIPanel> g_Panel;
// In the order made, which is the index SetColour and Fills work by: 0 is the widget of depth 2, 1
// of depth 0, 2 of depth 1, and 3 the "Other" one. The index is not the depth.
std::vector<brask::Ref<QuadWidget>> g_Widgets;

brask::String* Str(const char* text)
{
    return brask::String::New(text);
}

// Has to run before the first AddComponent of these classes, so each entry point that adds one
// calls it first. That way every test can also run alone, and the calls repeat within one player.
void PrepareScripts()
{
    for (BraskClass* klass : {QuadWidget::StaticClass(), zunda::UIPanel::StaticClass(), zunda::UIRoot::StaticClass()})
        CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(klass));
}

GameObject* NewObject(const char* name, GameObject* parent)
{
    GameObject* go = GameObject::New(Str(name));
    if (parent != nullptr)
        go->get_transform()->set_parent(parent->get_transform());
    return go;
}

// One material of each name.
KestoEngine::Material* NewMaterial(const char* name, std::string& error)
{
    // Lives as long as the process and outlasts RemovePanel. Widgets given the same name get the
    // very same material object, which is what lets the panel put them into one batch. The key is
    // the name's text, not the pointer. When the shader is not found the entry stays null, so the
    // next call tries again.
    static std::map<std::string, brask::Ref<KestoEngine::Material>> made;
    brask::Ref<KestoEngine::Material>& m = made[name];
    if (m != nullptr)
        return m.Get();
    KestoEngine::Shader* shader = KestoEngine::Shader::Find(Str(kShader));
    if (shader == nullptr)
    {
        error = std::string("no shader \"") + kShader + "\"";
        return nullptr;
    }
    m = KestoEngine::Material::New(shader);
    m->set_name(Str(name));
    return m.Get();
}

// The widget enters g_Widgets only once it is complete. If the component cannot be added, the bare
// object stays below g_Root and goes with it in RemovePanel.
bool AddWidget(const char* materialName, int depth, float x, std::string& error)
{
    KestoEngine::Material* material = NewMaterial(materialName, error);
    if (material == nullptr)
        return false;
    QuadWidget* w = NewObject("widget", g_Root.Get())->AddComponent<QuadWidget>();
    if (w == nullptr)
    {
        error = "no widget component";
        return false;
    }
    w->set_depth(depth);
    w->set_material(material);
    w->get_cachedTransform()->set_localPosition(Vector3(x, 0, 0));
    g_Widgets.emplace_back(w);
    return true;
}
} // namespace

// Expects no panel from before: a second call would overwrite g_Root, leaving the first root
// beyond RemovePanel's reach, and would append to the old widgets. After a failure the parts
// already made stay until RemovePanel, which the fixture runs after each test. Nothing is drawn
// yet on return; the draw calls come with the next pass.
bool BuildPanel(std::string& error)
{
    PrepareScripts();
    g_Root = NewObject("UI Root", nullptr);
    g_Panel = g_Root->AddComponent<zunda::UIPanel>();
    if (g_Panel == nullptr)
    {
        error = "no panel component";
        return false;
    }
    // Registered in the order 2, 0, 1: the batch orders them by depth.
    return AddWidget("Atlas", 2, 20, error) && AddWidget("Atlas", 0, 0, error) && AddWidget("Atlas", 1, 10, error);
}

namespace
{
// Sets the object itself first, then walks down through all its children, since setting a layer on
// an object does not change those below it.
void SetLayerBelow(KestoEngine::Transform* t, int layer)
{
    t->get_gameObject()->set_layer(layer);
    for (int32_t i = 0; i < t->get_childCount(); ++i)
        SetLayerBelow(t->GetChild(i), layer);
}
} // namespace

void PlacePanel(int layer, float x, float y, float scale)
{
    KestoEngine::Transform* t = g_Root->get_transform();
    SetLayerBelow(t, layer);
    t->set_position(Vector3(x, y, 0));
    t->set_localScale(Vector3(scale, scale, 1));
}

bool AddOtherWidget(std::string& error)
{
    return AddWidget("Other", 0, 50, error);
}

std::vector<std::string> DrawCallNames()
{
    std::vector<std::string> names;
    std::vector<Object*> objects;
    // Searches the whole world, not just g_Panel, so a draw call left by an earlier test would
    // show up here. That is why the fixture runs one more pass after removing the panel.
    Object::FindObjectsOfType(ClassID(GameObject), &objects, true);
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    for (Object* o : objects)
        if (std::string(o->GetName()).rfind("_UIDrawCall [", 0) == 0)
            names.push_back(o->GetName());
    return names;
}

// Without a draw call of that material the result keeps its defaults: zero counts, no quads and a
// null mesh. It takes for granted one draw call for each material; with two, the quads would add
// up while the counts came from the last.
ShownBatch Batch(const std::string& material)
{
    ShownBatch shown;
    zunda::BetterList<brask::Ref<zunda::UIDrawCall>>* list = g_Panel->get_drawCalls();
    for (int32_t i = 0; i < list->size; ++i)
    {
        zunda::UIDrawCall* dc = (*list)[i].Get();
        if (dc == nullptr || dc->get_material() == nullptr || dc->get_material()->get_name()->ToUTF8() != material)
            continue;
        shown.triangles = dc->get_triangles();
        ::Mesh* mesh = zundatest::ShownMesh(dc);
        // The draw call may exist before it shows a mesh; then only the triangle count is filled
        // in.
        if (mesh == nullptr)
            return shown;
        // Kept only to compare identities: the same pointer before and after a pass means no
        // refill, another one means the draw call switched meshes.
        shown.mesh = mesh;
        shown.vertices = mesh->GetVertexCount();
        shown.indices = mesh->GetTotalndexCount();
        // Four vertices make one quad, so 12 vertices are read at 0, 4 and 8. The quads come in
        // the batch's order, which is by depth and not by creation.
        for (int v = 0; v + 3 < shown.vertices; v += 4)
        {
            shown.quadXs.push_back(mesh->GetVertexBegin()[v].x);
            shown.quadReds.push_back(mesh->GetColorBegin()[v].r);
        }
    }
    return shown;
}

std::vector<int> Fills()
{
    std::vector<int> fills;
    for (const brask::Ref<QuadWidget>& w : g_Widgets)
        fills.push_back(w->fills);
    return fills;
}

void ResetFills()
{
    for (const brask::Ref<QuadWidget>& w : g_Widgets)
        w->fills = 0;
}

// Still goes through the setter, because the test is about what the setter does with an equal
// value. The index is not checked.
void SetSameColour(int widget)
{
    g_Widgets[widget]->set_color(g_Widgets[widget]->get_color());
}

void SetColour(int widget, float r, float g, float b, float a)
{
    g_Widgets[widget]->set_color(KestoEngine::Color(r, g, b, a));
}

// Does nothing harmful when no panel was built. Destroying the root takes the widgets below it
// along, so their references are cleared with it and the next BuildPanel starts at index 0 again.
void RemovePanel()
{
    if (g_Root != nullptr)
        KestoEngine::Object::DestroyImmediate(g_Root.Get());
    g_Root = nullptr;
    g_Panel = nullptr;
    g_Widgets.clear();
}

// Uses none of the shared panel state; it builds its own root and destroys it before returning.
// `made` stays false both without a material and without a collider.
WidgetBox ButtonBox()
{
    PrepareScripts();
    WidgetBox made;
    std::string error;
    KestoEngine::Material* material = NewMaterial("Atlas", error);
    if (material == nullptr)
        return made;
    GameObject* root = NewObject("UI Root", nullptr);
    GameObject* button = NewObject("button", root);
    QuadWidget* background = NewObject("background", button)->AddComponent<QuadWidget>();
    background->set_pivot(zunda::UIWidget::Pivot::Center);
    background->set_depth(2);
    background->set_material(material);
    background->get_cachedTransform()->set_localScale(Vector3(100, 40, 1));
    // The button has no widget of its own, so the box is measured from the child. A scale of 100
    // by 40 gives the size (100, 40, 0), the centre pivot keeps x and y at 0, and depth 2 puts the
    // centre at z -0.75, in front of the widget.
    KestoEngine::BoxCollider* box = zunda::ZundaTools::AddWidgetCollider(button);
    if (box != nullptr)
    {
        made.made = true;
        made.trigger = box->get_isTrigger();
        made.enabled = box->get_enabled();
        // Copied out now, as the collider is destroyed with the root below.
        const Vector3 size = box->get_size(), centre = box->get_center();
        made.size[0] = size.x, made.size[1] = size.y, made.size[2] = size.z;
        made.centre[0] = centre.x, made.centre[1] = centre.y, made.centre[2] = centre.z;
    }
    KestoEngine::Object::DestroyImmediate(root);
    return made;
}

int ActiveHeight(const std::string& style, int screenHeight)
{
    PrepareScripts();
    // The game view laid out at that height (landscape), no rendering size requested.
    const ViewInfo saved = g_ViewInfo;
    g_ViewInfo.requestedWidth = g_ViewInfo.requestedHeight = 0;
    // The width is one and a half times the height, so 200 gives a view of 300 by 200 and 2000 one
    // of 3000 by 2000.
    ViewInfo_OnViewResized(screenHeight * 3 / 2, screenHeight, kLandscapeLeft);
    int active = -1;
    // Measured only if the screen really took the height; otherwise -1 tells the test that the
    // resize failed, not the scaling.
    if (KestoEngine::Screen::get_height() == screenHeight)
    {
        GameObject* rootObject = NewObject("UI Root", nullptr);
        if (zunda::UIRoot* root = rootObject->AddComponent<zunda::UIRoot>())
        {
            // Any style other than "PixelPerfect" counts as FixedSize. Nothing else is set, so the
            // limits are the component's own: a pixel-perfect root gives 320 on a screen of 200
            // and 1536 on one of 2000.
            root->scalingStyle =
                style == "PixelPerfect" ? zunda::UIRoot::Scaling::PixelPerfect : zunda::UIRoot::Scaling::FixedSize;
            active = root->get_activeHeight();
        }
        KestoEngine::Object::DestroyImmediate(rootObject);
    }
    g_ViewInfo = saved;
    return active;
}
} // namespace widgetaccept
