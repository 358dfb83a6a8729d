#pragma once
// The lobby's friend panel in its least form (the "friend" sub-scene's screen) until the friend
// screens come: in the selection state it shows one MenuFriendListItem per recommended player,
// whose tap hands that player to the open game list (CurGameList.FriendClick). The other states
// only open and close the panel. FriendListPanelExt.OpenSafe opens or closes it, loading its
// sub-scene first when it is not there.
#include <cstdint>

#include "game/subscenes/SubSceneScreen.h"
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class FriendInfo;
class InvenCard;

class FriendListPanel : public SubSceneScreen
{
    BRASK_CLASS(FriendListPanel, SubSceneScreen)
public:
    enum class eState : int32_t
    {
        NONE = 0,
        MANAGEMENT = 1,
        SELECTION = 2,
        WRITE_MAIL = 3,
    };
    enum class eSubState : int32_t
    {
        NONE = 0,
        LIST = 1,
        REQ = 2,
        FIND = 3,
        INVITE = 4,
    };
    // Row height of the friend rows.
    static constexpr float c_fRowHeight = 110.0f;

    // The object the rows are made under (the panel's own object when unset).
    brask::Ref<KestoEngine::GameObject> Grid;
    eState State;
    eSubState SubState;

    // Opens (rows of the recommended players in SELECTION) or closes the panel.
    void Open(bool flag, eState state, eSubState subState);
    // The rows shown, top first.
    int32_t RowCount();

private:
    void ClearRows();
};

// One recommended player on the friend panel.
class MenuFriendListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MenuFriendListItem, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<game::FriendInfo> FriendInfo;
    // The card the row shows without a player (the team statistics' ace); least form: kept.
    brask::Ref<InvenCard> m_DummyCardInfo;

    // The tap: the open game list takes the player as its partner.
    void OnClick();
    void InitDummyCardInfo(InvenCard* card) { m_DummyCardInfo = card; }
};

struct FriendListPanelExt
{
    // The lobby's friend panel opened or closed in the state; without the panel, its sub-scene is
    // loaded under the lobby's scene root and the panel opened (or closed) once it is in.
    static void OpenSafe(bool flag, FriendListPanel::eState state, FriendListPanel::eSubState subState);
};
} // namespace game

BRASK_ENUM(game::FriendListPanel::eState)
BRASK_ENUM(game::FriendListPanel::eSubState)
