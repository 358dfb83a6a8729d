#pragma once
// SealedCardBehaviour: a drawn card shown face down until it is turned. Built so far (until the
// card screens' acquisition reveal exists): the back with the box sprite of the card's rarity, the
// cover that fades off when the card turns (its TweenAlpha; without one the card turns at once),
// the card view with the card and its new flag, and the new mark played when the card is new.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
} // namespace KestoEngine
namespace zunda
{
class UISprite;
class UITexture;
class UITweener;
} // namespace zunda

namespace game
{
class CardListUIContent;
class InvenCard;

class SealedCardBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SealedCardBehaviour, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<CardListUIContent> m_CardContent;
    brask::Ref<zunda::UITexture> m_CoverTexture;
    brask::Ref<zunda::UISprite> m_Back;
    // The new mark: shown still when the turn holds it, faded in by PlayNew.
    brask::Ref<KestoEngine::GameObject> m_NewMark;
    brask::Ref<System::Action> OnFinishedCoverTwFunc;
    brask::Ref<InvenCard> m_Card;
    bool m_IsNew;
    // How often the new mark played since the last SetData (what the reveal's tests read).
    int32_t m_NewPlayed;

    // "gotchaBox_1" for 1-2 stars, "gotchaBox_2" 3, "gotchaBox_3" 4, "gotchaBox_4" 5-8; none else.
    static const char* BoxSpriteOf(int32_t stars);

    void SetData(InvenCard* card, bool isNew);
    void StartFaceUp(bool bStopNew, System::Action* onFinishedCoverTwFunc);
    void PlayNew();
    InvenCard* get_CardInfo() { return m_Card.Get(); }
    bool get_IsNew() const { return m_IsNew; }
    // The cover's fade has ended.
    void OnCoverFaded(zunda::UITweener* tw);
};
} // namespace game
