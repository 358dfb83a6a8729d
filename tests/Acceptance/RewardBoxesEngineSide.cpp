#include "tests/Acceptance/RewardBoxesEngineSide.h"

#include "game/player/ScreenServices.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/RewardListItem.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"

namespace rewardaccept
{
namespace
{
game::MsgBoxRewardBehaviour* Box()
{
    game::MsgBoxManager* manager = game::MsgBoxManager::get_Instance();
    return manager != nullptr ? manager->MsgBoxReward.Get() : nullptr;
}

game::LobbyScreen& Lobby()
{
    static game::LobbyScreen lobby;
    return lobby;
}
} // namespace

bool RewardBoxReady()
{
    return Box() != nullptr;
}

void SetLobby()
{
    game::LobbyScreen::set_Instance(&Lobby());
}

void ClearLobby()
{
    game::LobbyScreen::set_Instance(nullptr);
}

bool RewardBoxShown()
{
    game::MsgBoxRewardBehaviour* box = Box();
    return box != nullptr && box->IsShown();
}

bool ShowsOneGold(const std::string& label, float x)
{
    game::MsgBoxRewardBehaviour* box = Box();
    if (box == nullptr || !box->IsShown() || box->m_Grid->get_transform()->get_localPosition().x != x)
        return false;
    int shown = 0;
    for (int32_t i = 0; i < box->m_RewardListItems->get_Count(); ++i)
        if (box->m_RewardListItems->get_Item(i)->get_gameObject()->get_activeSelf())
            ++shown;
    KestoEngine::Transform* gold =
        box->m_RewardListItems->get_Item(0)->get_transform()->Find(brask::String::New("GOLD"));
    if (shown != 1 || gold == nullptr || !gold->get_gameObject()->get_activeSelf())
        return false;
    auto* text = gold->Find(brask::String::New("RewardLabel"))->get_gameObject()->GetComponent<zunda::UILabel>();
    return text != nullptr && text->get_text() != nullptr && text->get_text()->ToUTF8() == label;
}

void Confirm()
{
    if (game::MsgBoxRewardBehaviour* box = Box())
        box->OnClickConfirmBtn();
}
} // namespace rewardaccept
