#pragma once
// The least form of a lobby widget the asset view drives, until the lobby's own screen exists:
// CMainBuffItemList, the lobby's buff list, counts the refreshes of its remaining times.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h" // ZedaDurerurod
#include "stand-ins/brask/ClassLibrary.h"        // List

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class CMainBuffItemList : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CMainBuffItemList, KestoEngine::ZedaDurerurod)
public:
    // Hands each of the first four buffs its time left (counted here).
    void UpdateBuffItemRemainTime() { ++m_RemainTimeUpdates; }
    // Rebuilds the list from the player's buffs (counted here).
    void UpdateMainBuffItemList() { ++m_ListUpdates; }
    int32_t m_RemainTimeUpdates;
    int32_t m_ListUpdates;
};
} // namespace game
