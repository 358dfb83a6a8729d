/*
 * Shows one match card in a popup and keeps it current while the match runs.
 * SetBattleCardInfoPopup stores the card with its character and active skill and fills the whole
 * panel; FixedUpdate then repeats just the parts that change: skill charge, stats and buffs.
 * SetBuffList rebuilds BuffSkillEffectList, the shared source for the icon row, the click areas,
 * the counter and the detailed list, so it must run before the detailed list is refreshed. A
 * realtime flag separates a first fill, which rebuilds entries and restarts animations, from a
 * refresh that reuses what is there.
 */
#include "game/battle-ui/BattleCardInfoPopup.h"

#include <algorithm>

#include "game/battle-ui/BattleBuffSkillIcon.h"
#include "game/battle-ui/BattleBuffSkillIcon2.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/core/AssetBundleManager.h"
#include "game/ui-widgets/boxes/MatchWeather.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/player/HeldCards.h"
#include "game/player/InvenCard.h"
#include "game/player/MatchManager.h"
#include "game/resources/ResourceManager.h"
#include "game/skills/SkillEffects.h"
#include "game/tables/SkillTables.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIScrollBar.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
using KestoEngine::Transform;
using KestoEngine::Vector3;

brask::String* Str(const std::string& text)
{
    return brask::String::New(text);
}

// Accepts a null parent and then returns null, so lookups can be chained and a missing object just
// leads to no update.
Transform* Child(Transform* parent, const char* name)
{
    return parent != nullptr ? parent->Find(brask::String::New(name)) : nullptr;
}

void Show(KestoEngine::Component* part, bool shown)
{
    if (part != nullptr)
        part->get_gameObject()->SetActive(shown);
}

void SetText(zunda::UILabel* label, const std::string& text)
{
    if (label != nullptr)
        label->set_text(Str(text));
}

std::string GetText(const char* key)
{
    return brask::Ref<brask::String>(TableHolders::GetText(brask::String::New(key)))->ToUTF8();
}

// The integer a child's name holds, or nothing.
bool NameNumber(Transform* child, int32_t& out)
{
    const std::string name = brask::Ref<brask::String>(child->get_gameObject()->get_name())->ToUTF8();
    // The digit test keeps std::stoi from throwing on an empty or non-numeric name. A name with a
    // sign, such as "-1", is refused too, and out keeps its value on refusal.
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::stoi(name);
    return true;
}
} // namespace

void BattleCardInfoPopup::Ctor()
{
    MaxVornWidth = 38.0f;
    SprVornHeight = 10.0f;
    // Stands in until Awake reads the cell width, and remains if the star row has no grid.
    m_WidthPerStar = 1.0f;
    arColliderLine = ColliderLines::New(2);
    // The slots start out as an array of fixed size, so code that reads them checks each slot for
    // null. The two lists made below must exist before the first fill, which clears or counts them
    // without a check.
    arBattleBuffSkillIconList = IconSlots::New(c_nBuffIconCount);
    BattleBuffSkillIcon2List = EntryList::New();
    BuffSkillEffectList = EffectList::New();
}

// Below one minute the ticks are scaled to seconds, from there on whole minutes are shown and the
// rest is dropped. At 20 ticks a minute, 15 ticks give 15 * 3 = "45S" and 50 ticks give "2M". A
// tick rate of zero or less returns "0S" and so avoids the division.
std::string BattleCardInfoPopup::MatchTimeText(int32_t ticks, int32_t ticksPerMinute)
{
    if (ticksPerMinute <= 0)
        return "0S";
    if (ticks < ticksPerMinute)
        return std::to_string(
                   static_cast<int32_t>(static_cast<float>(ticks) * (60.0f / static_cast<float>(ticksPerMinute)))) +
               "S";
    return std::to_string(ticks / ticksPerMinute) + "M";
}

void BattleCardInfoPopup::Awake()
{
    if (Transform* stars = ParentRarityStar.Get())
        if (auto* grid = stars->GetComponent<zunda::UIGrid>())
            m_WidthPerStar = -0.5f * grid->cellWidth;
}

