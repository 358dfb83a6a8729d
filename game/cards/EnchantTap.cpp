#include "game/cards/EnchantTap.h"

#include <algorithm>
#include <string>

#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/CardStatCtrls.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;

constexpr int32_t kLimitBreakMediumId = 10901;
constexpr int32_t kLimitBreakMediumAnyValueId = 20901;
// A 10901 material adds a limit break only to a base whose own character is below this value.
constexpr int32_t kLimitBreakMediumValueCap = 5;
constexpr int32_t kFullPlusBonusRate = 100;
constexpr int32_t kMaxShownClover = 99;

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

std::string KeyText(const char* key)
{
    return brask::Ref<brask::String>(TableHolders::GetText(S(key)))->ToUTF8();
}

std::string Utf8(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string();
}

void SetText(zunda::UILabel* label, const std::string& text)
{
    if (brask::IsAlive(label))
        label->set_text(S(text));
}

void SetActive(GameObject* obj, bool active)
{
    if (brask::IsAlive(obj))
        obj->SetActive(active);
}

Character* CharOf(InvenCard* card)
{
    return card != nullptr ? card->get_CharInfo() : nullptr;
}

// The Ch_Value of the row the data gives for the card's Ch_Number (its unevolved character).
int32_t NumberRowValue(InvenCard* card)
{
    Character* own = CharOf(card);
    Character* row = own != nullptr ? TableHolders::GetCharacter(own->get_Ch_Number()) : nullptr;
    return row != nullptr ? row->get_Ch_Value() : 0;
}

bool SameElement(InvenCard* base, InvenCard* mat)
{
    return CharOf(base) != nullptr && CharOf(mat) != nullptr &&
           CharOf(mat)->get_Ch_Element() == CharOf(base)->get_Ch_Element();
}

InvenCard* CardOf(CardListUIContentCopy* content)
{
    return brask::IsAlive(content) ? content->get_CardInfo() : nullptr;
}
} // namespace

void EnchantTap::Ctor()
{
    m_CurIdx = 0;
    m_ExpectedGold = 0;
    m_ExpectedExp = 0;
    m_ExpectedLimitBreakCnt = 0;
    m_ExpectedCloverCnt = 0;
    m_ExpectedPlusBonusRate = 0;
    m_DisassembleMediumCnt = 0;
    m_CurStep = eEnchantStep::NOT_SELECT;
    m_RecallRewardCardEvolStep = 0;
}

// ---- Material rules

bool EnchantTap::CheckFuncOnBaseSelect(InvenCard* contentCard)
{
    InvenCard* base = get_BaseCard();
    if (base == nullptr)
        return true;
    if (contentCard == base || m_DisassembleMediumCnt > 0 || m_RecallRewardCard != nullptr)
        return true;
    Character* mat = CharOf(contentCard);
    if (mat == nullptr)
        return true;
    if (mat->get_IsTradeMedium() || mat->get_IsUpgradeMedium() || mat->get_IsHighPriced())
        return true;
    if (mat->get_IsBonusMedium() && (base->get_IsFullPlused() || m_ExpectedPlusBonusRate >= kFullPlusBonusRate))
        return true;
    if (base->get_IsManager() && mat->get_IsBonusMedium())
        return true;
    if (mat->get_Ch_ID() == kLimitBreakMediumId && NumberRowValue(base) > kLimitBreakMediumValueCap - 1)
        return true;
    if (mat->get_IsLimitBreakMedium() &&
        m_ExpectedLimitBreakCnt + base->get_LimitBreakCnt() >= InvenCard::get_MaxLimitBreakCnt())
        return true;
    if (mat->get_IsDisassembleMedium() && !IsDisassemblableCondition(base, contentCard))
        return true;
    if (mat->get_IsRecallReward())
        return !IsRecallRewardableCondition(base, contentCard);
    return false;
}

