#pragma once
// EmblemBehaviour: a club's emblem picture. Built so far: SetData keeps the emblem's number and
// writes each call as a line to Calls, until the club screens give it its pictures.
#include <cstdint>
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class EmblemBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(EmblemBehaviour, KestoEngine::ZedaDurerurod)
public:
    // Recorded as "SetData <emblem>".
    void SetData(int32_t em);
    static std::vector<std::string>& Calls();

    int32_t m_Emblem;
};
} // namespace game
