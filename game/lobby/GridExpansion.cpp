/*
 * Moves the entries below the grid for the opening and closing slide. init parks them outside, and
 * opens then plays each entry's own tween in the wanted direction. Nothing here calls init, and
 * the entries are looked up afresh on each call, so the list's owner must fill the list first and
 * then call init before setOpen.
 */
#include "game/lobby/GridExpansion.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIDragPanelContents.h"

namespace game
{
namespace
{
// Calls `step` on every active dragged entry below `root`, taken when the call starts.
template <class Step> void ForEachEntry(KestoEngine::GameObject* root, Step step)
{
    brask::Array<brask::Ref<zunda::UIDragPanelContents>>* entries =
        root->GetComponentsInChildren<zunda::UIDragPanelContents>(false);
    // The alive test is made just before each step, since the array may hold an entry that was
    // destroyed after it was taken.
    for (uintptr_t i = 0; entries != nullptr && i < entries->Length(); ++i)
        if (zunda::UIDragPanelContents* entry = (*entries)[i].Get(); brask::IsAlive(entry))
            step(brask::Ref<KestoEngine::GameObject>(entry->get_gameObject()).Get());
}
} // namespace

void GridExpansion::init()
{
    ForEachEntry(get_gameObject(), [](KestoEngine::GameObject* entry) {
        brask::Ref<KestoEngine::Transform> at = entry->get_transform();
        KestoEngine::Vector3 pos = at->get_localPosition();
        // Only x changes, so each entry keeps its row height and depth.
        pos.x = kOutsideX;
        at->set_localPosition(pos);
    });
}

void GridExpansion::opens(bool flag)
{
    ForEachEntry(get_gameObject(), [flag](KestoEngine::GameObject* entry) {
        zunda::TweenPosition* slide = entry->GetComponent<zunda::TweenPosition>();
        if (!brask::IsAlive(slide))
            return;
        // Play sets the direction before Reset rewinds the tween; keep this order.
        slide->Play(flag);
        slide->Reset();
    });
}

void GridExpansion::Register(brask::ClassBuilder<GridExpansion>& c)
{
    using Self = GridExpansion;
    c.Name("", "GridExpansion")
        .Method("Start", &Self::Start)
        .Method("init", &Self::init)
        .Method("setOpen", &Self::setOpen)
        .Method("setClose", &Self::setClose)
        .Method("opens", &Self::opens);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterGridExpansionClasses()
{
    brask::ClassOf<GridExpansion>();
}
} // namespace game
