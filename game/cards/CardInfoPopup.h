#pragma once
// CardInfoPopup: the card detail popup. Built so far: what it is opened with (the card, whether it
// is new) and the speech bubbles shown on it, written as lines to Calls, until the popup's
// widgets exist. While its object is active it answers the replies' view of the card detail
// (CardInfoScreen in game/player/ScreenServices.h): shown, hidden, closed, the card's character.
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class InvenCard;

class CardInfoPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardInfoPopup, KestoEngine::ZedaDurerurod)
public:
    void OnEnable();
    void OnDisable();
    // Shows the popup with the card; recorded as "Open <character id> new|held".
    void Open(InvenCard* card, bool isNew, bool bDoOpenPerform, brask::Object* cardListUI, bool bMute,
              bool bHideIllustCv, bool bNoticeIfMute, bool isOwned, bool bForumOpen);
    // Recorded as "CreateCardInfoSpeechBubble <text>".
    void CreateCardInfoSpeechBubble(brask::String* strSpeech);
    // Hides the popup (the replies' close of the card detail); recorded as "Close".
    void Close();
    static std::vector<std::string>& Calls();

    brask::Ref<InvenCard> m_CardInfo;
    bool m_IsNew;
    // Run once when the popup closes (the reward box walks its new cards with it); taken before
    // it runs, so a later closing runs only what was set again.
    brask::Ref<System::Action> OnCloseFunc;
};
} // namespace game
