#pragma once
// The stone screens' test world: the toolkit's effects world with stone views that carry only the
// pictures a view requires (its gem and rune), for screens whose tests read which stone a view shows.
#include "game/stones/VornStoneBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "zunda/UISprite.h"

namespace stonestest
{
class StoneViewsWorld : public effectstest::EffectsWorld
{
protected:
    game::VornStoneBehaviour* View(const char* name, KestoEngine::GameObject* parent)
    {
        KestoEngine::GameObject* obj = NewObject(name, parent);
        auto* view = obj->AddComponent<game::VornStoneBehaviour>();
        view->m_StoneSpr = NewObject("Spr", obj)->AddComponent<zunda::UISprite>();
        view->m_RuneSpr = NewObject("Rune", obj)->AddComponent<zunda::UISprite>();
        return view;
    }
};
} // namespace stonestest
