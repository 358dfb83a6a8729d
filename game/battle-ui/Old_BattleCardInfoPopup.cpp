/*
 * Fills a popup with one card's title, picture, stats, main skill and current buffs.
 * ShowBattleCardInfo is the entry: it works out whether the card has a main skill, keeps that in
 * ValidActiveSkill and then runs the three setters, two of which read the flag to choose between
 * the block for cards with a main skill and the one for cards without. Text reaches the labels
 * through small helpers that look children up by name and do nothing where one is missing.
 * BuffLine builds the buff list as a plain string, apart from the labels.
 */
#include "game/battle-ui/Old_BattleCardInfoPopup.h"

#include <vector>

#include "game/match/Card.h"
#include "game/player/HeldCards.h"
#include "game/player/InvenCard.h"
#include "game/resources/ResourceManager.h"
#include "game/skills/BattleSkillManager.h"
#include "game/skills/SkillEffects.h"
#include "game/tables/SkillTables.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using KestoEngine::Transform;

// Passes a null parent on as null, so lookups can be chained without a test at each step.
Transform* Child(Transform* parent, const char* name)
{
    return parent != nullptr ? parent->Find(brask::String::New(name)) : nullptr;
}

void SetLabel(Transform* parent, const char* name, brask::String* text)
{
    if (Transform* at = Child(parent, name))
        if (auto* label = at->GetComponent<zunda::UILabel>())
            label->set_text(text);
}

std::string TextOfKey(brask::String* key)
{
    return brask::Ref<brask::String>(TableHolders::GetText(key))->ToUTF8();
}

std::string NameOf(Skill* skill)
{
    return brask::Ref<brask::String>(TableHolders::GetText(skill->get_Sk_na_id_Symbol()))->ToUTF8();
}

// Goes from the card to its character row and on to the skill row; null when there is no card, no
// character row or no skill row.
Skill* MainSkillOf(Card* card)
{
    Character* row = card != nullptr ? CharInfoOf(card->data) : nullptr;
    return row != nullptr ? TableHolders::GetSkill(row->get_Skill_Main_ID()) : nullptr;
}
} // namespace

void Old_BattleCardInfoPopup::Awake()
{
    m_transform = get_transform();
}

void Old_BattleCardInfoPopup::ShowBattleCardInfo(Card* CardInfo)
{
    // Comes before the null test, so a null card still opens the popup, with whatever its labels
    // held before.
    get_gameObject()->SetActive(true);
    if (CardInfo == nullptr)
        return;
    // Must be set before the setters run: SetCardSkill and SetBuffSkillEffect read it to pick
    // their block.
    ValidActiveSkill = MainSkillOf(CardInfo) != nullptr;
    SetCardInfo(CardInfo);
    SetCardSkill(CardInfo);
    SetBuffSkillEffect(CardInfo);
}

void Old_BattleCardInfoPopup::SetGameStat(Transform* Parent, int32_t nValue)
{
    // The number overloads only turn the value into text; the string overload does the writing to
    // the row's "ValLabel".
    SetGameStat(Parent, brask::String::New(std::to_string(nValue)));
}

void Old_BattleCardInfoPopup::SetGameStat(Transform* Parent, float fValue, bool bPercent)
{
    // One decimal, with a percent sign on request: 12.34 gives "12.3%" or "12.3".
    SetGameStat(Parent, brask::String::New(FormatValues(bPercent ? "{0:f1}%" : "{0:f1}", fValue)));
}

void Old_BattleCardInfoPopup::SetGameStat(Transform* Parent, brask::String* strValue)
{
    SetLabel(Parent, "ValLabel", strValue);
}

