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

// CS_ENCHANT: with a held base card and the gold it costs (EnchantPriceOf for each material, less the
// managers' enchant discount), SC_Card removing each held material, the gold spent (SC_UpdateMoney), then the base
// card (SC_Card) with the experience the materials bring (EnchantExpOf, summed, each raised by the managers' enchant
// bonus) and the level that total reaches on the experience curve of its grade, at most its grade's top level; the
// limit breaks the materials bring (EnchantLimitBreaksOf, at most up to kMaxLimitBreaks), the clovers of each material
// that brings limit breaks (a manager takes none), the plus counts and upgrades of a recall reward card and its
// evolution step (a base of an earlier step of its line becomes the form of the recall card's step, or its line's last
// when that is earlier), and, when plus-bonus materials give a chance (EnchantPlusBonusRateOf, summed), one plus count
// more on a roll within it; and SC_Enchant on it. The managers are the cards of the account's six manager slots: the
// talent skill of each (its character's second skill, at the card's level and its limit breaks + 1) gives its
// kEnchantDiscountEffect and kEnchantBonusEffect values in percent, each entry truncated, summed over the slots. Gold
// short of the cost gets SC_EnchantFail with kEnchantShortOfGold alone; a base card the account does not hold, a
// material that is the base or not held, or a recall reward card beside another material, on a manager or of another
// grade than the base's, gets SC_Enchant on handle 0 alone (nothing changes in either). The
// disassemble material (kDisassembleMedium) alone on a base with limit breaks (skill level above 1) that is no main
// character takes them off instead: SC_Card adding one level-1 card of the base's character for each limit break, the
// base at skill level 1 (SC_Card), SC_Enchant with new_card -1. The gacha page and its draws are the world's gacha's
// (tools/servers/GachaWorld.h), whose draws while the tutorial runs bring kRoadDrawnCardId.
using HeldCardsChanged = std::function<void(const std::vector<game::BasicCard>& cards)>;

// What the enchant reads of a card's character row in the design data.
struct EnchantCharacter
{
    int32_t grade = 0;       // Ch_Value
    int32_t element = 0;     // Ch_Element
    bool noElement = false;  // Ch_none_elemental
    int32_t baseExp = 0;     // Ch_Base_Exp
    int32_t bonusRate = 0;   // Ch_Bonus_Rate: a plus-bonus material brings no experience
    int32_t sortType = 0;    // Ch_Sorttype
    int32_t number = 0;      // Ch_Number: the character's base form (0: the card's own id)
    int32_t position = 0;    // Ch_Position: a manager's position takes no clovers
    int32_t talent = 0;      // Skill_Talant_ID1: a manager's talent skill
    int32_t evolvesInto = 0; // the character its evolution (Ch_Evolution1) makes of it, 0: none
};
// The characters by id (the design data's Character table).
using EnchantCharacters = std::map<int32_t, EnchantCharacter>;
// The rows of a Character table's XML (one <Character .../> element a row); an Evolution table's XML names the
// character each evolution makes (Evol_ID, Evol_Result).
EnchantCharacters EnchantCharactersOf(const std::string& xml, const std::string& evolutionsXml = {});

// One effect entry of a skill row (Sk_EffectN, Sk_Effect_valueN, Sk_Level_GrowthN, Sk_Card_GrowthN).
struct TalentEffect
{
    int32_t effect = 0;
    float value = 0.0f;
    float levelGrowth = 0.0f;
    float cardGrowth = 0.0f;
};
// The skills' effect entries by skill id, in their order (the design data's Skill table).
using TalentSkills = std::map<int32_t, std::vector<TalentEffect>>;
TalentSkills TalentSkillsOf(const std::string& skillsXml);
// The talent effects that make an enchant cheaper and bring more experience (percent each).
constexpr int32_t kEnchantDiscountEffect = 1134;
constexpr int32_t kEnchantBonusEffect = 1135;
// The experience one material card brings a base card: nothing for a plus-bonus material, its own
// experience for a recall reward card, else a third of its experience plus (level x 10 + its row's
// base) x level, half as much again when it has an element and that is the base card's.
// `bonus` percent more (truncated) for any other material.
int32_t EnchantExpOf(const game::BasicCard& material, int32_t materialId, const EnchantCharacter& materialRow,
                     const EnchantCharacter& baseRow, int32_t bonus = 0);

