#pragma once
// PopupPanelManager: the match's popups, one component of the match scene (Instance from its Awake
// until its OnDestroy; asked for where no scene gave one, as a view tested alone does, it makes one
// on an object of its own). Built so far: the battle-card information popup, whether it is shown
// and the card it was given, recorded until the popup exists; the scene's notice box; the skill
// popup that asks before a card uses its active skill, made on its first showing; the chat,
// which is never open yet; and what the match's states ask of the guide, team-info and chat
// buttons, the battle menu, the present-situation popup and the result popup, recorded until
// those exist (the menu is "created" once TransformMenu is bound).
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class BattlePresentSituationPopup;
class Card;
class MsgBoxYNBehaviour;

class PopupPanelManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PopupPanelManager, KestoEngine::ZedaDurerurod)
public:
    static PopupPanelManager* get_Instance();
    static void ResetForTests();

    void Awake() { s_Instance = this; }
    void OnDestroy();

    // Opens or hides the card-information popup ("ShowBattleCardInfoPopup <true|false>").
    void ShowBattleCardInfoPopup(bool bShow);
    bool get_IsShowBattleCardInfo() { return m_bShowBattleCardInfo; }
    // Fills the card-information popup with the card ("SetBattleCardInfoPopup").
    void SetBattleCardInfoPopup(Card* CardInfo);
    // Shows the skill popup ("ShowSkillInfoUsePopup"), made under the manager's object the first
    // time; TransformSkillInfoUse is its transform and carries its SkillInfoPopupBehaviour.
    void ShowSkillInfoUsePopup();
    static std::vector<std::string>& Calls();
    // Whether the chat popup is open over the match: no chat is made yet.
    bool IsChatOpen() { return false; }

    // ---- Asked by the match's states (recorded: "<name> <true|false>" or "<name>")
    void Initialize() { Calls().emplace_back("Initialize"); }
    void SetGuideButton() { Calls().emplace_back("SetGuideButton"); }
    void ShowGuideBtn(bool bShow) { Record("ShowGuideBtn", bShow); }
    void ShowTeamInfoBtn(bool bShow) { Record("ShowTeamInfoBtn", bShow); }
    void ShowChatBtn(bool bShow) { Record("ShowChatBtn", bShow); }
    // The battle menu popup exists once its object is bound.
    bool CreatedObjectMenu();
    bool IsShowMenuPopup() { return m_bShowMenuPopup; }
    void ShowMenuPopup(bool bShow);
    void ClosePresentSituationBtnClick() { Calls().emplace_back("ClosePresentSituationBtnClick"); }
    // The popup of the match's present situation (made on the first ask).
    BattlePresentSituationPopup* get_PresentSituationPopup();
    // The result popup: the rewards, and the way back to the lobby.
    void ShowResultPopup(bool bShow) { Record("ShowResultPopup", bShow); }
    // Closes the chat popup ("CloseChat").
    void CloseChat() { Calls().emplace_back("CloseChat"); }

    bool m_bShowBattleCardInfo;
    brask::Ref<Card> m_BattleCardInfo;
    // The card-information popup's object, when the scene gives one.
    brask::Ref<KestoEngine::Transform> TransformBattleCardInfo;
    // The match screen's one-button notice box (set in the scene).
    brask::Ref<MsgBoxYNBehaviour> MsgBoxNotice;
    brask::Ref<KestoEngine::Transform> TransformSkillInfoUse;
    brask::Ref<KestoEngine::Transform> TransformMenu;
    bool m_bShowMenuPopup;
    brask::Ref<BattlePresentSituationPopup> PresentSituationPopup;

private:
    static void Record(const char* name, bool value)
    {
        Calls().push_back(std::string(name) + (value ? " true" : " false"));
    }
    static inline brask::StaticRef<PopupPanelManager> s_Instance;
};
} // namespace game
