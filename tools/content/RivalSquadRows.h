#pragma once
// The rival clubs the design data's matches are played against (all but the match fixture's,
// which has its own rivals): three squads of eleven characters of their own, each named, so that
// a match's line-up shows eleven different cards and the next match another club. A squad plays
// three forwards, four midfielders, three defenders and a keeper (f343), as the match rows' slots
// f1-f3, m1-m4, d1-d3 and g; the match `id` meets squad id % 3, so consecutive matches of a
// chapter, and the special matches, meet different clubs.
// Each line's characters keep the rarity and element the matches' single rival of that line had
// (forwards 5 stars fire, midfielders 4 electric, defenders 3 wind, keeper 6 fire) and, as those,
// no stats of their own, so that the matches play as they did.
#include <cstdint>
#include <string>

#include "tools/content/CharacterRows.h"

namespace content::rivals
{
constexpr int kSquadCount = 3;
constexpr int kForwards = 3;
constexpr int kMidfielders = 4;
constexpr int kDefenders = 3;
constexpr int kSquadSize = kForwards + kMidfielders + kDefenders + 1;
// Squad s's card i (slot order f1-f3, m1-m4, d1-d3, g) is character kFirstId + 100 s + i.
constexpr int32_t kFirstId = 31001;

// Each squad's club: a story match is named after the club it plays, so the league's ranking, the
// match list and the match information read as a league of clubs.
inline constexpr const char* kClubNames[kSquadCount] = {"Harbour Lions", "Northgate Rovers", "Riverside Athletic"};

// The names of each squad's cards in slot order.
inline constexpr const char* kNames[kSquadCount][kSquadSize] = {
    {"Tomas", "Andre", "Milan", "Hugo", "Aleks", "Sven", "Karl", "Otto", "Rafa", "Jonas", "Boris"},
    {"Diego", "Nico", "Sandro", "Pablo", "Enzo", "Ali", "Theo", "Lukas", "Omar", "Tobias", "Yuri"},
    {"Mateo", "Ivan", "Farid", "Rui", "Lars", "Kwame", "Elias", "Janek", "Pedro", "Mats", "Aron"},
};

// The line a match's ace is taken from: the squad's first card of it.
enum class Ace
{
    None,
    Forward,
    Midfielder,
    Defender,
};

inline int SquadOf(int32_t matchId)
{
    return static_cast<int>(matchId % kSquadCount);
}

// The name of the club match `matchId` plays.
inline const char* ClubNameOf(int32_t matchId)
{
    return kClubNames[SquadOf(matchId)];
}

inline int32_t CharacterId(int squad, int slot)
{
    return kFirstId + 100 * squad + slot;
}

// The ace of match `matchId` (its row's match_player_ace); 0 for Ace::None.
inline int32_t AceOf(int32_t matchId, Ace ace)
{
    switch (ace)
    {
        case Ace::Forward: return CharacterId(SquadOf(matchId), 0);
        case Ace::Midfielder: return CharacterId(SquadOf(matchId), kForwards);
        case Ace::Defender: return CharacterId(SquadOf(matchId), kForwards + kMidfielders);
        case Ace::None: break;
    }
    return 0;
}

// The rival line-up of match `matchId` as the match row's slot columns, every card at `level` and
// the keeper at `keeperLevel`; f4 and d4 stay empty.
inline std::string LineUpColumns(int32_t matchId, int level, int keeperLevel)
{
    const int squad = SquadOf(matchId);
    std::string columns;
    const struct
    {
        const char* line;
        int count;
        int first;
    } lines[] = {{"f", kForwards, 0}, {"m", kMidfielders, kForwards}, {"d", kDefenders, kForwards + kMidfielders}};
    for (const auto& line : lines)
        for (int i = 0; i < line.count; ++i)
        {
            const std::string slot = std::string(" match_player_") + line.line + std::to_string(i + 1);
            columns += slot + "_lv=\"" + std::to_string(level) + "\"" + slot + "=\"" +
                       std::to_string(CharacterId(squad, line.first + i)) + "\"";
        }
    return columns + " match_player_g_lv=\"" + std::to_string(keeperLevel) + "\" match_player_g=\"" +
           std::to_string(CharacterId(squad, kSquadSize - 1)) + "\"";
}

// The squads' character rows, first-season characters pictured by their own portraits.
inline std::string CharacterRows()
{
    // Position, rarity and element of a slot's line: forward, midfielder, defender, keeper.
    const auto line = [](int slot) {
        return slot < kForwards ? 0 : slot < kForwards + kMidfielders ? 1 : slot < kSquadSize - 1 ? 2 : 3;
    };
    constexpr const char* kPosition[] = {"1", "2", "3", "4"};
    constexpr const char* kRarity[] = {"5", "4", "3", "6"};
    constexpr const char* kElement[] = {"1", "2", "3", "1"};
    constexpr const char* kPositionName[] = {" Ch_PositionM=\"ST\"", " Ch_PositionM=\"CM\"", "", ""};
    std::string rows;
    for (int squad = 0; squad < kSquadCount; ++squad)
        for (int slot = 0; slot < kSquadSize; ++slot)
        {
            const int l = line(slot);
            rows += CharacterRowHead(CharacterId(squad, slot)) + " Ch_Value=\"" + kRarity[l] + "\" Ch_Element=\"" +
                    kElement[l] + "\" Ch_Position=\"" + kPosition[l] + "\"" + kPositionName[l] + " Ch_Season=\"1\"/>\n";
        }
    return rows;
}

// The name key of squad `squad`'s card `slot`.
inline std::string NameKey(int squad, int slot)
{
    return "tx_ch_" + std::to_string(CharacterId(squad, slot));
}
} // namespace content::rivals
