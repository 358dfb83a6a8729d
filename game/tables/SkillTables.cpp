// The skill rows' derived members: the type's name, the passive type read from the icon name, the
// descriptions formatted from the effect values, and the condition test.
#include "game/tables/SkillTables.h"

#include "game/tables/NumValCalculator.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "stand-ins/brask/TextInfo.h"

namespace game
{
namespace
{
// Null until Install is called; IsHaveConditionSkill then goes straight to the row's own list.
SkillConditionSlot::Ask s_AskManager = nullptr;

// The description pattern ({0} to {4}) with the five values; a place beyond {4} raises
// FormatException.
brask::String* Describe(Symbol* pattern, const float (&values)[5])
{
    // The pattern goes through the text table, so the description follows the language chosen in
    // the options.
    const std::string text = TableHolders::GetText(pattern)->ToUTF8();
    // All five values are passed whatever the pattern uses, so a pattern may name fewer places or
    // repeat one.
    const FormatArg args[] = {values[0], values[1], values[2], values[3], values[4]};
    return brask::String::New(FormatComposite(text, args, 5));
}
} // namespace

namespace SkillConditionSlot
{
void Install(Ask ask)
{
    // A later call replaces the earlier function, and null empties the slot again.
    s_AskManager = ask;
}

Ask Installed()
{
    return s_AskManager;
}
} // namespace SkillConditionSlot

SkillLevel* SkillLevel::New(int32_t level, Skill* skill)
{
    SkillLevel* pair = brask::NewObject<SkillLevel>();
    pair->Level = level;
    pair->SkillData = skill;
    return pair;
}

void SkillLevel::Register(brask::ClassBuilder<SkillLevel>& c)
{
    c.Name("", "SkillLevel").Field("Level", &SkillLevel::Level).Field("SkillData", &SkillLevel::SkillData);
}

brask::String* Skill::get_Sk_TypeStr()
{
    const char* name = EnumName(m_Sk_Type);
    // A value without an enumerator name is shown as its number rather than failing.
    if (name == nullptr)
        return brask::String::New(std::to_string(static_cast<int32_t>(m_Sk_Type)));
    // The title casing of UIUtil.ConvertToTitleCase ("en-US").
    return System::Globalization::TextInfo::get_EnUS()->ToTitleCase(brask::String::New(name));
}

ePASSIVETYPE Skill::get_ePassiveType()
{
    brask::String* icon = m_Sk_icon;
    if (icon == nullptr)
        brask::RaiseNullReference();
    // The last character would start at index -1 here, which is the error raised.
    if (icon->Length() == 0)
        brask::Throw<System::ArgumentOutOfRangeException>(
            "Startindex cannot be less than zero.\nParameter name: startIndex");
    // Only the final character counts: an icon name ending in "12" gives 2.
    const uint16_t last = icon->Chars()[icon->Length() - 1];
    if (last < '0' || last > '9')
        brask::Throw<System::FormatException>("Input string was not in a correct format.");
    // The result lies in 0 to 9 and is not checked against the enumerators.
    return static_cast<ePASSIVETYPE>(last - '0');
}

brask::String* Skill::GetDescStr(int32_t cardLv, int32_t skLv)
{
    float values[5];
    // Index i fills place {i} of the pattern.
    for (int32_t i = 0; i < 5; ++i)
        values[i] = NumValCalculator::CalcSkillEffectValue(this, i, cardLv, skLv);
    return Describe(Sk_de_id_Symbol, values);
}

brask::String* Skill::GetDescStrBySKCardEffect(float fValue1, float fValue2, float fValue3, float fValue4,
                                               float fValue5)
{
    // The caller's numbers are formatted as given, without NumValCalculator.
    return Describe(Sk_de_id_Symbol, {fValue1, fValue2, fValue3, fValue4, fValue5});
}

bool Skill::HasConditionOfKind(eSKCONDITION condition)
{
    for (auto& entry : *m_SkSkConditionInfoList)
        if (entry->get_Sk_condition() == static_cast<int32_t>(condition))
            return true;
    return false;
}

bool Skill::IsHaveConditionSkill(eSKCONDITION condition)
{
    bool answer = false;
    // The answer counts only when the function returns true; on false the row's own conditions
    // decide.
    if (s_AskManager != nullptr && s_AskManager(this, condition, answer))
        return answer;
    return HasConditionOfKind(condition);
}
} // namespace game
