#include "game/match/CommandPanelManager.h"

#include "game/match/BattleCard.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"

namespace game
{
void CommandPanelManager::Awake()
{
    s_Instance = this;
    if (LabelTime != nullptr)
        LabelTime->set_text(brask::String::New("00:00"));
}

void CommandPanelManager::OnDestroy()
{
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

void CommandPanelManager::ResetForTests()
{
    s_Instance = nullptr;
    Calls().clear();
}

std::vector<std::string>& CommandPanelManager::Calls()
{
    static std::vector<std::string> asked;
    return asked;
}

bool CommandPanelManager::IsEnableCommand()
{
    return ParentCommand != nullptr && ParentCommand->get_activeSelf() && !CommandClick;
}

void CommandPanelManager::KickOffPassCommandClick()
{
    bPressKickOff = true;
    CommandClick = true;
    Calls().emplace_back("KickOffPassCommandClick");
    HideCommand();
}

void CommandPanelManager::HideCommand()
{
    Calls().emplace_back("HideCommand");
    if (ParentCommand != nullptr)
        ParentCommand->SetActive(false);
}

namespace
{
std::string ViewName(BattleCard* view)
{
    KestoEngine::GameObject* object = view != nullptr ? view->get_gameObject() : nullptr;
    return object != nullptr ? object->get_name()->ToUTF8() : std::string("none");
}
} // namespace

void CommandPanelManager::Initialize()
{
    Calls().emplace_back("Initialize");
}

void CommandPanelManager::SetEnableTime(bool bEnable)
{
    Calls().push_back(std::string("SetEnableTime ") + (bEnable ? "true" : "false"));
}

void CommandPanelManager::SetKickOffCommand(BattleCard* BallOwnCard)
{
    Calls().push_back("SetKickOffCommand " + ViewName(BallOwnCard));
}

void CommandPanelManager::SetCommand(BattleCard* ActionCard)
{
    Calls().push_back("SetCommand " + ViewName(ActionCard));
}

void CommandPanelManager::Register(brask::ClassBuilder<CommandPanelManager>& c)
{
    using Self = CommandPanelManager;
    c.Name("", "CommandPanelManager")
        .Field("LabelTime", &Self::LabelTime)
        .Field("ParentCommand", &Self::ParentCommand)
        .Field("CommandClick", &Self::CommandClick)
        .Field("bPressKickOff", &Self::bPressKickOff)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("IsEnableCommand", &Self::IsEnableCommand)
        .Method("KickOffPassCommandClick", &Self::KickOffPassCommandClick)
        .Method("HideCommand", &Self::HideCommand)
        .Method("SetEnableTime", &Self::SetEnableTime)
        .Method("SetKickOffCommand", &Self::SetKickOffCommand)
        .Method("SetCommand", &Self::SetCommand);
}
} // namespace game
