/*
 * Answers questions about a character row by following ids through the tables: its place in its
 * evolution line, its skins, field positions and derived texts. Evolution queries share
 * FollowEvolution, which takes one link from a character to the next; some start at the line's
 * first character (m_Ch_Number), others at the row itself. GetSkin and GetRecallReward build on
 * those walks. A missing row gives null, 0 or a shorter count rather than an error.
 */
#include "game/tables/CharacterTables.h"

#include "game/tables/TableDates.h"
#include "game/tables/TableHolders.h"

#include <string>

namespace game
{
namespace
{
// Null text is not a zero day: GetSaleTermSec passes it on to the date parser as an empty string.
bool IsZeroDay(brask::String* text)
{
    return text != nullptr && text->ToUTF8() == "0";
}
} // namespace

brask::String* ElementIconSprName(eChElement element)
{
    const char* name = EnumName(element);
    // An element value without a member name falls back to its number, so the result is never just
    // the bare prefix.
    return brask::String::New("propertyCon_" +
                              (name != nullptr ? std::string(name) : std::to_string(static_cast<int32_t>(element))));
}

// Entry 0 of the immunities; written in place (0 included), appended when the list is empty.
int32_t Character::get_Ch_Weather_immune1()
{
    return shapes::AppendGet(m_Ch_Weather_immunes, 1);
}

void Character::set_Ch_Weather_immune1(int32_t value)
{
    if (m_Ch_Weather_immunes->get_Count() == 0)
        m_Ch_Weather_immunes->Add(value);
    else
        m_Ch_Weather_immunes->set_Item(0, value);
}

// Entry 1; written in place when the list holds two or more entries, appended otherwise.
int32_t Character::get_Ch_Weather_immune2()
{
    return shapes::AppendGet(m_Ch_Weather_immunes, 2);
}

void Character::set_Ch_Weather_immune2(int32_t value)
{
    // On an empty list the value lands in entry 0, not entry 1, so set immune1 first when filling
    // a new row.
    if (m_Ch_Weather_immunes->get_Count() >= 2)
        m_Ch_Weather_immunes->set_Item(1, value);
    else
        m_Ch_Weather_immunes->Add(value);
}

bool Character::get_IsRecallReward()
{
    switch (m_Ch_ID)
    {
        case 11921:
        case 11922:
        case 21921:
        case 21922:
        case 31921:
        case 31922: return true;
        default: return false;
    }
}

// Returns the slot counted from 1, the form GetSkin takes as equipSpecialSkinIdx; 0 means the skin
// is not in a slot.
int32_t Character::GetSkinIdx(int32_t skinID)
{
    for (uintptr_t i = 0; i < m_Ch_Skins->Length(); ++i)
        if ((*m_Ch_Skins)[i] == skinID)
            return static_cast<int32_t>(i) + 1;
    return 0;
}

double CharacterSkin::GetSaleTermSec()
{
    if (IsZeroDay(m_package_start_day) || IsZeroDay(m_package_end_day))
        return 0.0;
    const auto day = [](brask::String* text) {
        return TableDates::DayFromDigits(text ? text->ToUTF8() : std::string());
    };
    // The end day itself is not counted: a start and end one day apart give 86400 seconds.
    return (day(m_package_end_day) - day(m_package_start_day)).get_TotalSeconds();
}
} // namespace game

