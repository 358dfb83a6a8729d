#pragma once
// VornStoneBehaviour: the view of one Vorn stone. Built so far: the stone it shows, kept and each
// setting written as a line to Calls, until the view's widgets come with the stone screens.
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class VornStone;

class VornStoneBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(VornStoneBehaviour, KestoEngine::ZedaDurerurod)
public:
    VornStone* get_StoneInfo() { return m_StoneInfo.Get(); }
    // Recorded as "StoneInfo <item id> <level>"; "StoneInfo none" for no stone.
    void set_StoneInfo(VornStone* value);
    static std::vector<std::string>& Calls();

    brask::Ref<VornStone> m_StoneInfo;
};
} // namespace game
