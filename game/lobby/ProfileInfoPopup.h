#pragma once
// The profile popup (sub-scene PROFILE): one player's profile from the server's reply: the header
// row with the player's card, name and level, the level progress and the running chain mission
// (own profile only), the club with its link, the memo its owner may edit, the history and the
// play statistics. It slides in when filled and unloads its sub-scene when it has slid out.
// ProfileInfoPopupExt opens it, loading the sub-scene first when it is not there.
#include <cstdint>

#include "game/messages/Messages.gen.h" // BasicProfile
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class UILabel;
class UISlider;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class EmblemBehaviour;
class MenuFriendListItem;
class ProfileHistory;
class ProfilePlay;
class ProfileMemoScreen;

// The level progress: the player's own level, name and experience to the next level.
class ProfileNextRankup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ProfileNextRankup, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> LabelNameRank;
    brask::Ref<zunda::UILabel> LabelNextRankup;
    brask::Ref<zunda::UISlider> SliderExp;
    // Reads the player's own assets, not the record.
    void SetAccountInfo(const BasicProfileAccount& accountinfo);
};

class ProfileMemo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ProfileMemo, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> LabelMemo;
    brask::Ref<zunda::UILabel> LabelEdit;
    brask::Ref<KestoEngine::GameObject> EditMemoBtnObject;
    // The memo up to its first NUL; the placeholder when that is empty.
    void SetMemo(const uint8_t* szMemo, size_t length);
    void EnableEditMemoBtnObject(bool bEnable);
    void MemoUpdate(brask::String* Memo);
};

class ProfileClub : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ProfileClub, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<brask::Object>>;
    brask::Ref<zunda::UILabel> LabelClubName;
    brask::Ref<EmblemBehaviour> Emblem;
    brask::Ref<KestoEngine::GameObject> LinkObj;
    // Empty, or the club id and then its name: the club list's search.
    brask::Ref<ObjectList> m_SearchClub;

    void SetAccountInfo(const BasicProfileAccount& accountinfo);
    // Closes this profile, the friend list and the chat, and shows the club in the club list.
    void ClubBtnClick();
};

// The chain mission running now, or the "nothing" look.
class ProfileChainInfo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ProfileChainInfo, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> Label;
    brask::Ref<zunda::UISprite> EffectIcon;
    brask::Ref<zunda::UISprite> SprTex;
    brask::Ref<zunda::UILabel> LabelBtn;
    brask::Ref<KestoEngine::GameObject> ParentNothing;
    void SetChainInfo();
};

class ProfileInfoPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ProfileInfoPopup, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::Transform> m_transform;
    int64_t m_OrderSid;
    brask::Ref<KestoEngine::GameObject> m_ParentPopup;
    // The header row: the player's card, name and level from the account summary.
    brask::Ref<MenuFriendListItem> ProfileItemInfo;
    brask::Ref<ProfileClub> m_CClub;
    brask::Ref<ProfileNextRankup> m_CNextRankup;
    brask::Ref<ProfileMemo> m_CMemo;
    brask::Ref<ProfileHistory> m_CHistory;
    brask::Ref<ProfilePlay> m_CPlay;
    brask::Ref<ProfileChainInfo> m_ChainInfo;
    BasicProfile m_ProfileInfo;
    brask::Ref<brask::String> m_TempMemo;

    void OnEnable();
    void OnDisable();
    void SetProfileInfo(const BasicProfile& ProfileInfo, int64_t OrderSid);
    void CloseBtnClick();
    void AppBackButtonClick();
    // The slide out has ended: the sub-scene is unloaded.
    void EndMoveProfilePopup(zunda::UITweener* tween);
    // Opens the memo box only on one's own profile.
    void EditMemoBtnClick();
    void MemoUpdate();
    void ChainGoBtnClick();
    void UpdateProfileChainInfo();

    // What the replies and the memo box see of the popup held by the lobby (null while none is).
    static ProfileMemoScreen* HeldMemoScreen();

private:
    void PlaySlide(bool forward, const char* onFinished);
};

struct ProfileInfoPopupExt
{
    // Fills the popup when it exists; otherwise loads the sub-scene under the lobby's scene root
    // and fills the popup it brings.
    static void OpenSafe(ProfileInfoPopup* popup, const BasicProfile& ProfileInfo, int64_t OrderSid);
};
} // namespace game
