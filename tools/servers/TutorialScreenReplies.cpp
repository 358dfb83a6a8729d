/*
 * Answers the enchant request: material cards are spent, for gold, on a base card that gains
 * experience, levels, limit breaks and plus counts. The design XML is first parsed into character
 * rows and talent entries, from which free functions reckon the price, experience, bonus chance
 * and evolution step. Each request then runs in one database transaction: the account's cards,
 * money and managers are loaded into one shared answers object, the enchant works on that copy,
 * and the cards and gold spent are written back. The object keeps what the last request left in
 * it, so cards, money and managers must be set before an enchant is asked. An enchant makes its
 * checks before it changes anything.
 */
#include "tools/servers/TutorialScreenReplies.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "game/messages/CNetConverter.h"
#include "game/messages/CardGrowthMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/tables/CharacterTables.h" // Character, eChPositionExt
#include "game/tables/NumValCalculator.h"
#include "game/tables/SkillsRows.gen.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/WorldAnswers.h" // Asked
#include "tools/servers/WorldDatabase.h"
#include "tools/servers/CardGrowthAnswers.h"
#include "tools/servers/CardWorld.h" // the manager slots
#include "tools/servers/DesignElements.h"
#include "tools/servers/GachaWorld.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;

uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

// SC_Enchant on no card: nothing was enchanted.
std::vector<FrameBytes> Refused()
{
    game::SC_Enchant* msg = game::SC_Enchant::New();
    msg->enchanted_card = 0;
    msg->new_card = 0;
    return {LoopbackGameServer::Frame(msg)};
}
// A design row for the client's formulas: the character's id, grade and sort type.
game::Character* FormulaRow(int32_t id, const EnchantCharacter& row)
{
    game::Character* character = game::Character::New();
    character->set_Ch_ID(id);
    character->set_Ch_Value(row.grade);
    character->set_Ch_Sorttype(row.sortType);
    // A row without a number counts as its own character; left at 0, two unrelated cards without
    // one would pass for the same character in LimitBreaksOf.
    character->set_Ch_Number(row.number != 0 ? row.number : id);
    character->set_Ch_Position(static_cast<game::eChPosition>(row.position));
    return character;
}

// SC_EnchantFail with `code`.
std::vector<FrameBytes> EnchantFailed(int32_t code)
{
    game::SC_EnchantFail* msg = game::SC_EnchantFail::New();
    msg->what_the_fuck = code;
    return {LoopbackGameServer::Frame(msg)};
}

// The roll of a plus-bonus chance, 0..99 (SplitMix64 on the base card as it stood): the same enchant
// of the same card rolls the same.
int32_t PlusBonusRoll(const game::BasicCard& base)
{
    // The handle, experience, level and the sum of the plus counts make the seed; unsigned
    // arithmetic lets it wrap freely. The cast of iExp to 32 bits unsigned keeps a negative value
    // from being sign-extended. With the result in 0..99, a test of roll < rate wins for exactly
    // `rate` of the hundred values.
    uint64_t z = static_cast<uint64_t>(base.iHandle) * 0x9E3779B97F4A7C15ull +
                 static_cast<uint64_t>(static_cast<uint32_t>(base.iExp)) * 31 + base.iPOWplusCnt + base.iTECplusCnt +
                 base.iPHYplusCnt + base.iSPDplusCnt + base.iLv + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<int32_t>((z ^ (z >> 31)) % 100);
}

// Adds in 64 bits and caps before the cast, so the 16-bit field can't wrap: 65530 + 10 with a top
// of 65535 gives 65535, not 4.
uint16_t AddedUpTo(uint16_t held, int64_t more, int64_t top)
{
    return static_cast<uint16_t>(std::min<int64_t>(held + more, top));
}

// A skill row of the entries for the client's formula (a row holds at most four).
game::Skill* TalentRow(const std::vector<TalentEffect>& effects)
{
    game::Skill* skill = game::Skill::New();
    auto* entries = skill->get_SkEffectInfoList();
    // Entries keep their positions, so index j means the same effect in the list and in the row;
    // ManagersValueOf relies on that when it asks for a value by index.
    for (size_t j = 0; j < effects.size() && j < entries->Length(); ++j)
    {
        game::SkEffectInfo* entry = entries->Data()[j].Get();
        entry->set_Sk_Effect(effects[j].effect);
        entry->set_Sk_Effect_Value(effects[j].value);
        entry->set_Sk_Level_Growth(effects[j].levelGrowth);
        entry->set_Sk_Card_Growth(effects[j].cardGrowth);
    }
    return skill;
}

