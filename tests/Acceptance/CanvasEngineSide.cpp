// Engine side of the canvas acceptance.
#include "tests/Acceptance/CanvasEngineSide.h"

#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/events/Events.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "tests/Acceptance/CanvasFixtures.h"
#include "tests/Acceptance/FixtureScenes.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/text/TextGenerator.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace
{
// Builds script-side canvas objects inside the running player, exercises them, and hands back
// plain numbers and strings that a test can check without engine headers. The script classes
// registered here act as probes: each writes what it hears into the variables below. The report
// functions clear the variables they need, trigger the engine through the script interface, then
// copy the result out. The will-render listeners add up across calls, because nothing here removes
// them, so the order in which the listener functions run shows in the results.
std::vector<int> gFired;
int gNeverCalls = 0;
std::vector<std::string> gHeard;
// Counts from the start of the process and is never cleared here; compare two readings of
// WillRenderCount() to see one frame's calls.
int gWillRender = 0;
std::vector<int> gOrder;
} // namespace

namespace game
{
// Records the dimension changes its game object hears.
class DimensionsReceiver : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(DimensionsReceiver, KestoEngine::ZedaDurerurod)
public:
    void OnRectTransformDimensionsChange()
    {
        // The UTF-8 buffer belongs to the caller, so it is copied into gHeard before it is freed.
        // A null name is noted as "", which keeps the message in the count.
        char* name = brask_string_to_utf8(get_gameObject()->get_name());
        gHeard.push_back(name != nullptr ? name : "");
        brask_free(name);
    }
};
void DimensionsReceiver::Register(brask::ClassBuilder<DimensionsReceiver>& c)
{
    c.Name("", "DimensionsReceiver")
        .Method("OnRectTransformDimensionsChange", &DimensionsReceiver::OnRectTransformDimensionsChange);
}
// A will-render listener: the first counts, the others note their number.
class WillRenderListener : public brask::Object
{
    BRASK_CLASS(WillRenderListener, brask::Object)
public:
    int32_t m_Id;
    void Run()
    {
        if (m_Id == 1)
            ++gWillRender;
        // Outside the if, so the counter (id 1) notes its number too and shows up in
        // ForceUpdateOrder's result.
        gOrder.push_back(m_Id);
    }
};
void WillRenderListener::Register(brask::ClassBuilder<WillRenderListener>& c)
{
    c.Name("", "WillRenderListener").Field("m_Id", &WillRenderListener::m_Id).Method("Run", &WillRenderListener::Run);
}
// The target of the scene's event: its base has the private method the event calls.
class FireBase : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(FireBase, KestoEngine::ZedaDurerurod)
public:
    void Fire(int32_t value) { gFired.push_back(value); }
    // Counts every call whatever its argument; the stored call to it is Off, so the count should
    // stay 0.
    void Never(int32_t) { ++gNeverCalls; }
};
void FireBase::Register(brask::ClassBuilder<FireBase>& c)
{
    c.Name("", "FireBase")
        .Method("Fire", &FireBase::Fire, BRASK_FIELD_PRIVATE)
        .Method("Never", &FireBase::Never, BRASK_FIELD_PRIVATE);
}
class FireTarget : public FireBase
{
    BRASK_CLASS(FireTarget, FireBase)
};
void FireTarget::Register(brask::ClassBuilder<FireTarget>& c)
{
    // Registers no methods of its own, so finding "Fire" on a FireTarget means searching up to
    // FireBase's private methods.
    c.Name("", "FireTarget");
}
// Holds the event that the scene file stores.
class EventHolder : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(EventHolder, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::Events::KestoEventVoid> m_OnFire;
};
void EventHolder::Register(brask::ClassBuilder<EventHolder>& c)
{
    // The name must match the one the scene stores. The field is private, so the SerializeField
    // attribute is what marks it as stored data.
    c.Name("", "EventHolder")
        .Field("m_OnFire", &EventHolder::m_OnFire, BRASK_FIELD_PRIVATE)
        .Attribute(KestoEngine::SerializeField::StaticClass());
}
} // namespace game

namespace accept
{
// Covers the behaviours that are reached by name or from a scene. WillRenderListener is not among
// them: AddListener creates it by its C++ type.
void RegisterTestScripts()
{
    game::DimensionsReceiver::StaticClass();
    game::FireTarget::StaticClass();
    game::EventHolder::StaticClass();
}

// Must run before NewElement, which adds DimensionsReceiver by name; RunRectLayout calls it first.
void PrepareTestScripts()
{
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::DimensionsReceiver::StaticClass()));
}
} // namespace accept

namespace canvasaccept
{
namespace
{
using KestoEngine::Vector2;

KestoEngine::RectTransform* NewElement(const char* name, KestoEngine::RectTransform* parent)
{
    KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New(name));
    auto* rect = static_cast<KestoEngine::RectTransform*>(
        go->AddComponent(KestoEngine::TypeOfClass(KestoEngine::RectTransform::StaticClass())));
    if (rect == nullptr)
        return nullptr;
    go->AddComponent(brask::String::New("DimensionsReceiver"));
    // With false the element keeps its local values under the new parent instead of having them
    // recomputed to hold its world position.
    if (parent != nullptr)
        rect->SetParent(parent, false);
    return rect;
}
} // namespace

