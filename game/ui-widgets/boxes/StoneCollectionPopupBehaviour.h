#pragma once
// StoneCollectionPopupBehaviour: the stone information popup of the stone screens. Built so far:
// the stone it is opened with, kept and written as a line to Calls, and the popup shown, until
// the popup's widgets come with its screen.
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class VornStone;

class StoneCollectionPopupBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(StoneCollectionPopupBehaviour, KestoEngine::ZedaDurerurod)
public:
    // Recorded as "OpenStoneInfo <item id>".
    void OpenStoneInfo(VornStone* stone);
    static std::vector<std::string>& Calls();

    brask::Ref<VornStone> m_VornStone;
};
} // namespace game
