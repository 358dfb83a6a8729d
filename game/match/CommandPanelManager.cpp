#include "game/match/CommandPanelManager.h"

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

void CommandPanelManager::Register(brask::ClassBuilder<CommandPanelManager>& c)
{
    using Self = CommandPanelManager;
    c.Name("", "CommandPanelManager")
        .Field("LabelTime", &Self::LabelTime)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy);
}
} // namespace game
