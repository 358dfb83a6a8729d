#pragma once
// SealedCardBehaviour: one drawn card shown first as a sealed box whose sprite tells its rarity.
// SetData fills the card entry and seals it (only the box shows); StartFaceUp hides the box, fades
// the silhouette cover off the card (the alpha map of the entry's thumbnail), plays the acquisition
// sound and shows the entry; when the cover has faded it hides and the caller's action runs. A new
// card's badge may be held still by the opening until PlayNew fades it in.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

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
    brask::Ref<System::Action> m_OnFinishedCoverTwFunc;

    // "gotchaBox_1" for rarity 1-2, "gotchaBox_2" 3, "gotchaBox_3" 4, "gotchaBox_4" 5-8; none else.
    static const char* BoxSpriteOf(int32_t rarity);

    void Awake();
    void SetData(InvenCard* card, bool isNew);
    void StartFaceUp(bool bStopNew, System::Action* onFinishedCoverTwFunc);
    void PlayNew();
    // The cover's fade has ended.
    void OnFinishedCoverTw(zunda::UITweener* tween);

    System::Action* get_OnFinishedCoverTwFunc() { return m_OnFinishedCoverTwFunc.Get(); }
    void set_OnFinishedCoverTwFunc(System::Action* value) { m_OnFinishedCoverTwFunc = value; }
    // The delay and the duration of the cover's fade (0 without a cover).
    float get_CoverDelay();
    void set_CoverDelay(float value);
    float get_CoverDuration();
    void set_CoverDuration(float value);
    // The entry's card and new mark.
    InvenCard* get_CardInfo();
    bool get_IsNew();

private:
    // Shows or hides the entry's rarity stars.
    void ShowStars(bool shown);
};
} // namespace game