void Old_BattleCardInfoPopup::SetCardInfo(Card* CardInfo)
{
    Character* row = CharInfoOf(CardInfo->data);
    Transform* self = get_transform();
    if (row != nullptr)
        SetLabel(self, "LabelTitle", TableHolders::GetText(row->get_Ch_Name_ID_Symbol()));
    if (Transform* thumb = Child(m_ParentCardInfo.Get(), "Texture"))
        if (auto* sprite = thumb->GetComponent<zunda::UISprite>())
            ResourceManager::get_Instance()->SetCharThumbnailImgSpr(sprite, RawOf(CardInfo->data), true, nullptr);
    Transform* rows = m_ParentGameStat.Get();
    // A row missing from the prefab comes back null, and SetGameStat then writes nothing for it.
    const auto row_ = [rows](const char* name) { return Child(rows, name); };
    SetGameStat(row_("ActionSpeed"), CardInfo->get_ActionSpeed());
    SetGameStat(row_("Attack"), CardInfo->get_ATK());
    // Rates are held as fractions and scaled for display: 0.125 is shown as "12.5%".
    SetGameStat(row_("CounterResist"), CardInfo->get_RateCounterResist() * 100.0f, true);
    SetGameStat(row_("Critical"), CardInfo->get_CriticalChance() * 100.0f, true);
    // The card holds just the addition to a base of 0.5, so the base is added before scaling: an
    // addition of 0.25 is shown as "75.0%".
    SetGameStat(row_("CriticalDamage"), (CardInfo->get_PlusCritical() + 0.5f) * 100.0f, true);
    SetGameStat(row_("CriticalResist"), CardInfo->get_RateCriticalResist() * 100.0f, true);
    SetGameStat(row_("Defence"), CardInfo->get_DEF());
    SetGameStat(row_("HitPoint"), CardInfo->get_MaxHP());
    SetGameStat(row_("Pass"), CardInfo->get_PASS());
    // Formatted here and passed as a string because it needs two decimals, where the float
    // overload gives one.
    SetGameStat(row_("Recovery"), brask::String::New(FormatValues("{0:f2}", CardInfo->get_Mental())));
    // Shown in thousandths with the fraction cut off by the integer cast, not rounded: 0.1239
    // becomes 123.9, then 123, and is shown as "123.0".
    SetGameStat(row_("Reflexes"), static_cast<float>(static_cast<int32_t>(CardInfo->get_CounterChance() * 1000.0f)),
                false);
    SetGameStat(row_("Steal"), CardInfo->get_STEAL());
}

void Old_BattleCardInfoPopup::SetCardSkill(Card* CardInfo)
{
    Skill* skill = MainSkillOf(CardInfo);
    // The two blocks are switched in opposite directions, so one of them is on at a time.
    if (m_ParentCardActiveSkill.Get() != nullptr)
        m_ParentCardActiveSkill->get_gameObject()->SetActive(ValidActiveSkill);
    if (m_ParentCardNonActiveSkill.Get() != nullptr)
        m_ParentCardNonActiveSkill->get_gameObject()->SetActive(!ValidActiveSkill);
    Transform* block = m_ParentCardActiveSkill.Get();
    if (skill == nullptr)
    {
        // The labels are rewritten even though their block is off, so the previous card's skill
        // does not linger in them.
        for (const char* name : {"LabelName", "LabelDesc", "LabelCoolTime"})
            SetLabel(block, name, brask::String::New(""));
        return;
    }
    InvenCard* held = RawOf(CardInfo->data);
    SetLabel(block, "LabelName",
             brask::String::New(TextOfKey(brask::String::New("ui_ch_active_skill")) + " : " + NameOf(skill)));
    // The description depends on the levels of the held card; without one the label is left as it
    // was.
    if (held != nullptr)
        SetLabel(block, "LabelDesc", skill->GetDescStr(held->get_Lv(), held->get_MainSkLv()));
    // The text of this key is itself a format pattern, and the skill's cooldown is put into it.
    SetLabel(
        block, "LabelCoolTime",
        brask::String::New(FormatValues(TextOfKey(brask::String::New("ui_talant_cooltime")), skill->get_Sk_Cool())));
}

