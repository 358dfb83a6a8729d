#include "game/cards/ShowEffect.h"

#include "game/player/InvenCard.h"

namespace game
{
std::vector<std::string>& ShowEffect::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void ShowEffect::StartCardAni(InvenCard* card, System::Action* endAction, System::Action* /*endPlayRarityTextInAction*/,
                              std::optional<float> /*endDelay*/)
{
    Calls().push_back("StartCardAni " + std::to_string(card != nullptr ? card->get_ID() : 0));
    if (endAction != nullptr)
        brask::Ref<System::Action>(endAction)->Invoke();
}

void ShowEffect::ResetAni()
{
    Calls().push_back("ResetAni");
}

void ShowEffect::Register(brask::ClassBuilder<ShowEffect>& c)
{
    c.Name("", "ShowEffect");
}
} // namespace game