void BattleCardInfoPopup::FixedUpdate()
{
    // No card means nothing to refresh, so the popup stays idle until SetBattleCardInfoPopup has
    // been given one.
    if (m_CardInfo.Get() == nullptr)
        return;
    SetActiveSkill(true);
    SetCardGameStat();
    SetBuffList(true);
    // The detailed list is refreshed only while it is open, and after SetBuffList, because it
    // reads the effects which that call has just collected.
    if (ParentBuffSkillListPopup.Get() != nullptr && ParentBuffSkillListPopup->get_gameObject()->get_activeSelf())
        SetBuffListPopup(true);
}

void BattleCardInfoPopup::SetBattleCardInfoPopup(Card* CardInfo)
{
    // 1.
    m_CardInfo = CardInfo;
    // A null card has been stored at this point, which stops the work in FixedUpdate; the widgets
    // keep their last content.
    if (CardInfo == nullptr)
        return;
    InvenCard* held = RawOf(CardInfo->data);
    // These are cached once per card. A card without held data leaves both null, and then SetName
    // and SetCard skip their work and SetActiveSkill hides the skill block.
    m_CharacterInfo = held != nullptr ? held->get_CharInfo() : nullptr;
    m_ActiveSkill = held != nullptr ? held->get_ActiveSkill() : nullptr;
    // 2., 3.
    SetName();
    SetActiveSkill(false);
    SetCard();
    SetCardGameStat();
    SetBuffList(false);
    // 4.
    Show(ParentBuffSkillListPopup.Get(), false);
}

void BattleCardInfoPopup::SetName()
{
    if (m_CharacterInfo.Get() != nullptr && LabelName.Get() != nullptr)
        LabelName->set_text(TableHolders::GetText(m_CharacterInfo->get_Ch_Name_ID_Symbol()));
}

void BattleCardInfoPopup::SetCard()
{
    Character* row = m_CharacterInfo.Get();
    // The card is used without a null check, so SetCard must be called only after a card has been
    // stored.
    InvenCard* held = RawOf(m_CardInfo->data);
    if (row == nullptr || held == nullptr)
        return;
    ResourceManager* names = ResourceManager::get_Instance();
    // 1.
    if (SprFrame.Get() != nullptr)
        SprFrame->set_spriteName(names->GetCharCardFrameImgSprName(row->get_Ch_Element(), row->get_Ch_Value(), false));
    if (SprBack.Get() != nullptr)
        SprBack->set_spriteName(
            names->GetCardFrameBackSpriteName(row->get_Ch_Element(), row->get_Ch_Value(), false, false));
    // 2.
    if (TexCard.Get() != nullptr)
        if (AssetBundleManager* bundles = AssetBundleManager::get_Instance())
            bundles->ExecutePlayTextureAssetLoad(TexCard->get_gameObject(), names->GetCardImageCSName(held),
                                                 KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()),
                                                 eASSETSHADER::NONE);
    // 3.
    SetText(LabelCost.Get(), std::to_string(row->get_Ch_Cost()));
    // 4.
    if (static_cast<int32_t>(row->get_Ch_Sorttype_Enum()) == 3 && !row->get_IsRecallReward())
        SetRarityStar(row->get_Ch_Value(), 0);
    else
        SetRarityStar(held->get_TotalValue(), row->GetCurEvolStep(false));
    // 5.
    BattleInfo* info = BattleInfo::get_Instance();
    // Without battle information, weather value 0 is used.
    const eWEATHER weather = info != nullptr ? info->get_Weather() : static_cast<eWEATHER>(0);
    // The two branches set the immunity sprite to opposite states, so the mark from a card shown
    // earlier cannot remain.
    if (MatchManager::IsWeatherImmunity(row, weather))
    {
        brask::String* name = Str(FormatValues(GetText("sk_na_110000{0}"), row->get_Ch_Weather_immune1()));
        brask::String* text = TableHolders::GetText(name);
        if (m_MatchWeather.Get() != nullptr)
            m_MatchWeather->SetWeatherImmunity(weather, text, false, false);
        Show(SprWeatherImmunity.Get(), true);
    }
    else
    {
        if (m_MatchWeather.Get() != nullptr)
            m_MatchWeather->SetWeather(weather, false, true, false);
        Show(SprWeatherImmunity.Get(), false);
        if (m_MatchWeather.Get() != nullptr)
            m_MatchWeather->SetWeatherEffAlpha(weather);
    }
}

