#pragma once
// CommandPanelManager: the acting card's command panel, one component of the match scene
// (Instance from its Awake until its OnDestroy). Built so far: the match clock's label, which
// reads "00:00" from the panel's Awake until the first clock tick.
#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class UILabel;
}

namespace game
{
class CommandPanelManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CommandPanelManager, KestoEngine::ZedaDurerurod)
public:
    static CommandPanelManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests() { s_Instance = nullptr; }

    void Awake();
    void OnDestroy();

    brask::Ref<zunda::UILabel> LabelTime;

private:
    static inline brask::Ref<CommandPanelManager> s_Instance;
};
} // namespace game
