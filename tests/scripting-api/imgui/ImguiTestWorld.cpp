#include "tests/scripting-api/imgui/ImguiTestWorld.h"

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/TextMeshGenerator2.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/rendering/Graphics.h"
#include "stand-ins/brask/DateTimeNow.h"

namespace imguitest
{
// What the tests' frames left on the stack is collected once more at the program's end.
const ::testing::Environment* const kCollect = ::testing::AddGlobalTestEnvironment(new CollectScriptObjectsAtTheEnd());

int64_t& ClockTicks()
{
    static int64_t ticks = 0;
    return ticks;
}

void ImguiTest::SetUpTestSuite()
{
    ScriptApiTest::SetUpTestSuite();
    static bool registered = [] {
        LogCapture quiet;
        KE::RegisterApplicationScripting();
        KE::RegisterAssetInternalCalls();
        KE::RegisterInputScripting();
        KE::RegisterGraphicsInternalCalls();
        KE::RegisterGraphicsScriptingClasses();
        KE::RegisterFontInternalCalls();
        KE::RegisterFontScriptingClasses();
        KE::RegisterImguiInternalCalls();
        KE::RegisterImguiScriptingClasses();
        return true;
    }();
    (void)registered;
}

void ImguiTest::SetUp()
{
    ScriptApiTest::SetUp();
    SetGfxDevice(&device);
    InitScreenManager();
    g_ViewInfo.screenWidth = 640;
    g_ViewInfo.screenHeight = 480;
    InitGUIState();
    ResetEternalGUIStateForTests();
    GetGUIState().SetKeyboardControl(0);
    GetGUIEventManager().ClearEvents();
    KE::ResetImguiStaticsForTests();
    ClockTicks() = System::DateTime::New(2026, 1, 1).get_Ticks();
    System::SetDateTimeNowSource([] { return ClockTicks(); });
    skin = KE::ScriptableObject::CreateInstance<KE::GUISkin>();
    ASSERT_NE(skin, nullptr);
    // A font without glyphs: texts measure empty, and no pass looks for the built-in font.
    m_Font = static_cast<::Font*>(Object::Produce(ClassID(Font)));
    m_Font->SetLineSpacing(16);
    ::GUIStyle::SetDefaultFont(m_Font);
    skin->m_Font = HandleOf<KE::Font>(m_Font);
    skin->Apply();
    KE::SetDefaultSkinForTests(skin);
}

void ImguiTest::TearDown()
{
    KE::ResetImguiStaticsForTests();
    for (KE::GUISkin* made : {skin, m_WindowSkin})
        if (made != nullptr)
            KE::Object::DestroyImmediate(made);
    DestroySingleObject(m_Font);
    TextMeshGenerator2::Flush();
    // The native styles, offsets and event records the test's script objects owned go with them.
    brask_gc_collect(brask_gc_max_generation());
    brask_gc_invoke_finalizers();
    System::SetDateTimeNowSource(nullptr);
    GetGUIEventManager().ClearEvents();
    CleanupGUIState();
    ReleaseScreenManager();
    ScriptApiTest::TearDown();
    SetGfxDevice(nullptr);
}

void ImguiTest::Pass(KE::EventType type, KE::Vector2 mouse, const std::function<void()>& body, int instanceID,
                     int layoutType)
{
    InputEvent event;
    event.type = static_cast<int>(type);
    event.mousePosition[0] = mouse.x;
    event.mousePosition[1] = mouse.y;
    PassEvent(event, body, instanceID, layoutType);
}

void ImguiTest::PassEvent(const InputEvent& event, const std::function<void()>& body, int instanceID, int layoutType)
{
    GUIState& state = GetGUIState();
    KE::Event::Internal_MakeMasterEventCurrent();
    state.SetEvent(event);
    state.m_GUIClipState.BeginOnGUI(state.GetCurrentEvent());
    state.BeginOnGUI(m_Ids);
    try
    {
        KE::GUIUtility::BeginGUI(0, instanceID, layoutType);
        body();
        KE::GUIUtility::EndGUI(layoutType);
    }
    catch (...)
    {
        state.m_GUIClipState.EndThroughException();
        state.EndOnGUI();
        m_LastType = static_cast<KE::EventType>(state.GetCurrentEvent().type);
        throw;
    }
    state.EndOnGUI();
    state.m_GUIClipState.EndOnGUI(state.GetCurrentEvent());
    m_LastType = static_cast<KE::EventType>(state.GetCurrentEvent().type);
}

KE::GUILayoutGroup* ImguiTest::Root(int instanceID)
{
    return KE::GUILayoutUtility::SelectIDList(instanceID, false)->topLevel;
}
} // namespace imguitest
