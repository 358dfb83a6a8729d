#pragma once
// The places of the sell and combine tabs: stone views in a row, of which the first `count` are
// used, filled from place 0 on and kept packed. A place shows its stone (and hides while empty).
#include <cstdint>

#include "game/player/VornStone.h"
#include "game/player/VornStoneListUIContentData.h"
#include "game/stones/VornStoneBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game::stoneplaces
{
using Places = System::Collections::Generic::List<brask::Ref<VornStoneBehaviour>>;

inline int32_t Count(Places* places, int32_t most)
{
    const int32_t count = places != nullptr ? places->get_Count() : 0;
    return count < most ? count : most;
}

inline VornStone* StoneAt(Places* places, int32_t most, int32_t idx)
{
    if (idx < 0 || idx >= Count(places, most))
        return nullptr;
    VornStoneBehaviour* view = places->get_Item(idx).Get();
    return brask::IsAlive(view) ? view->get_StoneInfo() : nullptr;
}

inline void Set(Places* places, int32_t most, int32_t idx, VornStone* stone)
{
    if (idx < 0 || idx >= Count(places, most))
        return;
    if (VornStoneBehaviour* view = places->get_Item(idx).Get(); brask::IsAlive(view))
        view->set_StoneInfo(stone);
}

// The place whose view is on `obj`, or -1.
inline int32_t IndexOf(Places* places, int32_t most, KestoEngine::GameObject* obj)
{
    VornStoneBehaviour* view = brask::IsAlive(obj) ? obj->GetComponent<VornStoneBehaviour>() : nullptr;
    for (int32_t i = 0; view != nullptr && i < Count(places, most); ++i)
        if (places->get_Item(i).Get() == view)
            return i;
    return -1;
}

// After place `emptied` was emptied, the later stones move up one place each while the next place
// holds a stone, each numbered by its new place p as p + `firstNumber`. Returns the first empty
// place.
inline int32_t CloseUp(Places* places, int32_t most, int32_t emptied, int32_t firstNumber)
{
    int32_t p = emptied;
    for (; p + 1 < Count(places, most); ++p)
    {
        VornStone* next = StoneAt(places, most, p + 1);
        if (next == nullptr)
            break;
        Set(places, most, p, next);
        next->get_VSListRenderData()->set_SelectNum(p + firstNumber);
        Set(places, most, p + 1, nullptr);
    }
    return p;
}
} // namespace game::stoneplaces