// Shows the stars whose child name is a number below cnt: for 3 these are "0", "1" and "2".
// Children with other names are left alone, so the parent can also hold decoration.
void BattleCardInfoPopup::SetRarityStar(int32_t cnt, int32_t evolStep)
{
    Transform* stars = ParentRarityStar.Get();
    if (stars == nullptr)
        return;
    // One star picture is chosen from the evolution step and given to each shown star.
    brask::Ref<brask::String> star = ResourceManager::get_Instance()->GetFullSizeCardStarSprName(evolStep);
    for (int32_t i = 0; i < stars->get_childCount(); ++i)
    {
        Transform* child = stars->GetChild(i);
        int32_t k = 0;
        if (!NameNumber(child, k))
            continue;
        const bool shown = k < cnt;
        child->get_gameObject()->SetActive(shown);
        if (!shown)
            continue;
        if (Transform* bg = Child(child, "Bg"))
            if (auto* sprite = bg->GetComponent<zunda::UISprite>())
                sprite->set_spriteName(star.Get());
        // Rewinding the effect on each shown star makes their animations start together.
        if (Transform* eff = Child(child, "Eff"))
            if (auto* anim = eff->GetComponent<UISpriteAnimationInstant>())
                anim->Reset();
    }
    // With a cell width of 20 the step is -10, so five stars put the row at x = -40, half the
    // distance between the first and the last star. A count below 1 leaves the position alone, as
    // there is no star to centre.
    if (cnt >= 1)
    {
        Vector3 at = stars->get_localPosition();
        at.x = static_cast<float>(cnt - 1) * m_WidthPerStar;
        stars->set_localPosition(at);
    }
}

void BattleCardInfoPopup::SetGameStat(Transform* Parent, int32_t nValue)
{
    SetGameStat(Parent, Str(std::to_string(nValue)));
}

void BattleCardInfoPopup::SetGameStat(Transform* Parent, float fValue, bool bPercent, bool bDecimal)
{
    // The flags choose one or no decimals and an optional percent sign: 12.34 gives "12.3%" with
    // both set and "12" with neither. The value must already be scaled to percent, since the
    // format only adds the sign.
    const char* format = bDecimal ? (bPercent ? "{0:f1}%" : "{0:f1}") : (bPercent ? "{0:f0}%" : "{0:f0}");
    SetGameStat(Parent, Str(FormatValues(format, fValue)));
}

void BattleCardInfoPopup::SetGameStat(Transform* Parent, int32_t nValue, bool bPercent)
{
    SetGameStat(Parent, Str(std::to_string(nValue) + (bPercent ? "%" : "")));
}

// The other overloads end here after turning their value into text. A missing row or a row without
// "ValLabel" is skipped, so a prefab may omit a stat.
void BattleCardInfoPopup::SetGameStat(Transform* Parent, brask::String* strValue)
{
    if (Transform* value = Child(Parent, "ValLabel"))
        if (auto* label = value->GetComponent<zunda::UILabel>())
            label->set_text(strValue);
}

void BattleCardInfoPopup::SetCardGameStat()
{
    Card* card = m_CardInfo.Get();
    Transform* rows = ParentGameStat.Get();
    if (card == nullptr || rows == nullptr)
        return;
    // The names are those of child objects under ParentGameStat, so renaming such an object stops
    // its stat from updating.
    const auto row = [rows](const char* name) { return Child(rows, name); };
    SetGameStat(row("ActionSpeed"), card->get_ActionSpeed());
    SetGameStat(row("Attack"), card->get_ATK());
    // Rates are fractions and are multiplied by 100 for display, so 0.25 reads "25.0%".
    SetGameStat(row("CounterResist"), card->get_RateCounterResist() * 100.0f, true, true);
    SetGameStat(row("Critical"), card->get_CriticalChance() * 100.0f, true, true);
    // A base of 0.5 is added to the card's bonus before scaling: a bonus of 0.25 shows as "75.0%".
    SetGameStat(row("CriticalDamage"), (card->get_PlusCritical() + 0.5f) * 100.0f, true, true);
    SetGameStat(row("CriticalResist"), card->get_RateCriticalResist() * 100.0f, true, true);
    SetGameStat(row("Defence"), card->get_DEF());
    SetGameStat(row("HitPoint"), card->get_MaxHP());
    SetGameStat(row("Pass"), card->get_PASS());
    SetGameStat(row("Recovery"), Str(FormatValues("{0:f2}", card->get_Mental())));
    // Shown as a whole number per thousand, not as a percentage: a chance of 0.25 reads 250, and
    // any fraction is cut off.
    SetGameStat(row("Reflexes"), static_cast<int32_t>(card->get_CounterChance() * 1000.0f));
    SetGameStat(row("Steal"), card->get_STEAL());
    SetGameStat(row("DecDamage"), card->GetRateDamage() * 100.0f, true, true);
    SetGameStat(row("DecEnemyDEF"), card->get_RatePenetration() * 100.0f, true, true);
}

