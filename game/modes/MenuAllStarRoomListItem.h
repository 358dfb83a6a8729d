#pragma once
// MenuAllStarRoomListItem: one row of the all-star room list on the lobby's battle page, for one
// room the server listed: the room's match, a dot per seat (the joined ones lit), the state's
// background and controls, and the entered card's thumbnail once the player has joined. A tap
// hands the row to the all-star game list, which acts on open rooms only.
#include <cstdint>

#include "game/messages/Records.gen.h" // BasicAllStarRoomInfo
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class MenuAllStarRoomListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MenuAllStarRoomListItem, KestoEngine::ZedaDurerurod)
public:
    enum class RoomState : uint8_t
    {
        NONE_JOIN = 0,
        JOIN_COMPLETE = 1,
        WIN = 2,
        LOSE = 3,
        CANCEL = 4,
    };
    using SpriteList = System::Collections::Generic::List<brask::Ref<zunda::UISprite>>;

    brask::Ref<zunda::UISprite> m_Background;
    brask::Ref<SpriteList> m_JoinSlots;
    brask::Ref<zunda::UILabel> m_NameLabel;
    // One child per state, named by the state ("NONE_JOIN", ...).
    brask::Ref<KestoEngine::GameObject> m_StateCtrlsObj;
    brask::Ref<zunda::UISprite> m_CardImg;
    KestoEngine::Color m_NormalNameColor;
    KestoEngine::Color m_CancelNameColor;

    void Ctor();
    RoomState get_CurState() { return m_CurState; }
    void set_CurState(RoomState value) { m_CurState = value; }
    const BasicAllStarRoomInfo& get_RoomInfo() const { return m_RoomInfo; }
    void set_RoomInfo(const BasicAllStarRoomInfo& value) { m_RoomInfo = value; }

    void Init(const BasicAllStarRoomInfo& roomInfo);
    // The background sprite of a state; null for a value outside the states.
    static brask::String* GetBackgroundSprName(RoomState state);
    // The state a room record stands for: its end (won, lost, cancelled), else whether the player
    // has joined.
    static RoomState StateOf(const BasicAllStarRoomInfo& roomInfo);
    static const char* StateName(RoomState state);
    void ItemClick();

private:
    RoomState m_CurState;
    BasicAllStarRoomInfo m_RoomInfo;
};
} // namespace game
