// The recall box on the builders' tree: its pages and where back and the notices lead, the card
// list (sorted, in the selection box's card mode), the cards that may not be recalled, the request
// the confirmation sends and the server's answer, and the offer's time left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dbmanager/DBManager.h"
#include "game/messages/Messages.gen.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/RecallManager.h"
#include "game/player/ServerLink.h"
#include "game/player/TeamFormation.h"
#include "game/player/VornStone.h"
#include "game/shop/MsgBoxRecall.h"
#include "game/shop/MsgBoxSelectItem.h"
#include "game/shop/VipStoreSelectItem.h"
#include "game/tables/ShopRows.gen.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/cards/CardListWorld.h"
#include "tools/content/RecallTree.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace recallboxtest
{
using cardlisttest::Shown;
using cardlisttest::Text;
using game::eRecallState;

std::vector<int64_t>& Requests()
{
    static std::vector<int64_t> requests;
    return requests;
}

bool RecordRequest(game::NetMessage* m, bool)
{
    if (m->msgBase.msg == game::MSG_COMMAND::CS_RECALL_UPDATE)
        Requests().push_back(static_cast<game::CS_RecallUpdate*>(m)->card_sid);
    return true;
}

constexpr int32_t kCharacter = 10101;

class RecallBox : public cardlisttest::CardListWorld
{
protected:
    void SetUp() override
    {
        CardListWorld::SetUp();
        // The design-data manager installs its own (empty) tables when first asked; the card rows
        // of this world go back in over them.
        game::DBManager::ResetForTests();
        game::DBManager::get_Instance()->GetText(brask::String::New("ui_ch_recall_title"));
        rows->Install();
        Requests().clear();
        game::ServerLink::Install([] { return true; }, &RecordRequest);
        game::RecallManager::ResetForTests();
        game::RecallManager& recall = game::RecallManager::Instance();
        recall.RecallCardBaseID = kCharacter;
        recall.EndDate = System::DateTime::get_Now().AddSeconds(3600.0);
        Row(kCharacter, game::eChElement::fire);
        testsupport::RuntimeBoxMaker maker;
        cardlisttest::GiveButtonsColliders(maker);
        testsupport::NewMsgBoxManager(maker);
        box = content::recall::RecallTree(maker, NewObject("Root"));
        select = box->m_MsgBoxSelectItem.Get();
        // The filters start as the scene's do, the one for all elements checked.
        auto* checks = select->GetComponentsInChildren<zunda::UICheckbox>(true);
        for (uintptr_t i = 0; i < checks->Length(); ++i)
            (*checks)[i]->Start();
        box->Open();
    }
    void TearDown() override
    {
        game::ServerLink::Install(nullptr, nullptr);
        game::RecallManager::ResetForTests();
        game::DBManager::ResetForTests();
        CardListWorld::TearDown();
    }
    // A held card of the offered character with `upgrades` upgrades.
    game::InvenCard* Card(int64_t handle, uint8_t upgrades = 0)
    {
        game::InvenCard* card =
            game::InvenCard::New(handle, kCharacter, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, upgrades, 0, 0, false);
        game::PlayerState::Instance().inventory.AddCard(card);
        return card;
    }
    void InTeam(int64_t handle)
    {
        std::shared_ptr<game::TeamFormation> team = game::TeamFormation::New();
        team->set_TeamIdx(1);
        team->set_FwHandleList({handle, 0, 0});
        game::PlayerState::Instance().teams.SetFormation(team);
    }
    // Touches the listed card of `handle`.
    void Pick(int64_t handle)
    {
        for (int i = 0; i < select->m_Items->get_Count(); ++i)
        {
            game::VipStoreSelectItem* cell = select->m_Items->get_Item(i).Get();
            if (cell->get_Data() != nullptr && cell->get_Data()->get_Handle() == handle)
            {
                select->OnClickItem(cell->get_gameObject());
                return;
            }
        }
        ADD_FAILURE() << "card " << handle << " is not listed";
    }
    bool Page(KestoEngine::GameObject* page) { return Shown(page); }

    game::MsgBoxRecall* box = nullptr;
    game::MsgBoxSelectItem* select = nullptr;
};

TEST_F(RecallBox, NoticesCloseBackToThePageThatRaisedThemAndBackFromTheListLeadsToTheOffer)
{
    // No card of the character: the notice closes back to the offer.
    box->OnClickSelectBtn();
    EXPECT_EQ(box->CurState, eRecallState::NOTICE);
    EXPECT_EQ(Text(box->m_NoticeLabel.Get()), "ui_ch_recall_error_none");
    EXPECT_TRUE(Page(box->m_NoticeObj.Get()));
    EXPECT_FALSE(Page(box->m_RecallStartObj.Get()));
    box->OnClickNoticeCloseBtn();
    EXPECT_EQ(box->CurState, eRecallState::START);

    // From the list, a card in a team raises a notice, which closes back to the list; back from
    // the list then leads to the offer.
    Card(7);
    InTeam(7);
    box->OnClickSelectBtn();
    ASSERT_EQ(box->CurState, eRecallState::SELECT);
    EXPECT_TRUE(Shown(box->m_BackBtnObj.Get()));
    EXPECT_FALSE(Shown(box->m_TwSticker->get_gameObject()));
    EXPECT_EQ(Text(box->m_TitleLabel.Get()), "ui_ch_recall_target_select");
    Pick(7);
    EXPECT_EQ(box->CurState, eRecallState::NOTICE);
    EXPECT_EQ(Text(box->m_NoticeLabel.Get()), "ui_ch_recall_notice_cutout");
    box->OnClickNoticeCloseBtn();
    EXPECT_EQ(box->CurState, eRecallState::SELECT);
    box->OnClickBackBtn();
    EXPECT_EQ(box->CurState, eRecallState::START);
    EXPECT_FALSE(Shown(box->m_BackBtnObj.Get()));
    EXPECT_TRUE(Shown(box->m_TwSticker->get_gameObject()));
}

TEST_F(RecallBox, AnExpiredOfferIsToldAndCardsAreListedByUpgradesLowestFirst)
{
    Card(1, 2);
    Card(2, 0);
    Card(3, 1);
    game::RecallManager::Instance().EndDate = System::DateTime::get_Now().AddSeconds(-1.0);
    box->OnClickSelectBtn();
    EXPECT_EQ(Text(box->m_NoticeLabel.Get()), "ui_ch_recall_notice_pass");
    box->OnClickNoticeCloseBtn();
    game::RecallManager::Instance().EndDate = System::DateTime::get_Now().AddSeconds(3600.0);
    box->OnClickSelectBtn();
    ASSERT_EQ(box->CurState, eRecallState::SELECT);
    EXPECT_TRUE(select->m_IsUseCardHandle);
    std::vector<int64_t> listed;
    for (int i = 0; i < select->m_CurDataList->get_Count(); ++i)
        listed.push_back(select->m_CurDataList->get_Item(i)->get_Handle());
    EXPECT_EQ(listed, (std::vector<int64_t>{2, 3, 1}));
}

TEST_F(RecallBox, AFreeCardIsPreviewedConfirmedSentAndTheAnswerShowsTheResult)
{
    Card(4)->get_VornStoneList()->Add(game::VornStone::New(40, 901, 1, false));
    Card(5);
    box->OnClickSelectBtn();
    Pick(4);
    EXPECT_EQ(Text(box->m_NoticeLabel.Get()), "ui_ch_recall_error_item");
    box->OnClickNoticeCloseBtn();
    Pick(5);
    ASSERT_EQ(box->CurState, eRecallState::PREVIEW);
    // Back from the preview leads to the list.
    box->AppBackButtonClick();
    EXPECT_EQ(box->CurState, eRecallState::SELECT);
    Pick(5);
    ASSERT_EQ(box->CurState, eRecallState::PREVIEW);
    EXPECT_TRUE(Page(box->m_RecallPreviewObj.Get()));
    box->OnClickChangeBtn();
    EXPECT_TRUE(Shown(box->m_MsgBoxBuyObj.Get()));
    // The back action over the confirmation hides only the confirmation.
    box->AppBackButtonClick();
    EXPECT_FALSE(Shown(box->m_MsgBoxBuyObj.Get()));
    EXPECT_EQ(box->CurState, eRecallState::PREVIEW);
    box->OnClickChangeBtn();
    box->OnClickMsgBoxBuyYesBtn();
    EXPECT_EQ(Requests(), (std::vector<int64_t>{5}));
    // A refusal hides the confirmation and stays on the preview; success shows the result.
    box->OnRecvRecallUpdate(3);
    EXPECT_FALSE(Shown(box->m_MsgBoxBuyObj.Get()));
    EXPECT_EQ(box->CurState, eRecallState::PREVIEW);
    box->OnRecvRecallUpdate(0);
    EXPECT_EQ(box->CurState, eRecallState::RESULT);
    EXPECT_TRUE(Page(box->m_RecallResultObj.Get()));
    EXPECT_EQ(Text(box->m_TitleNoticeLabel.Get()), "ui_ch_recall_result_info1");
}

TEST_F(RecallBox, AnOfferWithoutALengthLeavesTheTimeAsItIs)
{
    box->m_RecallStartRemainTimeLabel->set_text(brask::String::New("as it was"));
    box->UpdateEndTime();
    EXPECT_EQ(Text(box->m_RecallStartRemainTimeLabel.Get()), "as it was");
    game::RecallManager::Instance().TermSec = 7200;
    box->UpdateEndTime();
    EXPECT_NE(Text(box->m_RecallStartRemainTimeLabel.Get()), "as it was");
}
} // namespace recallboxtest
