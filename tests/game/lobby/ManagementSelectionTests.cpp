// The manager selection on the builders' tree: opening a slot marks the list and pre-selects the
// slot's card, which cards may be chosen, the confirm button's caption and state, the line-up the
// request carries (the edited slot's place among the six), the refusals, and the server's answer
// closing the screen and unlocking the lobby strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/lobby/MainBackground.h"
#include "game/lobby/ManagementSelection.h"
#include "game/messages/CardsMessages.gen.h"
#include "game/player/CardListUIContentData.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ChangeManagerBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/cards/CardListWorld.h"
#include "tools/content/ManagementSelectionTree.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"

namespace managementselectiontest
{
using game::eChPosition;
using game::eManagerType;
using game::InvenCard;
using Handles = std::vector<int64_t>;

// Shared by the whole test program, since the link's callback is a plain function with no fixture
// to write to; SetUp() clears it.
std::vector<Handles>& Requests()
{
    static std::vector<Handles> requests;
    return requests;
}

// Keeps a copy of the six handles from line-up requests alone. Other messages are accepted and
// dropped, so they cannot upset the request counts in the tests.
bool RecordRequest(game::NetMessage* m, bool)
{
    if (m->msgBase.msg == game::MSG_COMMAND::CS_UPDATE_MANAGER)
    {
        auto* msg = static_cast<game::CS_UpdateManager*>(m);
        Requests().emplace_back(std::begin(msg->manager_card), std::end(msg->manager_card));
    }
    return true;
}

class ManagementSelection : public cardlisttest::CardListWorld
{
protected:
    // Trainer cards 50101 and 50201 and another form 50102 of 50101's character; a sponsor 40101
    // and a player card 30101. Held: trainers 1, 2, 3 (the other form), sponsor 4, player 5.
    void SetUp() override
    {
        CardListWorld::SetUp();
        Requests().clear();
        // The link is in place before the screen is built and stays active, so a missing request
        // in a test means the screen itself held it back.
        game::ServerLink::Install([] { return true; }, &RecordRequest);
        Trainer(50101);
        Trainer(50201);
        // Sharing the character number is what makes this card another form of the first trainer,
        // although its own id differs.
        Trainer(50102)->set_Ch_Number(50101);
        ManagerRow(40101);
        Row(30101, game::eChElement::fire);
        game::PlayerState::Instance().inventory.set_IsInit(true);
        trainer1 = Held(1, 50101);
        trainer2 = Held(2, 50201);
        otherForm = Held(3, 50102);
        sponsor = Held(4, 40101);
        Held(5, 30101);
        testsupport::RuntimeBoxMaker maker;
        // The same maker goes on to build the boxes and the screen, so this has to come before
        // either of them.
        cardlisttest::GiveButtonsColliders(maker);
        boxes = testsupport::NewMsgBoxManager(maker);
        strip = NewObject("Strip")->AddComponent<game::MainBackground>();
        screen = content::managementselection::ManagementSelectionTree(maker, NewObject("Root"));
        screen->set_MainBackground(strip);
        // Start is called by hand, after the strip has been handed over and without waiting for a
        // frame.
        screen->Start();
    }
    void TearDown() override
    {
        game::ServerLink::Install(nullptr, nullptr);
        CardListWorld::TearDown();
    }

    // The row comes back so that a caller can change it further, as SetUp() does for the other
    // form.
    game::Character* Trainer(int32_t id)
    {
        game::Character* row = rows->AddCharacter(id, 3, 10, 100, 1.0f, eChPosition::TR);
        row->set_Ch_Sorttype(static_cast<int32_t>(game::eChSortType::MANAGER));
        return row;
    }
    // Writes the player's state only. The screen learns of it when it opens or when the server's
    // answer is reported, so a slot has to be set before either call. The card must not be null.
    void Slot(eChPosition pos, eManagerType type, InvenCard* card)
    {
        game::PlayerState::Instance().managers.SetSlot(pos, type, card->get_Handle());
    }
    // The marks belong to the held card, so they can be checked without searching the list for its
    // entry.
    game::CardListUIContentData* Marks(InvenCard* card) { return card->get_CardListRenderData(); }
    std::string Caption()
    {
        return cardlisttest::Text(screen->m_SelectionBtn->GetComponentInChildren<zunda::UILabel>());
    }
    bool ConfirmEnabled() { return screen->m_SelectionBtn->get_isEnabled(); }
    // The card now chosen on the screen, null when there is none. It can differ from
    // m_CurSelMnCard, which is the card the edited slot already holds.
    InvenCard* Base() { return screen->m_BaseContent->get_CardInfo(); }

