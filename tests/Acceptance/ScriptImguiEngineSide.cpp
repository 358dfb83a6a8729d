// The engine side of the script immediate-mode GUI acceptance (ScriptImguiEngineSide.h).
#include "tests/Acceptance/ScriptImguiEngineSide.h"

#include "Runtime/Export/UserAuthorizationManager.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/imgui/GUI.h"
#include "scripting-api/imgui/GUIContent.h"
#include "scripting-api/imgui/GUILayout.h"
#include "scripting-api/imgui/GUILayoutGroup.h"
#include "scripting-api/imgui/GUISkin.h"
#include "scripting-api/imgui/GUIStyle.h"
#include "scripting-api/imgui/UserAuthorizationDialog.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace imguiaccept
{
namespace
{
namespace KE = KestoEngine;
// The layer of the mouse target, the only one its camera sees.
constexpr int kTargetLayer = 29;
// The suite works out its expected rectangles from the same 400, so the two change together.
constexpr float kRowWidth = 400;
// 462 + 100 / 2 = 512 and 334 + 100 / 2 = 384, the point the suite touches; another screen size
// needs another rectangle.
const KE::Rect kCover(462, 334, 100, 100); // over the centre of a 1024 × 768 screen

// The behaviours below write this state and the functions at the end of the file read it. Each
// Build function resets the values its own test uses, because one player serves the whole suite.
int gClicksOfB = 0;
int gCounterCalls = 0;
bool gCover = false;
std::vector<Message> gMessages;
brask::StaticRef<KE::GameObject> gRow, gTarget, gCounter;

Box ToBox(const KE::Rect& r)
{
    return Box{r.x(), r.y(), r.width(), r.height()};
}
} // namespace
} // namespace imguiaccept

namespace game
{
// The row of two buttons with automatic layout.
class RowProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(RowProbe, KestoEngine::ZedaDurerurod)
public:
    // Issues the same three controls in the same order on each call. RowRects depends on that
    // order: A is entry 0, the space entry 1 and B entry 2.
    void OnGUI()
    {
        namespace KE = KestoEngine;
        KE::GUILayout::BeginHorizontal(KE::LayoutOptions(KE::GUILayout::Width(imguiaccept::kRowWidth)));
        KE::GUILayout::Button(brask::String::New("A"), nullptr);
        KE::GUILayout::FlexibleSpace();
        // True only on the event that completes a click, so a held touch adds nothing and its
        // release adds one.
        if (KE::GUILayout::Button(brask::String::New("B"), nullptr))
            ++imguiaccept::gClicksOfB;
        KE::GUILayout::EndHorizontal();
    }
};
void RowProbe::Register(brask::ClassBuilder<RowProbe>& c)
{
    c.Name("", "RowProbe").Method("OnGUI", &RowProbe::OnGUI);
}

// Records the mouse messages it gets; its OnGUI puts a button over the screen's centre on demand.
class MouseProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MouseProbe, KestoEngine::ZedaDurerurod)
public:
    // Appends in call order with the current pass number, so the list shows the sequence of
    // messages within a pass as well.
    static void Record(const char* name) { imguiaccept::gMessages.push_back({accept::PassCount(), name}); }
    void OnMouseDown() { Record("OnMouseDown"); }
    void OnMouseUp() { Record("OnMouseUp"); }
    void OnMouseUpAsButton() { Record("OnMouseUpAsButton"); }
    void OnMouseDrag() { Record("OnMouseDrag"); }
    void OnMouseEnter() { Record("OnMouseEnter"); }
    void OnMouseOver() { Record("OnMouseOver"); }
    void OnMouseExit() { Record("OnMouseExit"); }
    void OnGUI()
    {
        // The button's result is ignored: it is there to take the touch away from the collider
        // behind it.
        if (imguiaccept::gCover)
            KestoEngine::GUI::Button(imguiaccept::kCover, brask::String::New(""));
    }
};
void MouseProbe::Register(brask::ClassBuilder<MouseProbe>& c)
{
    c.Name("", "MouseProbe")
        .Method("OnMouseDown", &MouseProbe::OnMouseDown)
        .Method("OnMouseUp", &MouseProbe::OnMouseUp)
        .Method("OnMouseUpAsButton", &MouseProbe::OnMouseUpAsButton)
        .Method("OnMouseDrag", &MouseProbe::OnMouseDrag)
        .Method("OnMouseEnter", &MouseProbe::OnMouseEnter)
        .Method("OnMouseOver", &MouseProbe::OnMouseOver)
        .Method("OnMouseExit", &MouseProbe::OnMouseExit)
        .Method("OnGUI", &MouseProbe::OnGUI);
}