bool EnchantTap::IsDisassemblableCondition(InvenCard* baseCard, InvenCard* matCard)
{
    if (CharOf(baseCard) == nullptr || CharOf(matCard) == nullptr)
        return false;
    if (CharOf(baseCard)->get_IsMainCharacter())
        return false;
    return CharOf(matCard)->get_IsDisassembleMedium() && baseCard->get_LimitBreakCnt() != 0;
}

bool EnchantTap::IsRecallRewardableCondition(InvenCard* baseCard, InvenCard* matCard)
{
    if (CharOf(baseCard) == nullptr || CharOf(matCard) == nullptr || baseCard->get_IsManager())
        return false;
    return CharOf(matCard)->get_IsRecallReward() && CharOf(matCard)->get_Ch_Value() == CharOf(baseCard)->get_Ch_Value();
}

int32_t EnchantTap::GetExpectedLimitBreakCnt(InvenCard* baseCard, InvenCard* matCard)
{
    Character* base = CharOf(baseCard);
    Character* mat = CharOf(matCard);
    if (base == nullptr || mat == nullptr)
        return 0;
    if (mat->get_Ch_Number() == base->get_Ch_Number())
        return matCard->get_LimitBreakCnt() + 1;
    if (mat->get_Ch_ID() == kLimitBreakMediumAnyValueId)
        return 1;
    if (mat->get_Ch_ID() == kLimitBreakMediumId)
        return NumberRowValue(baseCard) < kLimitBreakMediumValueCap ? 1 : 0;
    if (IsRecallRewardableCondition(baseCard, matCard))
        return matCard->get_LimitBreakCnt();
    return 0;
}

bool EnchantTap::CheckSameElementBonus(CardListUIContentCopy* content, bool bPrint)
{
    InvenCard* mat = CardOf(content);
    bool result = CharOf(mat) != nullptr && !CharOf(mat)->get_IsNoneElemental() && SameElement(get_BaseCard(), mat);
    if (bPrint && brask::IsAlive(content))
    {
        if (brask::IsAlive(m_CardListUI.Get()) && m_CardListUI->get_SortCategory() == eSortCategory::CLOVER)
            content->PrintCategory(eSortCategory::CLOVER);
        else
            content->PrintText(S(result ? "*1.5" : ""));
    }
    return result;
}

int32_t EnchantTap::CalcPlusBonusRate(CardListUIContentCopy* content, bool bPrint)
{
    InvenCard* mat = CardOf(content);
    if (CharOf(mat) == nullptr)
        return 0;
    const float factor = SameElement(get_BaseCard(), mat) ? 1.2f : 1.0f;
    const int32_t rate = static_cast<int32_t>(factor * static_cast<float>(CharOf(mat)->get_Ch_Bonus_Rate()));
    (void)bPrint; // the slot's own rate mark comes with the slot's full form
    return rate;
}

// ---- Preview

InvenCard* EnchantTap::get_BaseCard()
{
    return CardOf(m_BaseContent.Get());
}

InvenCard* EnchantTap::GetBaseCardAffectedRecallReward()
{
    InvenCard* base = get_BaseCard();
    if (base == nullptr)
        return nullptr;
    InvenCard* copy = InvenCard::New(base, true);
    InvenCard* recall = m_RecallRewardCard.Get();
    if (recall == nullptr)
        return copy;
    if (Character* row = copy->get_CharInfo())
    {
        int32_t curStep = 0;
        int32_t maxStep = 0;
        row->GetEvolStep(curStep, maxStep);
        if (curStep < m_RecallRewardCardEvolStep)
        {
            const int32_t target = std::min(m_RecallRewardCardEvolStep, maxStep);
            if (Character* evol = row->GetEvolChar(target))
                copy->set_ID(evol->get_Ch_ID());
        }
    }
    if (recall->get_TotalPlusCnt() > 0)
    {
        copy->set_POWPlusCnt(static_cast<uint16_t>(copy->get_POWPlusCnt() + recall->get_POWPlusCnt()));
        copy->set_TECPlusCnt(static_cast<uint16_t>(copy->get_TECPlusCnt() + recall->get_TECPlusCnt()));
        copy->set_PHYPlusCnt(static_cast<uint16_t>(copy->get_PHYPlusCnt() + recall->get_PHYPlusCnt()));
        copy->set_SPDPlusCnt(static_cast<uint16_t>(copy->get_SPDPlusCnt() + recall->get_SPDPlusCnt()));
    }
    copy->set_UpgradedValueCnt(std::max(copy->get_UpgradedValueCnt(), recall->get_UpgradedValueCnt()));
    return copy;
}

