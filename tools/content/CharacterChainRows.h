#pragma once
// The character chains of the design data, in one place: the content build writes its
// CharacterChs rows and the characters' chain ids (Ch_Chain_Id) from them, and the loopback game
// server tells a chain link's partners the account holds by them, so both tell the same story.
// The client reaches a character's chain through the character's chain id and counts a card as a
// link's partner when the card's chain id is in the link's list, so every listed partner is the
// chain id of a character the design data has.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/MatchFixture.h" // kHeldFirstId, kHeldChainId

namespace content::chainrows
{
constexpr int kLinks = 4;
constexpr int kPartners = 5;

struct ChainLink
{
    const char* effect = nullptr; // Cn_Effect_X; null: the link is not in the row
    int32_t missionTarget = 0;    // Cn_Mission_Target_X (0: not written)
    int32_t partners[kPartners] = {};
};

struct ChainRow
{
    int32_t id;        // Cn_ID
    int32_t character; // Cn_Character
    ChainLink links[kLinks];
};

// The first forward's chain of 10101 (one partner on link A), and the fixture's chain of its first
// held character: the first three links of one partner each (AFF, FRI, FOE), the fourth of the
// next three held characters (RIV).
inline constexpr ChainRow kChainRows[] = {
    {51, 10101, {{"AFF", 0, {10201}}}},
    {matchfixture::kHeldChainId,
     matchfixture::kHeldFirstId,
     {{"AFF", 3, {matchfixture::kHeldFirstId + 1}},
      {"FRI", 3, {matchfixture::kHeldFirstId + 2}},
      {"FOE", 3, {matchfixture::kHeldFirstId + 3}},
      {"RIV", 5, {matchfixture::kHeldFirstId + 1, matchfixture::kHeldFirstId + 2, matchfixture::kHeldFirstId + 3}}}},
};

// The characters that carry a chain id: each chain's own character the id of its chain row, each
// partner its own number (the number the links list it by, and whose thumbnail the chain popup
// shows for it).
struct ChainMember
{
    int32_t character; // Ch_ID (and Ch_Number)
    int32_t chainId;   // its Ch_Chain_Id
};

inline constexpr ChainMember kChainMembers[] = {
    {10101, 51},
    {10201, 10201},
    {matchfixture::kHeldFirstId, matchfixture::kHeldChainId},
    {matchfixture::kHeldFirstId + 1, matchfixture::kHeldFirstId + 1},
    {matchfixture::kHeldFirstId + 2, matchfixture::kHeldFirstId + 2},
    {matchfixture::kHeldFirstId + 3, matchfixture::kHeldFirstId + 3},
};

// The chain id the design data gives `character`; 0 for none.
inline int32_t ChainIdOf(int32_t character)
{
    for (const ChainMember& member : kChainMembers)
        if (member.character == character)
            return member.chainId;
    return 0;
}

// The characters whose chain id is `chainId` (the cards that count as that partner).
inline std::vector<int32_t> CharactersOfChainId(int32_t chainId)
{
    std::vector<int32_t> characters;
    for (const ChainMember& member : kChainMembers)
        if (chainId != 0 && member.chainId == chainId)
            characters.push_back(member.character);
    return characters;
}

// The link at `position` (1 to 4) of the chain of `character` (the chain row of its chain id), as
// the client finds it; null when the design data has none.
inline const ChainLink* FindChainLink(int32_t character, int position)
{
    const int32_t chainId = ChainIdOf(character);
    if (position < 1 || position > kLinks || chainId == 0)
        return nullptr;
    for (const ChainRow& row : kChainRows)
        if (row.id == chainId)
            return row.links[position - 1].effect != nullptr ? &row.links[position - 1] : nullptr;
    return nullptr;
}

// The Ch_Chain_Id attribute of `character`'s design row (with its leading space); empty for none.
inline std::string ChainIdColumn(int32_t character)
{
    const int32_t chainId = ChainIdOf(character);
    return chainId != 0 ? " Ch_Chain_Id=\"" + std::to_string(chainId) + "\"" : std::string();
}

// The CharacterChs table's rows, one element per row.
inline std::string CharacterChainXmlRows()
{
    std::string rows;
    for (const ChainRow& row : kChainRows)
    {
        rows += "  <CharacterCh Cn_ID=\"" + std::to_string(row.id) + "\" Cn_Character=\"" +
                std::to_string(row.character) + "\"";
        for (int l = 0; l < kLinks; ++l)
        {
            const ChainLink& link = row.links[l];
            if (link.effect == nullptr)
                continue;
            const std::string letter(1, static_cast<char>('A' + l));
            rows += " Cn_Effect_" + letter + "=\"" + link.effect + "\"";
            if (link.missionTarget > 0)
                rows += " Cn_Mission_Target_" + letter + "=\"" + std::to_string(link.missionTarget) + "\"";
            for (int p = 0; p < kPartners; ++p)
                if (link.partners[p] != 0)
                    rows += " Cn_Character_" + letter + std::to_string(p + 1) + "=\"" +
                            std::to_string(link.partners[p]) + "\"";
        }
        rows += "/>\n";
    }
    return rows;
}
} // namespace content::chainrows
