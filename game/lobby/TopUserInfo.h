#pragma once
// TopUserInfo: the lobby's top bar. At wake-up it writes the player's name with the home level,
// gold, cash, GP, stamina and Vorn points with their gauges, the dimension stones and the
// experience gauge, then counts stamina, Vorn points and the gauges up from 0 for a moment
// (CIncreaseNum and CSmoothIncreaseUISlider on the widgets, removed early by DestroyIncUserInfo
// when a reply brings fresh values). Keeping the values current afterwards is the asset updater's
// job. It also owns the recall button: shown while the recall manager holds a valid offer, dimmed
// once it was used, hidden (and the offer cleared) once it runs out, and slid in only on the home
// page. Its other buttons lead to the shops, the profile, the transfer market and the chat.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class UIButton;
class UILabel;
class UISlider;
class UISprite;
} // namespace zunda

namespace game
{
class CUpdateGlobe;

class TopUserInfo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TopUserInfo, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fIncreaseTime = 0.8f; // seconds of every count-up
    static constexpr float c_fDelayTime = 0.5f;    // seconds before the gauges move

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<zunda::UILabel> LabelName;
    brask::Ref<zunda::UILabel> LabelGold;
    brask::Ref<zunda::UILabel> LabelCash;
    brask::Ref<zunda::UILabel> LabelGP;
    brask::Ref<zunda::UILabel> LabelST;
    brask::Ref<zunda::UILabel> LabelBP;
    brask::Ref<zunda::UILabel> LabelDimensionStone;
    brask::Ref<zunda::UISlider> SliderRank;
    brask::Ref<zunda::UISlider> SliderST; // sliced: its child "Foreground" is the fill
    brask::Ref<zunda::UISlider> SliderBP;
    brask::Ref<zunda::UISprite> SprPVPLeague;
    brask::Ref<zunda::UISprite> SprBossIcon;
    brask::Ref<CUpdateGlobe> Globe;
    // Has a collider, a TweenPosition and a child "Label".
    brask::Ref<zunda::UIButton> RecallButton;
    float m_fProgressBarSTFullSize = 0.0f;
    float m_fProgressBarBPFullSize = 0.0f;

    void Awake();
    void OnEnable();
    void SetUserInfo();
    void SetIncreaseUserInfo();
    void SetProgressBar(zunda::UISlider* slider, float Current, float Max);
    void DestroyIncUserInfo();

    void RefreshRecallBtn();
    // true slides the button in and lets it be tapped; false slides it out.
    void ShowRecallBtn(bool flag);
    brask::Enumerator UpdateRecallBtnRoutine();

    void BackBtnClick();
    // Nothing while the bar still slides.
    void HomeBtnClick();
    void RestoreSTBtnClick();
    void RestoreBPBtnClick();
    void BuyCashBtnClick();
    void BuyGoldBtnClick();
    void NickNameBtnClick();
    void GPBtnClick();
    void BossPointBtnClick();
    void ChatBtnClick();
    void DimensionStoneBtnClick();
    void RecallBtnClick();

    // The home level's progress shown by SliderRank: 1 at the highest rank, otherwise the share of
    // the way from the effective level's total experience to the next level's.
    static float RankProgress();
};
} // namespace game
