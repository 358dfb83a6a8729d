// The card-inventory limit box in the toolkit's world, built as the scenes' builder builds it: shown
// only while more cards are held than the limit allows, the count line, the expansion button's
// shop confirmation or notice, the upgrade and sell buttons' road to the card management screen,
// and the back key that leaves it shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/ui-widgets/boxes/MsgBoxLodgeLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/ui-widgets/boxes/BoxWorld.h"
#include "zunda/UILabel.h"

namespace LimitBoxProbes
{
// The card management screen as the waiting messages reach it.
class CardScreen : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardScreen, KestoEngine::ZedaDurerurod)
public:
    // Both handlers only log their own name, so the log shows which waiting message was delivered,
    // after which other steps, and how often.
    void SelectEnchant() { boxtest::Log().push_back("SelectEnchant"); }
    void SelectSell() { boxtest::Log().push_back("SelectSell"); }
};
void CardScreen::Register(brask::ClassBuilder<CardScreen>& c)
{
    // The messages are delivered by name, so the names registered here have to equal the strings
    // the box leaves for the card screen.
    c.Name("", "LimitBoxCardScreen")
        .Method("SelectEnchant", &CardScreen::SelectEnchant)
        .Method("SelectSell", &CardScreen::SelectSell);
}
} // namespace LimitBoxProbes

namespace
{
using boxtest::Log;
using game::MsgBoxLodgeLimitOver;
using Lines = std::vector<std::string>;

// The sub-scenes: the gacha screen loaded (shown or not), and what was loaded or left.
struct SubScenesWithGacha : game::SubScenes
{
    // Null stands for no loaded gacha screen. The test that needs one points this at a component
    // on an object it can show or hide.
    KestoEngine::ZedaDurerurod* gacha = nullptr;
    KestoEngine::ZedaDurerurod* GetLoadedSubScene(game::eSUBSCENE s) override
    {
        return s == game::eSUBSCENE::GACHA ? gacha : nullptr;
    }
    void LoadSubScene(game::eSUBSCENE s, KestoEngine::Transform*, std::function<void(KestoEngine::ZedaDurerurod*)>,
                      KestoEngine::GameObject*) override
    {
        // Only the kind is logged. No screen is created and the completion callback is not run, so
        // a test that needs the loaded screen has to make it itself.
        Log().push_back("LoadSubScene(" + std::to_string(static_cast<int>(s)) + ")");
    }
    void UnloadSubScene(game::eSUBSCENE, bool) override {}
    bool get_IsLoadingSpinObjOn() override { return false; }
};

class LimitBox : public boxtest::BoxWorld
{
protected:
    void SetUp() override
    {
        BoxWorld::SetUp();
        // The box is taken from the manager that the base set-up provides, so this cannot come
        // before it.
        box = manager->MsgBoxLodgeLimitOver.Get();
        game::LobbyScreen::set_Instance(&lobby);
        game::SubScenes::set_Instance(&subScenes);
        // Starting from null makes the later check on get_Instance() prove that opening the box
        // set it, not an earlier test.
        MsgBoxLodgeLimitOver::set_Instance(nullptr);
        top = KestoEngine::GameObject::New(brask::String::New("Top"));
        // Three different coordinates let a test see that only the depth moved: x must stay 5
        // while z leaves 7.
        top->get_transform()->set_position(KestoEngine::Vector3(5, 6, 7));
        box->m_TopObj = top;
    }
    void TearDown() override
    {
        // The lobby and sub-scene doubles are members of this fixture, so the static instances
        // must let go of them before the fixture is destroyed. The card count and the limit are
        // global too and would carry over into later tests.
        game::LobbyScreen::set_Instance(nullptr);
        game::SubScenes::set_Instance(nullptr);
        game::GachaScenePanel::set_Instance(nullptr);
        MsgBoxLodgeLimitOver::set_Instance(nullptr);
        game::PlayerState::Instance().inventory.set_CurCardCnt(0);
        game::PlayerAssetManager::get_Instance().AssetInfo().MaxInven = 0;
        BoxWorld::TearDown();
    }
    // Sets the two numbers the box compares, the cards held and the limit. The limit is narrowed
    // to 16 bits, so it has to lie between 0 and 65535.
    static void Hold(int count, int limit)
    {
        game::PlayerState::Instance().inventory.set_CurCardCnt(count);
        game::PlayerAssetManager::get_Instance().AssetInfo().MaxInven = static_cast<uint16_t>(limit);
    }
    // Captions and buttons share one index: 0 is expansion, 1 is upgrade and 2 is sell.
    std::string Caption(int i) { return testsupport::LabelText(box->m_BtnLabelList->get_Item(i).Get()); }
    KestoEngine::GameObject* Button(int i) { return box->m_BtnList->get_Item(i)->get_gameObject(); }
    KestoEngine::Vector3 TopAt() { return top->get_transform()->get_position(); }

