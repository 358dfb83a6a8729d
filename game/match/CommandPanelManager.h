#pragma once
// CommandPanelManager: the acting card's command panel, one component of the match scene
// (Instance from its Awake until its OnDestroy). Built so far: the match clock's label, which
// reads "00:00" from the panel's Awake until the first clock tick; the lock that makes the panel's
// buttons ignore presses once a command is chosen (by the user or the computer player), whether
// the panel accepts a command, and the kick-off pass and the hiding of the buttons, which are
// recorded (Calls) until the buttons exist.
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class UILabel;
}

namespace game
{
class BattleCard;

class CommandPanelManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CommandPanelManager, KestoEngine::ZedaDurerurod)
public:
    static CommandPanelManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests();

    void Awake();
    void OnDestroy();

    // The panel is shown (ParentCommand active) and no command has been chosen yet.
    bool IsEnableCommand();
    // The kick-off pass chosen: the panel locks, the pass is recorded ("KickOffPassCommandClick")
    // and the buttons hide.
    void KickOffPassCommandClick();
    // The buttons hide ("HideCommand" recorded) and, with them, ParentCommand.
    void HideCommand();
    // Asked by the match's states until the panel's buttons exist (recorded: "Initialize",
    // "SetEnableTime <true|false>", "SetKickOffCommand <view object>", "SetCommand <view object>").
    void Initialize();
    void SetEnableTime(bool bEnable);
    void SetKickOffCommand(BattleCard* BallOwnCard);
    void SetCommand(BattleCard* ActionCard);
    // What was asked of the buttons, in order.
    static std::vector<std::string>& Calls();

    brask::Ref<zunda::UILabel> LabelTime;
    // The buttons' parent: shown while the user may choose.
    brask::Ref<KestoEngine::GameObject> ParentCommand;
    // While true the buttons ignore presses.
    bool CommandClick;
    bool bPressKickOff;

private:
    static inline brask::Ref<CommandPanelManager> s_Instance;
};
} // namespace game
