#pragma once
// PopupPanelManager: the match's popups, one component of the match scene (Instance from its Awake
// until its OnDestroy; asked for where no scene gave one, as a view tested alone does, it makes one
// on an object of its own). Built so far: the battle-card information popup, whether it is shown
// and the card it was given, recorded until the popup exists; the scene's notice box; the skill
// popup that asks before a card uses its active skill, made on its first showing; and the chat,
// which is never open yet.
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
    // Closes the chat popup ("CloseChat").
    void CloseChat() { Calls().emplace_back("CloseChat"); }

    bool m_bShowBattleCardInfo;
    brask::Ref<Card> m_BattleCardInfo;
    // The card-information popup's object, when the scene gives one.
    brask::Ref<KestoEngine::Transform> TransformBattleCardInfo;
    // The match screen's one-button notice box (set in the scene).
    brask::Ref<MsgBoxYNBehaviour> MsgBoxNotice;
    brask::Ref<KestoEngine::Transform> TransformSkillInfoUse;

private:
    static inline brask::StaticRef<PopupPanelManager> s_Instance;
};
} // namespace game