// Collects the names in two passes, first from the card's running effects and then from its
// counted skills, and joins them. The ids in listed keep a skill with several effects from being
// named more than once in the first pass. The result is empty when neither list yields a name.
std::string Old_BattleCardInfoPopup::BuffLine(Card* CardInfo)
{
    std::vector<std::string> names;
    std::vector<int32_t> listed;
    const auto isListed = [&listed](int32_t id) {
        for (int32_t l : listed)
            if (l == id)
                return true;
        return false;
    };
    BattleSkillManager* skills = BattleSkillManager::get_Instance();
    // 1.
    if (CardInfo->ListSKEffect.Get() != nullptr)
        for (int32_t i = 0; i < CardInfo->ListSKEffect->get_Count(); ++i)
        {
            SKCardEffect* e = CardInfo->ListSKEffect->get_Item(i);
            // Effects whose conditions do not hold at this moment are left out.
            if (e == nullptr || !e->IsValidConditionList())
                continue;
            Skill* s = TableHolders::GetSkill(e->SkillId);
            if (s == nullptr)
                continue;
            // Effects of an active skill pass here at once; those of other types need a nonzero
            // buff mark in their skill row.
            if (e->SkillType != eSkType::active && s->get_Sk_skill_buffeffect() == 0)
                continue;
            // A lowering effect is skipped without listing its skill, so a later raising effect of
            // the same skill can still name it.
            if (isListed(s->get_Sk_ID()) || !BattleSkillManager::IsSkillEffectBuff(e->eSkillEffect))
                continue;
            // Left to the second pass, which takes the count from the skill's own record.
            if (skills != nullptr && skills->IsEffectActiveCountExecuteSkill(s))
                continue;
            // A skill kept up by a count shows it, as "Name(3)" for a count of 3. The count is
            // that of the first effect that got this far; without a skill manager the bare name is
            // used.
            if (skills != nullptr && skills->IsEffectActiveCountMaintainSkill(s))
                names.push_back(FormatValues("{0}({1})", NameOf(s), e->EffectCount));
            else
                names.push_back(NameOf(s));
            listed.push_back(s->get_Sk_ID());
        }
    // 2.
    if (CardInfo->ListActCountExeSkill.Get() != nullptr)
        for (int32_t i = 0; i < CardInfo->ListActCountExeSkill->get_Count(); ++i)
        {
            ActiveCountExeSkill* a = CardInfo->ListActCountExeSkill->get_Item(i);
            // A null record and an id without a row end the same way, skipped.
            Skill* s = a != nullptr ? TableHolders::GetSkill(a->get_SkillId()) : nullptr;
            if (s == nullptr)
                continue;
            names.push_back(FormatValues("{0}({1})", NameOf(s), a->get_SkillCount()));
            listed.push_back(s->get_Sk_ID());
        }
    // 3.
    std::string line;
    // The separator goes before each name except the first, so the line has no trailing comma.
    for (size_t i = 0; i < names.size(); ++i)
        line += (i == 0 ? "" : ", ") + names[i];
    return line;
}

void Old_BattleCardInfoPopup::SetBuffSkillEffect(Card* CardInfo)
{
    const std::string line = TextOfKey(brask::String::New("ui_talent_effectnow")) + BuffLine(CardInfo);
    // The same flag that SetCardSkill used to switch the blocks, so the line goes into the block
    // that is on.
    Transform* block = ValidActiveSkill ? m_ParentCardActiveSkill.Get() : m_ParentCardNonActiveSkill.Get();
    SetLabel(block, "LabelBuff", brask::String::New(line));
}

void Old_BattleCardInfoPopup::Register(brask::ClassBuilder<Old_BattleCardInfoPopup>& c)
{
    using Self = Old_BattleCardInfoPopup;
    using KestoEngine::Transform;
    // The three SetGameStat overloads share one registered name, so each is picked by its full
    // signature.
    c.Name("", "Old_BattleCardInfoPopup")
        .Field("m_transform", &Self::m_transform)
        .Field("m_ParentCardInfo", &Self::m_ParentCardInfo)
        .Field("m_ParentCardActiveSkill", &Self::m_ParentCardActiveSkill)
        .Field("m_ParentCardNonActiveSkill", &Self::m_ParentCardNonActiveSkill)
        .Field("m_ParentGameStat", &Self::m_ParentGameStat)
        .Field("ValidActiveSkill", &Self::ValidActiveSkill)
        .Method("Awake", &Self::Awake)
        .Method("ShowBattleCardInfo", &Self::ShowBattleCardInfo)
        .Method("SetCardInfo", &Self::SetCardInfo)
        .Method("SetCardSkill", &Self::SetCardSkill)
        .Method("SetBuffSkillEffect", &Self::SetBuffSkillEffect)
        .Method("SetGameStat", brask::Overload<void(Transform*, int32_t)>(&Self::SetGameStat))
        .Method("SetGameStat", brask::Overload<void(Transform*, float, bool)>(&Self::SetGameStat))
        .Method("SetGameStat", brask::Overload<void(Transform*, brask::String*)>(&Self::SetGameStat));
}
} // namespace game
