#pragma once
// GachaFinishPopupBehaviour: the result popup at the end of a draw performance. The drawn cards
// move in face down and turn one after the other; a card marked new stops the sequence with the
// card-acquisition effect and the card detail popup until that popup closes; after the last card
// the popup accepts the tap that returns to the gacha screen (or leaves it after a manager skill's
// draw).
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
} // namespace KestoEngine
namespace zunda
{
class TweenAlpha;
class UITweener;
} // namespace zunda

namespace game
{
class InvenCard;
class SealedCardBehaviour;
class ShowEffect;

class GachaFinishPopupBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GachaFinishPopupBehaviour, KestoEngine::ZedaDurerurod)
public:
    using PlaceList = System::Collections::Generic::List<brask::Ref<SealedCardBehaviour>>;
    using CardList = System::Collections::Generic::List<brask::Ref<InvenCard>>;
    using NewList = System::Collections::Generic::List<bool>;
    static constexpr float c_FaceUpDelay = 0.3f;
    static constexpr float c_AfterCardDelay = 0.1f;
    static constexpr float c_FinishDelay = 0.2f;
    static constexpr float c_CloseDelay = 0.5f;

    brask::Ref<zunda::TweenAlpha> m_BgTw;
    brask::Ref<PlaceList> m_CardList;
    brask::Ref<SealedCardBehaviour> m_SingleCard;
    brask::Ref<ShowEffect> m_ShowEffect;
    bool m_IsSingle;
    bool IsOpenFinished;
    bool IsCardFaceUpFinished;
    brask::Ref<KestoEngine::GameObject> ParentObj;
    brask::Ref<SealedCardBehaviour> m_Presented; // the new card whose detail popup is open

    void Ctor();
    void Awake();
    void SetData(CardList* cards, NewList* isNews);
    void Open(KestoEngine::GameObject* parentObj);
    void OnClick();
    void OnComplete();
    void OnMoveFinished(zunda::UITweener* tw = nullptr);
    brask::Enumerator CardFaceUpRoutine();
    brask::Enumerator CheckCardFaceUpFinishedRoutine();
    void OnCardFaceUpFinished(SealedCardBehaviour* sealedCard);
    void OpenCardInfoPopup(SealedCardBehaviour* sealedCard);
    // The callbacks: a place's cover has faded, the acquisition effect ended, the detail popup closed.
    void OnPlaceTurned();
    void OnShowEffectEnded();
    void OnCardInfoClosed();

private:
    brask::Ref<SealedCardBehaviour> m_Turning;
};
} // namespace game
