#pragma once
// BattlePanelManager: the match's fight presentation panel. Built so far: the zoom effect overlay
// it is asked to show or hide, recorded in call order until the panel exists (always there, a
// plain singleton).
#include <vector>

#include "game/core/Singleton.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class BattlePanelManager : public brask::Object
{
    BRASK_CLASS(BattlePanelManager, brask::Object)
public:
    static BattlePanelManager* get_Instance() { return Singleton<BattlePanelManager>::get_Instance(); }
    static void ResetForTests();

    // Shows or hides the zoom effect overlay: recorded.
    void EnableZoomEffect(bool bEnable);
    // The values asked for, in order.
    static std::vector<bool>& ZoomEffects();
};
} // namespace game
