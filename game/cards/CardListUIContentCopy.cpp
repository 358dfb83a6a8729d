/*
 * Shows a copy of a card in a slot and keeps that card's list render data in step with it. A card
 * enters through set_CardInfo, which lets the base class draw it and then puts every extra mark
 * back to its off state, so callers set marks after the card. The selection number is written
 * through to the render data, and emptying the slot can release the card there. The two
 * disassemble animations loop through finished handlers that schedule their own restart by method
 * name, for as long as m_IsDisassembleOn holds.
 */
#include "game/cards/CardListUIContentCopy.h"

#include <algorithm>
#include <string>

#include "game/cards/CardScreenServices.h"
#include "game/cards/SkillViewParts.h" // ActionOf
#include "game/core/ScreenBasics.h"
#include "game/player/InvenCard.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// The wait before a disassemble animation plays again.
constexpr float kDisassembleRepeatDelay = 1.0f;
constexpr float kFictionalAlpha = 0.3f;
constexpr int32_t kMaxShownBonusRate = 100;

// Makes no null check itself; both callers test IsAlive on the component first.
KestoEngine::GameObject* GameObjectOf(KestoEngine::Component* component)
{
    return component->get_gameObject();
}

// Shows or stops one disassemble animation; `finished` is the method that replays it.
void SwitchDisassembleAni(CardListUIContentCopy* entry, UISpriteAnimationInstant* ani, bool on, const char* finished,
                          void (CardListUIContentCopy::*start)())
{
    if (!brask::IsAlive(ani))
        return;
    SetActive(GameObjectOf(ani), on);
    if (!on)
    {
        ani->set_enabled(false);
        return;
    }
    // The replay handler is installed only when none is set, so switching on repeatedly keeps the
    // first one.
    if (ani->get_OnFinished() == nullptr)
        ani->set_OnFinished(skillviews::ActionOf(entry, finished));
    (entry->*start)();
}
} // namespace

// The base call comes first so that these resets have the last word over whatever it prints. They
// also run for null, which is how Clear blanks the slot.
void CardListUIContentCopy::set_CardInfo(InvenCard* value)
{
    CardListUIContent::set_CardInfo(value);
    PrintText(S(""));
    set_IsLimitBreakOn(false);
    set_IsDisassembleOn(false);
    set_IsDeployed(false);
    set_PlusBonusRate(0);
}

// The card is bound before the number is set, because set_SelectNum writes to the render data of
// the bound card. If the target's data holds 3, the slot shows 3 as well.
void CardListUIContentCopy::Copy(InvenCard* target, bool bCopySelectNum)
{
    set_CardInfo(target);
    if (bCopySelectNum && target != nullptr)
        set_SelectNum(target->get_CardListRenderData()->get_SelectNum());
}

// An unchanged value returns early and touches neither the mark nor the card's data. A value of 5
// shows the mark with "5" in its child named Label; 0 hides the mark and leaves the old text in
// it.
void CardListUIContentCopy::set_SelectNum(int32_t value)
{
    if (value == m_SelectNum)
        return;
    m_SelectNum = value;
    if (brask::IsAlive(m_SelectNumObj.Get()))
    {
        m_SelectNumObj->SetActive(value != 0);
        if (value != 0)
            if (brask::Ref<KestoEngine::Transform> label =
                    brask::Ref<KestoEngine::Transform>(m_SelectNumObj->get_transform())->Find(S("Label"));
                label != nullptr)
                if (auto* text =
                        brask::Ref<KestoEngine::GameObject>(label->get_gameObject())->GetComponent<zunda::UILabel>())
                    text->set_text(S(std::to_string(value)));
    }
    if (m_CardInfo != nullptr && m_CardInfo->get_CardListRenderData() != nullptr)
        m_CardInfo->get_CardListRenderData()->set_SelectNum(value);
}

// The flag tells Start that a text was already set. An empty or null text also hides m_ExpSprObj;
// a non-empty one leaves that object as it is.
void CardListUIContentCopy::PrintText(brask::String* txt)
{
    m_IsTextPrinted = true;
    CardListUIContent::PrintText(txt);
    if (brask::IsAlive(m_ExpSprObj.Get()) && (txt == nullptr || txt->Length() == 0))
        m_ExpSprObj->SetActive(false);
}

// Blanks the text only if nothing was printed before, so a value set ahead of Start survives.
void CardListUIContentCopy::Start()
{
    if (!m_IsTextPrinted)
        PrintText(S(""));
}

void CardListUIContentCopy::Clear(bool bUnselectOrigin)
{
    // The render data is released while m_CardInfo still points to the card; after
    // set_CardInfo(nullptr) it could no longer be reached.
    if (m_CardInfo != nullptr && bUnselectOrigin && m_CardInfo->get_CardListRenderData() != nullptr)
        m_CardInfo->get_CardListRenderData()->set_IsUsed(false);
    set_CardInfo(nullptr);
}

// Draws only the thumbnail and the plus count and does not bind the card, so m_CardInfo and the
// other marks stay as they were. Null changes nothing.
void CardListUIContentCopy::RenderDummyCard(InvenCard* dummyCard)
{
    if (dummyCard == nullptr)
        return;
    if (brask::IsAlive(m_ImgSpr.Get()) && CardScreens().thumbnail != nullptr)
        CardScreens().thumbnail(m_ImgSpr.Get(), dummyCard);
    PrintPlusCnt(dummyCard->get_TotalPlusCnt());
}