    MsgBoxLodgeLimitOver* box = nullptr;
    KestoEngine::GameObject* top = nullptr;
    boxtest::LobbyDouble lobby;
    SubScenesWithGacha subScenes;
};

TEST_F(LimitBox, ItShowsOnlyOverTheLimitWithTheCountAgainstTheLimit)
{
    // One card too many, 31 against 30, is the smallest excess that shows the box.
    Hold(31, 30);
    ASSERT_TRUE(box->Open());
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(MsgBoxLodgeLimitOver::get_Instance(), box);
    // The bracketed codes colour the text key and the limit. The count 31 stands between them, so
    // it takes the label's own colour, which is compared next.
    EXPECT_EQ(testsupport::LabelText(box->m_CurLimitLabel.Get()), "[FEF2A2]ui_error_limitover_now[-] 31[C5FE00]/30[-]");
    const KestoEngine::Color colour = box->m_CurLimitLabel->get_color();
    const KestoEngine::Color over = MsgBoxLodgeLimitOver::LimitOverColor();
    EXPECT_EQ((std::vector<float>{colour.r, colour.g, colour.b, colour.a}),
              (std::vector<float>{over.r, over.g, over.b, over.a}));
    EXPECT_EQ((Lines{Caption(0), Caption(1), Caption(2)}),
              (Lines{"ui_error_limitover_expansion", "ui_error_limitover_upgrade", "ui_error_limitover_sell"}));
    EXPECT_EQ(testsupport::LabelText(box->m_TitleLabel.Get()), "ui_error_limitover_title");
    // The screen's object comes in front of the box while it shows.
    EXPECT_EQ(TopAt().x, 5.0f);
    // Only a change of depth is required here; the test does not fix its size or direction.
    EXPECT_NE(TopAt().z, 7.0f);
    EXPECT_TRUE(box->m_CloseBtnObj->get_activeSelf()) << "outside the lobby scene the box can be closed";

    // Back within the limit: the shown box closes and the object goes back.
    Hold(30, 30);
    // Holding exactly the limit counts as within it, so 30 of 30 makes Open return false and hide
    // the box that 31 had shown.
    EXPECT_FALSE(box->Open());
    EXPECT_FALSE(box->IsShown());
    EXPECT_EQ(TopAt().z, 7.0f);
    EXPECT_FALSE(box->Open()) << "a hidden box stays hidden";
}

TEST_F(LimitBox, ExpansionOpensTheShopBelowTheMaximumAndANoticeAtIt)
{
    struct Case
    {
        int limit;
        bool shop;
    };
    // The two limits lie on either side of the edge: at 509 the limit can still grow, so the shop
    // is offered, while at 510 only the notice is left.
    for (const Case& c : {Case{509, true}, Case{510, false}})
    {
        SCOPED_TRACE(c.limit);
        // One card more than each limit, 510 over 509 and 511 over 510, so the box opens in both
        // cases.
        Hold(c.limit + 1, c.limit);
        ASSERT_TRUE(box->Open());
        box->OnClickBtn(Button(0));
        EXPECT_TRUE(box->IsShown()) << "the limit box stays";
        EXPECT_EQ(manager->MsgBoxYN_Shop->IsShown(), c.shop);
        EXPECT_EQ(manager->MsgBoxNotice->IsShown(), !c.shop);
        if (c.shop)
            EXPECT_EQ(testsupport::TitleText(manager->MsgBoxYN_Shop.Get()), "ui_cashshop_inn_title");
        else
            EXPECT_EQ(testsupport::DescText(manager->MsgBoxNotice.Get()), "ui_error_limitover_max");
        // Both are closed whichever of them was opened, because the next case requires that
        // exactly one is showing.
        manager->MsgBoxYN_Shop->OnClickCloseBtn();
        manager->MsgBoxNotice->OnClickCloseBtn();
    }
}

TEST_F(LimitBox, UpgradeAndSellLeaveOneMessageAndOpenCardManagementAfterLeavingAShownGacha)
{
    auto* gachaObject = KestoEngine::GameObject::New(brask::String::New("Gacha"));
    // The probe also serves as the loaded gacha screen, since here only its object matters:
    // whether it is active decides if the gacha has to be left.
    subScenes.gacha = gachaObject->AddComponent<LimitBoxProbes::CardScreen>();
    boxtest::GachaDouble::Make();
    struct Case
    {
        int button;
        const char* message;
        bool gachaShown;
        Lines log;
    };
    // A shown gacha is unloaded before the card screen is loaded; a hidden one adds no unload
    // entry. The message's own entry comes last, because it is delivered only once a screen takes
    // it.
    const Case cases[] = {
        {1, "SelectEnchant", true, {"GachaScenePanel.OnUnload", "LoadSubScene(10)", "SelectEnchant"}},
        {2, "SelectSell", false, {"LoadSubScene(10)", "SelectSell"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        Log().clear();
        gachaObject->SetActive(c.gachaShown);
        Hold(40, 30);
        ASSERT_TRUE(box->Open());
        // Opening the box closes the lobby's popup menu. That entry is checked and then cleared,
        // so the log compared at the end holds only what the click caused.
        EXPECT_EQ(Log(), (Lines{"SetPopupMenuUnShow(true)"}));
        Log().clear();
        box->OnClickBtn(Button(c.button));
        EXPECT_FALSE(box->IsShown());
        // This holds in both cases: the click hides the gacha in the first, and it was already
        // hidden in the second.
        EXPECT_FALSE(gachaObject->get_activeSelf());
        // The card screen takes the waiting message when it starts: exactly one.
        auto* screen = KestoEngine::GameObject::New(brask::String::New("CardManage"));
        screen->AddComponent<LimitBoxProbes::CardScreen>();
        // The sub-scene double creates no screen, so the delivery that a starting screen would
        // trigger is made by hand. The handler component must already be on the object.
        game::MsgOverScenesManager::get_Instance()->PopAllMsg(screen);
        EXPECT_EQ(Log(), c.log);
    }
}

TEST_F(LimitBox, TheBackKeyLeavesItShownAndDoesNotHoldLaterPresses)
{
    Hold(31, 30);
    ASSERT_TRUE(box->Open());
    EXPECT_EQ(Registrations(box), 1);
    // Enabling it again while the back key holds it adds nothing.
    box->OnEnable();
    EXPECT_EQ(Registrations(box), 1);
    // The press reaches the box but neither closes it nor leaves the back-key manager waiting. If
    // it stayed waiting, later presses would be swallowed; the second press checks the same again.
    Back();
    EXPECT_TRUE(box->IsShown());
    EXPECT_FALSE(back->get_Waiting());
    Back();
    EXPECT_TRUE(box->IsShown());
    EXPECT_FALSE(back->get_Waiting());
}
} // namespace
