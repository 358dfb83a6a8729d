#pragma once
// The friend screen's invitation tab: how many players the player has brought into the game (the
// server's recommendation count) and the reward tiers of the design table Vevents for reaching
// given counts, each marked once reached; the KakaoTalk invitation button (which on this platform
// only reports that it could not send); and a paged list of invitable Facebook friends, one
// FriendInviteContent per row. The rewards themselves are granted by the server.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIButton;
class UIGrid;
class UILabel;
class UISprite;
class UITexture;
} // namespace zunda

namespace game
{
class JSONObject;
class SC_RecommendCount;
class UILocalizeSprite;
class Vevent;

enum class eINVITE_APP_TYPE : int32_t
{
    FACEBOOK = 0,
    KAKAO = 1,
};

class FriendInviteContent : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(FriendInviteContent, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> m_NameLabel;
    brask::Ref<zunda::UITexture> m_Picture;

    brask::String* get_UID() { return m_UID.Get(); }
    brask::String* get_PicUrl() { return m_PicUrl.Get(); }
    brask::String* get_Name();
    void set_Name(brask::String* value);

    // The friend's "uid", "name" and "picture"; the picture is downloaded when there is one.
    void SetData(JSONObject* info);
    void OnClickInviteBtn();
    brask::Enumerator LoadFriendPictureRoutine(brask::String* url);

private:
    brask::Ref<brask::String> m_UID;
    brask::Ref<brask::String> m_PicUrl;
};

class InvitePageBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(InvitePageBehaviour, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using ContentList = System::Collections::Generic::List<brask::Ref<FriendInviteContent>>;
    using FriendList = System::Collections::Generic::List<brask::Ref<JSONObject>>;

    brask::Ref<KestoEngine::GameObject> m_RewardBox;
    brask::Ref<KestoEngine::GameObject> m_FriendBox;
    brask::Ref<zunda::UILabel> m_RewardSubTitleLabel;
    brask::Ref<zunda::UILabel> m_InviteCountLabel;
    brask::Ref<ObjectList> m_RewardContentList;
    brask::Ref<UILocalizeSprite> m_FacebookRadioBtnBg;
    brask::Ref<zunda::UISprite> m_KakaoRadioBtnBg;
    brask::Ref<KestoEngine::GameObject> m_FacebookObj;
    brask::Ref<KestoEngine::GameObject> m_KakaoObj;
    brask::Ref<zunda::UILabel> m_FriendBoxTitleLabel;
    brask::Ref<zunda::UIGrid> m_FacebookFriendGrid;
    brask::Ref<KestoEngine::GameObject> m_FriendInviteContentPrefab;
    brask::Ref<ContentList> m_FacebookFriendContentList;
    brask::Ref<zunda::UIButton> m_FacebookFriendPrevBtn;
    brask::Ref<zunda::UIButton> m_FacebookFriendNextBtn;
    brask::Ref<zunda::UILabel> m_FacebookFriendPageLabel;

    void Ctor();
    void Init();
    // Fills the tiers once, centres the reward box and asks the server for the count.
    void Open();
    void OnRecv_SC_RecommendCount(SC_RecommendCount* msg);
    void OnResponseInviteCount(int32_t count);
    void OnClickKakaoInviteBtn();
    void OnRecvFBInvitationList(JSONObject* json);
    void OnClickNextBtn();
    void OnClickPrevBtn();
    void RefreshFacebookPage(bool isInit, bool bPrintPage);
    void PrintCurPage();
    void SelectAppType(eINVITE_APP_TYPE) {}
    void OnClickFacebookRadioBtn() {}
    void OnClickKakaoRadioBtn() {}
    static void SetContentInfo(Vevent* info, KestoEngine::GameObject* obj);

    int32_t get_CurPage() const { return m_FacebookCurPage; }
    int32_t get_MaxPage() const { return m_FacebookMaxPage; }

private:
    int32_t m_CurAppType; // an eINVITE_APP_TYPE
    int32_t m_FacebookCurPage;
    int32_t m_FacebookMaxPage;
    brask::Ref<FriendList> m_FacebookFriendInfoList;
    bool m_IsInit;
};
} // namespace game
