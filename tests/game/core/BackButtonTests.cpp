// The back-key stack: the top object's handler called by name, a second press ignored until the
// popup removes itself, objects pushed twice, the exit box toggled on an empty stack, quit boxes,
// and the server-stop notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/CloneObjectBindings.h"
#include "game/core/AppBackButtonManager.h"
#include "game/ui-widgets/boxes/MaintenanceNotice.h"
#include "game/ui-widgets/boxes/MsgBoxExit.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "scripting-api/assets/AssetBundle.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace BackButtonProbes
{
class Popup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Popup, KestoEngine::ZedaDurerurod)
public:
    int32_t m_Clicks;

private:
    // Not public: the manager finds it all the same.
    void AppBackButtonClick() { ++m_Clicks; }
};
void Popup::Register(brask::ClassBuilder<Popup>& c)
{
    c.Name("", "Popup")
        .Field("m_Clicks", &Popup::m_Clicks)
        .Method("AppBackButtonClick", &Popup::AppBackButtonClick, 0x0001 /* private */);
}
} // namespace BackButtonProbes

namespace
{
using namespace BackButtonProbes;
using game::AppBackButtonManager;
using KGameObject = KestoEngine::GameObject;

class BackButton : public ScriptApiTest
{
protected:
    static void SetUpTestSuite()
    {
        ScriptApiTest::SetUpTestSuite();
        // The manager has a Start message, which the engine schedules as a delayed call.
        if (GetManagerPtrFromContext(ManagerContext::kDelayedCallManager) == nullptr)
            SetManagerPtrInContext(ManagerContext::kDelayedCallManager, Object::Produce(ClassID(DelayedCallManager)));
        // As the player installs it: Object.Instantiate copies game objects; Resources.Load finds
        // what the test stores in the resource directory.
        InstallCloningIntoBindings();
        KestoEngine::RegisterAssetInternalCalls();
        KestoEngine::RegisterAssetScriptingClasses();
    }
    void TearDown() override
    {
        SetManagerPtrInContext(ManagerContext::kResourceManager, nullptr);
        ScriptApiTest::TearDown();
        GetDelayedCallManager().ClearAll();
    }
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        AppBackButtonManager::ResetForTests();
        game::services::ResetForTests();
        game::Singleton<game::OptionManager>::ResetForTests();
        KGameObject* go = KGameObject::New(Str("AppBackButtonManager"));
        KGameObject* exitBox = KGameObject::New(Str("MsgExit"));
        m_Manager = go->AddComponent<AppBackButtonManager>();
        m_Manager->MsgExit = exitBox->AddComponent<game::MsgBoxExit>();
        m_Notice = testsupport::NewYesNoBox("MsgBoxNotice", false);
        m_Manager->MsgBoxNotice = m_Notice;
        m_Manager->Start();
    }
    bool ExitShown() { return m_Manager->MsgExit->get_gameObject()->get_activeSelf(); }
    Popup* NewPopup() { return KGameObject::New(Str("Popup"))->AddComponent<Popup>(); }
    // The notice box's quit form after it was hidden: its title and text, whether it quits and
    // whether its close button shows ("hidden" while the box is).
    std::string QuitBox()
    {
        if (!m_Notice->IsShown())
            return "hidden";
        return testsupport::TitleText(m_Notice) + " | " + testsupport::DescText(m_Notice) +
               (testsupport::QuitsOnYes(m_Notice) ? " | quits" : " | stays") +
               (testsupport::CloseButtonShown(m_Notice) ? " | close shown" : " | close hidden");
    }
    void HideNotice() { m_Notice->get_gameObject()->SetActive(false); }
    AppBackButtonManager* m_Manager = nullptr;
    game::MsgBoxYNBehaviour* m_Notice = nullptr;
};

TEST_F(BackButton, AwakeMakesTheInstance)
{
    EXPECT_EQ(AppBackButtonManager::get_Instance(), m_Manager);
    EXPECT_NE(brask_class_get_method_from_name(Popup::StaticClass(), "AppBackButtonClick", 0), nullptr);
}

