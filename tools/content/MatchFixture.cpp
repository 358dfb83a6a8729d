// The match fixture's held team and its step filling BattleInfo.
#include "tools/content/MatchFixture.h"

#include <algorithm> // std::copy
#include <array>

#include "game/battle-ui/BattleInfo.h"
#include "game/core/Chapter.h"        // eCHAPTER
#include "game/dbmanager/DBManager.h" // eCONTENT
#include "game/match/Card.h"          // eHELPCARD
#include "game/match/User.h"
#include "game/player/FriendInfo.h" // FriendState
#include "game/player/InvenCard.h"

namespace content::matchfixture
{
using game::Card;
using game::FormationType;
using game::MatchCardList;

namespace
{
// The formation whose line holds four cards; false for counts (FW, MF, DF, GK) that give none.
bool FormationOf(const std::array<int, 4>& counts, FormationType& type)
{
    if (counts[3] != 1 || counts[0] + counts[1] + counts[2] != kCardCount - 1)
        return false;
    if (counts[2] == 4)
        type = FormationType::f433;
    else if (counts[1] == 4)
        type = FormationType::f343;
    else if (counts[0] == 4)
        type = FormationType::f334;
    else
        return false;
    return true;
}

Card* Wrap(game::InvenCard* held, BraskClass* side)
{
    Card* card = Card::New();
    card->data = held;
    card->Init(side);
    return card;
}
} // namespace

std::vector<game::BasicCard> HeldRecords()
{
    std::vector<game::BasicCard> records;
    for (int i = 0; i < kCardCount; ++i)
    {
        game::BasicCard card{};
        card.iHandle = i + 1;
        card.iId = kHeldFirstId + i;
        card.iLv = kHeldLevel;
        card.iSkillLv = 1;
        card.iPassiveLv[0] = 1;
        records.push_back(card);
    }
    return records;
}

std::vector<int64_t> TeamSlotHandles()
{
    // FW 1-3, MF 4-6, DF 7-9, GK 11: the fourth defender (10) is held beside the line-up.
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
}

game::Team HeldTeamRecord()
{
    game::Team team{};
    team.iTeamId = static_cast<int8_t>(kTeamIdx - 1);
    const std::vector<int64_t> handles = TeamSlotHandles();
    std::copy(handles.begin(), handles.end(), team.iCardHandle);
    team.iAceIndex = 0;
    return team;
}

bool FillBattleInfo(const std::vector<game::InvenCard*>& held, game::Match* match)
{
    if (match == nullptr || held.size() != static_cast<size_t>(kCardCount))
        return false;
    for (game::InvenCard* card : held)
        if (card == nullptr)
            return false;
    // The player's line-up, FW 3, MF 3, DF 4 and the keeper: four defenders.
    const FormationType userType = FormationType::f433;

    // The rival from the row's slots, line by line; an empty slot (no character or no level) adds
    // no card.
    const std::array<std::array<std::pair<int32_t, int32_t>, 4>, 4> slots = {{
        {{{match->get_match_player_f1(), match->get_match_player_f1_lv()},
          {match->get_match_player_f2(), match->get_match_player_f2_lv()},
          {match->get_match_player_f3(), match->get_match_player_f3_lv()},
          {match->get_match_player_f4(), match->get_match_player_f4_lv()}}},
        {{{match->get_match_player_m1(), match->get_match_player_m1_lv()},
          {match->get_match_player_m2(), match->get_match_player_m2_lv()},
          {match->get_match_player_m3(), match->get_match_player_m3_lv()},
          {match->get_match_player_m4(), match->get_match_player_m4_lv()}}},
        {{{match->get_match_player_d1(), match->get_match_player_d1_lv()},
          {match->get_match_player_d2(), match->get_match_player_d2_lv()},
          {match->get_match_player_d3(), match->get_match_player_d3_lv()},
          {match->get_match_player_d4(), match->get_match_player_d4_lv()}}},
        {{{match->get_match_player_g(), match->get_match_player_g_lv()}, {0, 0}, {0, 0}, {0, 0}}},
    }};
    std::array<int, 4> counts = {0, 0, 0, 0};
    std::vector<game::BasicCard> rivalRecords;
    for (size_t line = 0; line < slots.size(); ++line)
        for (const auto& [id, lv] : slots[line])
        {
            if (id == 0 || lv < 1)
                continue;
            game::BasicCard record{};
            // Rival cards are no held cards: their handles stay below zero.
            record.iHandle = -static_cast<int64_t>(rivalRecords.size() + 1);
            record.iId = id;
            record.iLv = static_cast<uint16_t>(lv);
            record.iSkillLv = 1;
            record.iPassiveLv[0] = 1;
            rivalRecords.push_back(record);
            ++counts[line];
        }
    FormationType rivalType = FormationType::f343;
    if (!FormationOf(counts, rivalType))
        return false;

    game::BattleInfo* info = game::BattleInfo::get_Instance();
    MatchCardList* userCards = MatchCardList::New();
    for (game::InvenCard* card : held)
        userCards->Add(Wrap(card, game::Player::StaticClass()));
    info->SetPlayerCards(userCards, userType);
    info->SetMatchData(game::eCONTENT::NORMAL, game::eCHAPTER::FREE, nullptr, match,
                       static_cast<game::eWEATHER>(match->get_match_weather()), match->get_match_background());
    info->set_Friend(nullptr);
    MatchCardList* rivalCards = MatchCardList::New();
    for (const game::BasicCard& record : rivalRecords)
    {
        Card* card = Wrap(game::InvenCard::New(record, game::eINVENCARD_OWN::RIVAL), game::Enemy::StaticClass());
        // The row names its ace by character: the match's ace skill and the ace bar follow that card.
        card->isAce = record.iId == match->get_match_player_ace();
        rivalCards->Add(card);
    }
    info->SetRivalCards(rivalCards, rivalType);
    info->AllStarRoomSID = 0;
    // Both keepers as the team view marks them, the first forward the player's ace.
    for (game::User* side :
         {static_cast<game::User*>(info->get_UserPlayer()), static_cast<game::User*>(info->get_RivalPlayer())})
        side->GetFormationCard(game::eBATTLEPLAY_POSITION::POS_GK, 0)->IsGK = true;
    info->get_UserPlayer()->SetAceCard(0);
    // Pressing start on a normal match.
    info->set_SelectedTeamIdx(kTeamIdx);
    info->m_eHelpCard = game::eHELPCARD::FRIEND;
    info->m_eFriendState = game::FriendState::NONE;
    return true;
}
} // namespace content::matchfixture