// Describes the active skill and draws its two gauges: the pips for the skill cost and the ring
// for the remaining charge time. The flag is ignored, so a first fill and a refresh do the same
// work.
void BattleCardInfoPopup::SetActiveSkill(bool /*bRealTime*/)
{
    // 1.
    Show(ParentActiveSkill.Get(), true);
    Skill* skill = m_ActiveSkill.Get();
    Card* card = m_CardInfo.Get();
    if (skill == nullptr || card == nullptr)
    {
        Show(ParentActiveSkill.Get(), false);
        return;
    }
    // 2.
    InvenCard* held = RawOf(card->data);
    if (SprActiveSkillIcon.Get() != nullptr)
        ResourceManager::get_Instance()->SetSkillIconSpr(SprActiveSkillIcon.Get(), skill->get_Sk_icon());
    // The description depends on the card's level and main skill level, both of which come from
    // the held data; without that data the label is left unchanged.
    if (LabelActiveDesc.Get() != nullptr && held != nullptr)
        LabelActiveDesc->set_text(skill->GetDescStr(held->get_Lv(), held->get_MainSkLv()));
    SetText(LabelActiveCoolTime.Get(), FormatValues(GetText("ui_talant_cooltime"), card->get_CoolTime()));
    // 3.
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    if (Transform* pips = ParentSkillVorns.Get())
    {
        // The rate counts pips, with its fraction filling the last one. Without a match engine it
        // is 0 and the pips are hidden.
        const float r = engine != nullptr ? engine->GetRateNeedSkillVorns(card) : 0.0f;
        for (int32_t i = 0; i < pips->get_childCount(); ++i)
        {
            Transform* pip = Child(pips, ("Spr" + std::to_string(i)).c_str());
            if (pip == nullptr)
                continue;
            const bool shown = static_cast<float>(i) < r;
            pip->get_gameObject()->SetActive(shown);
            // For a rate of 2.5 and a full width of 38, "Spr0" and "Spr1" are 38 wide, "Spr2" is
            // 19 and "Spr3" is hidden. The width is set through the scale, so the fill follows
            // MaxVornWidth and SprVornHeight.
            if (shown)
                pip->set_localScale(
                    Vector3(std::min(r - static_cast<float>(i), 1.0f) * MaxVornWidth, SprVornHeight, 0.0f));
            // Blinking follows visibility, so a hidden pip doesn't keep its blink running.
            if (auto* blink = pip->GetComponent<CSwitchOnOff2>())
                blink->set_enabled(shown);
        }
    }
    // 4.
    const int32_t max = card->get_MaxSkillATB();
    const int32_t cur = card->get_SkillATB();
    // The engine's own tick rate is preferred, as it may differ from the constant used when there
    // is no engine.
    const int32_t t = engine != nullptr ? engine->IncRoundTick : BattlePlayManager::c_nIncRoundTick;
    // A maximum below 1 means there is nothing to charge. Leaving here also keeps the ratio below
    // from dividing by zero.
    if (max < 1)
    {
        SetText(LabelActiveSkillATB.Get(), "");
        Show(ParentSkillATB.Get(), false);
        Show(ParentMinuteHand.Get(), false);
        if (SprRoundBox.Get() != nullptr)
            SprRoundBox->set_fillAmount(0.0f);
        return;
    }
    const float ratio = static_cast<float>(cur) / static_cast<float>(max);
    // Fully charged: the countdown, its block and the hand disappear. The lower bound keeps the
    // ring at 0 even when the charge exceeds the maximum.
    if (ratio >= 1.0f)
    {
        SetText(LabelActiveSkillATB.Get(), "");
        Show(ParentSkillATB.Get(), false);
        Show(ParentMinuteHand.Get(), false);
        if (SprRoundBox.Get() != nullptr)
            SprRoundBox->set_fillAmount(std::max(0.0f, 1.0f - ratio));
        return;
    }
    Show(ParentSkillATB.Get(), true);
    Show(ParentMinuteHand.Get(), true);
    SetText(LabelActiveSkillATB.Get(), MatchTimeText(max - cur, t));
    // The hand turns with the charge while the ring shows what is left. At 30 of 120 the ratio is
    // 0.25, so the hand stands at -90 degrees, the ring is 0.75 full and the label converts the
    // remaining 90 ticks.
    if (ParentMinuteHand.Get() != nullptr)
        ParentMinuteHand->set_localRotation(KestoEngine::Quaternion::Euler(0.0f, 0.0f, -360.0f * ratio));
    if (SprRoundBox.Get() != nullptr)
        SprRoundBox->set_fillAmount(1.0f - ratio);
}

