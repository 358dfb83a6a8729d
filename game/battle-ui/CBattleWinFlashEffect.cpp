/*
 * Plays a flash as a chain of tween runs: first forward, first back, second forward, second back,
 * then the caller's end action. The finish callback of one run starts the next, and a way back is
 * a forward run with from and to swapped. Awake saves the tweens' own values, and the later steps
 * write them back, so it has to run before Play.
 */
#include "game/battle-ui/CBattleWinFlashEffect.h"

#include "zunda/TweenAlpha.h"

namespace game
{
namespace
{
using OnFinished = zunda::UITweener::OnFinished;

// Back at the start, playing forward, ending in `end` of `owner`.
void Replay(zunda::TweenAlpha* tween, brask::Object* owner, const char* end)
{
    tween->Reset();
    tween->set_enabled(true);
    tween->Play(true);
    // Assignment replaces the previous run's callback, so a finished run leads to one next step.
    tween->onFinished = OnFinished::Create(owner, end);
}
} // namespace

// Saved once, before a run swaps the ends or stretches the duration; from then on these copies are
// the reference, not the tweens.
void CBattleWinFlashEffect::Awake()
{
    if (TwAlphaFirst != nullptr)
    {
        FirstFrom = TwAlphaFirst->from;
        FirstTo = TwAlphaFirst->to;
    }
    if (TwAlphaSecond != nullptr)
    {
        SecondFrom = TwAlphaSecond->from;
        SecondTo = TwAlphaSecond->to;
        SecondDuration = TwAlphaSecond->duration;
    }
}

void CBattleWinFlashEffect::Play(System::Action* EndPlay)
{
    EndPlayAction = EndPlay;
    // Stops a second step left over from an earlier flash, which would otherwise run beside the
    // new first step.
    if (TwAlphaSecond != nullptr)
        TwAlphaSecond->set_enabled(false);
    if (TwAlphaFirst != nullptr)
        Replay(TwAlphaFirst.Get(), this, "EndFromToFirstAlpha");
}

void CBattleWinFlashEffect::EndFromToFirstAlpha(zunda::UITweener* /*tween*/)
{
    // With saved ends 0 and 1, this run goes from 1 to 0.
    TwAlphaFirst->from = FirstTo;
    TwAlphaFirst->to = FirstFrom;
    Replay(TwAlphaFirst.Get(), this, "EndFirstAlpha");
}

void CBattleWinFlashEffect::EndFirstAlpha(zunda::UITweener* /*tween*/)
{
    // The ends go back to their saved order before Reset, so the tween rests at its true start and
    // the next Play runs the right way.
    TwAlphaFirst->from = FirstFrom;
    TwAlphaFirst->to = FirstTo;
    TwAlphaFirst->Reset();
    TwAlphaFirst->set_enabled(false);
    // With no second tween its two runs are skipped, and the last step is called directly to run
    // the end action.
    if (TwAlphaSecond == nullptr)
    {
        EndSecondAlpha(nullptr);
        return;
    }
    // Written again on each flash, since a run cut short on its way back leaves swapped ends and
    // the longer duration.
    TwAlphaSecond->from = SecondFrom;
    TwAlphaSecond->to = SecondTo;
    TwAlphaSecond->duration = SecondDuration;
    Replay(TwAlphaSecond.Get(), this, "EndFromToSecondAlpha");
}

void CBattleWinFlashEffect::EndFromToSecondAlpha(zunda::UITweener* /*tween*/)
{
    TwAlphaSecond->from = SecondTo;
    TwAlphaSecond->to = SecondFrom;
    // Taken from the saved duration, so the factor doesn't pile up over flashes: 0.2 s forward
    // gives 1 s back, every time.
    TwAlphaSecond->duration = SecondDuration * kSecondBackFactor;
    TwAlphaSecond->method = zunda::UITweener::Method::EaseInOut;
    Replay(TwAlphaSecond.Get(), this, "EndSecondAlpha");
}

void CBattleWinFlashEffect::EndSecondAlpha(zunda::UITweener* /*tween*/)
{
    if (TwAlphaSecond != nullptr)
    {
        TwAlphaSecond->from = SecondFrom;
        TwAlphaSecond->to = SecondTo;
        TwAlphaSecond->duration = SecondDuration;
        // Undoes the EaseInOut of the way back, so the next forward run is linear.
        TwAlphaSecond->method = zunda::UITweener::Method::Linear;
        TwAlphaSecond->Reset();
        TwAlphaSecond->set_enabled(false);
    }
    if (TwAlphaFirst != nullptr)
        TwAlphaFirst->set_enabled(false);
    if (EndPlayAction != nullptr)
        brask::Ref<System::Action>(EndPlayAction)->Invoke();
}

// The End names are also passed as strings to Replay; keep both places in step.
void CBattleWinFlashEffect::Register(brask::ClassBuilder<CBattleWinFlashEffect>& c)
{
    using Self = CBattleWinFlashEffect;
    c.Name("", "CBattleWinFlashEffect")
        .Field("TwAlphaFirst", &Self::TwAlphaFirst)
        .Field("TwAlphaSecond", &Self::TwAlphaSecond)
        .Method("Awake", &Self::Awake)
        .Method("Play", &Self::Play)
        .Method("EndFromToFirstAlpha", &Self::EndFromToFirstAlpha)
        .Method("EndFirstAlpha", &Self::EndFirstAlpha)
        .Method("EndFromToSecondAlpha", &Self::EndFromToSecondAlpha)
        .Method("EndSecondAlpha", &Self::EndSecondAlpha);
}
} // namespace game
