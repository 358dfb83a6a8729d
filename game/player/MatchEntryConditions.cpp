// MatchManager's entry conditions of special matches: the weather skills and immunities, the
// lose bonus, and the restrictions on the cards' grade, the team rank and the player's level with
// the texts and colours the screens show them in.
#include <algorithm>
#include <string>

#include "game/player/InvenCard.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerState.h"
#include "game/player/TeamRank.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues

namespace game
{
namespace
{
constexpr const char* kRestrictFailTitle = "ui_match_enter_limit_fail_title";

// The numbers are compared with the match row's limit type, and TitlesOf uses them as table
// positions. They must stay consecutive from GRADE_LOW to LEVEL_HIGH.
enum eRestrict : int32_t
{
    GRADE_LOW = 1, // every card's grade at least the value
    GRADE_HIGH = 2,
    RANK_LOW = 3, // team rank at least the value
    RANK_HIGH = 4,
    LEVEL_LOW = 5, // player level at least the value
    LEVEL_HIGH = 6,
};

// A key without a text gives an empty string, so callers can append or format the result without a
// null check.
std::string TextOf(const char* key)
{
    brask::String* text = TableHolders::GetText(brask::String::New(key));
    return text != nullptr ? text->ToUTF8() : std::string();
}

// Returns false so that a check can queue its notice and refuse in one return statement. The box
// is just queued in out here.
bool Refuse(const char* failKey, ReplyOutcomes& out)
{
    out.boxes.push_back({"Notice", kRestrictFailTitle, failKey, ""});
    return false;
}

// The cards the grade and capacity checks examine: their base character's row, extra cards left
// out.
template <class F> void ForEachExaminedCard(const std::vector<InvenCard*>& cards, F&& each)
{
    for (InvenCard* card : cards)
    {
        Character* info = card != nullptr ? card->get_CharInfo() : nullptr;
        if (info == nullptr ||
            InvenCard::IsExtraCardID(card->get_ID(), info->get_Ch_Position(), info->get_Ch_Element()))
            continue;
        // The row is looked up by Ch_Number, so a card is judged by its base character and not by
        // its own row. It may be null, and the callback has to cope with that.
        Character* base = TableHolders::GetCharacter(info->get_Ch_Number());
        // The callback returns false to end the walk early.
        if (!each(card, base))
            return;
    }
}

// The range comes from the skill list, but the immunity list is indexed after the same test, so it
// must have at least as many entries.
bool IsWeather(eWEATHER weather)
{
    const int32_t w = static_cast<int32_t>(weather);
    return w >= 0 && w < static_cast<int32_t>(std::size(MatchManager::m_arWeatherSkillList));
}
} // namespace

// ---- Weather

int32_t MatchManager::GetWeatherSkillId(eWEATHER weather)
{
    return IsWeather(weather) ? m_arWeatherSkillList[static_cast<int32_t>(weather)] : 0;
}

int32_t MatchManager::GetWeatherImmunitySkillId(eWEATHER weather)
{
    return IsWeather(weather) ? m_arWeatherImmunitySkillList[static_cast<int32_t>(weather)] : 0;
}

bool MatchManager::IsWeatherImmunity(Character* character, eWEATHER weather)
{
    // NONE is never an immunity, whatever the character's list holds.
    if (character == nullptr || weather == eWEATHER::NONE || character->get_Ch_Weather_immunes() == nullptr)
        return false;
    for (int32_t immune : *character->get_Ch_Weather_immunes())
        if (immune == static_cast<int32_t>(weather))
            return true;
    return false;
}

// ---- Lose bonus

Skill* MatchManager::GetRevisionMatchSkill(Match* match)
{
    // The cast gives null for a null match as well as for one that is not special, so both have no
    // bonus skill.
    auto* special = dynamic_cast<SMatch*>(match);
    return special != nullptr ? TableHolders::GetSkill(special->get_match_lose_bonus_skill()) : nullptr;
}

int32_t MatchManager::GetRevisionMatchSkillLevel(Match* match, int32_t nLoseCount)
{
    auto* special = dynamic_cast<SMatch*>(match);
    if (special == nullptr || nLoseCount == 0)
        return 0;
    const int32_t perLevel = special->get_match_lose_bonus_number();
    // Guards the division below; a match with 0 losses per level has no bonus levels.
    if (perLevel == 0)
        return 0;
    // With 3 losses per level and a cap of 5, 7 losses give level 2, and 20 losses give 6, cut to
    // 5. The inner max keeps the upper bound from falling below 0, which std::clamp does not
    // allow.
    return std::clamp(nLoseCount / perLevel, 0, std::max(0, special->get_match_lose_bonus_accumulate()));
}

brask::String* MatchManager::GetRevisionMatchDesc(Skill* skill, int32_t nLoseCount, int32_t nLevel)
{
    // The line with the lose count appears even without a skill; the skill's description follows
    // on the next line when there is one.
    std::string text = FormatValues(TextOf("ui_match_buff_lose"), nLoseCount) + "\n";
    if (skill != nullptr)
        if (brask::String* desc = skill->GetDescStr(nLevel, nLevel))
            text += desc->ToUTF8();
    return brask::String::New(text);
}

// ---- Restrictions

bool MatchManager::IsValidEnterRestrictMatch(Match* match, const std::vector<InvenCard*>& cards, ReplyOutcomes& out)
{
    auto* special = dynamic_cast<SMatch*>(match);
    // A match that is not special has no restriction to check.
    if (special == nullptr)
        return true;
    const int32_t type = special->get_match_limit_type();
    const int32_t value = special->get_match_limit_value();
    // Tells the checks below whether value is a minimum or a maximum. A match has one limit type,
    // so one check at most runs.
    const bool over = IsOverRestrictMatch(type);
    switch (type)
    {
        case GRADE_LOW:
        case GRADE_HIGH: return IsValidRestrictMatchValue(value, over, cards, out);
        case RANK_LOW:
        case RANK_HIGH: return IsValidRestrictMatchCapacity(value, over, cards, out);
        case LEVEL_LOW:
        case LEVEL_HIGH: return IsValidRestrictMatchRank(value, over, out);
        default: return true;
    }
}

bool MatchManager::IsValidRestrictMatchValue(int32_t nValue, bool over, const std::vector<InvenCard*>& cards,
                                             ReplyOutcomes& out)
{
    // Stays null while no card has failed, so an empty list of cards passes. The bound itself is
    // allowed: with 4 as the value, grade 4 passes both as minimum and as maximum.
    const char* failure = nullptr;
    ForEachExaminedCard(cards, [&](InvenCard*, Character* base) {
        if (base == nullptr)
            return true;
        const int32_t grade = base->get_Ch_Value();
        if (over && grade < nValue)
            failure = "ui_match_enter_limit_fail_grade_low";
        else if (!over && grade > nValue)
            failure = "ui_match_enter_limit_fail_grade_high";
        // Stops at the first failing card, so one box is queued however many cards break the
        // limit.
        return failure == nullptr;
    });
    return failure != nullptr ? Refuse(failure, out) : true;
}

bool MatchManager::IsValidRestrictMatchCapacity(int32_t nValue, bool over, const std::vector<InvenCard*>& cards,
                                                ReplyOutcomes& out)
{
    int32_t capacity = 0;
    // The base row is ignored here, so a card without one still adds its capacity, while the grade
    // check passes over it.
    ForEachExaminedCard(cards, [&](InvenCard* card, Character*) {
        capacity += card->get_Capacity();
        return true;
    });
    // The sum is ranked as a whole, so one weak card does not refuse the team. The limit value is
    // compared with the number of the rank, not with the capacity.
    const int32_t rank = static_cast<int32_t>(TeamRankOf(capacity));
    if (over && rank < nValue)
        return Refuse("ui_match_enter_limit_fail_ability_low", out);
    if (!over && rank > nValue)
        return Refuse("ui_match_enter_limit_fail_ability_high", out);
    return true;
}

bool MatchManager::IsValidRestrictMatchRank(int32_t nValue, bool over, ReplyOutcomes& out)
{
    // Despite the method's name this compares the player's HomeLv; the team rank is checked in
    // IsValidRestrictMatchCapacity.
    const int32_t level = PlayerState::Instance().assets.AssetInfo().HomeLv;
    if (over && level < nValue)
        return Refuse("ui_match_enter_limit_fail_rank_low", out);
    if (!over && level > nValue)
        return Refuse("ui_match_enter_limit_fail_rank_high", out);
    return true;
}

bool MatchManager::IsOverRestrictMatch(int32_t type)
{
    // An unknown type also gives false, so false alone does not prove that the type is an upper
    // limit.
    return type == GRADE_LOW || type == RANK_LOW || type == LEVEL_LOW;
}

namespace
{
// The title key of a restriction type for the match screen (first) and the start view (second).
struct RestrictTitles
{
    const char* title;
    const char* startTitle;
};
const RestrictTitles* TitlesOf(int32_t type)
{
    // The rows follow the order of eRestrict. A minimum takes the start key ending in high and a
    // maximum the one ending in low, the reverse of the failure keys.
    static const RestrictTitles kTitles[] = {
        {"ui_match_enter_limit_grade_title", "ui_match_enter_limit_grade_high"},
        {"ui_match_enter_limit_grade_title", "ui_match_enter_limit_grade_low"},
        {"ui_match_enter_limit_ability_title", "ui_match_enter_limit_ability_high"},
        {"ui_match_enter_limit_ability_title", "ui_match_enter_limit_ability_low"},
        {"ui_match_enter_limit_rank_title", "ui_match_enter_limit_rank_high"},
        {"ui_match_enter_limit_rank_title", "ui_match_enter_limit_rank_low"},
    };
    // RANK_LOW is 3 and so reads row 2, the first ability row. The range test has to come before
    // the indexing.
    return type >= GRADE_LOW && type <= LEVEL_HIGH ? &kTitles[type - GRADE_LOW] : nullptr;
}

// Serves both titles, which differ just in the key taken. A type outside the enum gives an empty
// string object, not null.
brask::String* RestrictText(int32_t type, int32_t value, bool start)
{
    const RestrictTitles* titles = TitlesOf(type);
    if (titles == nullptr)
        return brask::String::New("");
    const std::string text = TextOf(start ? titles->startTitle : titles->title);
    // The team-rank types show the rank's member name, the others the number.
    if (type == RANK_LOW || type == RANK_HIGH)
        return brask::String::New(FormatValues(text, std::string(TeamRankName(value))));
    return brask::String::New(FormatValues(text, value));
}
} // namespace

brask::String* MatchManager::GetRestrictMatchTitle(int32_t type, int32_t value)
{
    return RestrictText(type, value, false);
}

brask::String* MatchManager::GetRestrictMatchStartTitle(int32_t type, int32_t value)
{
    return RestrictText(type, value, true);
}

RestrictColor MatchManager::RestrictMatchColor(bool over)
{
    return over ? RestrictColor{1.0f, 0.32f, 0.12f} : RestrictColor{0.17f, 0.87f, 0.88f};
}

// Makes the same choice as RestrictMatchColor, with every component smaller, so the two should be
// asked with the same flag.
RestrictColor MatchManager::RestrictMatchOutColor(bool over)
{
    return over ? RestrictColor{0.29f, 0.04f, 0.02f} : RestrictColor{0.1f, 0.21f, 0.23f};
}
} // namespace game
