/*
 * Runs the popup in which the player picks one of three league rewards. The SetPVPReward overloads
 * and the reward-info reply bring the offers in different forms, and they all end in ShowOffers,
 * which fills the labels and jackpot marks. Open shows the popup and stores the callback; a button
 * press sends the index of its offer, and the reply hides the popup and calls the callback once.
 * The order GP, gold, stone box is shared by the arrays, the labels and the sent indices, so it
 * must be changed in all of them together.
 */
#include "game/shop/PVPLeagueRewardSelect.h"

#include <algorithm>
#include <string>

#include "game/core/AppBackButtonManager.h"
#include "game/messages/LeagueMessages.gen.h"
#include "game/player/ServerLink.h"
#include "game/player/PVPManager.h"
#include "game/player/PvpModeReplies.h" // BuildGalaxyEarnMatchReward
#include "game/shop/MissionViews.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace mv = missionviews;

namespace
{
void SetWaiting(bool waiting)
{
    // The manager is checked for life first, so opening or closing the popup does not depend on
    // its being there.
    AppBackButtonManager* back = AppBackButtonManager::get_Instance();
    if (brask::IsAlive(back))
        back->set_Waiting(waiting);
}

int32_t Within(int32_t count, int32_t limit)
{
    // Bounds a loop by both the list and the offers: a list of 5 gives 3 and a list of 2 gives 2,
    // so neither the list nor the offer arrays are read past their end.
    return std::min(count, limit);
}
} // namespace

void PVPLeagueRewardSelect::Open(System::MulticastDelegate* onSelect)
{
    // This is undone in OnRecv_SC_GalaxyEarnMatchReward; another way of closing the popup would
    // have to undo it too, or the back action would stay waiting.
    SetWaiting(true);
    m_OnSelect = onSelect;
    get_gameObject()->SetActive(true);
}

void PVPLeagueRewardSelect::SetLeagueBadge()
{
    // The badge is worked out from the player's present score on each call: score to league,
    // league to sprite name.
    if (SprLeague != nullptr)
        SprLeague->set_spriteName(
            PVPManager::GetLeagueSpriteName(PVPManager::GetLeague(PVPManager::Instance().get_PVPScore())));
}

void PVPLeagueRewardSelect::ShowOffers(brask::String* const (&texts)[c_nOffers], const bool (&jackpots)[c_nOffers])
{
    // Only the three offers are shown: entries of the lists past them are left alone.
    if (PVPRewards != nullptr)
        for (int32_t i = 0; i < Within(PVPRewards->get_Count(), c_nOffers); ++i)
            mv::SetText(PVPRewards->get_Item(i).Get(), texts[i]);
    if (PVPRewardJackpots != nullptr)
        for (int32_t i = 0; i < Within(PVPRewardJackpots->get_Count(), c_nOffers); ++i)
            mv::SetActive(PVPRewardJackpots->get_Item(i).Get(), jackpots[i]);
}

void PVPLeagueRewardSelect::SetOffers(const int32_t (&amounts)[c_nOffers], const uint8_t (&daebaks)[c_nOffers],
                                      bool logOffers)
{
    // GP and gold put their amount into a translated text, while the third number becomes part of
    // the key itself: 5 asks for the text of "box_name_item_5".
    SetLeagueBadge();
    auto formatted = [](const char* key, int32_t amount) { return mv::S(mv::Format(mv::TextUtf8(key), amount)); };
    brask::String* const texts[c_nOffers] = {formatted("ui_profile_pvp_arena_gp", amounts[0]),
                                             formatted("ui_profile_pvp_arena_gold", amounts[1]),
                                             mv::Text(FormatValues("box_name_item_{0}", amounts[2]))};
    // Any non-zero byte marks a jackpot, so 2 counts the same as 1.
    const bool jackpots[c_nOffers] = {daebaks[0] != 0, daebaks[1] != 0, daebaks[2] != 0};
    if (logOffers)
        KestoEngine::Debug::Log(mv::S(FormatValues(
            "{0},{1},{2} - {3},{4},{5}, ", texts[0]->ToUTF8(), texts[1]->ToUTF8(), texts[2]->ToUTF8(),
            jackpots[0] ? "True" : "False", jackpots[1] ? "True" : "False", jackpots[2] ? "True" : "False")));
    ShowOffers(texts, jackpots);
}

void PVPLeagueRewardSelect::SetPVPReward(SC_GalaxyLeagueComplete* msg)
{
    if (msg == nullptr)
        return;
    SetOffers({msg->gp, msg->gold, msg->stone_box}, {msg->gp_daebak, msg->gold_daebak, msg->stone_box_daebak}, true);
}

