#pragma once
// PopupPanelManager: the match's popups. Built so far: the battle-card information popup, whether
// it is shown and the card it was given, recorded until the popup exists, and the chat, which is
// never open yet (always there, a plain singleton).
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class Card;

class PopupPanelManager : public brask::Object
{
    BRASK_CLASS(PopupPanelManager, brask::Object)
public:
    static PopupPanelManager* get_Instance() { return Singleton<PopupPanelManager>::get_Instance(); }
    static void ResetForTests();

    // Opens or hides the card-information popup ("ShowBattleCardInfoPopup <true|false>").
    void ShowBattleCardInfoPopup(bool bShow);
    bool get_IsShowBattleCardInfo() { return m_bShowBattleCardInfo; }
    // Fills the card-information popup with the card ("SetBattleCardInfoPopup").
    void SetBattleCardInfoPopup(Card* CardInfo);
    static std::vector<std::string>& Calls();
    // Whether the chat popup is open over the match: no chat is made yet.
    bool IsChatOpen() { return false; }
    // Closes the chat popup ("CloseChat").
    void CloseChat() { Calls().emplace_back("CloseChat"); }

    bool m_bShowBattleCardInfo;
    brask::Ref<Card> m_BattleCardInfo;
    // The card-information popup's object, when the scene gives one.
    brask::Ref<KestoEngine::Transform> TransformBattleCardInfo;
};
} // namespace game
