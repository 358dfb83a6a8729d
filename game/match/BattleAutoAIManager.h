#pragma once
// BattleAutoAIManager: the match's automatic play switch. Built so far: its three flags (automatic
// play on, asked for from the next turn, a computer turn running); the computer player that reads
// them comes with the card commands (always there, a plain singleton).
#include "game/core/Singleton.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class BattleAutoAIManager : public brask::Object
{
    BRASK_CLASS(BattleAutoAIManager, brask::Object)
public:
    static BattleAutoAIManager* get_Instance() { return Singleton<BattleAutoAIManager>::get_Instance(); }
    static void ResetForTests() { Singleton<BattleAutoAIManager>::ResetForTests(); }

    bool m_EnableAuto;
    bool m_ReserveAuto;
    bool AutoAIPlaying;
};
} // namespace game