// The mark object's own active flag is the state; without that object the answer is false, even
// after switching it on.
bool CardListUIContentCopy::get_IsLimitBreakOn()
{
    return brask::IsAlive(m_LimitBreakObj.Get()) && m_LimitBreakObj->get_activeSelf();
}

void CardListUIContentCopy::set_IsLimitBreakOn(bool value)
{
    SetActive(m_LimitBreakObj.Get(), value);
}

void CardListUIContentCopy::set_IsFictional(bool value)
{
    if (value == m_IsFictional)
        return;
    m_IsFictional = value;
    set_ImgAlpha(value ? kFictionalAlpha : 1.0f);
}

// Stores the rate as given and limits only the shown text: 130 is kept as 130 but reads "100%".
// Zero or less hides the badge and stops its tween.
void CardListUIContentCopy::set_PlusBonusRate(int32_t value)
{
    m_PlusBonusRate = value;
    if (!brask::IsAlive(m_PlusBonusRateEff.Get()))
        return;
    KestoEngine::GameObject* badge = GameObjectOf(m_PlusBonusRateEff.Get());
    if (value <= 0)
    {
        m_PlusBonusRateEff->set_enabled(false);
        badge->SetActive(false);
        return;
    }
    badge->SetActive(true);
    if (auto* label = badge->GetComponentInChildren<zunda::UILabel>(); brask::IsAlive(label))
        label->set_text(S(FormatValues("{0}%", std::min(value, kMaxShownBonusRate))));
    // Rewinds the tween so that each positive rate, even a repeated one, plays the badge effect
    // from the beginning.
    m_PlusBonusRateEff->Reset();
    m_PlusBonusRateEff->set_tweenFactor(0.0f);
    m_PlusBonusRateEff->set_enabled(true);
    m_PlusBonusRateEff->Play(true);
}

void CardListUIContentCopy::set_IsDisassembleOn(bool value)
{
    // The flag must be set before the switches: they call the start methods at once, and those do
    // nothing while it is false.
    m_IsDisassembleOn = value;
    SwitchDisassembleAni(this, m_TradeAni.Get(), value, "OnTradeAniFinished", &CardListUIContentCopy::StartTradeEffAni);
    SwitchDisassembleAni(this, m_DisassembleAniTxt.Get(), value, "OnDisassembleAniTxtFinished",
                         &CardListUIContentCopy::StartDisassembleEffAniTxt);
}

// Also reached through a delayed Invoke, which may fire after the animation was switched off; the
// flag check then ends the loop.
void CardListUIContentCopy::StartTradeEffAni()
{
    if (m_IsDisassembleOn && brask::IsAlive(m_TradeAni.Get()))
        m_TradeAni->Reset();
}

void CardListUIContentCopy::StartDisassembleEffAniTxt()
{
    if (m_IsDisassembleOn && brask::IsAlive(m_DisassembleAniTxt.Get()))
        m_DisassembleAniTxt->Reset();
}

// Invoke finds the method by its name, so the string must match the one given in Register.
void CardListUIContentCopy::OnTradeAniFinished()
{
    Invoke(S("StartTradeEffAni"), kDisassembleRepeatDelay);
}

void CardListUIContentCopy::OnDisassembleAniTxtFinished()
{
    Invoke(S("StartDisassembleEffAniTxt"), kDisassembleRepeatDelay);
}

void CardListUIContentCopy::OnBeforePerfomStart()
{
    PrintText(S(""));
    set_IsLimitBreakOn(false);
    set_IsDisassembleOn(false);
    // Hides the mark directly instead of calling set_SelectNum(0), so the number stays in
    // m_SelectNum and in the card's render data.
    SetActive(m_SelectNumObj.Get(), false);
}

// The method names here are the ones used by Invoke and ActionOf above; rename them together.
void CardListUIContentCopy::Register(brask::ClassBuilder<CardListUIContentCopy>& c)
{
    using Self = CardListUIContentCopy;
    c.Name("", "CardListUIContentCopy")
        .Field("m_LimitBreakObj", &Self::m_LimitBreakObj)
        .Field("m_ExpSprObj", &Self::m_ExpSprObj)
        .Field("m_TradeAni", &Self::m_TradeAni)
        .Field("m_TradeAniTxt", &Self::m_TradeAniTxt)
        .Field("m_DisassembleAniTxt", &Self::m_DisassembleAniTxt)
        .Field("m_PlusBonusRateEff", &Self::m_PlusBonusRateEff)
        .Field("m_IsFictional", &Self::m_IsFictional)
        .Field("m_PlusBonusRate", &Self::m_PlusBonusRate)
        .Field("m_IsDisassembleOn", &Self::m_IsDisassembleOn)
        .Method("StartTradeEffAni", &Self::StartTradeEffAni)
        .Method("StartDisassembleEffAniTxt", &Self::StartDisassembleEffAniTxt)
        .Method("OnTradeAniFinished", &Self::OnTradeAniFinished)
        .Method("OnDisassembleAniTxtFinished", &Self::OnDisassembleAniTxtFinished)
        .Method("Start", &Self::Start);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCardListUIContentCopyClasses()
{
    brask::ClassOf<CardListUIContentCopy>();
}
} // namespace game
