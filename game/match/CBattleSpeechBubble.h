#pragma once
// The component of the speech-bubble prefab: shows a card's spoken line during a match in the
// side's colour, with the tail mirrored for the user's side and the bubble grown for each line
// past the first; the prefab's tweens show it, and the end of its out scale tween destroys it.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Transform;
} // namespace KestoEngine

namespace zunda
{
class TweenAlpha;
class TweenScale;
class UILabel;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class CBattleSpeechBubble : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CBattleSpeechBubble, KestoEngine::ZedaDurerurod)
public:
    using ScaleTweens = brask::Array<brask::Ref<zunda::TweenScale>>;
    using AlphaTweens = brask::Array<brask::Ref<zunda::TweenAlpha>>;

    brask::Ref<zunda::UILabel> LabelSpeech;
    brask::Ref<zunda::UISprite> SprBubble;
    // Its x scale mirrors the bubble's tail.
    brask::Ref<KestoEngine::Transform> ParentDirection;
    // Entry 0 the in-animation, entry 1 the out-animation; the prefab fills them.
    brask::Ref<ScaleTweens> arTwScale;
    brask::Ref<AlphaTweens> arTwAlpha;
    // The label's y scale (its font size in widget units) when the text was set.
    float fFontSize;

    void Ctor();

    // Shows the text for the user's side or for the rival.
    void SetSpeechBubble(bool bUserPlayer, brask::String* strSpeech);
    // The out scale tween's finish: the bubble's game object goes.
    void EndOutBubble(zunda::UITweener* tween);
};
} // namespace game
