#pragma once
// CardListUIContent: one card entry of a card list, the base of the entry kinds of other screens,
// which override its virtual operations. Here it keeps the card it is given, its used flag and
// selection number, and prints a text on its value label; the thumbnail and markers are drawn by
// the card list's entry.
#include <cstdint>

#include "game/player/CardListUIContentData.h" // eSortCategory
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class InvenCard;

class CardListUIContent : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardListUIContent, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UISprite> m_ImgSpr;
    brask::Ref<zunda::UILabel> m_TextLabel;

    // The virtual operations, in slot order.
    virtual InvenCard* get_CardInfo() { return m_CardInfo.Get(); }
    virtual void set_CardInfo(InvenCard* value) { m_CardInfo = value; }
    virtual bool get_IsUsed() { return m_IsUsed; }
    virtual void set_IsUsed(bool value) { m_IsUsed = value; }
    virtual int32_t get_SelectNum() { return m_SelectNum; }
    virtual void set_SelectNum(int32_t value) { m_SelectNum = value; }
    virtual void UncheckCost() {}
    virtual void PrintText(brask::String* txt);
    // The card's value of a sort category on the value label: for LV "ui_ch_level" with the card's
    // level (the card list adds the other categories); empty without a card.
    virtual void PrintCategory(eSortCategory category);

protected:
    brask::Ref<InvenCard> m_CardInfo;
    bool m_IsUsed;
    int32_t m_SelectNum;
};
} // namespace game
