#pragma once
// The card detail's small widgets: the subtitle bubble over the illustration while a voice line
// plays (it destroys itself when its fade-out ends or when it is hidden with the detail), and the
// clover explanation popup, which the back key closes.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class TweenAlpha;
class TweenPosition;
class UILabel;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class CCardInfoSpeechBubble : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CCardInfoSpeechBubble, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> LabelSpeech;
    brask::Ref<zunda::UISprite> SprBubble;
    brask::Ref<zunda::TweenPosition> TwPos;
    // 0 the fade-in, 1 the fade-out.
    brask::Ref<brask::Array<brask::Ref<zunda::TweenAlpha>>> arTwAlpha;

    void Ctor();
    void SetSpeechBubble(brask::String* strSpeech);
    void EndOutBubble(zunda::UITweener* tween);
    void OnDisable();
};

class CloverInfoPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CloverInfoPopup, KestoEngine::ZedaDurerurod)
public:
    void OnEnable();
    void OnDisable();
    void AppBackButtonClick();
};
} // namespace game
