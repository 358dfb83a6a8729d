#include "game/cards/RarityStarsHelper.h"

#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
void RarityStarsHelper::SetValue(int32_t value, int32_t evolStep)
{
    m_Value = value;
    m_EvolStep = evolStep;
}

void RarityStarsHelper::Register(brask::ClassBuilder<RarityStarsHelper>& c)
{
    using Self = RarityStarsHelper;
    c.Name("", "RarityStarsHelper")
        .Field("m_Value", &Self::m_Value)
        .Field("m_EvolStep", &Self::m_EvolStep)
        .Field("m_BackGroundObj", &Self::m_BackGroundObj)
        .Method("SetValue", &Self::SetValue)
        .Method("get_BackGroundObj", &Self::get_BackGroundObj)
        .Method("set_BackGroundObj", &Self::set_BackGroundObj);
}
BRASK_REGISTER_AT_STARTUP(RarityStarsHelper)
} // namespace game