    game::MsgBoxManager* boxes = nullptr;
    game::MainBackground* strip = nullptr;
    game::ManagementSelection* screen = nullptr;
    InvenCard* trainer1 = nullptr;
    InvenCard* trainer2 = nullptr;
    InvenCard* otherForm = nullptr;
    InvenCard* sponsor = nullptr;
};

TEST_F(ManagementSelection, OpeningAnEmptySlotListsItsPositionsCardsAndChoosingOneSendsIt)
{
    // A card in another slot shows that the request carries the whole line-up and not just the
    // edited place: its handle 4 has to come back in the first position.
    Slot(eChPosition::SP, eManagerType::MAIN, sponsor);
    screen->Open(eChPosition::TR, eManagerType::SUB);
    EXPECT_TRUE(screen->IsOpen);
    EXPECT_TRUE(strip->get_isLock()) << "the lobby strip stands still under the selection";
    EXPECT_EQ(screen->m_CurSelMnCard.Get(), nullptr);
    EXPECT_EQ(Base(), nullptr);
    EXPECT_TRUE(cardlisttest::Shown(screen->m_BaseNoticeBarObj.Get()));
    EXPECT_FALSE(ConfirmEnabled());
    // The list holds the position's cards only.
    std::vector<InvenCard*> listed;
    for (const brask::Ref<game::CardListUIContent>& entry : *screen->m_CardListUI->m_CardContentList)
        if (entry->get_CardInfo() != nullptr)
            listed.push_back(entry->get_CardInfo());
    // The three trainers, the other form among them. The sponsor and the player card are left out
    // because their positions differ.
    EXPECT_EQ(listed.size(), 3u);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), sponsor), 0);

    screen->OnSelectCardAsBase(trainer2);
    EXPECT_EQ(Base(), trainer2);
    EXPECT_EQ(Caption(), "ui_n_sc_select");
    EXPECT_TRUE(ConfirmEnabled());
    EXPECT_FALSE(cardlisttest::Shown(screen->m_BaseNoticeBarObj.Get()));
    EXPECT_TRUE(Marks(trainer2)->get_IsUsed());
    // Another card replaces it and gives its list entry back.
    screen->OnSelectCardAsBase(trainer1);
    EXPECT_EQ(Base(), trainer1);
    EXPECT_FALSE(Marks(trainer2)->get_IsUsed());

    // An empty slot takes the card at once: the trainer's sub slot is the fifth of six.
    screen->OnClickSelectBtn();
    ASSERT_EQ(Requests().size(), 1u);
    // Trainer 1 has handle 1 and goes to index 4. The sponsor stays at index 0, and empty slots
    // are sent as zero.
    EXPECT_EQ(Requests()[0], (Handles{4, 0, 0, 0, 1, 0}));
    EXPECT_FALSE(ConfirmEnabled()) << "the request cannot be sent twice";
}

// When the chosen card is the one the slot already holds, confirming means taking it out, so the
// caption changes to unselect and a question box comes before the request.
TEST_F(ManagementSelection, ASlotsOwnCardIsPreselectedAndTakingItOutAsksFirstAndSendsZero)
{
    Slot(eChPosition::TR, eManagerType::MAIN, trainer1);
    Slot(eChPosition::TR, eManagerType::SUB, trainer2);
    screen->Open(eChPosition::TR, eManagerType::MAIN);
    EXPECT_EQ(screen->m_CurSelMnCard.Get(), trainer1);
    EXPECT_EQ(Base(), trainer1);
    EXPECT_EQ(Caption(), "ui_n_sc_unselect");
    EXPECT_TRUE(Marks(trainer1)->get_IsDeployed());
    // The card of the position's other slot is deployed there and cannot be chosen.
    EXPECT_TRUE(Marks(trainer2)->get_IsDeployed());
    // The choice is ignored without a message: the base remains the slot's own card.
    screen->OnSelectCardAsBase(trainer2);
    EXPECT_EQ(Base(), trainer1);

    screen->OnClickSelectBtn();
    EXPECT_TRUE(Requests().empty()) << "taking a card out is confirmed first";
    game::MsgBoxYN_ChangeManagerBehaviour* box = boxes->MsgBoxChangeManager.Get();
    ASSERT_TRUE(game::boxes::IsShown(box));
    box->OnClickYesBtn();
    ASSERT_EQ(Requests().size(), 1u);
    // Index 1, the trainer's main slot, is now zero, while handle 2 in the sub slot at index 4 is
    // sent along unchanged.
    EXPECT_EQ(Requests()[0], (Handles{0, 0, 0, 0, 2, 0}));
}

