#include "game/cards/BasicStatDisplayBehaviour.h"

#include "game/player/InvenCard.h"
#include "game/tables/CharacterTables.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
std::vector<std::string>& BasicStatDisplayBehaviour::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void BasicStatDisplayBehaviour::Display(int32_t curValue, int32_t plusValue, InvenCard* cardInfo, StatCalculator,
                                        int32_t)
{
    const std::string name =
        brask::Ref<brask::String>(brask::Ref<KestoEngine::GameObject>(get_gameObject())->get_name())->ToUTF8();
    Character* row = cardInfo != nullptr ? cardInfo->get_CharInfo() : nullptr;
    Calls().push_back(name + " " + std::to_string(curValue) + " +" + std::to_string(plusValue) + " " +
                      std::to_string(row != nullptr ? row->get_Ch_ID() : 0));
}

void BasicStatDisplayBehaviour::Register(brask::ClassBuilder<BasicStatDisplayBehaviour>& c)
{
    c.Name("", "BasicStatDisplayBehaviour");
}
BRASK_REGISTER_AT_STARTUP(BasicStatDisplayBehaviour)
} // namespace game