TEST_F(BackButton, ASecondQuickPressOnAClosingPopupIsIgnored)
{
    Popup* popup = NewPopup();
    m_Manager->AddObject(popup);
    m_Manager->ExecuteBack();
    m_Manager->ExecuteBack();
    EXPECT_EQ(popup->m_Clicks, 1);
    EXPECT_TRUE(m_Manager->get_Waiting());
    // The popup closes and removes itself: the key works again.
    m_Manager->RemoveObject(popup);
    EXPECT_FALSE(m_Manager->get_Waiting());
    m_Manager->AddObject(popup);
    m_Manager->ExecuteBack();
    EXPECT_EQ(popup->m_Clicks, 2);
}

TEST_F(BackButton, TheTopObjectGetsThePressAndDuplicatesNeedTwoRemovals)
{
    Popup* lower = NewPopup();
    Popup* upper = NewPopup();
    m_Manager->AddObject(lower);
    m_Manager->AddObject(upper);
    m_Manager->AddObject(upper);
    m_Manager->ExecuteBack();
    EXPECT_EQ(upper->m_Clicks, 1);
    EXPECT_EQ(lower->m_Clicks, 0);
    m_Manager->RemoveObject(upper);
    EXPECT_TRUE(m_Manager->IsHaveObject(upper));
    m_Manager->RemoveObject(upper);
    EXPECT_FALSE(m_Manager->IsHaveObject(upper));
    m_Manager->Update();
    EXPECT_EQ(m_Manager->ListCount, 1);
    m_Manager->ExecuteBack();
    EXPECT_EQ(lower->m_Clicks, 1);
}

TEST_F(BackButton, AnEmptyStackTogglesTheExitBox)
{
    EXPECT_FALSE(ExitShown());
    m_Manager->ExecuteBack();
    EXPECT_TRUE(ExitShown());
    m_Manager->ExecuteBack();
    EXPECT_FALSE(ExitShown());

    // An object without a handler blocks the key until it goes.
    KGameObject* plain = KGameObject::New(Str("Plain"));
    m_Manager->AddObject(plain);
    m_Manager->ExecuteBack();
    EXPECT_TRUE(m_Manager->get_Waiting());
    m_Manager->ClearList();
    m_Manager->ExecuteBack();
    EXPECT_TRUE(ExitShown());
    EXPECT_FALSE(m_Manager->get_Waiting());
}