void PVPLeagueRewardSelect::SetPVPReward(brask::Array<int32_t>* rewardAmounts, brask::Array<uint8_t>* daebaks)
{
    // Arrays that are null or shorter than three are refused whole, leaving the badge and the
    // offers as they were. Longer ones are accepted and their first three entries used.
    if (rewardAmounts == nullptr || daebaks == nullptr || rewardAmounts->Length() < c_nOffers ||
        daebaks->Length() < c_nOffers)
        return;
    SetOffers({(*rewardAmounts)[0], (*rewardAmounts)[1], (*rewardAmounts)[2]},
              {(*daebaks)[0], (*daebaks)[1], (*daebaks)[2]}, false);
}

void PVPLeagueRewardSelect::SetPVPReward(brask::Array<brask::Ref<brask::String>>* rewards,
                                         brask::Array<bool>* rewardJackpot)
{
    // Here the badge is refreshed before the arrays are checked, so it is updated even when they
    // are refused, unlike in the overload that takes amounts.
    SetLeagueBadge();
    if (rewards == nullptr || rewardJackpot == nullptr || rewards->Length() < c_nOffers ||
        rewardJackpot->Length() < c_nOffers)
        return;
    brask::String* const texts[c_nOffers] = {(*rewards)[0].Get(), (*rewards)[1].Get(), (*rewards)[2].Get()};
    const bool jackpots[c_nOffers] = {(*rewardJackpot)[0], (*rewardJackpot)[1], (*rewardJackpot)[2]};
    ShowOffers(texts, jackpots);
}

void PVPLeagueRewardSelect::SendGalaxyEarnMatchReward(uint8_t type)
{
    // The receiver is registered before the request goes out, so the reply cannot arrive with
    // nobody listening for it.
    ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_GALAXY_EARN_MATCH_REWARD), this);
    ServerLink::ReqSendMsg(BuildGalaxyEarnMatchReward(type), false);
}

void PVPLeagueRewardSelect::OnRecv_SC_GalaxyEarnMatchReward(SC_GalaxyEarnMatchReward* msg)
{
    // Deregistering, hiding and releasing the back action come before the null test, so even a
    // null message does not leave the popup standing.
    ServerLink::DeregMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_GALAXY_EARN_MATCH_REWARD), this);
    get_gameObject()->SetActive(false);
    SetWaiting(false);
    if (m_OnSelect == nullptr || msg == nullptr)
        return;
    // The applier's "LeagueRewardSelect.Close" is the hiding above.
    ReplyOutcomes out;
    const EarnedLeagueReward reward = ApplyGalaxyEarnMatchReward(*msg, out);
    // The callback is moved to a local reference and the field cleared before the call. The local
    // keeps the delegate alive, and a callback that calls Open again can store a new one without
    // its being wiped afterwards.
    brask::Ref<System::MulticastDelegate> select = m_OnSelect;
    m_OnSelect = nullptr;
    brask::InvokeDelegate<void, uint8_t, int32_t, int32_t>(select.Get(), reward.type, reward.amount, reward.goldPlus);
}

void PVPLeagueRewardSelect::OnRecv_SC_GalaxyMatchRewardInfo(SC_GalaxyMatchRewardInfo* msg)
{
    // This reply refreshes the offers alone; the popup's visibility, the back action and the
    // stored callback are not touched.
    ServerLink::DeregMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_GALAXY_MATCH_REWARD_INFO), this);
    if (msg != nullptr)
        SetOffers({msg->gp, msg->gold, msg->vorn_stone_box}, {msg->gp_daebak, msg->gold_daebak, msg->stone_box_daebak},
                  false);
}

void PVPLeagueRewardSelect::Register(brask::ClassBuilder<PVPLeagueRewardSelect>& c)
{
    using Self = PVPLeagueRewardSelect;
    // SetPVPReward has three overloads, so the cast picks the one to register by name: the one
    // that takes the league-complete message.
    c.Name("", "PVPLeagueRewardSelect")
        .Field("SprLeague", &Self::SprLeague)
        .Field("PVPRewardJackpots", &Self::PVPRewardJackpots)
        .Field("PVPRewards", &Self::PVPRewards)
        .Field("m_OnSelect", &Self::m_OnSelect)
        .Method("Open", &Self::Open)
        .Method("SetPVPReward", brask::Overload<void(SC_GalaxyLeagueComplete*)>(&Self::SetPVPReward))
        .Method("OnClickPVPRewardGpBtn", &Self::OnClickPVPRewardGpBtn)
        .Method("OnClickPVPRewardGoldBtn", &Self::OnClickPVPRewardGoldBtn)
        .Method("OnClickPVPRewardStoneBtn", &Self::OnClickPVPRewardStoneBtn)
        .Method("SendGalaxyEarnMatchReward", &Self::SendGalaxyEarnMatchReward)
        .Method("OnRecv_SC_GalaxyEarnMatchReward", &Self::OnRecv_SC_GalaxyEarnMatchReward)
        .Method("OnRecv_SC_GalaxyMatchRewardInfo", &Self::OnRecv_SC_GalaxyMatchRewardInfo);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterPVPLeagueRewardSelectClasses()
{
    brask::ClassOf<PVPLeagueRewardSelect>();
}
} // namespace game
