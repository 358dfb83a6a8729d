#pragma once
// SWFPanelManager: the match's cut-in panel. Built so far: the state switch it is asked for,
// recorded in call order until the cut-ins exist (always there, a plain singleton).
#include <cstdint>
#include <vector>

#include "game/core/Singleton.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
enum class eBATTLESWFSTATE : int32_t
{
    SWF_NORMAL = 0,
    SWF_SHOOT = 1,
    SWF_GOAL = 2,
    SWF_FIGHT = 3,
    SWF_LONGPASS = 4,
    SWF_MIDDLESHOOT = 5,
};

class SWFPanelManager : public brask::Object
{
    BRASK_CLASS(SWFPanelManager, brask::Object)
public:
    static SWFPanelManager* get_Instance() { return Singleton<SWFPanelManager>::get_Instance(); }
    static void ResetForTests();

    // Switches the cut-in state (0 normal, 1 shot, 2 goal, ...): recorded.
    void ChangeSWFState(int32_t state);
    // The states asked for, in order.
    static std::vector<int32_t>& ChangedStates();

    // The last clash was decided by the minimum-HP rule.
    bool m_bGreat;
};
} // namespace game
BRASK_ENUM(game::eBATTLESWFSTATE)
