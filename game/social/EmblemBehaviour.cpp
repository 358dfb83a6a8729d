#include "game/social/EmblemBehaviour.h"

namespace game
{
std::vector<std::string>& EmblemBehaviour::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void EmblemBehaviour::SetData(int32_t em)
{
    m_Emblem = em;
    Calls().push_back("SetData " + std::to_string(em));
}

void EmblemBehaviour::Register(brask::ClassBuilder<EmblemBehaviour>& c)
{
    c.Name("", "EmblemBehaviour")
        .Field("m_Emblem", &EmblemBehaviour::m_Emblem)
        .Method("SetData", &EmblemBehaviour::SetData);
}
} // namespace game
