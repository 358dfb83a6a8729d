#pragma once
// The rise of a value pop-up above a card view (the pass and block pop-ups): it rises and fades
// into place, then rises and fades away, and its object goes when the last tween ends. The owner
// keeps the delegates of its two tween ends (its m_KeptDelegates).
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"

namespace game::valuepopup
{
inline void Restart(zunda::UITweener* tween, zunda::UITweener::OnFinished* end)
{
    if (tween == nullptr)
        return;
    tween->Reset();
    tween->set_enabled(true);
    tween->Play(true);
    tween->onFinished = end;
}

inline void Disable(zunda::UITweener* tween)
{
    if (tween != nullptr)
        tween->set_enabled(false);
}

// From the owner's constructor: its two tween ends made now, so that its first pop-up makes none.
template <class T> void MakeEnds(T* owner)
{
    owner->m_KeptDelegates.template MakeNow<zunda::UITweener::OnFinished>(owner, {"EndDownToCenter", "EndCenterToUp"});
}

// Step 1: into place. `owner` receives "EndDownToCenter".
template <class T> void Start(T* owner)
{
    Restart(owner->DownToCenterTwPos.Get(),
            owner->m_KeptDelegates.template Of<zunda::UITweener::OnFinished>(owner, "EndDownToCenter"));
    Disable(owner->CenterToUpTwPos.Get());
    Restart(owner->DownToCenterTwAlpha.Get(), nullptr);
    Disable(owner->CenterToUpTwAlpha.Get());
}

// Step 2: away. `owner` receives "EndCenterToUp".
template <class T> void Away(T* owner)
{
    Disable(owner->DownToCenterTwPos.Get());
    Restart(owner->CenterToUpTwPos.Get(),
            owner->m_KeptDelegates.template Of<zunda::UITweener::OnFinished>(owner, "EndCenterToUp"));
    Disable(owner->DownToCenterTwAlpha.Get());
    Restart(owner->CenterToUpTwAlpha.Get(), nullptr);
}

template <class T> void End(T* owner, zunda::UITweener* finished)
{
    Disable(owner->DownToCenterTwPos.Get());
    Disable(owner->CenterToUpTwPos.Get());
    Disable(owner->DownToCenterTwAlpha.Get());
    Disable(owner->CenterToUpTwAlpha.Get());
    if (finished != nullptr)
        finished->get_gameObject()->SetActive(false);
}
} // namespace game::valuepopup
