#pragma once
// The PvP league's reward information: for every tier, what league wins, a promotion and the
// season's end give (one tab each), with the time left in the season or pre-season, and the button
// that collects the previous season's reward. It asks for fresh league information when it starts.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class UICheckbox;
class UILabel;
class UISlider;
class UISprite;
} // namespace zunda

namespace game
{
class SC_GalaxyInfo;
class SC_GalaxySeasonReward;
class TweenAlphaGroup;

enum class PVPRewardType : int32_t
{
    WIN = 0,
    PROMOTE = 1,
    SEASON = 2,
};

class CPVPRewardInfoItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CPVPRewardInfoItem, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;

    brask::Ref<zunda::UISprite> SprIcon;
    brask::Ref<zunda::UILabel> LabelLeague;
    brask::Ref<zunda::UILabel> LabelVS;
    brask::Ref<KestoEngine::GameObject> RewardCard;
    brask::Ref<zunda::UISprite> RewardCardImg;
    brask::Ref<zunda::UILabel> RewardCardCnt;
    brask::Ref<KestoEngine::GameObject> NoReward;
    brask::Ref<zunda::UILabel> RewardWinGP;
    brask::Ref<zunda::UILabel> RewardWinGold;
    brask::Ref<zunda::UILabel> RewardWinStoneBox;
    brask::Ref<zunda::UILabel> RewardPromoteCry;
    brask::Ref<zunda::UILabel> RewardPromoteDS;
    brask::Ref<KestoEngine::GameObject> RewardPromoteNone;
    // The views of the three tabs, by PVPRewardType.
    brask::Ref<ObjectList> RewardTypes;

    void Ctor();
    void SetRewardInfo(int32_t nLeague, PVPRewardType type);
};

class CPVPRewardInfoPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CPVPRewardInfoPopup, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    static constexpr uint32_t PVPSeasonTermSec = 3628800;    // 42 days
    static constexpr uint32_t PVPPreSeasonTermSec = 1209600; // 14 days
    static constexpr float c_fInactiveAlpha = 0.5f;

    brask::Ref<KestoEngine::GameObject> m_Items;
    brask::Ref<zunda::UICheckbox> m_WinRadioBtn;
    brask::Ref<zunda::UICheckbox> m_PromoteRadioBtn;
    brask::Ref<zunda::UICheckbox> m_SeasonRadioBtn;
    brask::Ref<ObjectList> m_ExtraInfos;
    brask::Ref<ObjectList> m_Notices;
    brask::Ref<zunda::UISlider> m_ResetSliderTime;
    brask::Ref<zunda::UILabel> m_ResetSliderTimeLabel;
    brask::Ref<KestoEngine::GameObject> m_ResetSliderParent;
    brask::Ref<TweenAlphaGroup> BtnPrevSeasonRewardTw;
    brask::Ref<zunda::UISprite> m_RewardCardImg;

    void Ctor();
    void Start();
    void OnEnable();
    void OnDisable();
    void OnStateChangeWin(bool state);
    void OnStateChangePromote(bool state);
    void OnStateChangeSeason(bool state);
    void HideAll();
    void SetRewardInfo(PVPRewardType type);
    void SetRewardStateType();
    void OnRecv_SC_GalaxyInfo(SC_GalaxyInfo* msg);
    void ClickGetRewardBtn();
    void OnRecv_SC_GalaxySeasonReward(SC_GalaxySeasonReward* msg);
    void ClickShowRewardBtn();
    void CloseBtnClick();
    void AppBackButtonClick() { CloseBtnClick(); }

private:
    // Checks the tab's button, whose callback fills the tab; a button that does not call back (none,
    // not started yet, already checked) has the tab filled here.
    void SelectTab(zunda::UICheckbox* button, PVPRewardType type);
    int32_t m_FillCount;
};
} // namespace game
