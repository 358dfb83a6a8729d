#pragma once
// The lobby's card-management sub-menu as the lobby calls it: the menu (CardManageSubMenu) stands
// above the lobby, whose widgets it uses, so the lobby holds it as a plain component and opens or
// toggles it through this slot, which the menu fills when it wakes. An empty slot does nothing.
namespace KestoEngine
{
class ZedaDurerurod;
}

namespace game::CardManageMenuSlot
{
using OpenFn = void (*)(KestoEngine::ZedaDurerurod* menu, bool flag, bool bImmediate);
using ToggleFn = void (*)(KestoEngine::ZedaDurerurod* menu);
void Install(OpenFn open, ToggleFn toggle);
// Shows (flag) or hides the menu, at once with bImmediate.
void Open(KestoEngine::ZedaDurerurod* menu, bool flag, bool bImmediate);
void Toggle(KestoEngine::ZedaDurerurod* menu);
} // namespace game::CardManageMenuSlot
