#pragma once
// The all-star room panel, the screen of the all-star sub-scene: the player either creates a room
// for an offered raid (placing the ace, then the pre-match view opened for creation) or joins
// another player's room (one card committed to the position the server reserved, within 20
// seconds). AllStarFormation shows the room's line-up, the raid's partner card, the card list and
// the card popup; AllStarRoomPanelExt opens the panel whether its sub-scene is loaded or not.
#include <cstdint>
#include <optional>

#include "game/messages/Records.gen.h"         // BasicAllStarRoomInfo
#include "game/player/CardListUIContentData.h" // eSortCategory
#include "game/tables/PositionsRows.gen.h"     // eChPosition
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class TweenAlpha;
class UIButton;
class UILabel;
} // namespace zunda

namespace game
{
class CardListUI;
class CardListUIContent;
class CardManagePopupUI;
class FormationFriendUIContent;
class FormationUIContent;
class FriendInfo;
class InvenCard;
class RMatch;
class SC_EnterRoom;
class SC_AllStarJoin;
class SC_AllStarJoinFail;
class SimpleComeOutBehaviour;
class TeamFormation;

enum class AllStarFormationState : int32_t
{
    NONE = 0,
    CREATE = 1,
    JOIN = 2,
};

class AllStarFormation : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(AllStarFormation, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fJoinSeconds = 20.0f;

    brask::Ref<CardListUI> m_CardListUI;
    brask::Ref<CardManagePopupUI> m_CardManagePopupUI;
    // The line-up's slots, its direct children "FW0" ... "GK0".
    brask::Ref<KestoEngine::GameObject> m_FormationParentObj;
    brask::Ref<FormationFriendUIContent> m_FriendContent;
    brask::Ref<zunda::UIButton> m_PrevSceneBtn;
    brask::Ref<zunda::UILabel> m_TitleLabel;
    brask::Ref<zunda::UILabel> m_NoticeBoxLabel;
    brask::Ref<KestoEngine::GameObject> m_RemainTimeObj;
    brask::Ref<zunda::UILabel> m_RemainTimeLabel;
    AllStarFormationState m_State;
    brask::Ref<CardListUIContent> m_CurSelCardListContent;
    // The line-up shown or built (owned by the formation's side table; see TeamOf).
    TeamFormation* m_TeamFormationInfo;
    brask::Ref<SC_EnterRoom> m_EnterRoomInfo;
    float m_RemainTimeSec;
    brask::Ref<game::FriendInfo> m_FriendInfo;
    brask::Ref<RMatch> m_MatchInfo;

    void Ctor();
    AllStarFormationState get_CurState() { return m_State; }
    void set_CurState(AllStarFormationState value)
    {
        m_State = value;
        OnChangeState();
    }
    SC_EnterRoom* get_EnterRoomInfo() { return m_EnterRoomInfo.Get(); }
    void set_EnterRoomInfo(SC_EnterRoom* value);

    void OnEnable();
    void OnDisable();
    // The line-up shown from `formInfo` (kept alive by the panel until the next one).
    void Load(TeamFormation* formInfo);
    void LoadPos(TeamFormation* formInfo, eChPosition pos);
    void SetMatchAndFriend(int32_t matchID, int32_t raidLv, bool isHero);
    void OnChangeState();
    void OnClickListContent(CardListUIContent* listContent);
    void OnListUISorted(eSortCategory category);
    void OnClickContent(KestoEngine::GameObject* formContentObj);
    void OnSelectCard();
    void OnSelectCardConfirm();
    void OnRecv_SC_AllStarJoin(SC_AllStarJoin* msg);
    void OnRecv_SC_AllStarJoinFail(SC_AllStarJoinFail* msg);
    void BackBtnClick();
    void AutoDeployCard(CardListUIContent* listContent);
    void SetCardInFormation(InvenCard* card, eChPosition pos, int32_t idx, bool isByPlayer);
    void SetAce(eChPosition pos, int32_t idx, bool flag, bool isByPlayer);
    void FormationFocusOn(eChPosition pos, int32_t idx);
    void FormationFocusOff();
    void FormationFocusOnAvailablePos(eChPosition pos);
    void LockAllFormationsExcludeFocused();
    brask::Enumerator UpdateRemainTimeRoutine();

    // The slot of a position and index ("MF2"), or null.
    FormationUIContent* Slot(eChPosition pos, int32_t idx);
    // Every slot, active or not.
    template <class F> void ForEachSlot(bool activeOnly, F&& f);
    // The seconds the countdown shows for a remaining time: rounded up, never below 0.
    static int32_t ShownSeconds(float remainSec);
};

class AllStarRoomPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(AllStarRoomPanel, KestoEngine::ZedaDurerurod)
public:
    using ComeOutList = System::Collections::Generic::List<brask::Ref<SimpleComeOutBehaviour>>;
    using FadeList = System::Collections::Generic::List<brask::Ref<zunda::TweenAlpha>>;

    brask::Ref<ComeOutList> m_ComeOutObjList;
    brask::Ref<FadeList> m_TwAlphaObjList;
    brask::Ref<AllStarFormation> m_Formation;
    bool m_IsInit;

    void Init();
    void OpenForJoinRoom(std::optional<BasicAllStarRoomInfo> roomInfo);
    void OpenForCreateRoom(int32_t matchID, int32_t raidLv, bool isHero);
    void Open();
    void Close();
    void OnRecv_SC_EnterRoom(SC_EnterRoom* msg, int32_t attachedInfoStartOffset);
    // The hook of the first come-out element's end of closing.
    void OnEndClose();

    std::optional<BasicAllStarRoomInfo> get_RoomInfo() const
    {
        return m_HasRoomInfo ? std::optional(m_RoomInfo) : std::nullopt;
    }

private:
    bool m_HasRoomInfo;
    BasicAllStarRoomInfo m_RoomInfo;
};

struct AllStarRoomPanelExt
{
    // With a panel these open it at once; otherwise the all-star sub-scene is loaded under the
    // lobby's scene root and opens its panel so once loaded.
    static void OpenForJoinRoomSafe(AllStarRoomPanel* panel, const BasicAllStarRoomInfo& roomInfo);
    static void OpenForCreateRoomSafe(AllStarRoomPanel* panel, int32_t matchID, int32_t raidLv, bool isHero);
    // The lobby's room panel while the all-star sub-scene is loaded, else null.
    static AllStarRoomPanel* LobbyPanel();
};
} // namespace game