int32_t EnchantTap::PrintBaseLvAfterEnchantLabel(InvenCard* baseCardForCalc)
{
    if (get_BaseCard() == nullptr)
        return 0;
    InvenCard* b = baseCardForCalc != nullptr ? baseCardForCalc : get_BaseCard();
    const int32_t e = std::min(m_ExpectedLimitBreakCnt,
                               InvenCard::get_MaxLimitBreakCnt() - static_cast<int32_t>(b->get_LimitBreakCnt()));
    const uint16_t t = NumValCalculator::CalcLv(b->get_Exp() + m_ExpectedExp, b->get_CharInfo(),
                                                b->get_UpgradedValueCnt(), b->get_CurMaxLv(), b->get_Lv());
    CardStatCtrls* ctrls = m_BaseStatCtrls.Get();
    zunda::UILabel* labels[] = {nullptr, nullptr, nullptr, nullptr};
    if (brask::IsAlive(ctrls))
    {
        labels[0] = ctrls->m_POWIncLabel.Get();
        labels[1] = ctrls->m_TECIncLabel.Get();
        labels[2] = ctrls->m_PHYIncLabel.Get();
        labels[3] = ctrls->m_SPDIncLabel.Get();
    }
    if (t > b->get_Lv() || e > 0)
    {
        InvenCard* copy = InvenCard::New(b, true);
        copy->set_LimitBreakCnt(static_cast<uint16_t>(copy->get_LimitBreakCnt() + std::max(e, 0)));
        copy->set_Lv(t);
        const int32_t inc[] = {copy->get_POW() - b->get_POW(), copy->get_TEC() - b->get_TEC(),
                               copy->get_PHY() - b->get_PHY(), copy->get_SPD() - b->get_SPD()};
        for (int i = 0; i < 4; ++i)
            SetText(labels[i], FormatValues("+{0}", inc[i]));
    }
    else
    {
        for (zunda::UILabel* label : labels)
            SetText(label, "");
    }
    return e;
}

void EnchantTap::set_ExpectedGold(int32_t value)
{
    m_ExpectedGold = value;
    if (brask::IsAlive(m_ExpectedGoldLabel.Get()))
    {
        SetText(m_ExpectedGoldLabel.Get(),
                FormatValues(KeyText("ui_ch_upg_gold"), Utf8(UIUtil::ConvertToNumStrWithComma(value))));
        const bool shortage = PlayerAssetManager::get_Instance().get_Gold() < static_cast<int64_t>(value);
        m_ExpectedGoldLabel->set_color(shortage ? m_ShortageGoldFontColor : m_EnoughGoldFontColor);
    }
    RefreshEnchantBtnLabel();
}

void EnchantTap::RefreshEnchantBtnLabel()
{
    const bool shortage = PlayerAssetManager::get_Instance().get_Gold() < static_cast<int64_t>(m_ExpectedGold);
    SetText(m_EnchantBtnLabel.Get(), KeyText(shortage ? "ui_ch_upg_run_fail" : "ui_ch_upg_run"));
}

void EnchantTap::set_ExpectedExp(int32_t value)
{
    m_ExpectedExp = value;
    SetText(m_ExpectedExpLabel.Get(),
            FormatValues(KeyText("ui_ch_upg_exp"), Utf8(UIUtil::ConvertToNumStrWithComma(value))));
    PrintBaseExpectedExpInfo();
}

