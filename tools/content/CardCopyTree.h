#pragma once
// The card copy entry (CardListUIContentCopy) on `node`, generic over the maker: the list entry's
// widgets and the copy's own, the limit-break mark "LimitBreak", the experience mark "ExpSpr", the
// disassemble flip-books "TradeAni", "TradeAniTxt" and "DisassembleAniTxt" (hidden) and the
// plus-bonus badge "PlusBonusRate" (hidden) with its fade and rate label.
#include "game/cards/CardListUIContentCopy.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "tools/content/CardListTree.h"

namespace content::cardtree
{
constexpr float kBonusBadgeSeconds = 0.3f;

template <class Maker>
game::UISpriteAnimationInstant* CopyFlipBook(Maker& m, typename Maker::Node parent, const char* name)
{
    typename Maker::Node node = m.Object(name, parent, false);
    m.Sprite(node, "Frame", 0.0f, 0.0f);
    return m.template Behaviour<game::UISpriteAnimationInstant>(node, false);
}

template <class Maker>
game::CardListUIContentCopy* CardCopyEntryOn(Maker& m, typename Maker::Node node, float x, float y,
                                             KestoEngine::GameObject* tapTarget = nullptr)
{
    auto* entry = CardListEntryOn<game::CardListUIContentCopy>(m, node, x, y, nullptr, tapTarget);
    entry->m_LimitBreakObj = m.Handle(m.Object("LimitBreak", node, false));
    entry->m_ExpSprObj = m.Handle(m.Object("ExpSpr", node, true));
    entry->m_TradeAni = CopyFlipBook(m, node, "TradeAni");
    entry->m_TradeAniTxt = CopyFlipBook(m, node, "TradeAniTxt");
    entry->m_DisassembleAniTxt = CopyFlipBook(m, node, "DisassembleAniTxt");
    typename Maker::Node badge = m.Object("PlusBonusRate", node, false);
    m.Label(badge, "RateLabel", 0.0f, 0.0f);
    entry->m_PlusBonusRateEff = m.template Behaviour<game::TweenAlphaGroup>(badge, false);
    entry->m_PlusBonusRateEff->duration = kBonusBadgeSeconds;
    return entry;
}
} // namespace content::cardtree