namespace
{
void AddListener(int id)
{
    auto* l = brask::NewObject<game::WillRenderListener>();
    l->m_Id = id;
    // Found by name and parameter count, so "Run" and 0 must agree with what WillRenderListener
    // registers.
    BraskMethod* run = brask_class_get_method_from_name(game::WillRenderListener::StaticClass(), "Run", 0);
    KestoEngine::Canvas::add_willRenderCanvases(static_cast<KestoEngine::Canvas::WillRenderCanvases*>(
        System::MulticastDelegate::Create(KestoEngine::Canvas::WillRenderCanvases::StaticClass(), l, run)));
}
} // namespace

void AddWillRenderCounter()
{
    AddListener(1);
}

int WillRenderCount()
{
    return gWillRender;
}

bool RenderMainCamera()
{
    brask::Ref<KestoEngine::Camera> camera = KestoEngine::Camera::get_main();
    if (camera == nullptr)
    {
        // The first scene has none: a camera of its own.
        KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New("Canvas Camera"));
        camera = static_cast<KestoEngine::Camera*>(
            go->AddComponent(KestoEngine::TypeOfClass(KestoEngine::Camera::StaticClass())));
    }
    if (camera == nullptr)
        return false;
    camera->Render();
    return true;
}

VertexUpload UploadVertices(int count)
{
    VertexUpload result;
    KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New("Element"));
    auto* renderer = static_cast<KestoEngine::CanvasRenderer*>(
        go->AddComponent(KestoEngine::TypeOfClass(KestoEngine::CanvasRenderer::StaticClass())));
    if (renderer == nullptr)
        return result;
    auto* list = System::Collections::Generic::List<KestoEngine::UIVertex>::New();
    // All vertices are the same one; only their number matters to the report.
    const KestoEngine::UIVertex v = KestoEngine::UIVertex::simpleVert();
    for (int i = 0; i < count; ++i)
        list->Add(v);
    renderer->SetVertices(list);
    // Steps from the script wrapper to the engine's own object, so the count is what the engine
    // kept and not what the script passed. It stays -1 when there is no engine object.
    auto* engine = static_cast<::CanvasRenderer*>(Scripting::GetCachedPtrFromScriptingWrapper(renderer));
    result.engineVertices = engine != nullptr ? engine->GetVertexCount() : -1;
    // Read after SetVertices, to show whether the upload changed the caller's list.
    result.listCount = list->get_Count();
    return result;
}

std::vector<int> ForceUpdateOrder()
{
    AddListener(2);
    AddListener(3);
    // Cleared after the listeners are added and just before the update, so only this update's
    // calls are noted. With the counter added earlier, listeners running in the order they were
    // added give 1, 2, 3. A second call of this function adds another 2 and 3, giving 1, 2, 3, 2,
    // 3.
    gOrder.clear();
    KestoEngine::Canvas::ForceUpdateCanvases();
    return gOrder;
}

RectLayoutReport RunRectLayout()
{
    RectLayoutReport report;
    accept::PrepareTestScripts();
    KestoEngine::RectTransform* parent = NewElement("Parent", nullptr);
    KestoEngine::RectTransform* child = parent ? NewElement("Child", parent) : nullptr;
    KestoEngine::RectTransform* fixed = parent ? NewElement("Fixed", parent) : nullptr;
    if (child == nullptr || fixed == nullptr)
        return report;
    report.built = true;
    // Pivot and both anchors at the lower-left corner make sizeDelta the plain size: the parent's
    // rectangle is (0, 0, 200, 100).
    parent->set_pivot(Vector2(0, 0));
    parent->set_anchorMin(Vector2(0, 0));
    parent->set_anchorMax(Vector2(0, 0));
    parent->set_sizeDelta(Vector2(200, 100));
    // Measured while the child still has its default anchors and size; the stretch comes further
    // down.
    const KestoEngine::Rect r = child->get_rect();
    report.childRect = {r.m_XMin, r.m_YMin, r.m_Width, r.m_Height};
    report.childLocalPosition = {child->get_localPosition().x, child->get_localPosition().y};
    fixed->get_rect();

    // Anchors from 0 to 1 tie the child's size to the parent's: widening the parent from 200 to
    // 300 widens the child by 100. "Fixed" keeps its point anchor, and so its size.
    child->set_anchorMin(Vector2(0, 0));
    child->set_anchorMax(Vector2(1, 1));
    // Drops the messages caused by building and by the anchor changes, leaving only those of the
    // resize below.
    gHeard.clear();
    parent->set_sizeDelta(Vector2(300, 100));
    report.dimensionMessages = gHeard;

    // Anchors the element to the parent's right edge, so the stored x is measured from there and
    // the parent's width does not enter. With a pivot x of 0.5 it is -10 - 100 * 0.5 = -60.
    fixed->SetInsetAndSizeFromParentEdge(KestoEngine::RectTransform::Edge::Right, 10, 100);
    auto* engineFixed = static_cast<::RectTransform*>(Scripting::GetCachedPtrFromScriptingWrapper(fixed));
    report.insetAnchoredX = engineFixed != nullptr ? engineFixed->GetAnchoredPosition().x : 0;
    return report;
}

