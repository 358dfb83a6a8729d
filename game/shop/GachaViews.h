#pragma once
// The small view steps the gacha screen's parts share: showing or hiding an object or a
// component's object (nothing for a missing one), and playing a tween from its start.
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UITweener.h"

namespace game::gachaview
{
inline void Show(KestoEngine::GameObject* go, bool shown)
{
    if (brask::IsAlive(go))
        go->SetActive(shown);
}

inline void Show(KestoEngine::Component* c, bool shown)
{
    if (brask::IsAlive(c))
        brask::Ref<KestoEngine::GameObject>(c->get_gameObject())->SetActive(shown);
}

inline void Restart(zunda::UITweener* tween)
{
    if (!brask::IsAlive(tween))
        return;
    tween->Reset();
    tween->Play(true);
}
} // namespace game::gachaview