// A character's step in its evolution line (0: its first, or a character the rows do not know), the last step its line
// reaches from it, and the character `steps` evolutions after its line's first (0 when the line has none there), as the
// client's character rows walk them (Ch_Number, Ch_Evolution1).
int32_t EvolutionStepOf(const EnchantCharacters& characters, int32_t id);
int32_t LastEvolutionStepOf(const EnchantCharacters& characters, int32_t id);
int32_t EvolvedFormOf(const EnchantCharacters& characters, int32_t id, int32_t steps);

// The enchant's failure code for gold short of its cost (the client shows no box for it: its button
// offers the gold shop before it sends).
constexpr int32_t kEnchantShortOfGold = 2;
// The limit breaks a card can have, and the plus count of a stat at its top.
constexpr int32_t kMaxLimitBreaks = 5;
constexpr uint16_t kMaxPlusCount = 30;
// The gold one material costs: the base card's level x 100, 5000 more for a plus-bonus material, `discount`
// percent less (truncated).
int64_t EnchantPriceOf(const game::BasicCard& base, const EnchantCharacter& materialRow, int32_t discount = 0);
// The chance in percent a plus-bonus material gives (its bonus rate, a fifth more on the base
// card's element), 0 for any other material.
int32_t EnchantPlusBonusRateOf(const EnchantCharacter& materialRow, const EnchantCharacter& baseRow);

// The experience of a card of the character `id` (its row `row`, no value upgrades) `percent` of the way through level
// `level` on its grade's curve, as the client's formulas read it (the start of level 1 is none).
int32_t ExpIntoLevel(int32_t id, const EnchantCharacter& row, int32_t level, int32_t percent);
// `characters` are the rows the enchant reads (a character not among them has grade 0, no element), `talents` the
// skills of the managers' talents.
void ServeTheTutorialScreens(LoopbackGameServer& server, HeldCardsChanged changed = {},
                             EnchantCharacters characters = {}, TalentSkills talents = {});

// The answers above on one account's cards, for a test to walk request by request.
class TutorialScreenAnswers
{
public:
    explicit TutorialScreenAnswers(std::vector<game::BasicCard> held, EnchantCharacters characters = {},
                                   TalentSkills talents = {});
    // The account's cards now (as other answers or a kept account left them): the next drawn card
    // takes a handle past every held one.
    void SetHeld(std::vector<game::BasicCard> held);
    // The account's gold and crystals (an enchant spends the gold; SC_UpdateMoney carries both).
    void SetMoney(int64_t gold, int64_t crystals);
    // The cards in the account's manager slots (their talents make the enchant cheaper and richer).
    void SetManagers(std::vector<game::BasicCard> managers);
    int64_t Gold() const;
    std::vector<FrameBytes> Enchant(const GameFrame& request);
    // The account's cards as the answers left them.
    std::vector<game::BasicCard> Held() const;

private:
    game::BasicCard* Find(int64_t handle);
    EnchantCharacter RowOf(int32_t id) const;
    int32_t LimitBreaksOf(const game::BasicCard& base, const game::BasicCard& material) const;
    // The managers' value of a talent effect, summed as the client sums it.
    int32_t ManagersValueOf(int32_t effect) const;

    EnchantCharacters m_Characters;
    TalentSkills m_Talents;
    std::vector<game::BasicCard> m_Managers;

    mutable std::mutex m_Mutex;
    std::vector<game::BasicCard> m_Cards;
    int64_t m_NextDrawn = kRoadFirstDrawnHandle;
    int64_t m_Gold = 0;
    int64_t m_Crystals = 0;
};
} // namespace servers