// Shows whether ordinary OnGUI behaviours still run. The count follows calls, not passes, so it is
// compared before and after rather than with a fixed number.
class CounterProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CounterProbe, KestoEngine::ZedaDurerurod)
public:
    void OnGUI() { ++imguiaccept::gCounterCalls; }
};
void CounterProbe::Register(brask::ClassBuilder<CounterProbe>& c)
{
    c.Name("", "CounterProbe").Method("OnGUI", &CounterProbe::OnGUI);
}
} // namespace game

namespace accept
{
void RegisterTestScripts()
{
    game::RowProbe::StaticClass();
    game::MouseProbe::StaticClass();
    game::CounterProbe::StaticClass();
}

// NewWith calls this for each probe object it builds, so it runs several times in one suite.
void PrepareTestScripts()
{
    for (BraskClass* klass :
         {game::RowProbe::StaticClass(), game::MouseProbe::StaticClass(), game::CounterProbe::StaticClass()})
        CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(klass));
}
} // namespace accept

namespace imguiaccept
{
namespace
{
// Returns null and fills error if the behaviour cannot be added; on success error is left as it
// was.
KE::GameObject* NewWith(const char* name, const char* behaviour, std::string& error)
{
    // The behaviour is looked up by name below, so its script has to exist by then.
    accept::PrepareTestScripts();
    KE::GameObject* go = KE::GameObject::New(brask::String::New(name));
    if (go->AddComponent(brask::String::New(behaviour)) == nullptr)
    {
        error = std::string("the behaviour ") + behaviour + " could not be added";
        return nullptr;
    }
    return go;
}
// Null without a default skin. BuildRow checks for that first, because ButtonSize and ButtonMargin
// use the result directly.
KE::GUIStyle* SkinButton()
{
    KE::GUISkin* skin = KE::GUIUtility::GetDefaultSkin();
    return skin != nullptr ? skin->get_button() : nullptr;
}
} // namespace

// Gives the names of those entries whose method pointer is null after start-up; an empty list
// means that all five were found.
std::vector<std::string> UnresolvedGUIMethods()
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    const std::pair<const char*, const ScriptingMethod*> methods[] = {
        {"GUIUtility.BeginGUI", &common.beginGUI},
        {"GUIUtility.EndGUI", &common.endGUI},
        {"GUI.CallWindowDelegate", &common.callGUIWindowDelegate},
        {"Event.Internal_MakeMasterEventCurrent", &common.makeMasterEventCurrent},
        {"SendMouseEvents.DoSendMouseEvents", &common.doSendMouseEvents},
    };
    std::vector<std::string> missing;
    for (const auto& [name, method] : methods)
        if (method->method == nullptr)
            missing.push_back(name);
    return missing;
}

bool BuildRow(std::string& error)
{
    gClicksOfB = 0;
    if (SkinButton() == nullptr)
    {
        error = "the player has no default skin";
        return false;
    }
    gRow = NewWith("Row", "RowProbe", error);
    return gRow.Get() != nullptr;
}
// Can be called without a row: it then only clears the reference. The object is destroyed at once,
// so the next test's passes no longer draw it.
void RemoveRow()
{
    if (gRow.Get() != nullptr)
        KE::Object::DestroyImmediate(gRow.Get());
    gRow = nullptr;
}
// Meaningful only after a pass has laid out the row; before that, or if the top level holds
// anything but the one row, the list is empty.
std::vector<Box> RowRects()
{
    if (gRow.Get() == nullptr)
        return {};
    auto* behaviour = gRow->GetComponent(brask::String::New("RowProbe"));
    // Automatic layouts are cached by the behaviour's instance id; false selects the cache for
    // plain OnGUI code, where AllowButton passes true for a window.
    KE::GUILayoutGroup* root = KE::GUILayoutUtility::SelectIDList(behaviour->GetInstanceID(), false)->topLevel;
    if (root->entries->get_Count() != 1)
        return {};
    auto* row = static_cast<KE::GUILayoutGroup*>(root->entries->get_Item(0).Get());
    std::vector<Box> boxes;
    for (int32_t i = 0; i < row->entries->get_Count(); ++i)
        boxes.push_back(ToBox(row->entries->get_Item(i)->rect));
    return boxes;
}
// Only the size is meaningful; the position is left at 0, 0.
Box ButtonSize(const char* text)
{
    const KE::Vector2 size = SkinButton()->CalcSize(KE::GUIContent::New(brask::String::New(text)));
    return Box{0, 0, size.x, size.y};
}
// Reads the left margin alone; the suite also uses it as the row's top offset and as the gap
// beside the space.
int ButtonMargin()
{
    return SkinButton()->get_margin()->get_left();
}
int ClicksOfB()
{
    return gClicksOfB;
}