// The longest evolution line the walks follow (a line that loops ends there).
constexpr int32_t kLongestLine = 16;
} // namespace

// Reads the evolutions first, because a character names only the id of its evolution, and
// evolvesInto has to hold the character that evolution results in. A character whose evolution is
// 0 or not in the table gets no evolvesInto from here, which ends its line for the walks below.
EnchantCharacters EnchantCharactersOf(const std::string& xml, const std::string& evolutionsXml)
{
    std::map<int32_t, int32_t> results;
    for (const DesignElement& element : DesignElementsOf(evolutionsXml, "Evolution"))
        results[DesignNumber(element, "Evol_ID")] = DesignNumber(element, "Evol_Result");
    EnchantCharacters rows;
    for (const DesignElement& element : DesignElementsOf(xml, "Character"))
    {
        const int32_t id = DesignNumber(element, "Ch_ID");
        // Id 0 stands for "no character" in the walks below, so it must not get a row.
        if (id == 0)
            continue;
        EnchantCharacter row;
        row.grade = DesignNumber(element, "Ch_Value");
        row.element = DesignNumber(element, "Ch_Element");
        row.noElement = DesignNumber(element, "Ch_none_elemental") != 0;
        row.baseExp = DesignNumber(element, "Ch_Base_Exp");
        row.bonusRate = DesignNumber(element, "Ch_Bonus_Rate");
        row.sortType = DesignNumber(element, "Ch_Sorttype");
        row.number = DesignNumber(element, "Ch_Number");
        row.position = DesignNumber(element, "Ch_Position");
        row.talent = DesignNumber(element, "Skill_Talant_ID1");
        if (const auto evolution = results.find(DesignNumber(element, "Ch_Evolution1"));
            evolution != results.end() && evolution->first != 0)
            row.evolvesInto = evolution->second;
        rows[id] = row;
    }
    return rows;
}

// Walks the line from its first form, the one the row's number names, and counts the hops until
// `id` turns up. If 100 evolves into 200 and 200 into 300, all numbered 100, then 300 is step 2.
// The result is also 0 when the id is unknown or the walk never meets it, so 0 alone does not
// prove a first form.
int32_t EvolutionStepOf(const EnchantCharacters& characters, int32_t id)
{
    const auto known = [&](int32_t at) { return characters.find(at) != characters.end(); };
    const auto row = characters.find(id);
    int32_t at = row != characters.end() && row->second.number != 0 ? row->second.number : id;
    for (int32_t step = 0; step < kLongestLine && at != 0 && known(at); ++step)
    {
        if (at == id)
            return step;
        at = characters.at(at).evolvesInto;
    }
    return 0;
}

int32_t LastEvolutionStepOf(const EnchantCharacters& characters, int32_t id)
{
    const auto next = [&](int32_t at) {
        const auto row = characters.find(at);
        return row != characters.end() ? row->second.evolvesInto : 0;
    };
    int32_t step = EvolutionStepOf(characters, id);
    for (int32_t at = next(id), hops = 0; at != 0 && characters.count(at) != 0 && hops < kLongestLine;
         at = next(at), ++hops)
        ++step;
    return step;
}

int32_t EvolvedFormOf(const EnchantCharacters& characters, int32_t id, int32_t steps)
{
    const auto row = characters.find(id);
    int32_t at = row != characters.end() && row->second.number != 0 ? row->second.number : id;
    for (int32_t step = 0; step < steps && at != 0; ++step)
    {
        const auto here = characters.find(at);
        at = here != characters.end() ? here->second.evolvesInto : 0;
    }
    return characters.count(at) != 0 ? at : 0;
}

// Each Skill element gives four entries in the order of their numbers, used or not, so that an
// entry's place in the list is the effect index the client's formula takes.
TalentSkills TalentSkillsOf(const std::string& skillsXml)
{
    TalentSkills skills;
    for (const DesignElement& element : DesignElementsOf(skillsXml, "Skill"))
    {
        const int32_t id = DesignNumber(element, "Sk_ID");
        if (id == 0)
            continue;
        std::vector<TalentEffect>& effects = skills[id];
        for (int n = 1; n <= 4; ++n)
        {
            const std::string i = std::to_string(n);
            effects.push_back({DesignNumber(element, ("Sk_Effect" + i).c_str()),
                               DesignDecimal(element, ("Sk_Effect_value" + i).c_str()),
                               DesignDecimal(element, ("Sk_Level_Growth" + i).c_str()),
                               DesignDecimal(element, ("Sk_Card_Growth" + i).c_str())});
        }
    }
    return skills;
}

