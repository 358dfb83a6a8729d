#pragma once
// BattleClearPopup: the last screen of a match. 2.45 s after it starts, its info step shows the
// account experience (counters, level, the sliced bar, a level-up with its effect), gold, boss
// points, the mission stars and the rewards as closed boxes; the colosseum, the league and the
// arena show their own groups instead. Taps then open the boxes, present the new cards, the
// friend request, the powerful-enemy warning and the lose popup, and leave for the lobby.
//
// BattleClearPopupBox: one reward box; tapped after the reveal it opens the card's or the
// stone's information.
#include <cstdint>
#include "game/player/PlayerAssetManager.h" // BasicBuffInfo
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class UITweener;
}

namespace game
{
class BattleClearCardContentsPanel;
class BattleClearPopup;
class CCameraShakeLocal;
class CStar;
class InvenCard;
class MainBuffItem;
class PopupPanelManager;
class RankUpEffect;
class SC_ColosseumInfo;
class VornStone;

// The buff record a result screen shows for a buff type whose bonus was applied: the player's first
// held buff of that type, else the type's display buff ending now.
BasicBuffInfo BuffShownOfType(int32_t buffType);

class BattleClearPopupBox : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleClearPopupBox, KestoEngine::ZedaDurerurod)
public:
    void SetClearPopupBoxCard(PopupPanelManager* PopupPanel, BattleClearPopup* ClearPopup, InvenCard* InvenCardInfo,
                              bool IsNew);
    void SetClearPopupBoxStone(PopupPanelManager* PopupPanel, BattleClearPopup* ClearPopup, VornStone* VornStoneInfo);
    void BoxClick();

    brask::Ref<PopupPanelManager> m_PopupPanelManager;
    brask::Ref<BattleClearPopup> m_ClearPopup;
    brask::Ref<InvenCard> m_InvenCard;
    bool m_IsNew;
    brask::Ref<VornStone> m_VornStone;
};

class BattleClearPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleClearPopup, KestoEngine::ZedaDurerurod)
public:
    using ByteArray = brask::Array<uint8_t>;
    using IntArray = brask::Array<int32_t>;
    using StarArray = brask::Array<brask::Ref<CStar>>;

    static constexpr float c_fDelayTime = 0.3f;
    static constexpr float c_fTotalTime = 1.0f;
    static constexpr int32_t c_nMaxBox = 5;
    // Seconds from Start to the info step.
    static constexpr float c_fInfoStepDelay = 2.45f;
    // Seconds between two opened boxes.
    static constexpr float c_fBoxOpenWait = 0.2f;
    // The longest the info step keeps the taps out (counted in the fixed step).
    static constexpr float c_fExceptionTime = 5.0f;

    void Ctor();

    // ---- Life cycle
    void Awake();
    void OnEnable();
    void OnDisable();
    void Start();
    // Every fixed step: the info step's time-out.
    void FixedUpdate() { FixUpdate(); }
    void FixUpdate();

    // ---- Info steps (invoked by name 2.45 s after Start)
    void SetShowPopupInfo();
    void ColosseumSetShowPopupInfo();
    void PVPLeagueSetShowPopupInfo();
    void PVPArenaSetShowPopupInfo();
    void SetDisableClearBox();
    void SetEnableClearBox();

    // ---- Taps and keys
    void AlphaClearPopupBtnClick();
    void HomeBtnClick();
    // Starts the match's story that is due on the way home; true when one plays.
    bool StartStoryOfTheMatch();
    void BackBtnClick() { HomeBtnClick(); }
    void AppBackButtonClick();

    // ---- The reward reveal
    brask::Enumerator ShowRewardBox(System::Action* ActionRewardBox);
    brask::Enumerator ShowRewardBoxColosseum();
    brask::Enumerator ShowRewardVornStone();
    bool IsHaveNewRewardBox();
    void EndRewardBox() { HomeBtnClick(); }
    void EndFadeIn(zunda::UITweener* Tween);
    void SetPVPLeagueShowedItem();
    void InitShowedItem();

    // ---- Leaving
    bool CheckNewCard();
    void EndEffectAction(InvenCard* NewInvenCard, int32_t nRewardId);
    bool CheckFriend();
    bool CheckPowerfulEnemy();
    void LoadMainScene(bool SendColosseumInfo = false);
    void OnRecv_SC_ColosseumInfo(SC_ColosseumInfo* msg, int32_t attachedInfoStartOffset);

    // ---- Queries
    bool IsValidInfoPopup();
    bool IsRankup();

    // ---- Experience, level-up and buffs
    void SetStaticText();
    void LoadAllBuff();
    void LoadBuff(int32_t buffType, MainBuffItem* buffItem);
    void SetProgressBar(KestoEngine::Transform* ParentSlider, int32_t Current, int32_t Max);
    void ExpProgressBarFull();
    void EndProgress();
    void EndDecreaseLabel();
    void SetRealData();
    void OnEndRankUpEff();

    // ---- Normal matches
    void SetRewardBoxID();
    InvenCard* GetNewInvenCard(int32_t nID, uint16_t nLevel, uint8_t clover, uint8_t plustype = 0);
    void SetShowStartMissionCompleteStars();
    void EndMoveClearPopup(zunda::UITweener* tween);
    void StarShake();
    void EndShowStarEffect() { m_bShowStarEffect = false; }

    // ---- Colosseum and player-versus-player matches
    void SetColosseumReward();
    void SetPVPLeagueReward();
    void SetPVPArenaReward();

    // The buff entry the experience (0) or gold (1) item was last given; buff_id 0 for none.
    const BasicBuffInfo& ShownBuff(int32_t index) const { return m_ShownBuff[index != 0 ? 1 : 0]; }

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::Transform> ParentClearPopup;
    brask::Ref<BattleClearCardContentsPanel> CardContentsPanel;
    brask::Ref<KestoEngine::Transform> ParentStars;
    brask::Ref<CCameraShakeLocal> StarCameraShake;
    brask::Ref<StarArray> arMissionStars;
    brask::Ref<RankUpEffect> RankUpEff;
    brask::Ref<MainBuffItem> ExpBuffItem;
    brask::Ref<MainBuffItem> GoldBuffItem;
    brask::Ref<KestoEngine::GameObject> GoldBuffOffItemObj;
    float BoxSize;
    float BoxSpace;
    int32_t nBoxCount;
    brask::Ref<ByteArray> RewardType;
    brask::Ref<IntArray> RewardID;
    brask::Ref<ByteArray> RewardClover;
    brask::Ref<ByteArray> RewardPlusType;
    brask::Ref<ByteArray> RewardIsNew;
    brask::Ref<ByteArray> RewardGetType;
    float m_fProgressBarFullSize;
    bool m_bShowedItem;
    bool m_bEndShowedItem;
    bool m_bPlayedAllStarWarnig;
    int32_t m_NextCheckNewCardIdx;
    bool m_bShowedFriendWnd;
    bool ShowPopupInfoInvoke;
    bool m_bShowStarEffect;
    bool m_bWillShowRankup;
    float m_fExceptionShow;

private:
    // The account experience block of every info step, with the gained experience.
    void ShowAccountExp(int32_t gained);
    // The common start of the colosseum, league and arena info steps.
    void ShowModeFrame(int32_t gained);
    void LayOutCardBox(KestoEngine::Transform* box, int32_t i, uint8_t plusType, uint16_t level);
    void LayOutStoneBox(KestoEngine::Transform* box, int32_t i);
    void OpenBox(KestoEngine::Transform* box, bool plusLabel);
    void TutorialTakesStageResult();
    // The sliced bar's share of value of max on the experience bar.
    float BarValue(int32_t value, int32_t max);
    KestoEngine::Transform* ExpBar();
    // The mission reward popup belongs to the lobby's screens: asked for, it waits for them.
    static void ShowMissionRewardPopup();

    // The entries the buff items were handed (they draw from them).
    BasicBuffInfo m_ShownBuff[2];
};
} // namespace game
