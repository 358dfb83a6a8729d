#include "game/stones/VornStoneBehaviour.h"

#include "game/player/VornStone.h"

namespace game
{
std::vector<std::string>& VornStoneBehaviour::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void VornStoneBehaviour::set_StoneInfo(VornStone* value)
{
    m_StoneInfo = value;
    if (value == nullptr)
    {
        Calls().push_back("StoneInfo none");
        return;
    }
    Calls().push_back("StoneInfo " + std::to_string(value->get_ID()) + " " + std::to_string(value->get_Lv()));
}

void VornStoneBehaviour::Register(brask::ClassBuilder<VornStoneBehaviour>& c)
{
    using Self = VornStoneBehaviour;
    c.Name("", "VornStoneBehaviour")
        .Field("m_StoneInfo", &Self::m_StoneInfo)
        .Method("get_StoneInfo", &Self::get_StoneInfo)
        .Method("set_StoneInfo", &Self::set_StoneInfo);
}
} // namespace game
