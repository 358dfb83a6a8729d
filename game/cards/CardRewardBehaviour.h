#pragma once
// CardRewardBehaviour: the card renderer of reward lists. Built so far (until the card screens'
// acquisition reveal exists): the card, its new flag and its count kept, the card and the flag
// written to the card view (m_CardContent) on every change.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class CardListUIContent;
class InvenCard;

class CardRewardBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardRewardBehaviour, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<CardListUIContent> m_CardContent;
    brask::Ref<InvenCard> m_CardInfo;
    bool m_IsNew;
    int32_t m_CardCnt;

    void SetData(InvenCard* card);
    InvenCard* get_CardInfo() { return m_CardInfo.Get(); }
    void set_CardInfo(InvenCard* card);
    bool get_IsNew() const { return m_IsNew; }
    void set_IsNew(bool value);
    int32_t get_CardCnt() const { return m_CardCnt; }
    void set_CardCnt(int32_t value);

private:
    void Redraw();
};
} // namespace game