// Searches the effects collected so far in this pass. SetBuffList uses it to list a skill id once,
// so the first effect found for a skill is the one shown.
bool BattleCardInfoPopup::Listed(int32_t skillId)
{
    for (SKCardEffect* e : *BuffSkillEffectList)
        if (e->SkillId == skillId)
            return true;
    return false;
}

void BattleCardInfoPopup::SetBuffList(bool realtime)
{
    Card* card = m_CardInfo.Get();
    // 1.
    BuffSkillEffectList->Clear();
    if (card == nullptr)
        return;
    // 2.
    if (card->ListSKEffect.Get() != nullptr)
        for (int32_t i = 0; i < card->ListSKEffect->get_Count(); ++i)
        {
            SKCardEffect* e = card->ListSKEffect->get_Item(i);
            if (e == nullptr || !e->IsValidConditionList())
                continue;
            Skill* s = TableHolders::GetSkill(e->SkillId);
            if (s == nullptr)
                continue;
            // An active effect passes at once; another type needs a skill row marked as a buff
            // effect and must not be weather. The type is read from the effect here, but from the
            // skill row in the second pass.
            const bool kind = e->SkillType == eSkType::active ||
                              (s->get_Sk_skill_buffeffect() != 0 && e->SkillType != eSkType::weather);
            // An effect with less than 1 of LivedATB left out here does not block its skill id, so
            // a later effect of the same skill can still be listed.
            if (!kind || e->LivedATB < 1 || Listed(s->get_Sk_ID()))
                continue;
            // The count before Add is the index the effect is about to receive, which keeps the
            // icon slot and the list position equal.
            SetBuffIconObject(e, BuffSkillEffectList->get_Count(), realtime);
            BuffSkillEffectList->Add(e);
        }
    // 3.
    if (card->ListActCountExeSkill.Get() != nullptr)
        for (int32_t i = 0; i < card->ListActCountExeSkill->get_Count(); ++i)
        {
            ActiveCountExeSkill* a = card->ListActCountExeSkill->get_Item(i);
            Skill* s = a != nullptr ? TableHolders::GetSkill(a->get_SkillId()) : nullptr;
            if (s == nullptr)
                continue;
            const bool kind = (s->get_Sk_Type() == eSkType::active || s->get_Sk_skill_buffeffect() != 0) &&
                              s->get_Sk_Type() != eSkType::weather;
            if (!kind || Listed(s->get_Sk_ID()))
                continue;
            // Such a skill has no effect object in this list, so one is built from the count
            // record, the card and the skill row to go through the same icon code. It is made
            // again on each refresh, so the object should not be kept as an identity.
            SKCardEffect* e = SKCardEffect::New(a, card, s);
            SetBuffIconObject(e, BuffSkillEffectList->get_Count(), realtime);
            BuffSkillEffectList->Add(e);
        }
    // 4.
    const int32_t count = BuffSkillEffectList->get_Count();
    // These steps need the final count: slots past it are switched off, the click areas are sized
    // to it and the label prints it.
    SetDisableBuffIcon(count);
    SetBuffCollider();
    SetText(LabelBuffCount.Get(), std::to_string(count));
}

