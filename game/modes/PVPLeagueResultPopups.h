#pragma once
// The PvP league's result popups, which the league screen queues (CPVPPopListManager) from the
// replies the league manager keeps:
//  - CPVPRewardPopup: a finished league (tier, stage reached, points) and the choice of its reward;
//  - PVPPromoteRewardPopup: the promotion reward, or a promotion or demotion notice;
//  - CPVPAwayWinPopup: the gold the player's team won while the player was away.
// Each shows and fills itself in "PVPPopListCall" and leaves the queue when it is disabled; its
// close step clears the kept reply, so the screen does not queue it again.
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
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class BaseRewardBehaviour;
class MainBuffItem;

class CPVPRewardPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CPVPRewardPopup, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    static constexpr int32_t c_NotSaveLeagueComplete = -999;
    // The chooser's reward types, and the bonus flag of an applied gold buff.
    static constexpr uint8_t c_nRewardGP = 0;
    static constexpr uint8_t c_nRewardGold = 1;
    static constexpr uint8_t c_nRewardStoneBox = 2;
    static constexpr int32_t c_nBuffApplied = 4;
    static constexpr int32_t c_nGoldBuffType = 2;

    brask::Ref<KestoEngine::Transform> ParentGetPoint;
    brask::Ref<KestoEngine::Transform> ParentTotalPoint;
    brask::Ref<KestoEngine::Transform> ParentWinEffect;
    brask::Ref<zunda::UISprite> SprIcon;
    brask::Ref<zunda::UILabel> LabelLeague;
    brask::Ref<zunda::UILabel> LabelStage;
    // The reward chooser (PVPLeagueRewardSelect, whose library sits above the game-mode screens: it
    // is called by name).
    brask::Ref<KestoEngine::ZedaDurerurod> RewardSelect;
    // The result views of the GP, gold and stone-box choice, in this order.
    brask::Ref<ObjectList> PVPRewardResults;
    brask::Ref<MainBuffItem> GoldBuffItem;
    brask::Ref<KestoEngine::GameObject> GoldBuffOffItemObj;

    void PVPPopListCall();
    void OnEnable();
    void OnDisable();
    void RewardBtnClick();
    void ResetBtnClick();
    void Close();
    void ShowWinEffect();
    void OnSelectPvpLeagueReward(uint8_t type, int32_t amount, int32_t plusType);
    void LoadBuff(int32_t buffType, MainBuffItem* buffItem, int32_t plusType);
    // The back key waits while the result is shown.
    void AppBackButtonClick() {}

private:
    bool Queued();
    void Release();
};

class PVPPromoteRewardPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PVPPromoteRewardPopup, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<BaseRewardBehaviour> CryReward;
    brask::Ref<BaseRewardBehaviour> VStoneReward;
    brask::Ref<zunda::UILabel> LabelDesc;
    brask::Ref<zunda::UISprite> SprLeague;

    void PVPPopListCall();
    void OnEnable();
    void OnDisable();
    void CloseBtnClick();
    void AppBackButtonClick() { CloseBtnClick(); }
};

class CPVPAwayWinPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CPVPAwayWinPopup, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> LabelDesc;
    brask::Ref<zunda::UILabel> LabelGold;
    brask::Ref<zunda::UILabel> LabelPrev;
    brask::Ref<zunda::UILabel> LabelNext;

    void PVPPopListCall();
    void OnEnable();
    void OnDisable();
    void CloseBtnClick();
    void AppBackButtonClick() { CloseBtnClick(); }
};
} // namespace game