TEST_F(BackButton, QuitBoxesOpenTheNoticeQuittingWithItsCloseButtonHidden)
{
    // No text table: a key shows as itself.
    m_Manager->OpenQuitMsgBox(Str("error_network_3"));
    EXPECT_EQ(QuitBox(), "game_end_exit | error_network_3 | quits | close hidden");
    EXPECT_EQ(Utf8(m_Notice->get_DescID()), "error_network_3");
    HideNotice();
    m_Manager->OpenQuitMsgBox(Str("ui_server_complete_title"), Str("ui_server_complete"));
    EXPECT_EQ(QuitBox(), "ui_server_complete_title | ui_server_complete | quits | close hidden");
    HideNotice();
    m_Manager->OpenQuitMsgBoxByFullStrDesc(Str("The server is being updated."));
    EXPECT_EQ(QuitBox(), "game_end_exit | The server is being updated. | quits | close hidden");
    EXPECT_EQ(Utf8(m_Notice->get_DescID()), "") << "a ready text is no key";

    // The back key leaves a quit box alone: its close button is hidden.
    m_Manager->ExecuteBack();
    EXPECT_TRUE(m_Notice->IsShown());
    EXPECT_TRUE(m_Manager->get_Waiting());

    // Without a notice box nothing opens, and nothing fails.
    HideNotice();
    m_Manager->MsgBoxNotice = nullptr;
    m_Manager->OpenQuitMsgBox(Str("error_network_3"));
    EXPECT_EQ(QuitBox(), "hidden");
}
TEST_F(BackButton, TheServerStopNoticeIsANewCopyThatCountsDownOrSaysTheWorkIsDone)
{
    // The prefab is kept hidden: a copy shows once its notice opens.
    KGameObject* prefab = KGameObject::New(Str("MaintenanceNotice"));
    prefab->SetActive(false);
    game::MaintenanceNotice* original = prefab->AddComponent<game::MaintenanceNotice>();
    const System::DateTime now = System::DateTime::get_Now();
    struct Case
    {
        const char* name;
        System::DateTime end;
        bool countingDown;
    };
    const Case cases[] = {
        {"an end an hour ahead", now.AddHours(1.0), true},
        {"an end an hour ago", now.AddHours(-1.0), false},
        {"no end announced", System::DateTime::FromTicks(0), false},
    };
    int copies = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::OptionManager::get_Instance()->MaintenanceEndTime = c.end;
        HideNotice();
        m_Manager->ShowServerStopPopup(prefab);
        ++copies;

        // Every call makes a copy; the newest one is the one opened, never the prefab itself.
        std::vector<game::MaintenanceNotice*> notices;
        brask::Array<brask::Ref<KestoEngine::Object>>* found =
            KestoEngine::Object::FindObjectsOfType(TypeOf(game::MaintenanceNotice::StaticClass()));
        for (uintptr_t i = 0; i < found->Length(); ++i)
            notices.push_back(reinterpret_cast<game::MaintenanceNotice*>((*found)[i].Get()));
        EXPECT_EQ(static_cast<size_t>(1 + copies), notices.size());
        EXPECT_FALSE(original->get_gameObject()->get_activeSelf());
        int shown = 0;
        for (game::MaintenanceNotice* notice : notices)
            shown += notice != original && notice->get_gameObject()->get_activeSelf() ? 1 : 0;
        EXPECT_EQ(copies, shown);
        EXPECT_EQ(QuitBox(),
                  c.countingDown ? "hidden" : "ui_server_complete_title | ui_server_complete | quits | close hidden");
    }

    // Without a prefab the resource "Prefab/MaintenanceNotice" is the one copied; without that
    // resource Instantiate refuses null and nothing opens.
    game::OptionManager::get_Instance()->MaintenanceEndTime = now.AddHours(1.0);
    auto* resources = static_cast<ResourceManager*>(Object::Produce(ClassID(ResourceManager)));
    SetManagerPtrInContext(ManagerContext::kResourceManager, resources);
    HideNotice();
    EXPECT_EQ("System.ArgumentException", CatchScriptException([&] { m_Manager->ShowServerStopPopup(nullptr); }).type);
    EXPECT_EQ(QuitBox(), "hidden");

    KGameObject* resource = KGameObject::New(Str("StoredNotice"));
    resource->SetActive(false);
    resource->AddComponent<game::MaintenanceNotice>();
    resources->GetContainer().insert({"prefab/maintenancenotice", PPtr<Object>(EngineObject(resource))});
    m_Manager->ShowServerStopPopup(nullptr);
    EXPECT_FALSE(resource->get_activeSelf());
    brask::Array<brask::Ref<KestoEngine::Object>>* found =
        KestoEngine::Object::FindObjectsOfType(TypeOf(game::MaintenanceNotice::StaticClass()));
    int openedCopies = 0;
    for (uintptr_t i = 0; i < found->Length(); ++i)
    {
        auto* notice = reinterpret_cast<game::MaintenanceNotice*>((*found)[i].Get());
        if (Utf8(notice->get_gameObject()->get_name()) == "StoredNotice(Clone)" &&
            notice->get_gameObject()->get_activeSelf())
            ++openedCopies;
    }
    EXPECT_EQ(1, openedCopies);
    DestroySingleObject(resources);
}
} // namespace
