// The colosseum panel's boxes in the running lobby: the previous season's reward (counting, none,
// or the reward box, a kind 0 with a value a reward of no kind), the reset's question (free or
// paid) and its results (done, failed, any other result no box); none of them once the lobby is
// gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/lobby/MenuMain.h"
#include "game/messages/ColosseumMessages.gen.h"
#include "game/modes/GameList.h"
#include "game/player/PVPManager.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/RewardData.h"
#include "game/ui-widgets/boxes/RewardListItem.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/lobby/LobbyWorld.h"

namespace
{
using game::GameListColosseumInfo;

// Puts one colosseum panel into a running lobby and drives it by hand, with server replies and
// button clicks, then reads which message box came up. Shown() folds the state of the three boxes
// into one string, so a whole case is a single comparison. The boxes live as long as the fixture,
// so CloseBoxes() has to run before each case. The same table runs twice, first with
// MenuMain::instance set and then with it null.
class ColosseumBoxes : public lobbytest::LobbyWorld
{
protected:
    void SetUp() override
    {
        LobbyWorld::SetUp();
        Build();
        Wake();
        Settle();
        panel = NewObject("ColosseumInfo")->AddComponent<GameListColosseumInfo>();
    }
    void TearDown() override
    {
        // The paid and free cases write FreeReset into this singleton, which outlives the fixture;
        // without the reset the last count would reach the next test.
        game::ColosseumManager::ResetForTests();
        LobbyWorld::TearDown();
    }
    void CloseBoxes()
    {
        game::boxes::SetShown(boxes->MsgBoxNotice.Get(), false);
        game::boxes::SetShown(boxes->MsgBoxYN.Get(), false);
        game::boxes::SetShown(boxes->MsgBoxReward.Get(), false);
    }
    // What shows: "notice TEXT", "question TEXT", "reward KIND" or "" for no box.
    std::string Shown()
    {
        // The first shown box wins: notice, then question, then reward. Two open boxes would
        // therefore report only one, another reason to close them between cases.
        if (boxes->MsgBoxNotice->IsShown())
            return "notice " + testsupport::LabelText(boxes->MsgBoxNotice->m_DescLabel.Get());
        if (boxes->MsgBoxYN->IsShown())
            return "question " + testsupport::LabelText(boxes->MsgBoxYN->m_DescLabel.Get());
        if (game::boxes::IsShown(boxes->MsgBoxReward.Get()))
        {
            // A missing list, an empty one or a first item without data gives "reward ?", which
            // matches no case and so fails the comparison with a readable value.
            auto* items = boxes->MsgBoxReward->m_RewardListItems.Get();
            game::RewardListItem* first =
                items != nullptr && items->get_Count() > 0 ? items->get_Item(0).Get() : nullptr;
            game::RewardData* data = first != nullptr ? first->get_Data() : nullptr;
            return std::string("reward ") +
                   (data != nullptr ? game::RewardListItem::KindName(data->get_RewardType()) : "?");
        }
        return "";
    }

    GameListColosseumInfo* panel = nullptr;
};

TEST_F(ColosseumBoxes, TheSeasonRewardAndTheResetShowTheirBoxesOnlyWhileTheLobbyExists)
{
    struct Case
    {
        const char* name;
        std::function<void(GameListColosseumInfo*)> act;
        std::string shown;
    };
    // Each maker returns a function holding copies of its numbers. The message is created when the
    // case runs, so the second pass gets fresh ones.
    auto reward = [](int32_t type, int32_t value) {
        return [type, value](GameListColosseumInfo* p) {
            game::SC_ColosseumReward* reply = game::SC_ColosseumReward::New();
            reply->type = type;
            reply->value = value;
            p->OnRecv_SC_ColosseumReward(reply);
        };
    };
    auto reset = [](int32_t result) {
        return [result](GameListColosseumInfo* p) {
            game::SC_ColosseumReset* reply = game::SC_ColosseumReset::New();
            reply->result = result;
            p->OnRecv_SC_ColosseumReset(reply);
        };
    };
    auto question = [](int32_t freeResets) {
        return [freeResets](GameListColosseumInfo* p) {
            // Set just before the click, because this count selects the question: 1 asks for the
            // free reset, 0 for the paid one.
            game::ColosseumManager::Instance().FreeReset = freeResets;
            p->ResetBtnClick();
        };
    };
    // Type 0 alone does not mean "no reward": with value 0 it gives the failure notice, with value
    // 5 it opens the reward box showing NONE.
    const Case cases[] = {
        {"reward still counted", reward(-1, 0), "notice ui_arena_reward_standby"},
        {"no reward", reward(0, 0), "notice ui_arena_reward_fail"},
        {"kind 0 with a value", reward(0, 5), "reward NONE"},
        {"a free reset", question(1), "question ui_arena_reset_popup_free"},
        {"a paid reset", question(0), "question ui_arena_reset_popup_pay"},
        {"reset done", reset(0), "notice ui_arena_reset_complete"},
        {"reset failed", reset(1), "notice ui_arena_reset_fail"},
        {"another reset result", reset(7), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CloseBoxes();
        c.act(panel);
        EXPECT_EQ(Shown(), c.shown);
    }
    // The lobby gone: no box at all.
    game::MenuMain::instance = nullptr;
    // Only the static pointer was cleared. The panel and the fixture's own boxes pointer still
    // work, so the same calls can run and the boxes can still be read.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("without the lobby: ") + c.name);
        CloseBoxes();
        c.act(panel);
        EXPECT_EQ(Shown(), "");
    }
}
} // namespace