// The experience one material brings. A material with a bonus rate gives a plus-bonus chance
// instead and brings none; a recall reward card hands over its own experience whole, with neither
// element factor nor bonus. For others, a level 10 card with 300 experience and a base experience
// of 50, of the base's element, gives 1.5 * (300 / 3 + (10 * 10 + 50) * 10) = 2400, and a bonus of
// 50 percent makes it 3600.
int32_t EnchantExpOf(const game::BasicCard& material, int32_t materialId, const EnchantCharacter& materialRow,
                     const EnchantCharacter& baseRow, int32_t bonus)
{
    if (materialRow.bonusRate > 0)
        return 0;
    if (FormulaRow(materialId, materialRow)->get_IsRecallReward())
        return material.iExp;
    const bool sameElement = !materialRow.noElement && materialRow.element == baseRow.element;
    const float factor = sameElement ? 1.5f : 1.0f;
    const int32_t lv = material.iLv;
    const int32_t byLevel = (lv * 10 + materialRow.baseExp) * lv;
    // Cut to a whole number here, before the bonus, and again after it; merging the two steps
    // could change the result by a point.
    const int32_t exp =
        static_cast<int32_t>(factor * (static_cast<float>(material.iExp) / 3.0f + static_cast<float>(byLevel)));
    // In single precision as the enchant tab reckons it, with no bonus too.
    return static_cast<int32_t>(static_cast<float>(exp) * (static_cast<float>(bonus) / 100.0f + 1.0f));
}

// The gold for one material; Enchant adds this up over all of them. It goes by the base's level,
// not the material's: a level 30 base costs 3000, a material with a bonus rate adds 5000, and a
// discount of 25 percent turns 8000 into 6000.
int64_t EnchantPriceOf(const game::BasicCard& base, const EnchantCharacter& materialRow, int32_t discount)
{
    const int32_t price = base.iLv * 100 + (materialRow.bonusRate > 0 ? 5000 : 0);
    return static_cast<int32_t>(static_cast<float>(price) * (static_cast<float>(discount) / -100.0f + 1.0f));
}

// The chance in percent that one material adds, 0 for a material without a bonus rate. A rate of
// 10 becomes 12 on a base of the same element.
int32_t EnchantPlusBonusRateOf(const EnchantCharacter& materialRow, const EnchantCharacter& baseRow)
{
    if (materialRow.bonusRate <= 0)
        return 0;
    const float factor = materialRow.element == baseRow.element ? 1.2f : 1.0f;
    return static_cast<int32_t>(factor * static_cast<float>(materialRow.bonusRate));
}

// The total experience of a card `percent` of the way through `level`. CalcReqExp gives the total
// at which a level ends, so the level begins where the one before it ends, and level 1 begins at
// 0. If level 4 ends at 1000 and level 5 at 1500, then level 5 at 40 percent is 1200.
int32_t ExpIntoLevel(int32_t id, const EnchantCharacter& row, int32_t level, int32_t percent)
{
    game::Character* formula = FormulaRow(id, row);
    const int64_t from = level > 1 ? game::NumValCalculator::CalcReqExp(level - 1, formula, 0) : 0;
    const int64_t to = game::NumValCalculator::CalcReqExp(level, formula, 0);
    return static_cast<int32_t>(from + (to - from) * percent / 100);
}

TutorialScreenAnswers::TutorialScreenAnswers(std::vector<game::BasicCard> held, EnchantCharacters characters,
                                             TalentSkills talents)
    : m_Characters(std::move(characters)), m_Talents(std::move(talents))
{
    // Goes through SetHeld so that m_NextDrawn starts above the handles of these cards.
    SetHeld(std::move(held));
}

// An unknown id gives a default row instead of a failure, so callers need no check of their own.
EnchantCharacter TutorialScreenAnswers::RowOf(int32_t id) const
{
    const auto it = m_Characters.find(id);
    return it != m_Characters.end() ? it->second : EnchantCharacter{};
}

