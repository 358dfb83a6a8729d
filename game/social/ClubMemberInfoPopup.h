#pragma once
// ClubMemberInfoPopup: the popup over the club members panel for one person of a club list: the
// ace card, level, nickname and self-introduction, and the actions that fit the player's relation
// to that person: the profile, a friend request, the own introduction, leaving or dissolving the
// club, expelling a member and handing the master role over. After an action it reloads the
// panel; after leaving, dissolving or handing over it closes the panel too.
#include <cstdint>

#include "game/messages/Messages.gen.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIInput;
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class ClubMember;
class ClubMemeberHisPanel;
struct ReplyOutcomes;

class ClubMemberInfoPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubMemberInfoPopup, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_Disable_alpha = 0.6f;
    static constexpr float c_Enable_alpha = 1.0f;

    void Open(bool flag, ClubMember* msg);
    void SetClubMemberInfo(ClubMember* m);
    // Every active widget of the object and its children at the enabled or disabled alpha; the
    // object's button message on exactly when enabled.
    static void SetAlphaGroup(KestoEngine::GameObject* obj, bool enableF);

    void OnClickCloseBtn() { Open(false, nullptr); }
    void AppBackButtonClick() { Open(false, nullptr); }
    void OnClickUserViewBtn();
    void OnClickUserReqBtn();
    void OnClickUserWithdrawBtn();
    void OnClickUserDeportBtn();
    void OnClickMandateBtn();
    void OnClickIntroWriteBtn();
    void OnSubmitIntro(brask::String* chatMsg);

    void SendReqFriend();
    void SendClubLeave();
    void SendClubDelete();
    void SendUserDeport();
    void SendMasterMandate();

    void OnRecv_SC_FriendRequest(SC_FriendRequest* msg);
    void OnRecv_SC_Club_Mem_Leave(SC_Club_Mem_Leave* msg);
    void OnRecv_SC_Club_Delete(SC_Club_Delete* msg);
    void OnRecv_SC_Club_Mst_Member_Deport(SC_Club_Mst_Member_Deport* msg);
    void OnRecv_SC_Club_Mst_Authorize(SC_Club_Mst_Authorize* msg);
    void OnRecv_SC_Club_Mem_Introduce_Update(SC_Club_Mem_Introduce_Update* msg);

    // Asks for the club state again and closes the popup and the panel.
    void CloseAll();
    void Awake();
    void OnEnable();
    void OnDisable();

    // Fields in order.
    brask::Ref<KestoEngine::GameObject> m_BackCover;
    brask::Ref<zunda::UILabel> m_ClubUserLabel;
    brask::Ref<zunda::UISprite> m_UserIcon;
    brask::Ref<zunda::UILabel> m_Introduce;
    brask::Ref<zunda::UIInput> m_IntroduceInput;
    brask::Ref<KestoEngine::GameObject> m_MasterMandate;
    brask::Ref<KestoEngine::GameObject> m_Intro;
    brask::Ref<KestoEngine::GameObject> m_UserInfo;
    brask::Ref<KestoEngine::GameObject> m_Friend;
    brask::Ref<KestoEngine::GameObject> m_Withdraw;
    brask::Ref<KestoEngine::GameObject> m_Deport;
    brask::Ref<ClubMember> m_ClubMember;

private:
    ClubMemeberHisPanel* Panel();
    // The popup closes and the panel reloads (after a refused action).
    void CloseAndReload();
    // A club reply's boxes and its calls on this card (the club screens closing once its box is answered, the card
    // closing).
    void CarryOut(const ReplyOutcomes& out);
    bool IsMe() const;
};
} // namespace game
