#pragma once
// CommandPanelManager: the match scene's command panel, one component (Instance from its Awake
// until its OnDestroy). It holds the row of six command buttons (CBattleCommand) under its child
// "Command" that the acting card of the player's side offers, the match clock's label and the info
// box showing the acting card's ATK or STEAL. The fight state asks for a card's commands
// (SetCommand) or the kick-off command (SetKickOffCommand); a pressed button sends the name of one
// of the click operations below, which hands the choice to the acting card and hides the panel.
// Once a command is chosen (CommandClick) further clicks, and clicks on a button still sliding in,
// do nothing.
#include <cstdint>

#include "game/core/KeptDelegates.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"

namespace KestoEngine
{
class Transform;
}

namespace zunda
{
class UILabel;
class UITweener;
} // namespace zunda

namespace game
{
class BattleCard;
class CBattleCommand;

class CommandPanelManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CommandPanelManager, KestoEngine::ZedaDurerurod)
public:
    // The info box stands this high above the acting card; its value sits this far right of its text.
    static constexpr float c_fATKInfoPosY = 130.0f;
    static constexpr float c_fATKInfoSpace = 10.0f;
    // The tutorial's steps at which a command shows or advances the tutorial.
    static constexpr int32_t STEP_EVENTMATCH3_1 = 9;
    static constexpr int32_t STEP_EVENTMATCH4_1 = 11;
    static constexpr int32_t STEP_EVENTMATCH5_3 = 16;
    static constexpr int32_t STEP_EVENTMATCH6 = 17;
    static constexpr int32_t STEP_EVENTMATCH6_7 = 24;
    static constexpr int32_t STEP_MATCH10_1 = 54;
    static constexpr int32_t STEP_MATCH11_1 = 56;
    static constexpr int32_t STEP_MATCH11_4 = 59;
    static constexpr int32_t STEP_MATCH11_7 = 62;
    static constexpr int32_t STEP_MATCH11_8 = 63;
    static constexpr int32_t STEP_MATCH11_12 = 67;
    static constexpr int32_t STEP_MATCH11_15 = 69;

    static CommandPanelManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests();

    // Publishes the instance, finds the six buttons under "Command", zeroes the clock and keeps the
    // info box tween's positions as built.
    void Awake();
    void OnDestroy();
    // The commands are hidden at the start of the match.
    void Initialize();
    // The clock shown or hidden.
    void SetEnableTime(bool bActive);

    // Offers the acting card's commands: with the ball attack (off on the FW line without
    // targets), pass (unless a middle shot takes its place), skill and, on the FW line, shot;
    // defending against a targeted ball owner steal, block and skill; otherwise three disabled
    // buttons and wait, the card's defence marked invalid.
    void SetCommand(BattleCard* ActionCard);
    // The kick-off: only the kick-off pass is enabled.
    void SetKickOffCommand(BattleCard* ActionCard);
    // The skill button for the acting card: enabled when the side has the Vorns, the gauge is full
    // and the skill's condition holds; its animation child follows.
    void SetSkillCommand();
    // The info box over the acting card with its ATK (holding the ball) or STEAL.
    void SetATKInfo();
    void SetDisableATKInfo();

    // The click operations the buttons send by name.
    void AttackCommandClick();
    void PassCommandClick();
    void KickOffPassCommandClick();
    void StealCommandClick();
    void BlockCommandClick();
    void SkillCommandClick();
    void ShootCommandClick();
    void WaitCommandClick();
    // Closes the card-information popup when it is open.
    void ExecuteCommandClick();
    // Every button slides out (the attack button's end hides the panel), the info box hides.
    void HideCommand();
    void EndHideCommand(zunda::UITweener* tween);

    // The panel is shown and no command has been chosen yet.
    bool IsEnableCommand();
    bool get_CommandClick() { return CommandClick; }
    void set_CommandClick(bool value) { CommandClick = value; }

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::Transform> ParentCommand;
    brask::Ref<KestoEngine::Transform> ParentTime;
    brask::Ref<KestoEngine::Transform> ParentATKInfo;
    brask::Ref<zunda::UILabel> LabelTime;
    brask::Ref<CBattleCommand> CommandAttack;
    brask::Ref<CBattleCommand> CommandPass;
    brask::Ref<CBattleCommand> CommandSkill;
    brask::Ref<CBattleCommand> CommandShoot;
    brask::Ref<CBattleCommand> CommandWait;
    brask::Ref<CBattleCommand> CommandLongPass;
    brask::Ref<zunda::UILabel> LabelATKInfoText;
    brask::Ref<zunda::UILabel> LabelATKInfoValue;
    KestoEngine::Vector3 m_ATKInfoOriginFromPos;
    KestoEngine::Vector3 m_ATKInfoOriginToPos;
    bool bPressKickOff;
    brask::Ref<BattleCard> m_ActionCard;
    // While true the buttons ignore presses.
    bool CommandClick;

private:
    // The shared guard of the clicks: nothing chosen yet, and (unless the computer plays) the
    // pressed button done sliding in.
    bool AcceptClick(CBattleCommand* guard);
    // The presentation learns the acting card and the leader of its targets.
    void SetAttackAndTargetLeader();
    static inline brask::Ref<CommandPanelManager> s_Instance;
    // The delegates to this object's own methods it hands out, each made once.
    KeptDelegates<2> m_KeptDelegates;
};
} // namespace game