void TutorialScreenAnswers::SetHeld(std::vector<game::BasicCard> held)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Cards = std::move(held);
    // The counter only rises, also when the cards of another account are loaded, so a card given
    // back by a disassemble never takes the handle of a card loaded before.
    for (const game::BasicCard& card : m_Cards)
        m_NextDrawn = std::max(m_NextDrawn, card.iHandle + 1);
}

// Handle 0 marks an empty place in a request and never matches. The caller must hold m_Mutex. The
// pointer goes into m_Cards, so removing or adding cards makes it stale.
game::BasicCard* TutorialScreenAnswers::Find(int64_t handle)
{
    auto it = std::find_if(m_Cards.begin(), m_Cards.end(),
                           [handle](const game::BasicCard& c) { return handle != 0 && c.iHandle == handle; });
    return it != m_Cards.end() ? &*it : nullptr;
}

// An enchant spends gold only; the crystals are kept because the money answer carries both.
void TutorialScreenAnswers::SetMoney(int64_t gold, int64_t crystals)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Gold = gold;
    m_Crystals = crystals;
}

void TutorialScreenAnswers::SetManagers(std::vector<game::BasicCard> managers)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Managers = std::move(managers);
}

// Adds up one talent effect over the managers set last, 0 when none has it. It takes no lock:
// Enchant calls it while holding m_Mutex, which can't be locked twice by the same thread.
int32_t TutorialScreenAnswers::ManagersValueOf(int32_t effect) const
{
    int32_t value = 0;
    for (const game::BasicCard& card : m_Managers)
    {
        const EnchantCharacter row = RowOf(card.iId);
        const auto talent = m_Talents.find(row.talent);
        // Only a manager's character has a talent level: its limit breaks + 1.
        if (talent == m_Talents.end() || !game::eChPositionExt::IsManager(static_cast<game::eChPosition>(row.position)))
            continue;
        // iSkillLv holds the limit breaks plus one, and 0 counts as none: 0 and 1 both give talent
        // level 1, and 3 gives level 3.
        const int32_t talentLevel = (card.iSkillLv > 0 ? card.iSkillLv - 1 : 0) + 1;
        game::Skill* skill = TalentRow(talent->second);
        for (size_t j = 0; j < talent->second.size() && j < skill->get_SkEffectInfoList()->Length(); ++j)
            if (talent->second[j].effect == effect)
                value += static_cast<int32_t>(game::NumValCalculator::CalcSkillEffectValue(
                    skill, static_cast<int32_t>(j), card.iLv, talentLevel));
    }
    return value;
}

int64_t TutorialScreenAnswers::Gold() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Gold;
}

// The limit breaks one material brings its base: a card of the base's own character its own and one
// more; the limit-break material of the higher kind one, that of the lower kind one on a base whose
// character's grade is below 5; a recall reward card of the base's grade (the base no manager) its own.
int32_t TutorialScreenAnswers::LimitBreaksOf(const game::BasicCard& base, const game::BasicCard& material) const
{
    const EnchantCharacter baseRow = RowOf(base.iId);
    const EnchantCharacter materialRow = RowOf(material.iId);
    game::Character* baseCharacter = FormulaRow(base.iId, baseRow);
    game::Character* materialCharacter = FormulaRow(material.iId, materialRow);
    // The limit breaks the material has itself: an iSkillLv of 3 means 2, so as a card of the
    // base's own character it brings 3.
    const int32_t own = material.iSkillLv > 0 ? material.iSkillLv - 1 : 0;
    // Compares the characters' numbers, not the card ids, so different forms of one line count as
    // the same character. This comes first and so goes before the rules for special materials.
    if (materialCharacter->get_Ch_Number() == baseCharacter->get_Ch_Number())
        return own + 1;
    if (material.iId == 20901)
        return 1;
    // The grade is that of the character the base's number names, not of the form the base has
    // now, so evolving the base does not by itself shut this material out.
    if (material.iId == 10901)
        return RowOf(baseCharacter->get_Ch_Number()).grade < 5 ? 1 : 0;
    if (materialCharacter->get_IsRecallReward() && !game::eChPositionExt::IsManager(baseCharacter->get_Ch_Position()) &&
        materialRow.grade == baseRow.grade)
        return own;
    return 0;
}

// Returns a copy taken under the lock, so the caller can write it to the database after the lock
// is gone.
std::vector<game::BasicCard> TutorialScreenAnswers::Held() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Cards;
}