bool BuildMouseTarget(std::string& error)
{
    gMessages.clear();
    gCover = false;
    GetBuildSettings().usesOnMouseEvents = true;
    labelaccept::BuildPixelCamera(kTargetLayer);
    gTarget = NewWith("Mouse target", "MouseProbe", error);
    if (gTarget.Get() == nullptr)
        return false;
    auto* box = static_cast<KE::BoxCollider*>(gTarget->AddComponent(brask::String::New("BoxCollider")));
    if (box == nullptr)
    {
        error = "the box collider could not be added";
        return false;
    }
    // Wide enough to lie under a touch at the screen's centre, while the suite's touch at (50, 50)
    // falls outside it.
    box->set_size(KE::Vector3(200, 200, 10));
    // Without the layer the camera would not see the target, and touches would find no collider.
    gTarget->set_layer(kTargetLayer);
    return true;
}
void RemoveMouseTarget()
{
    labelaccept::RemovePixelCamera();
    if (gTarget.Get() != nullptr)
        KE::Object::DestroyImmediate(gTarget.Get());
    gTarget = nullptr;
    gCover = false;
}
// A reference to the live list, not a copy. The suite notes its size before a touch and reads the
// messages from that index on.
std::vector<Message>& MouseMessages()
{
    return gMessages;
}
// Takes effect at the next OnGUI, so a pass has to run before the touch that the button should
// take.
void CoverWithButton(bool cover)
{
    gCover = cover;
}

bool BuildCounter(std::string& error)
{
    gCounterCalls = 0;
    gCounter = NewWith("Counter", "CounterProbe", error);
    return gCounter.Get() != nullptr;
}
int CounterCalls()
{
    return gCounterCalls;
}
// The modes are a bit mask: 3 asks for the two lowest bits, and after "Allow" the suite expects
// both in AuthorizedModes and none left in RequestedModes.
void RequestAuthorization(int modes)
{
    GetUserAuthorizationManager().SetRequest(static_cast<uint32_t>(modes), nullptr);
}
// An instance id of 0 stands for no dialog.
bool DialogExists()
{
    return GetUserAuthorizationManager().GetDialogInstanceID() != 0;
}
unsigned RequestedModes()
{
    return GetUserAuthorizationManager().GetRequestedModes();
}
unsigned AuthorizedModes()
{
    return GetUserAuthorizationManager().GetAuthorizedModes();
}
// Skins are script objects backed by the same engine class as behaviours, so the scan covers all
// of those and keeps the ones whose script class is exactly GUISkin. A steady count over several
// passes shows that skins do not pile up.
int LiveSkins()
{
    std::vector<Object*> behaviours;
    Object::FindObjectsOfType(ClassID(ZedaDurerurod), &behaviours);
    int skins = 0;
    for (Object* o : behaviours)
        if (static_cast<ZedaDurerurod*>(o)->GetClass() == reinterpret_cast<ScriptingClass*>(KE::GUISkin::StaticClass()))
            ++skins;
    return skins;
}

// The dialog's window (id 0) as the GUI manager keeps it between events.
KE::Rect WindowRect()
{
    // The window list can be null, and the window itself missing; both give an empty rectangle
    // instead of a failure.
    IMGUI::GUIWindowState* windows = GetGUIManager().GetMasterState().m_Windows;
    IMGUI::GUIWindow* window = windows != nullptr ? windows->FindWindowWithID(0) : nullptr;
    if (window == nullptr)
        return KE::Rect(0, 0, 0, 0);
    return KE::Rect(window->m_Position.x, window->m_Position.y, window->m_Position.width, window->m_Position.height);
}
Box DialogWindow()
{
    return ToBox(WindowRect());
}
Box AllowButton()
{
    // The window's tree: space, the message row, space, the button row, space; "Allow" ends the row.
    KE::GUILayoutGroup* root = KE::GUILayoutUtility::SelectIDList(0, true)->topLevel;
    // Only index 3, the button row, is read, so four entries are enough; fewer means the window
    // has not been laid out.
    if (root->entries->get_Count() < 4)
        return Box{0, 0, 0, 0};
    auto* buttons = brask::Cast<KE::GUILayoutGroup>(root->entries->get_Item(3).Get());
    // Any other shape gives a box of zero width, which the suite checks before it taps.
    if (buttons == nullptr || buttons->entries->get_Count() != 5)
        return Box{0, 0, 0, 0};
    const KE::Rect window = WindowRect();
    const KE::Rect allow = buttons->entries->get_Item(4)->rect;
    // Entries are placed relative to the window, while touches use screen positions. With the
    // window at (320, 307), an entry at (10, 20) is tapped from (330, 327).
    return Box{window.x() + allow.x(), window.y() + allow.y(), allow.width(), allow.height()};
}
} // namespace imguiaccept