void BattleCardInfoPopup::SetBuffIconObject(SKCardEffect* CardEffectInfo, int32_t nIndex, bool realtime)
{
    // Effects beyond the last slot get no icon here but stay in BuffSkillEffectList, so the
    // counter and the detailed list still include them.
    if (nIndex < 0 || nIndex >= c_nBuffIconCount)
        return;
    BattleBuffSkillIcon* icon = (*arBattleBuffSkillIconList)[nIndex];
    if (icon == nullptr)
        return;
    icon->get_gameObject()->SetActive(true);
    icon->SetBattleBuffSkillIcon(CardEffectInfo, realtime);
}

void BattleCardInfoPopup::SetDisableBuffIcon(int32_t nCount)
{
    // With 3 effects the slots from index 3 on are hidden. A count at or above the number of slots
    // hides none, and a negative one is treated as 0.
    for (int32_t i = std::max(nCount, 0); i < c_nBuffIconCount; ++i)
        if (BattleBuffSkillIcon* icon = (*arBattleBuffSkillIconList)[i])
            icon->get_gameObject()->SetActive(false);
}

void BattleCardInfoPopup::SetBuffCollider()
{
    zunda::UIGrid* grid = ParentBuffGrid.Get() != nullptr ? ParentBuffGrid->GetComponent<zunda::UIGrid>() : nullptr;
    const int32_t m = grid != nullptr ? grid->maxPerLine : 0;
    const float w = grid != nullptr ? grid->cellWidth : 0.0f;
    const float h = grid != nullptr ? grid->cellHeight : 0.0f;
    const int32_t c = BuffSkillEffectList->get_Count();
    // This is the index of the last line in use, not the number of lines. Subtracting 1 keeps a
    // full line from opening the next, and the test on m avoids dividing by zero when there is no
    // grid.
    const int32_t rows = m > 0 ? std::max((c - 1) / m, 0) : 0;
    const float x0 = UIUtil::GetFirstPositionByCenterAlign(0.0f, w, m, 0.0f);
    for (int32_t i = 0; i < static_cast<int32_t>(arColliderLine->Length()); ++i)
    {
        KestoEngine::BoxCollider* line = (*arColliderLine)[i];
        if (line == nullptr)
            continue;
        const int32_t n = std::clamp(c - i * m, 0, m);
        line->set_enabled(rows >= i);
        // x0 is used as the centre of the first icon, so the area's middle lies half its width to
        // the right less half a cell. Two cells of width 40 give x0 + 40 - 20 = x0 + 20, midway
        // between both icons.
        line->set_center(Vector3(x0 + static_cast<float>(n) * w * 0.5f - w * 0.5f, 0.0f, -2.0f));
        line->set_size(Vector3(w * static_cast<float>(n), h, 0.0f));
    }
}

void BattleCardInfoPopup::BattleCardInfoBGClick()
{
    if (PopupPanelManager* popups = PopupPanelManager::get_Instance())
        popups->ShowBattleCardInfoPopup(false);
}

void BattleCardInfoPopup::BuffSkillListClick()
{
    // With nothing to list, a click here counts as a click on the background and closes the whole
    // popup.
    if (BuffSkillEffectList->get_Count() == 0)
    {
        BattleCardInfoBGClick();
        return;
    }
    Show(ParentBuffSkillListPopup.Get(), true);
    // Filled without the realtime flag, so leftover entries are dropped and the opening animations
    // play.
    SetBuffListPopup(false);
}

// Destroys the entry objects and then empties the list, so that a later refresh doesn't write to
// entries that are gone but creates new ones.
void BattleCardInfoPopup::DestroyEntries()
{
    for (BattleBuffSkillIcon2* entry : *BattleBuffSkillIcon2List)
        if (entry != nullptr)
            KestoEngine::Object::Destroy(entry->get_gameObject());
    BattleBuffSkillIcon2List->Clear();
}