// Works in a fixed order: check the request, add up what all materials cost and bring, check the
// gold, then pay, remove the materials and change the base. Each refusal returns before the first
// change, so the handler then writes back the cards as they were loaded.
std::vector<FrameBytes> TutorialScreenAnswers::Enchant(const GameFrame& request)
{
    const auto* asked = world::Asked<game::CS_Enchant>(request);
    if (asked == nullptr)
        return Refused();
    std::lock_guard<std::mutex> lock(m_Mutex);
    const int64_t baseHandle = asked->enchant_card;
    if (Find(baseHandle) == nullptr)
        return Refused();
    std::vector<int64_t> materials;
    for (int64_t handle : asked->resource_card)
    {
        if (handle == 0)
            continue;
        // One bad handle refuses the whole request. A handle listed twice would otherwise bring
        // its experience and limit breaks twice while only one card is removed.
        if (handle == baseHandle || Find(handle) == nullptr ||
            std::find(materials.begin(), materials.end(), handle) != materials.end())
            return Refused();
        materials.push_back(handle);
    }
    if (materials.empty())
        return Refused();
    // The disassemble material alone on a base with limit breaks (not a main character) takes them
    // off: the base back to none, one level-1 card of its character given back for each.
    const game::BasicCard base = *Find(baseHandle);
    const int32_t limitBreaks = base.iSkillLv > 0 ? base.iSkillLv - 1 : 0;
    // When one of these conditions fails, the disassemble material is treated like any other
    // material in the steps below.
    const bool disassemble = materials.size() == 1 && Find(materials[0])->iId == kDisassembleMedium &&
                             limitBreaks > 0 && base.iId != kFirstMainCharacter && base.iId != kSecondMainCharacter;
    const EnchantCharacter baseRow = RowOf(base.iId);
    const bool baseIsManager = game::eChPositionExt::IsManager(FormulaRow(base.iId, baseRow)->get_Ch_Position());
    // A recall reward card goes alone, on a base of its grade that is no manager (the tab offers it no other way).
    for (int64_t handle : materials)
    {
        const game::BasicCard& material = *Find(handle);
        const EnchantCharacter row = RowOf(material.iId);
        // Because such a card must be the only material, the recall branch further down runs at
        // most once, and its plus counts and evolution step come from a single card.
        if (FormulaRow(material.iId, row)->get_IsRecallReward() &&
            (materials.size() != 1 || baseIsManager || row.grade != baseRow.grade))
            return Refused();
    }
    // The managers' talents, as they stand when the enchant is asked.
    const int32_t discount = ManagersValueOf(kEnchantDiscountEffect);
    const int32_t bonus = ManagersValueOf(kEnchantBonusEffect);
    // What the materials bring, read before anything changes: the gold they cost is checked first.
    int32_t recallStep = -1;
    int64_t cost = 0;
    int64_t gained = 0;
    int32_t breaks = 0;
    int64_t clovers = 0;
    int32_t plusBonusRate = 0;
    // Collects what a recall reward card passes on in a copy, so that a refusal for lack of gold
    // leaves the held card untouched.
    game::BasicCard grown = base;
    for (int64_t handle : materials)
    {
        const game::BasicCard& material = *Find(handle);
        const EnchantCharacter row = RowOf(material.iId);
        cost += EnchantPriceOf(base, row, discount);
        gained += EnchantExpOf(material, material.iId, row, baseRow, bonus);
        // The chances of all materials are added into one roll: rates of 12 and 30 win on a roll
        // of 0 to 41.
        plusBonusRate += EnchantPlusBonusRateOf(row, baseRow);
        const int32_t brought = LimitBreaksOf(base, material);
        breaks += brought;
        const bool recall =
            FormulaRow(material.iId, row)->get_IsRecallReward() && !baseIsManager && row.grade == baseRow.grade;
        // A material's clovers pass on only with a limit break or from a recall reward card; those
        // of a plain material are lost with it. A manager as base takes none.
        if ((brought > 0 || recall) && !baseIsManager)
            clovers += material.iClover;
        if (recall)
        {
            // A recall reward card passes its plus counts and its upgrades on.
            grown.iPOWplusCnt = static_cast<uint16_t>(grown.iPOWplusCnt + material.iPOWplusCnt);
            grown.iTECplusCnt = static_cast<uint16_t>(grown.iTECplusCnt + material.iTECplusCnt);
            grown.iPHYplusCnt = static_cast<uint16_t>(grown.iPHYplusCnt + material.iPHYplusCnt);
            grown.iSPDplusCnt = static_cast<uint16_t>(grown.iSPDplusCnt + material.iSPDplusCnt);
            // The higher of the two upgrade levels stays, while the plus counts above are added: 2
            // and 3 give upgrade level 3, not 5.
            grown.iSpecialEnchantLv = std::max(grown.iSpecialEnchantLv, material.iSpecialEnchantLv);
            // Without a recall reward card recallStep stays -1, below any step, and the base keeps
            // its form. A card of step 2 on a base of step 0 whose line ends at step 1 turns the
            // base into the form of step 1.
            recallStep = EvolutionStepOf(m_Characters, material.iId);
        }
    }
    // The recall reward card's evolution step: a base of an earlier step becomes the form of that step of its line
    // (its line's last when that is earlier).
    if (const int32_t step = EvolutionStepOf(m_Characters, base.iId); recallStep > step)
        if (const int32_t form = EvolvedFormOf(m_Characters, base.iId,
                                               std::min(recallStep, LastEvolutionStepOf(m_Characters, base.iId))))
            grown.iId = form;
    // Gold equal to the cost is enough. This is the last refusal; everything below changes the
    // cards or the money.
    if (m_Gold < cost)
        return EnchantFailed(kEnchantShortOfGold);
    m_Gold -= cost;
    std::vector<FrameBytes> frames;
    // These answers need the materials' data, so they are built before the cards are erased.
    for (int64_t handle : materials)
        frames.push_back(CardAnswer(kCardRemoved, *Find(handle)));
    frames.push_back(MoneyAnswer(m_Gold, m_Crystals));
    std::erase_if(m_Cards, [&materials](const game::BasicCard& c) {
        return std::find(materials.begin(), materials.end(), c.iHandle) != materials.end();
    });
    // Looked up again, since the erase may have moved the cards; `base` is still the copy from
    // before the enchant.
    game::BasicCard* enchanted = Find(baseHandle);
    // The limit breaks are stored plus one again. With a top of 5, a base with 3 that is brought 4
    // gets only 2 of them, stored as 1 + 3 + 2 = 6. The inner max keeps the clamp's upper bound
    // from falling below 0 on a card already past the top, which then keeps what it has.
    if (!disassemble)
    {
        // The limit breaks up to the top, the clovers, the recall reward card's plus counts and upgrades.
        enchanted->iSkillLv =
            static_cast<uint16_t>(1 + limitBreaks + std::clamp(breaks, 0, std::max(0, kMaxLimitBreaks - limitBreaks)));
        enchanted->iClover = AddedUpTo(enchanted->iClover, clovers, UINT16_MAX);
        enchanted->iPOWplusCnt = grown.iPOWplusCnt;
        enchanted->iTECplusCnt = grown.iTECplusCnt;
        enchanted->iPHYplusCnt = grown.iPHYplusCnt;
        enchanted->iSPDplusCnt = grown.iSPDplusCnt;
        enchanted->iSpecialEnchantLv = grown.iSpecialEnchantLv;
        enchanted->iId = grown.iId;
        // A plus-bonus chance taken and won raises one stat's plus count that is not at its top,
        // which the roll picks.
        if (plusBonusRate > 0 && PlusBonusRoll(base) < plusBonusRate)
        {
            uint16_t* stats[] = {&enchanted->iPOWplusCnt, &enchanted->iTECplusCnt, &enchanted->iPHYplusCnt,
                                 &enchanted->iSPDplusCnt};
            // Only stats below the top are candidates, so a won chance is not spent on a full one;
            // with all four full it changes nothing. With two open stats a roll of 7 picks the
            // second, as 7 % 2 is 1.
            std::vector<uint16_t*> open;
            for (uint16_t* stat : stats)
                if (*stat < kMaxPlusCount)
                    open.push_back(stat);
            if (!open.empty())
                ++*open[static_cast<size_t>(PlusBonusRoll(*enchanted)) % open.size()];
        }
        // The level the total reaches on its grade's curve (its value upgrades counted), at most
        // the grade's top level; the experience stops at the card's 32-bit field.
        const int64_t total = std::min<int64_t>(enchanted->iExp + gained, INT32_MAX);
        enchanted->iExp = static_cast<int32_t>(total);
        // The curve of the character the card now is.
        const EnchantCharacter grownRow = RowOf(enchanted->iId);
        const int32_t upgrades = enchanted->iSpecialEnchantLv;
        game::Character* row = FormulaRow(enchanted->iId, grownRow);
        // Each value upgrade counts as one more grade for the top level.
        const uint16_t top = game::NumValCalculator::CalcMaxLv(grownRow.grade + upgrades, row->get_IsRecallReward(),
                                                               row->get_Ch_Sorttype_Enum());
        // A card at or above its top level keeps its level, though its experience has still grown.
        if (enchanted->iLv < top)
            enchanted->iLv = game::NumValCalculator::CalcLv(enchanted->iExp, row, upgrades, top, enchanted->iLv);
        for (FrameBytes& frame : EnchantAnswers(*enchanted))
            frames.push_back(std::move(frame));
        return frames;
    }
    // The disassemble: an iSkillLv of 1 is no limit breaks. The gold and the material are gone as
    // with any enchant, but the experience, clovers and bonus chance reckoned above are not
    // applied.
    enchanted->iSkillLv = 1;
    // Copied because the push_back below can reallocate m_Cards and leave `enchanted` dangling.
    const game::BasicCard taken = *enchanted;
    for (int32_t i = 0; i < limitBreaks; ++i)
    {
        game::BasicCard back{};
        // A fresh handle for each card given back: with 3 limit breaks and a counter at 51, the
        // cards get 51, 52 and 53.
        back.iHandle = m_NextDrawn++;
        back.iId = base.iId;
        back.iLv = 1;
        back.iSkillLv = 1;
        m_Cards.push_back(back);
        frames.push_back(CardAnswer(kCardAdded, back));
    }
    for (FrameBytes& frame : EnchantAnswers(taken, kLimitBreaksTakenOff))
        frames.push_back(std::move(frame));
    return frames;
}