void EnchantTap::set_ExpectedLimitBreakCnt(int32_t value)
{
    m_ExpectedLimitBreakCnt = value;
    PrintBaseExpectedLimitBreakInfo();
}

void EnchantTap::set_ExpectedCloverCnt(int32_t value)
{
    m_ExpectedCloverCnt = value;
    PrintBaseClover(get_BaseCard());
}

void EnchantTap::set_ExpectedPlusBonusRate(int32_t value)
{
    m_ExpectedPlusBonusRate = value;
    PrintBaseExpectedPlusBonusRateInfo();
}

void EnchantTap::set_DisassembleMediumCnt(int32_t value)
{
    m_DisassembleMediumCnt = value;
}

void EnchantTap::set_RecallRewardCard(InvenCard* value)
{
    m_RecallRewardCard = value;
    Character* row = CharOf(value);
    m_RecallRewardCardEvolStep = row != nullptr ? row->GetCurEvolStep(false) : 0;
    PrintBaseAffectedRecallReward();
}

void EnchantTap::PrintBaseExpectedExpInfo()
{
    InvenCard* base = get_BaseCard();
    if (base == nullptr)
        return;
    InvenCard* c = GetBaseCardAffectedRecallReward();
    PrintBaseLvAfterEnchantLabel(c);
    CardStatCtrls* ctrls = m_BaseStatCtrls.Get();
    if (!brask::IsAlive(ctrls))
        return;
    if (brask::IsAlive(ctrls->m_ExpectedExpProgressBar.Get()))
    {
        float rate = 0.0f;
        if (!c->get_IsMaxLv())
        {
            const float span = static_cast<float>(c->get_ReqExp() - c->get_PrevReqExp());
            rate = span > 0.0f ? static_cast<float>(m_ExpectedExp + c->get_Exp() - c->get_PrevReqExp()) / span : 1.0f;
            rate = std::clamp(rate, 0.0f, 1.0f);
        }
        ctrls->m_ExpectedExpProgressBar->set_sliderValue(rate);
    }
    c->set_Exp(c->get_Exp() + m_ExpectedExp);
    const int32_t gained = static_cast<int32_t>(c->get_Lv()) - static_cast<int32_t>(base->get_Lv());
    SetText(ctrls->m_ExpectedLvUpLabel.Get(), gained > 0 ? FormatValues(KeyText("ui_ch_upg_expect"), gained) : "");
}

void EnchantTap::PrintBaseExpectedLimitBreakInfo()
{
    const int32_t e = PrintBaseLvAfterEnchantLabel(GetBaseCardAffectedRecallReward());
    for (zunda::TweenAlpha* tw : {m_BaseLimitBreakTween.Get(), m_BaseLimitBreakTween2.Get()})
    {
        if (!brask::IsAlive(tw))
            continue;
        tw->set_enabled(e > 0);
        if (e >= 1)
        {
            tw->Play(true);
            tw->Reset();
        }
    }
}

void EnchantTap::PrintBaseClover(InvenCard* card)
{
    if (card == nullptr)
        card = get_BaseCard();
    zunda::TweenAlpha* mark = m_TwBaseClover.Get();
    if (card == nullptr)
    {
        if (brask::IsAlive(mark))
        {
            mark->set_alpha(1.0f);
            mark->set_enabled(false);
            SetActive(mark->get_gameObject(), false);
        }
        return;
    }
    const bool expected = m_ExpectedCloverCnt > 0;
    if (brask::IsAlive(mark))
    {
        SetActive(mark->get_gameObject(), expected || card->get_CloverCnt() != 0);
        if (expected != mark->get_enabled())
        {
            if (!expected)
            {
                mark->set_alpha(1.0f);
                mark->set_enabled(false);
            }
            else
            {
                mark->set_enabled(true);
                mark->Play(true);
                mark->Reset();
            }
        }
    }
    const int32_t shown =
        std::min(m_ExpectedCloverCnt + static_cast<int32_t>(card->get_CloverCntWithSkinInc()), kMaxShownClover);
    SetText(m_BaseCloverLabel.Get(), FormatValues("#{0}", shown));
}

