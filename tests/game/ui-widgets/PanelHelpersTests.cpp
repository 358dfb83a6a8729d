// The small panel helpers: the scroll item's content switch against the clip rectangle, the
// label-sized collider, the tablet side covers by device, the sort panel on the back key, and the
// log panel's lines.
#include <gtest/gtest.h>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "game/core/AppBackButtonManager.h"
#include "Runtime/GameCode/Behaviour.h"
#include "game/ui-widgets/boxes/LogMsgBoxPanel.h"
#include "game/ui-widgets/controls/BoxColliderUILabel.h"
#include "game/ui-widgets/controls/UIDragPanelContentsException.h"
#include "game/ui-widgets/effects/SideCover.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "tests/scripting-api/ScriptTestSupport.h"
#include "tests/zunda/TestFonts.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"

namespace gridstest
{
namespace
{
// The log window's scroll routine hands its script object to the collector: collected once more
// at the end, whatever test order left its address on the stack.
const ::testing::Environment* const kCollect = ::testing::AddGlobalTestEnvironment(new CollectScriptObjectsAtTheEnd());

using KestoEngine::GameObject;
using KestoEngine::Vector3;
using KestoEngine::Vector4;

// The fixture for the tests below. It adds a choice of device to GridsWorld and undoes that choice
// after each test, whether or not the test made one.
class PanelHelpers : public GridsWorld
{
protected:
    void TearDown() override
    {
        // The default profile goes in before the caches are reset, so a value read again
        // afterwards comes from the default and not from the machine an earlier Device call named.
        uikit::SetDeviceProfile(uikit::DeviceProfile());
        ResetDeviceInfoCaches();
        GridsWorld::TearDown();
    }
    // Starts from a fresh profile, so nothing but the machine name differs from the default. Call
    // it before the component that asks for the device is started.
    static void Device(const char* machine)
    {
        uikit::DeviceProfile profile;
        profile.machine = machine;
        uikit::SetDeviceProfile(profile);
        ResetDeviceInfoCaches();
    }
};

TEST_F(PanelHelpers, AScrollItemSwitchesItsObjectsByTheClipRectangle)
{
    // Touching counts as in view. On the vertical axis the limit is half the clip plus half the
    // box, 100 + 30 = 130: at 130 the box's lower edge lies on the clip's top edge, at 130.5 it is
    // half a unit past it. On the horizontal axis it is 200 + 50 = 250, so -251 is out by one.
    struct Case
    {
        const char* name;
        bool horizontal;
        Vector3 item;
        bool shown;
    };
    // Clip centre (0, 0), 400 wide and 200 high; the item's box is 100 × 60.
    const Case cases[] = {
        {"vertical, inside", false, {0, 90, 0}, true},
        {"vertical, its box touching the top edge", false, {0, 130, 0}, true},
        {"vertical, just past the top", false, {0, 130.5f, 0}, false},
        {"vertical, far to the side (the other axis is not looked at)", false, {900, 0, 0}, true},
        {"horizontal, touching the right edge", true, {250, 0, 0}, true},
        {"horizontal, past the left edge", true, {-251, 0, 0}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* panelObj = NewObject("panel");
        panelObj->AddComponent<zunda::UIPanel>()->set_clipRange(Vector4(0, 0, 400, 200));
        auto* drag = panelObj->AddComponent<zunda::UIDraggablePanel>();
        // The non-zero component names the scroll axis. It has to be set before EndOfFrame,
        // because the item reads the axis in its Start.
        drag->scale = c.horizontal ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        GameObject* item = NewObject("item", panelObj);
        auto* box = item->AddComponent<KestoEngine::BoxCollider>();
        box->set_size(Vector3(100, 60, 1));
        auto* sw = item->AddComponent<game::UIDragPanelContentsException>();
        sw->m_collider = box;
        GameObject* picture = NewObject("picture", item);
        // The switched object is a child of the item, so hiding it leaves the item itself active
        // and able to bring it back.
        sw->SwichObjectList->Add(picture);
        EndOfFrame(); // Start finds the panel and its axis
        item->get_transform()->set_localPosition(c.item);
        // Moving the transform switches nothing by itself; the check is made in Update, called
        // here by hand for one frame's worth of work.
        sw->Update();
        EXPECT_EQ(picture->get_activeSelf(), c.shown);
        // Back in view on the next frame.
        item->get_transform()->set_localPosition(Vector3(0, 0, 0));
        sw->Update();
        EXPECT_TRUE(picture->get_activeSelf());
        // Destroying the panel takes the item and its picture along at once, so the next case's
        // EndOfFrame deals with its own objects.
        KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(panelObj));
    }
}

TEST_F(PanelHelpers, AnItemWithoutColliderNeverSwitches)
{
    GameObject* panelObj = NewObject("panel");
    panelObj->AddComponent<zunda::UIPanel>()->set_clipRange(Vector4(0, 0, 400, 200));
    panelObj->AddComponent<zunda::UIDraggablePanel>();
    GameObject* item = NewObject("item", panelObj);
    auto* sw = item->AddComponent<game::UIDragPanelContentsException>();
    GameObject* picture = NewObject("picture", item);
    sw->SwichObjectList->Add(picture);
    EndOfFrame();
    // Far above the clip's top edge at 100. With m_collider left unset there is no box to measure,
    // and the picture keeps the state it had.
    item->get_transform()->set_localPosition(Vector3(0, 5000, 0));
    sw->Update();
    EXPECT_TRUE(picture->get_activeSelf());
}

TEST_F(PanelHelpers, TheLabelColliderFollowsThePrintedSize)
{
    GameObject* go = NewObject("label");
    auto* label = go->AddComponent<zunda::UILabel>();
    // The texts set below keep to the characters given here.
    label->set_font(zundatest::MakeBoxFont(u"ABCDabcdef"));
    auto* box = go->AddComponent<KestoEngine::BoxCollider>();
    // A depth of 7 is told apart from the 1s beside it, so the last check shows that SetSize
    // carries the old z over while it replaces x and y.
    box->set_size(Vector3(1, 1, 7));
    auto* fit = go->AddComponent<game::BoxColliderUILabel>();
    fit->LinkedLabel = label;
    fit->LinkedCollider = box;
    label->set_text(brask::String::New("ab"));
    // The collider takes the label's size as it is at this call. A later change of text needs
    // another SetSize, as the second half of the test makes.
    fit->SetSize();
    const float shortWidth = box->get_size().x;
    label->set_text(brask::String::New("abcdef"));
    fit->SetSize();
    EXPECT_GT(box->get_size().x, shortWidth);
    EXPECT_EQ(box->get_size().x, label->get_relativeSize().x);
    EXPECT_EQ(box->get_size().y, label->get_relativeSize().y);
    EXPECT_EQ(box->get_size().z, 7.0f) << "the depth stays as configured";
}

TEST_F(PanelHelpers, SideCoversShowOnlyOnAnIPad)
{
    struct Case
    {
        const char* machine;
        bool shown;
    };
    // The iPad rows differ in both numbers and still agree, so the result follows the device
    // family and not one model.
    const Case cases[] = {
        {"iPad2,5", true}, {"iPad4,4", true}, {"iPhone4,1", false}, {"iPod5,1", false}, {"iPad9,9", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.machine);
        // The device must be in place before EndOfFrame starts the cover, and each row replaces
        // the machine of the row before.
        Device(c.machine);
        GameObject* go = NewObject("cover");
        auto* cover = go->AddComponent<game::SideCover>();
        cover->topFrame = NewObject("top", go);
        cover->botFrame = NewObject("bottom", go);
        // Starting opposite to the expected state forces the cover to act in both directions: on
        // an iPad it has to switch this frame on, elsewhere it has to switch it off.
        cover->botFrame->SetActive(!c.shown); // whatever the prefab had
        EndOfFrame();
        EXPECT_EQ(cover->topFrame->get_activeSelf(), c.shown);
        EXPECT_EQ(cover->botFrame->get_activeSelf(), c.shown);
    }
}

TEST_F(PanelHelpers, TheSortPanelClosesOnTheBackKeyBeforeTheScreenBehind)
{
    game::AppBackButtonManager* back = NewObject("back")->AddComponent<game::AppBackButtonManager>();
    // The panels reach the manager through the shared instance, so the test stops here if that is
    // some other object than the one ExecuteBack is called on.
    ASSERT_EQ(game::AppBackButtonManager::get_Instance(), back);
    GameObject* screen = NewObject("screen");
    // A second sort panel plays the screen behind. No frame passes before the back key, so both
    // panels must be on the stack by the time AddComponent returns, this one below the other.
    auto* screenPanel = screen->AddComponent<game::SortOptionPanel>();
    GameObject* sort = NewObject("sort");
    sort->AddComponent<game::SortOptionPanel>();
    (void)screenPanel;
    back->ExecuteBack();
    EXPECT_FALSE(sort->get_activeSelf()) << "the newest on the stack closes first";
    EXPECT_TRUE(screen->get_activeSelf());
    back->ExecuteBack();
    EXPECT_FALSE(screen->get_activeSelf());
}

// The back-key manager's count of its stack, kept through the update pass: the manager leaves the
// pass while the stack stands, and every push, removal and clear puts it back for that frame.
TEST_F(PanelHelpers, TheBackKeyManagersCountFollowsItsStackThroughTheUpdatePass)
{
    game::AppBackButtonManager* back = NewObject("back")->AddComponent<game::AppBackButtonManager>();
    GameObject* page = NewObject("page");
    GameObject* popup = NewObject("popup");
    // One change to the stack and the count expected one update pass later. The lambdas capture
    // nothing, which lets them convert to plain function pointers, so the objects they work on
    // come in as arguments.
    struct Step
    {
        const char* name;
        void (*change)(game::AppBackButtonManager* back, GameObject* page, GameObject* popup);
        int32_t count;
    };
    // The rows build on each other and must stay in this order: the count runs 0, 1, 2, 1, 1, 0,
    // 1. The second removal of the popup finds it already gone and leaves the page's 1 standing.
    const Step steps[] = {
        {"standing", [](game::AppBackButtonManager*, GameObject*, GameObject*) {}, 0},
        {"a page pushed", [](game::AppBackButtonManager* b, GameObject* page, GameObject*) { b->AddObject(page); }, 1},
        {"a popup pushed", [](game::AppBackButtonManager* b, GameObject*, GameObject* popup) { b->AddObject(popup); },
         2},
        {"the popup removed",
         [](game::AppBackButtonManager* b, GameObject*, GameObject* popup) { b->RemoveObject(popup); }, 1},
        {"one never pushed removed",
         [](game::AppBackButtonManager* b, GameObject*, GameObject* popup) { b->RemoveObject(popup); }, 1},
        {"cleared", [](game::AppBackButtonManager* b, GameObject*, GameObject*) { b->ClearList(); }, 0},
        {"pushed again", [](game::AppBackButtonManager* b, GameObject* page, GameObject*) { b->AddObject(page); }, 1},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        // Idle passes first, so the manager has had time to leave the update pass and the change
        // itself has to bring it back.
        for (int still = 0; still < 3; ++still)
            GetBehaviourManager().Update();
        s.change(back, page, popup);
        // A single pass must be enough for ListCount to catch up with the change.
        GetBehaviourManager().Update();
        EXPECT_EQ(s.count, back->ListCount);
    }
}

TEST_F(PanelHelpers, TheLogPanelAppendsLinesAndClears)
{
    GameObject* go = NewObject("log");
    auto* panel = go->AddComponent<game::LogMsgBoxPanel>();
    auto* label = NewObject("text", go)->AddComponent<zunda::UILabel>();
    label->set_font(zundatest::MakeBoxFont(u"ABCDabcdef"));
    // The label is the one reference wired here; appending and clearing work without the window or
    // the open button.
    panel->m_Label = label;
    panel->AddLog(brask::String::New("A"));
    panel->AddLog(brask::String::New("B"));
    EXPECT_EQ(label->get_text()->ToUTF8(), "A\nB");
    // After a clear the next line starts the text afresh: "C" comes without a leading line break,
    // since breaks go between lines.
    panel->OnClickClearBtn();
    panel->AddLog(brask::String::New("C"));
    EXPECT_EQ(label->get_text()->ToUTF8(), "C");
    // With true as second argument the line replaces the text, so "C" is gone and no break is
    // added.
    panel->AddLog(brask::String::New("D"), true);
    EXPECT_EQ(label->get_text()->ToUTF8(), "D");
}

TEST_F(PanelHelpers, TheLogWindowOpensAndClosesWithItsButton)
{
    GameObject* go = NewObject("log");
    auto* panel = go->AddComponent<game::LogMsgBoxPanel>();
    panel->m_LogMsgBoxObj = NewObject("window", go);
    panel->m_OpenBtnObj = NewObject("open", go);
    // The window starts hidden, so the open button has a change to make.
    panel->m_LogMsgBoxObj->SetActive(false);
    panel->OnClickOpenBtn();
    EXPECT_TRUE(panel->m_LogMsgBoxObj->get_activeSelf());
    EXPECT_FALSE(panel->m_OpenBtnObj->get_activeSelf());
    // The scroll to the end waits two fixed steps, then the routine ends.
    for (int i = 0; i < 3; ++i)
        GetDelayedCallManager().Update(DelayedCallMode::FixedStep);
    // The count covers the whole manager, so a routine still waiting would show here instead of
    // running on into a later test.
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0u);
    // Closing reverses the swap: the window goes and the open button comes back.
    panel->OnClickCloseBtn();
    EXPECT_FALSE(panel->m_LogMsgBoxObj->get_activeSelf());
    EXPECT_TRUE(panel->m_OpenBtnObj->get_activeSelf());
}
} // namespace
} // namespace gridstest