// A first fill removes the old entries and plays the position tween from its start. A refresh
// keeps both and rewrites the entries in place, which leaves their fades undisturbed.
void BattleCardInfoPopup::SetBuffListPopup(bool realtime)
{
    if (!realtime)
    {
        DestroyEntries();
        if (TwPosInfoDecDamage.Get() != nullptr)
        {
            TwPosInfoDecDamage->Reset();
            TwPosInfoDecDamage->Play(true);
        }
    }
    const int32_t count = BuffSkillEffectList->get_Count();
    for (int32_t i = 0; i < count; ++i)
        SetBuffIconObject2(m_CardInfo.Get(), BuffSkillEffectList->get_Item(i), i, realtime);
    // Trims the tail once the current effects are written, for when effects have ended since the
    // last refresh.
    SetRemoveBuffIcon2Object(count);
}

// Reuses the entry at nIndex when there is one and otherwise creates one at the end. The caller
// counts up from 0, so an appended entry lands at the position it was asked for.
void BattleCardInfoPopup::SetBuffIconObject2(Card* CardInfo, SKCardEffect* CardEffectInfo, int32_t nIndex,
                                             bool realtime)
{
    if (nIndex < BattleBuffSkillIcon2List->get_Count())
    {
        if (BattleBuffSkillIcon2* entry = BattleBuffSkillIcon2List->get_Item(nIndex))
            entry->SetBattleBuffSkillIcon(CardInfo, CardEffectInfo, realtime);
        return;
    }
    if (PrefabBuffSkillIcon2.Get() == nullptr || ParentBuffSkillListPopupGrid.Get() == nullptr)
        return;
    KestoEngine::GameObject* made =
        zunda::ZundaTools::AddChild(ParentBuffSkillListPopupGrid->get_gameObject(), PrefabBuffSkillIcon2.Get());
    Transform* at = made->get_transform();
    // Shifts the new entry by -1 in z and keeps the x and y it was created with.
    at->set_localPosition(at->get_localPosition() + Vector3(0.0f, 0.0f, -1.0f));
    BattleBuffSkillIcon2* entry = made->GetComponent<BattleBuffSkillIcon2>();
    if (entry == nullptr)
    {
        // A prefab without the entry component can't be tracked in the list, so the new object is
        // destroyed at once and doesn't remain under the grid.
        KestoEngine::Object::Destroy(made);
        return;
    }
    entry->SetBattleBuffSkillIcon(CardInfo, CardEffectInfo, realtime);
    BattleBuffSkillIcon2List->Add(entry);
    // The layout is requested only when an entry has been added; refilling an existing entry
    // returns earlier and needs no new arrangement.
    if (auto* grid = ParentBuffSkillListPopupGrid->GetComponent<zunda::UIGrid>())
        grid->RequestReposition();
}

void BattleCardInfoPopup::SetRemoveBuffIcon2Object(int32_t nCount)
{
    while (BattleBuffSkillIcon2List->get_Count() > nCount)
    {
        if (BattleBuffSkillIcon2* entry = BattleBuffSkillIcon2List->get_Item(nCount))
            KestoEngine::Object::Destroy(entry->get_gameObject());
        // Removing at the same index moves the next entry into its place. With 5 entries and a
        // count of 3, index 3 is removed twice and entries 0 to 2 keep their order.
        BattleBuffSkillIcon2List->RemoveAt(nCount);
    }
}

void BattleCardInfoPopup::CloseBuffSkillListButtonClick()
{
    // Hidden before the entries go, since FixedUpdate refreshes a visible list and would create
    // them again.
    Show(ParentBuffSkillListPopup.Get(), false);
    DestroyEntries();
    if (BuffSkillListPopupScroll.Get() != nullptr && BuffSkillListPopupScroll->verticalScrollBar.Get() != nullptr)
        BuffSkillListPopupScroll->verticalScrollBar->set_scrollValue(0.0f);
}

