#pragma once
// One frame's update of every running tween of the toolkit, as the engine's frame would send it.
#include "zunda/UITweener.h"
#include "zunda/ZundaTools.h"

namespace effectstest
{
inline void UpdateRunningTweens()
{
    auto* tweens = zunda::ZundaTools::FindActive<zunda::UITweener>();
    for (uintptr_t i = 0; tweens != nullptr && i < tweens->Length(); ++i)
        if (zunda::UITweener* t = tweens->Data()[i].Get(); brask::IsAlive(t) && t->get_enabled())
            t->Update();
}
} // namespace effectstest
