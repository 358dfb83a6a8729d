#pragma once
// The small steps the collection book's panel, rows and cells share: a tween replayed from the
// start of a direction, an object (or a component's object) shown or hidden when it is there, and
// one alpha for every widget under an object, inactive ones included.
#include "game/core/ScreenBasics.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UITweener.h"
#include "zunda/UIWidget.h"

namespace game::collectionbook
{
// The toolkit's play in a direction followed by a reset to the start of that direction.
inline void Replay(zunda::UITweener* tween, bool forward)
{
    if (!brask::IsAlive(tween))
        return;
    tween->Play(forward);
    tween->Reset();
}

using game::SetActive;

inline void SetAlphaUnder(KestoEngine::GameObject* go, float alpha)
{
    if (!brask::IsAlive(go))
        return;
    brask::Array<brask::Ref<zunda::UIWidget>>* widgets = go->GetComponentsInChildren<zunda::UIWidget>(true);
    for (uintptr_t i = 0; widgets != nullptr && i < widgets->Length(); ++i)
        if (zunda::UIWidget* widget = widgets->Data()[i].Get(); brask::IsAlive(widget))
            widget->set_alpha(alpha);
}
} // namespace game::collectionbook
