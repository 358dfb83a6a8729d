#pragma once
// MsgBoxRewardBehaviour: the shared reward box. A title with one of three title icons, a background
// effect, an optional sliding notice bar and a centred row of fixed reward slots, each showing one
// RewardData. Open fills the slots from a list (rewards beyond the slots are not shown, slots
// beyond the rewards hide); the other openings choose the title and icon, build the list and call
// Open. After the player confirms, the box shows the card popup of every new card in slot order,
// one after another (each popup's close confirms again), then runs the caller's close action once.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIGrid;
class UILabel;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class RewardData;
class RewardListItem;
class SC_CollectionReward;
class SC_Enchant;
class VornStone;
using ByteArray = brask::Array<uint8_t>;
// Declared only: the game utilities and the mission table each define the mission reward kinds.
enum class eRewardType : uint8_t;
enum class eMissionRewardType : int32_t;

class MsgBoxRewardBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxRewardBehaviour, KestoEngine::ZedaDurerurod)
public:
    using RewardList = System::Collections::Generic::List<brask::Ref<RewardData>>;
    using ItemList = System::Collections::Generic::List<brask::Ref<RewardListItem>>;

    brask::Ref<KestoEngine::GameObject> m_BackStar;
    brask::Ref<zunda::UISprite> m_TitleIcon;
    brask::Ref<zunda::UISprite> m_TitleIconLeague;
    brask::Ref<zunda::UISprite> m_TitleIconMission;
    brask::Ref<zunda::UILabel> m_TitleLabel;
    brask::Ref<zunda::UIGrid> m_Grid;
    brask::Ref<ItemList> m_RewardListItems;
    // Carries a position tween (the slide in) and an alpha tween (the fade out).
    brask::Ref<KestoEngine::GameObject> m_NoticeBar;
    brask::Ref<zunda::UILabel> m_NoticeBarLabel;

private:
    brask::Ref<System::Action> m_OnCloseFunc;
    bool m_IsInit;
    float m_HalfCellWidth;
    int32_t m_NextCheckNewCardIdx;

public:
    void Ctor();
    void Init();
    // `noticeTxt` is ready-made text; null hides the notice bar.
    void Open(RewardList* rewardList, System::Action* onCloseFunc = nullptr, bool bPlaySWF = false,
              brask::String* noticeTxt = nullptr);
    void OpenAllStarReward(RewardList* rewardList, System::Action* onCloseFunc);
    void OpenCollectionReward(SC_CollectionReward* msg, System::Action* onCloseFunc);
    void OpenTradeResult(SC_Enchant* msg, System::Action* onCloseFunc);
    void OpenGiftResult(eRewardType type, int32_t value, System::Action* onCloseFunc);
    void OpenMailRandomBox(int32_t nRewardType, int32_t nValue, System::Action* onCloseFunc);
    // A null stone opens nothing.
    void OpenVornStoneReward(VornStone* rewardStone, brask::String* titleTxtID, System::Action* onCloseFunc);
    void OpenVornStoneEvolution(VornStone* resultStone, System::Action* onCloseFunc);
    // A chapter without a row shows the title alone (logged).
    void OpenLeagueMatchReward(int32_t nLeagueChapterId, bool bReward, System::Action* onCloseFunc);
    void OpenPVPRewardCards(int32_t cardid, int32_t cardcnt, int32_t vipstonecnt);
    void OpenMissionReward(eMissionRewardType rewardType, int32_t nValue, System::Action* onCloseFunc,
                           brask::String* noticeTxt);
    // `arRewardType` holds the mission reward kind + 1 per slot (0: none); kinds without a value
    // entry are skipped.
    void OpenMissionRewardList(ByteArray* arRewardType, brask::Array<int32_t>* arRewardValue,
                               System::Action* onCloseFunc);
    void OpenColosseumReward(eMissionRewardType rewardType, int32_t nValue, int32_t chawonsuk,
                             System::Action* onCloseFunc);

    void OnClickConfirmBtn();
    void AppBackButtonClick() { OnClickConfirmBtn(); }
    bool CheckNewCard();

    void Awake();
    void OnEnable();
    void OnDisable();

    // What the box shows (for the screens that check it, and for tests).
    bool IsShown();
    float get_HalfCellWidth() const { return m_HalfCellWidth; }

private:
    // The specialised openings' title: the text of `titleKey` and at most one icon.
    void SetTitle(brask::String* titleKey, zunda::UISprite* icon);
    void OnNoticeSlidIn(zunda::UITweener* tween);
    void OnNoticeFaded(zunda::UITweener* tween);
};
} // namespace game