void BattleCardInfoPopup::Register(brask::ClassBuilder<BattleCardInfoPopup>& c)
{
    using Self = BattleCardInfoPopup;
    using KestoEngine::Transform;
    // The constructor is bound as well, because it creates the lists and slots that the fill
    // methods use. The four SetGameStat versions share one name, and Overload states the signature
    // so that the compiler can tell which member is meant.
    c.Name("", "BattleCardInfoPopup")
        .Constructor(&Self::Ctor)
        .Field("ParentGameStat", &Self::ParentGameStat)
        .Field("ParentActiveSkill", &Self::ParentActiveSkill)
        .Field("ParentBuffGrid", &Self::ParentBuffGrid)
        .Field("m_CardInfo", &Self::m_CardInfo)
        .Field("m_CharacterInfo", &Self::m_CharacterInfo)
        .Field("m_ActiveSkill", &Self::m_ActiveSkill)
        .Field("LabelName", &Self::LabelName)
        .Field("SprActiveSkillIcon", &Self::SprActiveSkillIcon)
        .Field("LabelActiveDesc", &Self::LabelActiveDesc)
        .Field("LabelActiveCoolTime", &Self::LabelActiveCoolTime)
        .Field("ParentSkillVorns", &Self::ParentSkillVorns)
        .Field("MaxVornWidth", &Self::MaxVornWidth)
        .Field("SprVornHeight", &Self::SprVornHeight)
        .Field("SprFrame", &Self::SprFrame)
        .Field("SprBack", &Self::SprBack)
        .Field("TexCard", &Self::TexCard)
        .Field("LabelCost", &Self::LabelCost)
        .Field("ParentRarityStar", &Self::ParentRarityStar)
        .Field("ParentSkillATB", &Self::ParentSkillATB)
        .Field("ParentMinuteHand", &Self::ParentMinuteHand)
        .Field("LabelActiveSkillATB", &Self::LabelActiveSkillATB)
        .Field("SprRoundBox", &Self::SprRoundBox)
        .Field("m_MatchWeather", &Self::m_MatchWeather)
        .Field("SprWeatherImmunity", &Self::SprWeatherImmunity)
        .Field("TwPosInfoDecDamage", &Self::TwPosInfoDecDamage)
        .Field("LabelBuffCount", &Self::LabelBuffCount)
        .Field("m_WidthPerStar", &Self::m_WidthPerStar)
        .Field("ParentBuffSkillListPopup", &Self::ParentBuffSkillListPopup)
        .Field("ParentBuffSkillListPopupGrid", &Self::ParentBuffSkillListPopupGrid)
        .Field("BuffSkillListPopupScroll", &Self::BuffSkillListPopupScroll)
        .Field("PrefabBuffSkillIcon2", &Self::PrefabBuffSkillIcon2)
        .Field("arColliderLine", &Self::arColliderLine)
        .Field("arBattleBuffSkillIconList", &Self::arBattleBuffSkillIconList)
        .Field("BattleBuffSkillIcon2List", &Self::BattleBuffSkillIcon2List)
        .Field("BuffSkillEffectList", &Self::BuffSkillEffectList)
        .Method("Awake", &Self::Awake)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("SetBattleCardInfoPopup", &Self::SetBattleCardInfoPopup)
        .Method("BattleCardInfoBGClick", &Self::BattleCardInfoBGClick)
        .Method("BuffSkillListClick", &Self::BuffSkillListClick)
        .Method("CloseBuffSkillListButtonClick", &Self::CloseBuffSkillListButtonClick)
        .Method("SetName", &Self::SetName)
        .Method("SetActiveSkill", &Self::SetActiveSkill)
        .Method("SetCard", &Self::SetCard)
        .Method("SetRarityStar", &Self::SetRarityStar)
        .Method("SetCardGameStat", &Self::SetCardGameStat)
        .Method("SetGameStat", brask::Overload<void(Transform*, int32_t)>(&Self::SetGameStat))
        .Method("SetGameStat", brask::Overload<void(Transform*, float, bool, bool)>(&Self::SetGameStat))
        .Method("SetGameStat", brask::Overload<void(Transform*, int32_t, bool)>(&Self::SetGameStat))
        .Method("SetGameStat", brask::Overload<void(Transform*, brask::String*)>(&Self::SetGameStat))
        .Method("SetBuffList", &Self::SetBuffList)
        .Method("SetBuffCollider", &Self::SetBuffCollider)
        .Method("SetBuffIconObject", &Self::SetBuffIconObject)
        .Method("SetDisableBuffIcon", &Self::SetDisableBuffIcon)
        .Method("SetBuffListPopup", &Self::SetBuffListPopup)
        .Method("SetBuffIconObject2", &Self::SetBuffIconObject2)
        .Method("SetRemoveBuffIcon2Object", &Self::SetRemoveBuffIcon2Object);
}
} // namespace game