// Registers the enchant handler. The handler shares ownership of the answers object, which
// outlives this call that way, but holds the server by reference, so the server must live as long
// as its handlers.
void ServeTheTutorialScreens(LoopbackGameServer& server, HeldCardsChanged changed, EnchantCharacters characters,
                             TalentSkills talents)
{
    auto answers =
        std::make_shared<TutorialScreenAnswers>(server.HeldCards(), std::move(characters), std::move(talents));
    // The answers run on the server's one thread, so the cards read and put back are not raced.
    using Answer = std::vector<FrameBytes> (TutorialScreenAnswers::*)(const GameFrame&);
    // Turns a member function of the answers into a request handler that loads the account's
    // state, runs the answer on it and stores the result.
    const auto onHeldCards = [&server, answers, changed](Answer answer) {
        return [&server, answers, changed, answer](const GameFrame& request) {
            // The cards of the account the request is for, changed in one transaction.
            WorldDatabase& db = server.World();
            const int64_t account = server.AccountOf(request.connection);
            std::vector<game::BasicCard> held;
            std::vector<FrameBytes> frames = db.Transact([&] {
                // One answers object serves every account, so the cards, money and managers are
                // all replaced before the answer runs; leaving one out would reckon with those of
                // the previous request.
                answers->SetHeld(HeldCardsOf(db, account));
                const int64_t gold = world::Held(db, account, world::Money::Gold);
                answers->SetMoney(gold, world::Held(db, account, world::Money::Crystals));
                std::vector<game::BasicCard> managers;
                // A slot with card 0, or whose card is not found, adds no manager and so no
                // talent.
                for (const ManagerSlot& slot : ManagerSlotsOf(db, account))
                    if (std::optional<game::BasicCard> card = HeldCardOf(db, account, slot.card);
                        card && slot.card != 0)
                        managers.push_back(*card);
                answers->SetManagers(std::move(managers));
                std::vector<FrameBytes> reply = (answers.get()->*answer)(request);
                held = answers->Held();
                SetHeldCardsOf(db, account, held);
                // Only the difference is booked: 5000 loaded and 4200 left spends 800. A refused
                // enchant leaves the gold equal and books nothing.
                if (answers->Gold() != gold)
                    world::Spend(db, account, world::Money::Gold, gold - answers->Gold());
                return reply;
            });
            // The callback may be empty. It runs after Transact has returned, and after a refused
            // enchant too, then with the cards as loaded.
            if (changed)
                changed(held);
            return frames;
        };
    };
    server.Respond(Id(MSG_COMMAND::CS_ENCHANT), onHeldCards(&TutorialScreenAnswers::Enchant));
    ServeTheGacha(server, changed);
}
} // namespace servers