void EnchantTap::PrintBaseExpectedPlusBonusRateInfo()
{
    TweenAlphaGroup* badge = m_ExpectedPlusBonusEffTw.Get();
    if (!brask::IsAlive(badge))
        return;
    if (m_ExpectedPlusBonusRate <= 0)
    {
        badge->set_enabled(false);
        SetActive(badge->get_gameObject(), false);
        return;
    }
    SetActive(badge->get_gameObject(), true);
    if (Transform* labels = badge->get_transform()->Find(S("Labels")))
        if (Transform* value = labels->Find(S("ValueLabel")))
            SetText(static_cast<GameObject*>(value->get_gameObject())->GetComponent<zunda::UILabel>(),
                    FormatValues("{0}%", std::min(m_ExpectedPlusBonusRate, kFullPlusBonusRate)));
    badge->set_enabled(true);
    badge->Play(true);
    badge->Reset();
}

void EnchantTap::PrintBaseAffectedRecallReward()
{
    InvenCard* base = get_BaseCard();
    if (base == nullptr || !brask::IsAlive(m_BaseContent.Get()))
        return;
    // The slot keeps the held card as its own: drawing the changed copy needs the slot's dummy
    // rendering, which leaves its card untouched. Until then the copy shows in the stat preview.
    if (m_RecallRewardCard == nullptr)
        m_BaseContent->set_CardInfo(base);
    PrintBaseExpectedExpInfo();
}

void EnchantTap::Register(brask::ClassBuilder<EnchantTap>& c)
{
    using Self = EnchantTap;
    c.Name("", "EnchantTap")
        .Field("m_CardListUI", &Self::m_CardListUI)
        .Field("m_ExpectedGoldLabel", &Self::m_ExpectedGoldLabel)
        .Field("m_ExpectedExpLabel", &Self::m_ExpectedExpLabel)
        .Field("m_BaseContent", &Self::m_BaseContent)
        .Field("m_BaseLimitBreakTween", &Self::m_BaseLimitBreakTween)
        .Field("m_BaseLimitBreakTween2", &Self::m_BaseLimitBreakTween2)
        .Field("m_BaseStatCtrls", &Self::m_BaseStatCtrls)
        .Field("m_TwBaseClover", &Self::m_TwBaseClover)
        .Field("m_BaseCloverLabel", &Self::m_BaseCloverLabel)
        .Field("m_ExpectedPlusBonusEffTw", &Self::m_ExpectedPlusBonusEffTw)
        .Field("m_EnchantBtnLabel", &Self::m_EnchantBtnLabel)
        .Field("m_CurIdx", &Self::m_CurIdx, BRASK_FIELD_PRIVATE)
        .Field("m_ExpectedGold", &Self::m_ExpectedGold, BRASK_FIELD_PRIVATE)
        .Field("m_ExpectedExp", &Self::m_ExpectedExp, BRASK_FIELD_PRIVATE)
        .Field("m_ExpectedLimitBreakCnt", &Self::m_ExpectedLimitBreakCnt, BRASK_FIELD_PRIVATE)
        .Field("m_ExpectedCloverCnt", &Self::m_ExpectedCloverCnt, BRASK_FIELD_PRIVATE)
        .Field("m_ExpectedPlusBonusRate", &Self::m_ExpectedPlusBonusRate, BRASK_FIELD_PRIVATE)
        .Field("m_DisassembleMediumCnt", &Self::m_DisassembleMediumCnt, BRASK_FIELD_PRIVATE)
        .Field("m_RecallRewardCard", &Self::m_RecallRewardCard, BRASK_FIELD_PRIVATE)
        .Field("m_RecallRewardCardEvolStep", &Self::m_RecallRewardCardEvolStep, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor);
}
} // namespace game
