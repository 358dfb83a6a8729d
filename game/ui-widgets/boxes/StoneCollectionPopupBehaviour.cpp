#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"

#include "game/player/VornStone.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
std::vector<std::string>& StoneCollectionPopupBehaviour::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void StoneCollectionPopupBehaviour::OpenStoneInfo(VornStone* stone)
{
    m_VornStone = stone;
    get_gameObject()->SetActive(true);
    Calls().push_back("OpenStoneInfo " + std::to_string(stone != nullptr ? stone->get_ID() : 0));
}

void StoneCollectionPopupBehaviour::Register(brask::ClassBuilder<StoneCollectionPopupBehaviour>& c)
{
    using Self = StoneCollectionPopupBehaviour;
    c.Name("", "StoneCollectionPopupBehaviour")
        .Field("m_VornStone", &Self::m_VornStone)
        .Method("OpenStoneInfo", &Self::OpenStoneInfo);
}
} // namespace game