TextLayoutReport RunTextLayout()
{
    TextLayoutReport report;
    auto* font = static_cast<KestoEngine::Font*>(KestoEngine::Resources::GetBuiltinResource(
        KestoEngine::TypeOfClass(KestoEngine::Font::StaticClass()), brask::String::New("Arial.ttf")));
    report.fontFound = font != nullptr;
    if (font == nullptr)
        return report;
    // Zeroes every setting that is not assigned below.
    KestoEngine::TextGenerationSettings s{};
    s.font = font;
    s.color = KestoEngine::Color(1, 1, 1, 1);
    s.fontSize = 20;
    s.lineSpacing = 1;
    s.richText = true;
    s.scaleFactor = 1;
    s.textAnchor = KestoEngine::TextAnchor::UpperLeft;
    s.generationExtents = Vector2(200, 50);
    // The pivot is the box's upper-left corner, so x runs from 0 to 200 and y from 0 down to -50;
    // glyph positions are therefore zero or negative in y.
    s.pivot = Vector2(0, 1);
    KestoEngine::TextGenerator* generator = KestoEngine::TextGenerator::New();
    brask::String* text = brask::String::New("HI");
    // The native layout counter keeps running, so each Populate is measured as a difference.
    int before = KestoEngine::TextGeneratorNativeLayoutCount();
    report.populated = generator->Populate(text, s);
    report.firstLayouts = KestoEngine::TextGeneratorNativeLayoutCount() - before;
    report.vertexCount = generator->get_vertexCount();
    report.characterCount = generator->get_characterCount();
    report.lineCount = generator->get_lineCount();
    auto* characters = generator->get_characters();
    if (characters->get_Count() > 0)
    {
        report.firstCursorX = characters->get_Item(0).cursorPos.x;
        report.firstCursorY = characters->get_Item(0).cursorPos.y;
    }
    auto* vertices = generator->get_verts();
    // One glyph's quad takes four vertices; 0 lies on its top edge and 3 on its bottom edge.
    if (vertices->get_Count() >= 4)
    {
        report.firstGlyphTop = vertices->get_Item(0).position.y;
        report.firstGlyphBottom = vertices->get_Item(3).position.y;
    }
    if (generator->get_lines()->get_Count() > 0)
        report.firstLineHeight = generator->get_lines()->get_Item(0).height;
    before = KestoEngine::TextGeneratorNativeLayoutCount();
    // A new string object with equal text: skipping the layout here depends on comparing contents,
    // not references.
    generator->Populate(brask::String::New("HI"), s);
    report.secondLayouts = KestoEngine::TextGeneratorNativeLayoutCount() - before;
    generator->Dispose();
    return report;
}
SceneEventReport RunSceneEvent(const std::string& scenePath)
{
    SceneEventReport report;
    accept::LoadScene(scenePath);
    GameObject* go = accept::FindGameObjectNamed(accept::kEventObjectName);
    game::EventHolder* holder = nullptr;
    // A missing object skips the loop and ends in a report with found false. The class must match
    // exactly, which passes over the FireTarget on the same object.
    for (int i = 0; go != nullptr && i < go->GetComponentCount(); ++i)
        if (auto* behaviour = dynamic_pptr_cast<ZedaDurerurod*>(go->GetComponentPtrAtIndex(i)))
            if (behaviour->GetInstance() != nullptr &&
                brask_object_get_class(reinterpret_cast<BraskObject*>(behaviour->GetInstance())) ==
                    game::EventHolder::StaticClass())
                holder = reinterpret_cast<game::EventHolder*>(behaviour->GetInstance());
    if (holder == nullptr || holder->m_OnFire == nullptr)
        return report;
    report.found = true;
    gFired.clear();
    gNeverCalls = 0;
    // Lookups are also a running total. The second difference shows whether the first invocation's
    // resolved methods are reused.
    long long before = KestoEngine::Events::PersistentMethodLookups();
    holder->m_OnFire->Invoke();
    report.firstLookups = KestoEngine::Events::PersistentMethodLookups() - before;
    before = KestoEngine::Events::PersistentMethodLookups();
    holder->m_OnFire->Invoke();
    report.secondLookups = KestoEngine::Events::PersistentMethodLookups() - before;
    // Holds both invocations: the stored Fire call with 7 should leave 7, 7.
    report.fired = gFired;
    report.neverCalls = gNeverCalls;
    return report;
}
} // namespace canvasaccept
