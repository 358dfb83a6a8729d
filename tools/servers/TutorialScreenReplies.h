#pragma once
// The game server's answers on the card and gacha screens the tutorial leads a new player through,
// for the content server program: an enchant of a held card with held materials (the base card
// takes the experience they bring, the materials gone); the gacha page and its draws, the world's gacha's. The cards
// are the server's held cards (those the login carries): each answer starts from them and leaves its change there, so a
// later login carries it, and `changed` hears the cards after each enchant and draw (the program keeps them in its
// account file for the next run).
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "game/messages/Records.gen.h"
#include "tools/servers/LoopbackGameServer.h" // FrameBytes, GameFrame

namespace servers
{
// The card a draw brings while the tutorial runs (a character of the design data's gacha rows), and
// the handle of the first drawn card (each later one the next).
constexpr int32_t kRoadDrawnCardId = 10101;
constexpr int64_t kRoadFirstDrawnHandle = 900001;
// The character of the enchant's disassemble material, and the main characters it leaves alone.
constexpr int32_t kDisassembleMedium = 43951;
constexpr int32_t kFirstMainCharacter = 10101;
constexpr int32_t kSecondMainCharacter = 10201;

// CS_ENCHANT: with a held base card, SC_Card removing each held material, then the base card with
// the experience the materials bring (EnchantExpOf, summed) and the level that total reaches on the
// experience curve of its grade, at most its grade's top level (SC_Card), and SC_Enchant on it; a base card the account
// does not hold, or a material that is the base or not held, gets SC_Enchant on handle 0 alone (nothing changes). The
// disassemble material (kDisassembleMedium) alone on a base with limit breaks (skill level above 1) that is no main
// character takes them off instead: SC_Card adding one level-1 card of the base's character for each limit break, the
// base at skill level 1 (SC_Card), SC_Enchant with new_card -1. The gacha page and its draws are the world's gacha's
// (tools/servers/GachaWorld.h), whose draws while the tutorial runs bring kRoadDrawnCardId.
using HeldCardsChanged = std::function<void(const std::vector<game::BasicCard>& cards)>;

// What the enchant reads of a card's character row in the design data.
struct EnchantCharacter
{
    int32_t grade = 0;      // Ch_Value
    int32_t element = 0;    // Ch_Element
    bool noElement = false; // Ch_none_elemental
    int32_t baseExp = 0;    // Ch_Base_Exp
    int32_t bonusRate = 0;  // Ch_Bonus_Rate: a plus-bonus material brings no experience
    int32_t sortType = 0;   // Ch_Sorttype
};
// The characters by id (the design data's Character table).
using EnchantCharacters = std::map<int32_t, EnchantCharacter>;
// The rows of a Character table's XML (one <Character .../> element a row).
EnchantCharacters EnchantCharactersOf(const std::string& xml);
// The experience one material card brings a base card: nothing for a plus-bonus material, its own
// experience for a recall reward card, else a third of its experience plus (level x 10 + its row's
// base) x level, half as much again when it has an element and that is the base card's.
int32_t EnchantExpOf(const game::BasicCard& material, int32_t materialId, const EnchantCharacter& materialRow,
                     const EnchantCharacter& baseRow);

// The experience of a card of the character `id` (its row `row`, no value upgrades) `percent` of the way through level
// `level` on its grade's curve, as the client's formulas read it (the start of level 1 is none).
int32_t ExpIntoLevel(int32_t id, const EnchantCharacter& row, int32_t level, int32_t percent);
// `characters` are the rows the enchant reads (a character not among them has grade 0, no element).
void ServeTheTutorialScreens(LoopbackGameServer& server, HeldCardsChanged changed = {},
                             EnchantCharacters characters = {});

// The answers above on one account's cards, for a test to walk request by request.
class TutorialScreenAnswers
{
public:
    explicit TutorialScreenAnswers(std::vector<game::BasicCard> held, EnchantCharacters characters = {});
    // The account's cards now (as other answers or a kept account left them): the next drawn card
    // takes a handle past every held one.
    void SetHeld(std::vector<game::BasicCard> held);
    std::vector<FrameBytes> Enchant(const GameFrame& request);
    // The account's cards as the answers left them.
    std::vector<game::BasicCard> Held() const;

private:
    game::BasicCard* Find(int64_t handle);
    EnchantCharacter RowOf(int32_t id) const;

    EnchantCharacters m_Characters;

    mutable std::mutex m_Mutex;
    std::vector<game::BasicCard> m_Cards;
    int64_t m_NextDrawn = kRoadFirstDrawnHandle;
};
} // namespace servers
