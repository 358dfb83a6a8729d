#include "game/battle-ui/MatchScoreBoard.h"

#include <string>

#include "game/battle-ui/BattleInfo.h"
#include "game/core/Chapter.h" // eCHAPTER, eCONTENT
#include "game/match/BattlePlayManager.h"
#include "game/match/CBattleGameContent.h"
#include "game/match/User.h"           // ePLAYER
#include "game/messages/Records.gen.h" // GalaxySlot, BasicArenaPlayer
#include "game/player/PVPManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tables/TableHolders.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
void SetText(zunda::UILabel* label, const std::string& text)
{
    if (label != nullptr)
        label->set_text(brask::String::New(text));
}

// The league's or the arena's opponent of this match, the player the match start named as its
// target: in the league the partner slot of the player's in the current round, in the arena the
// offered opponent whose user id the try stored. Empty when neither manager knows one.
std::string PvpRivalName(eCHAPTER chapter)
{
    brask::String* name = nullptr;
    if (chapter == eCHAPTER::LEAGUE)
    {
        if (const GalaxySlot* target = PVPLeagueManager::Instance().GetMatchTargetSlotInfo())
            name = target->nickname.Get();
    }
    else if (chapter == eCHAPTER::ARENA)
    {
        const PVPArenaManager& arena = PVPArenaManager::Instance();
        for (const BasicArenaPlayer& player : arena.ArenaPlayerList)
            if (player.target_sid == arena.ArenaMatchTargetSID)
            {
                name = player.nickname.Get();
                break;
            }
    }
    return name != nullptr ? name->ToUTF8() : std::string();
}

// The name of the match row: the club the match is played against (the match lists and the
// league's ranking show it as the rival team); empty when the row has none or its name no text.
std::string ClubName(Match* match)
{
    Symbol* id = match != nullptr ? match->get_match_na_id_Symbol() : nullptr;
    if (id == nullptr)
        return std::string();
    brask::String* text = TableHolders::GetText(id);
    brask::String* key = match->get_match_na_id();
    if (text != nullptr && text->Length() > 0 && (key == nullptr || text->ToUTF8() != key->ToUTF8()))
        return text->ToUTF8();
    return std::string();
}

int32_t GoalsOf(BattlePlayManager* play, ePLAYER side)
{
    CBattleGameContent* tally = play->GetGameContent(side);
    return tally != nullptr ? tally->get_Score() : 0;
}
} // namespace

std::string MatchScoreBoard::RivalName()
{
    BattleInfo* info = BattleInfo::get_Instance();
    std::string name;
    if (info != nullptr)
        name = info->m_eContentType == eCONTENT::PVP ? PvpRivalName(info->m_eChapterType)
                                                     : ClubName(info->get_BattleMatch());
    if (name.empty())
        name = TableHolders::GetText(brask::String::New("ui_battle_side_rival"))->ToUTF8();
    return name;
}

void MatchScoreBoard::Awake()
{
    m_nShownUserScore = c_nNoneShown;
    m_nShownRivalScore = c_nNoneShown;
}

void MatchScoreBoard::Start()
{
    std::string own = PlayerAssetManager::get_Instance().get_NickName();
    if (own.empty())
        own = TableHolders::GetText(brask::String::New("ui_battle_side_user"))->ToUTF8();
    SetText(LabelUserName.Get(), own);
    SetText(LabelRivalName.Get(), RivalName());
}

void MatchScoreBoard::Update()
{
    BattlePlayManager* play = BattlePlayManager::get_Instance();
    if (play == nullptr)
        return;
    const int32_t user = GoalsOf(play, ePLAYER::PLAYER_USER);
    const int32_t rival = GoalsOf(play, ePLAYER::PLAYER_RIVAL);
    if (user != m_nShownUserScore)
    {
        m_nShownUserScore = user;
        SetText(LabelUserScore.Get(), std::to_string(user));
    }
    if (rival != m_nShownRivalScore)
    {
        m_nShownRivalScore = rival;
        SetText(LabelRivalScore.Get(), std::to_string(rival));
    }
}

void MatchScoreBoard::Register(brask::ClassBuilder<MatchScoreBoard>& c)
{
    using Self = MatchScoreBoard;
    c.Name("", "MatchScoreBoard")
        .Field("LabelUserName", &Self::LabelUserName)
        .Field("LabelUserScore", &Self::LabelUserScore)
        .Field("LabelRivalScore", &Self::LabelRivalScore)
        .Field("LabelRivalName", &Self::LabelRivalName)
        .Field("m_nShownUserScore", &Self::m_nShownUserScore)
        .Field("m_nShownRivalScore", &Self::m_nShownRivalScore)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update);
}
} // namespace game
