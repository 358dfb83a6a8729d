#pragma once
// The story's chapters of the design data and the matches each lists (chapter_1 ...), in one place:
// the content build writes the Chapters rows from them, and the loopback game server keeps a
// player's league record by them (a story chapter is one league: its matches are the rival teams).
// A league won whole brings its chapter's reward (chapter_reword, chapter_rewordrate): gold or
// crystals by the amount, or a card of the character.
#include <cstdint>
#include <string>

#include "game/tables/MissionsRows.gen.h" // eMissionRewardType

namespace content::storychapters
{
constexpr int kChapterMatches = 3;

struct ChapterRow
{
    int32_t id;                       // chapter_id
    int32_t matches[kChapterMatches]; // chapter_1 ...; 0: none
    game::eMissionRewardType reward;  // chapter_reword
    int32_t rewardValue;              // chapter_rewordrate: the amount, or the card's character
};

// Five story chapters, each a league of three rival clubs (its three matches, consecutive ones
// against different clubs: tools/content/RivalSquadRows.h). The last (104) closes the story and is
// never listed; 101 holds the first match a new player plays and, second, the match fixture's
// match, for a road that plays it from the list (it is also the tutorial's first match, which the
// event match opens, so a new player's newest chapter stays 101), and third the tutorial's second
// match, which a win of the first opens; 100 is reached only by a player the tests give its
// record. Each listed chapter's league brings one reward of the kinds the match information names
// (gold, crystals, a card).
using game::eMissionRewardType;
inline constexpr ChapterRow kChapters[] = {{100, {1100, 1111, 1113}, eMissionRewardType::CRY, 20},
                                           {101, {1101, 10101, 10102}, eMissionRewardType::GOLD, 3000},
                                           {102, {1102, 1103, 1107}, eMissionRewardType::CARD, 10301},
                                           {103, {1104, 1108, 1109}, eMissionRewardType::CRY, 50},
                                           {104, {1105, 1106, 1110}, eMissionRewardType::NONE, 0}};

// The chapter whose matches list `match`; 0 for a match of no story chapter.
inline constexpr int32_t ChapterOf(int32_t match)
{
    for (const ChapterRow& chapter : kChapters)
        for (int32_t listed : chapter.matches)
            if (listed != 0 && listed == match)
                return chapter.id;
    return 0;
}

// The chapter of `id`, or null.
inline constexpr const ChapterRow* ChapterRowOf(int32_t id)
{
    for (const ChapterRow& chapter : kChapters)
        if (chapter.id == id)
            return &chapter;
    return nullptr;
}

// The Chapters table's rows, each numbered in the story's order from 1 (chapter_num: the league a
// player has reached, of the story's leagues but the closing one, as the list's progress line reads).
inline std::string ChapterXmlRows()
{
    std::string rows;
    int number = 0;
    for (const ChapterRow& chapter : kChapters)
    {
        const std::string id = std::to_string(chapter.id);
        rows += "  <Chapter chapter_id=\"" + id + "\" chapter_num=\"" + std::to_string(++number) +
                "\" chapter_na_id=\"tx_chapter_" + id + "\" chapter_explanation=\"\"";
        for (int i = 0; i < kChapterMatches; ++i)
            if (chapter.matches[i] != 0)
                rows += " chapter_" + std::to_string(i + 1) + "=\"" + std::to_string(chapter.matches[i]) + "\"";
        if (chapter.reward != eMissionRewardType::NONE)
            rows += std::string(" chapter_reword=\"") + game::EnumName(chapter.reward) + "\" chapter_rewordrate=\"" +
                    std::to_string(chapter.rewardValue) + "\"";
        rows += "/>\n";
    }
    return rows;
}
} // namespace content::storychapters