// The two cards have different ids and handles, so the clash can only be found through the
// character number. The main slot is empty, and without the clash the click would have sent the
// request at once, as for any empty slot.
TEST_F(ManagementSelection, ACharacterManagingAnotherSlotIsRefusedAndNothingIsSent)
{
    // The other form of trainer 1's character sits in the sub slot.
    Slot(eChPosition::TR, eManagerType::SUB, otherForm);
    screen->Open(eChPosition::TR, eManagerType::MAIN);
    screen->OnSelectCardAsBase(trainer1);
    screen->OnClickSelectBtn();
    EXPECT_TRUE(Requests().empty());
    ASSERT_TRUE(game::boxes::IsShown(boxes->MsgBoxNotice.Get()));
    EXPECT_EQ(testsupport::DescText(boxes->MsgBoxNotice.Get()), "ui_management_equip_error");
    EXPECT_TRUE(ConfirmEnabled()) << "nothing was sent, the player may choose again";
}

// Replacing a card is confirmed like taking one out, whereas filling an empty slot is not. Yes
// sends the new handle 2 at index 1, where trainer 1 was.
TEST_F(ManagementSelection, ChangingASlottedCardAsksAndTheAnswerClosesTheScreen)
{
    Slot(eChPosition::TR, eManagerType::MAIN, trainer1);
    screen->Open(eChPosition::TR, eManagerType::MAIN);
    screen->OnSelectCardAsBase(trainer2);
    EXPECT_EQ(Caption(), "ui_n_sc_select");
    screen->OnClickSelectBtn();
    ASSERT_TRUE(game::boxes::IsShown(boxes->MsgBoxChangeManager.Get()));
    boxes->MsgBoxChangeManager->OnClickYesBtn();
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0], (Handles{0, 2, 0, 0, 0, 0}));

    // The server's line-up arrives: the slot holds the new card and the screen slides out.
    Slot(eChPosition::TR, eManagerType::MAIN, trainer2);
    // The handler gets no arguments and reads the line-up from the player's state, so the slot had
    // to be updated first. With the old line-up the screen would still find trainer 1 there.
    screen->OnRecvChangeManagerMsg();
    EXPECT_EQ(screen->m_CurSelMnCard.Get(), trainer2);
    EXPECT_FALSE(screen->IsOpen);
    // Called by hand for the end of the slide. The screen counts as closed from the answer on, but
    // the strip's lock is checked only after this step.
    screen->EndClose();
    EXPECT_FALSE(strip->get_isLock());
}

TEST_F(ManagementSelection, UnselectingTheBaseGoesBackToTheSlotsCardOrEmpties)
{
    Slot(eChPosition::TR, eManagerType::MAIN, trainer1);
    screen->Open(eChPosition::TR, eManagerType::MAIN);
    screen->OnSelectCardAsBase(trainer2);
    // Giving up a choice is not the same as emptying the slot: the slot's own card returns as the
    // base, and with it the caption for taking it out.
    screen->UnselectBase();
    EXPECT_EQ(Base(), trainer1) << "the slot's card is the base again";
    EXPECT_EQ(Caption(), "ui_n_sc_unselect");

    // A fresh manager empties all the slots at once. The screen has to be opened again to notice,
    // and with no card to go back to, unselecting now leaves the base empty and brings the notice
    // bar back.
    game::PlayerState::Instance().managers = game::ManagementManager();
    screen->Open(eChPosition::TR, eManagerType::MAIN);
    screen->OnSelectCardAsBase(trainer2);
    screen->UnselectBase();
    EXPECT_EQ(Base(), nullptr);
    EXPECT_TRUE(cardlisttest::Shown(screen->m_BaseNoticeBarObj.Get()));
}
} // namespace managementselectiontest
