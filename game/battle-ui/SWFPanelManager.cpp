#include "game/battle-ui/SWFPanelManager.h"

namespace game
{
std::vector<int32_t>& SWFPanelManager::ChangedStates()
{
    static std::vector<int32_t> states;
    return states;
}

void SWFPanelManager::ResetForTests()
{
    Singleton<SWFPanelManager>::ResetForTests();
    ChangedStates().clear();
}

void SWFPanelManager::ChangeSWFState(int32_t state)
{
    ChangedStates().push_back(state);
}

void SWFPanelManager::Register(brask::ClassBuilder<SWFPanelManager>& c)
{
    c.Name("", "SWFPanelManager")
        .Field("m_bGreat", &SWFPanelManager::m_bGreat)
        .Method("ChangeSWFState", &SWFPanelManager::ChangeSWFState);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eBATTLESWFSTATE)
{
    c.Name("", "eBATTLESWFSTATE").EnumOf<int32_t>();
}
