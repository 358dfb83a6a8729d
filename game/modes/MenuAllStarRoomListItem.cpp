/*
 * Turns one server room record into a list row. Init stores the record, reduces it to a single
 * RoomState through StateOf, and lets that state choose the name colour, the background, the
 * visible control group and whether the card thumbnail is drawn. ItemClick passes the row itself
 * to the current game list, which can read the record and state back through the getters, so Init
 * comes before any tap.
 */
#include "game/modes/MenuAllStarRoomListItem.h"

#include "game/core/AsClass.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/ModesLobby.h"
#include "game/modes/GameList.h" // GameListALLSTAR
#include "game/resources/ResourceManager.h"
#include "game/tables/MatchesRows.gen.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITweener.h"

namespace game
{
namespace
{
// The room's end as room_status gives it.
constexpr uint8_t kStatusWin = 2;
// These end values equal the RoomState numbers for WIN, LOSE and CANCEL, but the lower RoomState
// values do not come from room_status; StateOf takes them from my_join_status.
constexpr uint8_t kStatusLose = 3;
constexpr uint8_t kStatusCancel = 4;
} // namespace

// Registered as the class's constructor, so the two name colours are set before Init reads them: a
// yellow-green for normal rooms and an orange for cancelled ones.
void MenuAllStarRoomListItem::Ctor()
{
    m_NormalNameColor = KestoEngine::Color(205.0f / 255.0f, 245.0f / 255.0f, 49.0f / 255.0f, 1.0f);
    m_CancelNameColor = KestoEngine::Color(254.0f / 255.0f, 144.0f / 255.0f, 32.0f / 255.0f, 1.0f);
}

// The room's end outranks the player's own entry: status 3 with my_join_status 1 gives LOSE, while
// status 1 with the same entry gives JOIN_COMPLETE. Any status without a case of its own counts as
// a room that has not ended.
MenuAllStarRoomListItem::RoomState MenuAllStarRoomListItem::StateOf(const BasicAllStarRoomInfo& roomInfo)
{
    switch (roomInfo.room_status)
    {
        case kStatusCancel: return RoomState::CANCEL;
        case kStatusLose: return RoomState::LOSE;
        case kStatusWin: return RoomState::WIN;
        default: return roomInfo.my_join_status != 0 ? RoomState::JOIN_COMPLETE : RoomState::NONE_JOIN;
    }
}

// These strings are lookup keys, not display text: Init compares them with the names of the
// children of m_StateCtrlsObj, so both sides have to change together.
const char* MenuAllStarRoomListItem::StateName(RoomState state)
{
    switch (state)
    {
        case RoomState::NONE_JOIN: return "NONE_JOIN";
        case RoomState::JOIN_COMPLETE: return "JOIN_COMPLETE";
        case RoomState::WIN: return "WIN";
        case RoomState::LOSE: return "LOSE";
        case RoomState::CANCEL: return "CANCEL";
    }
    // Reached only by a value outside the enum; no child named after a state matches it, so those
    // groups all end up hidden.
    return "";
}

brask::String* MenuAllStarRoomListItem::GetBackgroundSprName(RoomState state)
{
    switch (state)
    {
        case RoomState::NONE_JOIN: return brask::String::New("global_list2-1");
        case RoomState::JOIN_COMPLETE: return brask::String::New("global_list2-3");
        case RoomState::WIN: return brask::String::New("global_list2-4");
        case RoomState::LOSE: return brask::String::New("global_list2-2");
        // Shares the sprite of JOIN_COMPLETE; a cancelled room is told apart by its name colour
        // and its control group.
        case RoomState::CANCEL: return brask::String::New("global_list2-3");
    }
    return nullptr;
}

void MenuAllStarRoomListItem::Init(const BasicAllStarRoomInfo& roomInfo)
{
    set_RoomInfo(roomInfo);
    // The state is fixed here, before the drawing below, which reads m_CurState throughout.
    set_CurState(StateOf(roomInfo));
    DBManager* db = DBManager::get_Instance();
    Match* match = brask::IsAlive(db) ? db->GetGameMatch(roomInfo.match_id) : nullptr;
    if (brask::IsAlive(m_NameLabel.Get()))
    {
        if (match != nullptr)
            m_NameLabel->set_text(db->GetText(match->get_match_na_id_Symbol()));
        m_NameLabel->set_color(m_CurState == RoomState::CANCEL ? m_CancelNameColor : m_NormalNameColor);
    }
    if (brask::IsAlive(m_Background.Get()))
        m_Background->set_spriteName(GetBackgroundSprName(m_CurState));
    // Seats fill from the front: with a join_count of 3 and 5 slots, dots 0 to 2 are lit and 3 and
    // 4 get the empty sprite. A count above the number of slots simply lights them all.
    for (int32_t i = 0; m_JoinSlots != nullptr && i < m_JoinSlots->get_Count(); ++i)
        if (zunda::UISprite* dot = m_JoinSlots->get_Item(i).Get(); brask::IsAlive(dot))
            dot->set_spriteName(
                brask::String::New(i < roomInfo.join_count ? "global_list_point" : "global_list_pointBg"));
    if (brask::IsAlive(m_StateCtrlsObj.Get()))
    {
        const std::string name = StateName(m_CurState);
        brask::Ref<KestoEngine::Transform> parent = m_StateCtrlsObj->get_transform();
        // Goes through all children, not just the wanted one, so the group of an earlier state is
        // switched off when the row is filled again.
        for (int32_t i = 0; i < parent->get_childCount(); ++i)
        {
            brask::Ref<KestoEngine::GameObject> child =
                brask::Ref<KestoEngine::Transform>(parent->GetChild(i))->get_gameObject();
            const bool shown = brask::Ref<brask::String>(child->get_name())->ToUTF8() == name;
            // Done before the tweens are collected, because the search below is asked to leave out
            // inactive objects.
            child->SetActive(shown);
            if (!shown)
                continue;
            // The state's animation restarts.
            brask::Ref<brask::Array<brask::Ref<zunda::UITweener>>> tweens =
                child->GetComponentsInChildren<zunda::UITweener>(false);
            for (int32_t t = 0; tweens != nullptr && static_cast<uintptr_t>(t) < tweens->Length(); ++t)
                if (zunda::UITweener* tween = (*tweens)[t].Get(); brask::IsAlive(tween))
                {
                    tween->Play(true);
                    tween->Reset();
                }
        }
    }
    // Only an open room the player has entered draws the card; in the other states the sprite is
    // left untouched here.
    if (m_CurState == RoomState::JOIN_COMPLETE && brask::IsAlive(m_CardImg.Get()))
    {
        ResourceManager* resources = ResourceManager::get_Instance();
        Character* character = brask::IsAlive(db) ? db->GetCharacter(roomInfo.my_card_id) : nullptr;
        if (resources != nullptr && character != nullptr)
            resources->SetCharThumbnailImgSpr(m_CardImg.Get(), character, 0, true, nullptr, 0, 0);
    }
}

// Does nothing when no lobby is running or when the list on show is not the all-star one, since
// the cast then gives null.
void MenuAllStarRoomListItem::ItemClick()
{
    ModesLobby* menu = ModesLobby::Running();
    if (menu == nullptr)
        return;
    if (GameListALLSTAR* list = As<GameListALLSTAR>(menu->get_CurGameList()))
        list->ItemClick(this);
}

void MenuAllStarRoomListItem::Register(brask::ClassBuilder<MenuAllStarRoomListItem>& c)
{
    using Self = MenuAllStarRoomListItem;
    // ItemClick is registered by name for the tap. m_CurState and m_RoomInfo are plain values that
    // Init fills and are not listed.
    c.Name("", "MenuAllStarRoomListItem")
        .Constructor(&Self::Ctor)
        .Field("m_Background", &Self::m_Background)
        .Field("m_JoinSlots", &Self::m_JoinSlots)
        .Field("m_NameLabel", &Self::m_NameLabel)
        .Field("m_StateCtrlsObj", &Self::m_StateCtrlsObj)
        .Field("m_CardImg", &Self::m_CardImg)
        .Field("m_NormalNameColor", &Self::m_NormalNameColor, BRASK_FIELD_PRIVATE)
        .Field("m_CancelNameColor", &Self::m_CancelNameColor, BRASK_FIELD_PRIVATE)
        .Method("ItemClick", &Self::ItemClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMenuAllStarRoomListItemClasses()
{
    brask::ClassOf<MenuAllStarRoomListItem>();
}
} // namespace game