namespace game
{
namespace
{
// The character an evolution leads to from `from`, or null at a missing row or character.
Character* FollowEvolution(Character* from)
{
    Evolution* evolution = TableHolders::GetEvolution(from->get_Ch_Evolution1());
    return evolution ? TableHolders::GetCharacter(evolution->get_Evol_Result()) : nullptr;
}
} // namespace

// Steps count from the first character of the line, not from this row: step 2 follows two links
// from m_Ch_Number, whichever member is asked. Null when a link on the way is missing.
Character* Character::GetEvolChar(int32_t evolStep)
{
    Character* current = TableHolders::GetCharacter(m_Ch_Number);
    if (evolStep == 0)
        return current;
    if (current == nullptr || current->get_Ch_Evolution1() == 0)
        return nullptr;
    for (int32_t i = 0; i < evolStep && current != nullptr; ++i)
        current = FollowEvolution(current);
    return current;
}

// Finds the step by walking from the line's first character until this row turns up. 0 means the
// first step, but also a broken line or one that does not contain this row.
int32_t Character::GetCurEvolStep(bool bCheckSpecialCard)
{
    // With the flag set, sort type 3 cards count as step 0 unless they are recall rewards
    // themselves.
    if (bCheckSpecialCard && m_Ch_Sorttype == 3 && !get_IsRecallReward())
        return 0;
    if (m_Ch_ID == m_Ch_Number)
        return 0;
    Character* current = TableHolders::GetCharacter(m_Ch_Number);
    // A line never leads back; the bound only guards against a table that does.
    for (int32_t count = 0; count <= 64; ++count)
    {
        if (current == this || (current != nullptr && current->get_Ch_ID() == m_Ch_ID))
            return count;
        if (current == nullptr || current->get_Ch_Evolution1() == 0)
            return 0;
        current = FollowEvolution(current);
    }
    return 0;
}

// The current step comes from the walk up to this row, the maximum adds the links after it: a card
// at step 1 with one link left gives 1 and 2. A missing row ends the count and keeps what was
// reached.
void Character::GetEvolStep(int32_t& curStep, int32_t& maxStep)
{
    curStep = maxStep = GetCurEvolStep(false);
    Character* current = this;
    for (int32_t guard = 0; guard < 64 && current->get_Ch_Evolution1() != 0; ++guard)
    {
        current = FollowEvolution(current);
        if (current == nullptr)
            return;
        ++maxStep;
    }
}

int32_t Character::GetLastEvolCharId()
{
    if (get_Ch_Evolution1() == 0)
        return m_Ch_ID;
    // Stays 0 if the very first link is broken; a later break leaves the last character reached.
    int32_t result = 0;
    Character* current = this;
    for (int32_t guard = 0; guard < 64 && current->get_Ch_Evolution1() != 0; ++guard)
    {
        current = FollowEvolution(current);
        if (current == nullptr)
            break;
        result = current->get_Ch_ID();
    }
    return result;
}

Character* Character::GetRecallReward()
{
    if (m_Ch_Value < 5)
        return nullptr;
    const int32_t step = GetCurEvolStep(true);
    // The row is chosen by value (5 or 6), the column by evolution step: value 6 at step 1 gives
    // 21922. A value above 6 or a step above 2 has no reward.
    static const int32_t kRewards[2][3] = {{11921, 21921, 31921}, {11922, 21922, 31922}};
    const int32_t id =
        (m_Ch_Value == 5 || m_Ch_Value == 6) && step >= 0 && step <= 2 ? kRewards[m_Ch_Value - 5][step] : 0;
    return id != 0 ? TableHolders::GetCharacter(id) : nullptr;
}
} // namespace game

namespace game
{
// True only when a special skin row was found. False does not mean nothing is worn, as
// outBasicSkin may still be set; it can also be null.
bool Character::GetSkin(uint8_t equipBasicSkinIdx, uint8_t equipSpecialSkinIdx, Character*& outBasicSkin,
                        CharacterSkin*& outSpecialSkin)
{
    outBasicSkin = nullptr;
    outSpecialSkin = nullptr;
    if (equipSpecialSkinIdx != 0)
    {
        // Only the three skin slots exist; a larger slot answers false with nothing worn.
        if (equipSpecialSkinIdx > m_Ch_Skins->Length())
            return false;
        outSpecialSkin = TableHolders::GetCharacterSkin((*m_Ch_Skins)[equipSpecialSkinIdx - 1]);
        if (outSpecialSkin != nullptr)
            return true;
    }
    // Reached too when the special skin has no row. Index 1 is evolution step 0, the line's first
    // character.
    if (equipBasicSkinIdx != 0)
        outBasicSkin = GetEvolChar(equipBasicSkinIdx - 1);
    return false;
}

Position* Character::GetPositionBonused(eChPosition pos, int32_t idx)
{
    for (uintptr_t i = 0; i < m_Positions->Length(); ++i)
    {
        const auto expert = static_cast<eChExpertPosition>((*m_Positions)[i]);
        if (expert == eChExpertPosition::NONE)
            break;
        // A field position without a row sits nowhere: it is skipped.
        Position* row = TableHolders::GetPosition(expert);
        if (row != nullptr && row->get_positionH() == pos && row->get_positionW() == idx)
            return row;
    }
    return nullptr;
}

// No bonus off the card's positions, 2.0 on the one equal to get_Ch_PositionM(), 1.5 on any other
// listed one.
float Character::GetPositionBonus(eChPosition pos, int32_t idx)
{
    Position* p = GetPositionBonused(pos, idx);
    if (p == nullptr)
        return 0.0f;
    return p->get_Key() == get_Ch_PositionM() ? 2.0f : 1.5f;
}
} // namespace game

namespace game
{
brask::String* Character::GetAcquisitionText()
{
    std::string text;
    for (int32_t i = 0; i < m_AcquisitionList->get_Count(); ++i)
    {
        const char* key = nullptr;
        switch (m_AcquisitionList->get_Item(i))
        {
            case 1: key = "ui_detail_story_pull"; break;
            case 2: key = "ui_detail_story_storymode"; break;
            case 3: key = "ui_detail_story_skout"; break;
            case 4: key = "ui_detail_story_space"; break;
            default: continue; // a way the card screen does not name
        }
        // The separator goes in only once a text is present, so skipped codes leave no stray
        // slash. No named code at all gives an empty string, not null.
        if (!text.empty())
            text += " / ";
        text += TableHolders::GetText(brask::String::New(key))->ToUTF8();
    }
    return brask::String::New(text);
}
} // namespace game
