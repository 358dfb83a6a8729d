#pragma once
// CardListUIContentCopy: a card entry outside the card list, showing a copy of a list card (the
// base card and material slots of the enchant, upgrade and sell tabs, the evolution materials, the
// lobby's manager selection). It is never locked as used, writes its selection number back into
// the shown card's list data, and adds a limit-break mark, an experience mark, a repeating
// disassemble animation with its caption, a plus-bonus rate badge and a dimmed look for a card not
// yet held. Every extra widget may be missing.
#include "game/cards/CardListUIContent.h"

namespace game
{
class TweenAlphaGroup;
class UISpriteAnimationInstant;

class CardListUIContentCopy : public CardListUIContent
{
    BRASK_CLASS(CardListUIContentCopy, CardListUIContent)
public:
    brask::Ref<KestoEngine::GameObject> m_LimitBreakObj;
    brask::Ref<KestoEngine::GameObject> m_ExpSprObj;
    brask::Ref<UISpriteAnimationInstant> m_TradeAni;
    brask::Ref<UISpriteAnimationInstant> m_TradeAniTxt;
    brask::Ref<UISpriteAnimationInstant> m_DisassembleAniTxt;
    // A label among its children shows the rate.
    brask::Ref<TweenAlphaGroup> m_PlusBonusRateEff;

    // Shows the card, optionally with the selection number its list data hold.
    void Copy(InvenCard* target, bool bCopySelectNum);
    // Empties the entry; with `bUnselectOrigin` the card's own list entry is released.
    using CardListUIContent::Clear;
    void Clear(bool bUnselectOrigin);
    // A placeholder card's picture and plus count, without making it the entry's card.
    void RenderDummyCard(InvenCard* dummyCard);
    void OnBeforePerfomStart();
    void StartTradeEffAni();
    void StartDisassembleEffAniTxt();
    void Start();

    void set_CardInfo(InvenCard* value) override;
    bool get_IsUsed() override { return false; }
    void set_IsUsed(bool) override {}
    void set_SelectNum(int32_t value) override;
    void PrintText(brask::String* txt) override;

    bool get_IsLimitBreakOn();
    void set_IsLimitBreakOn(bool value);
    bool get_IsDisassembleOn() const { return m_IsDisassembleOn; }
    void set_IsDisassembleOn(bool value);
    int32_t get_PlusBonusRate() const { return m_PlusBonusRate; }
    // Shown as "{0}%" of at most 100; 0 or less hides the badge.
    void set_PlusBonusRate(int32_t value);
    // True draws the card image at alpha 0.3, false at 1.
    bool get_IsFictional() const { return m_IsFictional; }
    void set_IsFictional(bool value);
    bool get_IsTextPrinted() const { return m_IsTextPrinted; }
    void set_IsTextPrinted(bool value) { m_IsTextPrinted = value; }

private:
    // The two disassemble animations ended a pass: each plays again a second later.
    void OnTradeAniFinished();
    void OnDisassembleAniTxtFinished();

    bool m_IsFictional;
    int32_t m_PlusBonusRate;
    bool m_IsDisassembleOn;
    bool m_IsTextPrinted;
};
} // namespace game
