/*
 * Fills one speech bubble with a line of text and sets up its own removal. SetSpeechBubble writes
 * the text, picks colour and tail direction by side, stretches the bubble for longer text, and
 * hooks EndOutBubble to the second scale tween. When that tween finishes, the game object is
 * destroyed. Objects that are not alive are skipped, so a partly filled prefab still shows what it
 * can.
 */
#include "game/match/CBattleSpeechBubble.h"

#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
void CBattleSpeechBubble::Ctor()
{
    arTwScale = ScaleTweens::New(2);
    arTwAlpha = AlphaTweens::New(2);
}

void CBattleSpeechBubble::SetSpeechBubble(bool bUserPlayer, brask::String* strSpeech)
{
    using KestoEngine::Color;
    using KestoEngine::Vector3;
    if (brask::IsAlive(LabelSpeech.Get()))
    {
        // The text goes in before the height is read further down, so the line count belongs to
        // the new text.
        fFontSize = LabelSpeech->get_transform()->get_localScale().y;
        LabelSpeech->set_text(strSpeech);
    }
    const Vector3 tail = bUserPlayer ? Vector3(-1.0f, 1.0f, 1.0f) : Vector3(1.0f, 1.0f, 1.0f);
    const Color colour = bUserPlayer ? Color(45.0f / 255.0f, 112.0f / 255.0f, 207.0f / 255.0f, 1.0f)
                                     : Color(216.0f / 255.0f, 102.0f / 255.0f, 0.0f / 255.0f, 1.0f);
    if (brask::IsAlive(ParentDirection.Get()))
        ParentDirection->set_localScale(tail);
    if (brask::IsAlive(LabelSpeech.Get()))
    {
        LabelSpeech->set_color(colour);
        // The label's height in lines: from two lines on the bubble grows by them.
        const float lines = LabelSpeech->get_relativeSize().y;
        if (static_cast<int32_t>(lines) >= 2 && brask::IsAlive(SprBubble.Get()))
        {
            KestoEngine::Transform* bubble = SprBubble->get_transform();
            // With lines at 2 and a y scale of 24, the bubble's y scale grows by 48, on top of
            // whatever it already is.
            bubble->set_localScale(bubble->get_localScale() + Vector3(0.0f, lines * fFontSize, 0.0f));
        }
    }
    zunda::TweenScale* out = arTwScale != nullptr && arTwScale->Length() > 1 ? (*arTwScale)[1].Get() : nullptr;
    // Without a live second tween nothing is hooked, and the bubble stays until something else
    // removes it.
    if (brask::IsAlive(out))
        out->onFinished = zunda::UITweener::OnFinished::Create(this, "EndOutBubble");
}

void CBattleSpeechBubble::EndOutBubble(zunda::UITweener*)
{
    KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(get_gameObject()));
}

void CBattleSpeechBubble::Register(brask::ClassBuilder<CBattleSpeechBubble>& c)
{
    using Self = CBattleSpeechBubble;
    // The delegate above finds EndOutBubble by this string, so both spellings must change
    // together.
    c.Name("", "CBattleSpeechBubble")
        .Field("LabelSpeech", &Self::LabelSpeech)
        .Field("SprBubble", &Self::SprBubble)
        .Field("ParentDirection", &Self::ParentDirection)
        .Field("arTwScale", &Self::arTwScale)
        .Field("arTwAlpha", &Self::arTwAlpha)
        .Field("fFontSize", &Self::fFontSize)
        .Constructor(&Self::Ctor)
        .Method("SetSpeechBubble", &Self::SetSpeechBubble)
        .Method("EndOutBubble", &Self::EndOutBubble);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCBattleSpeechBubbleClasses()
{
    brask::ClassOf<CBattleSpeechBubble>();
}
} // namespace game
