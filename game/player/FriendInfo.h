#pragma once
// FriendInfo: one other player as the friend list, the recommended list, a search and the match
// data see them: the relation to the player, the player's level, server id, country, scores, club
// and the representative card the player lends for a match (built on the device, not held).
//
// FriendListManager: the friend list (friends and pending requests) and the recommended players
// in the order received, the pending-request count with its badges, the partner of the last
// match and the counts of the player's card being borrowed. FriendUpdater: the badge component
// that shows the pending-request count.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/RootedAllocator.h"
#include "scripting-api/behaviours/Behaviours.h" // ZedaDurerurod
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UILabel;
}
namespace KestoEngine
{
class GameObject;
}

namespace game
{
class InvenCard;

enum class FriendState : uint8_t
{
    NONE = 0,
    ADVENTURER = 1,
    ALREADY_FRIEND = 2,
    REQUEST = 3,
    FIND_TARGET = 4,
    ALREADY_REQUEST = 5,
    VIRTUAL_NORMAL = 6,
    VIRTUAL_HERO = 7,
};

class FriendInfo : public brask::Object
{
    BRASK_CLASS(FriendInfo, brask::Object)
public:
    // A virtual entry around a card (level 1, no names); the card's owner becomes FRIEND.
    static FriendInfo* New(FriendState state, InvenCard* card);
    // A recommended player: the basic fields, ADVENTURER.
    static FriendInfo* New(const BasicRecommendFriendInfo& info);
    // A friend record: friend_type 0 is ADVENTURER; otherwise agree_ck 0 REQUEST, 1
    // ALREADY_FRIEND, any other NONE.
    static FriendInfo* New(const BasicFriendInfo& info);
    // A search result: relation 1 FIND_TARGET, 2 ALREADY_FRIEND, 3 ALREADY_REQUEST, 4 REQUEST,
    // any other NONE.
    static FriendInfo* New(const BasicFriendFindInfo& info);

    // The names, level, ids, scores and the representative card of the record.
    void SetBasicInfo(const BasicRecommendFriendInfo& info);

    FriendState State;
    int32_t SID;
    int32_t Lv;
    brask::Ref<InvenCard> CardInfo;
    brask::Ref<brask::String> Country;
    int32_t PvpScore;
    brask::Ref<brask::String> NickName;
    int32_t LastPlayTimeMin;
    int32_t TeamCapacity;
    brask::Ref<brask::String> ClubName;
};

class FriendUpdater;
using FriendList = std::vector<brask::Ref<FriendInfo>, RootedAllocator<brask::Ref<FriendInfo>>>;

class FriendListManager
{
public:
    static FriendListManager& Instance();
    void ResetForTests();

    const FriendList& get_FriendList() const { return m_FriendList; }
    void set_FriendList(FriendList list) { m_FriendList = std::move(list); }
    const FriendList& get_RecommendFriendList() const { return m_RecommendFriendList; }
    void set_RecommendFriendList(FriendList list) { m_RecommendFriendList = std::move(list); }

    int32_t get_FriendReqCnt() const { return m_FriendReqCnt; }
    // Stores the count and refreshes every registered badge.
    void set_FriendReqCnt(int32_t value);

    void RegisterUpdater(FriendUpdater* updater);
    void DeregisterUpdater(FriendUpdater* updater);
    void UpdateUpdater();

    // Empties the recommended list, and the friend list too unless `bOnlyRecommendList`.
    void Clear(bool bOnlyRecommendList);
    // Asks the server for the recommended players (only while that list is empty; otherwise the
    // callback runs at once) or the friend list (emptied at once). A newer request's callback
    // replaces a pending one.
    void ReqFriendList(bool isIncludeRecommendList, std::function<void()> onResponseFunc);
    // The callback of a friend list already asked for by someone else (a reply that sends the
    // request itself): it runs, once, when that list comes; no request is sent. It replaces a
    // pending one, as a newer request's does.
    void AwaitFriendList(std::function<void()> onResponseFunc) { m_OnResponseFunc = std::move(onResponseFunc); }
    // A received list: the recommended list, or the friend list with the request count recounted;
    // then the pending callback, once.
    void OnResponse(FriendList friendList, bool isIncludeRecommendList);
    // The friend list's REQUEST entries; refreshes the badges.
    void RefreshFriendReqCnt();
    // The friend list's ALREADY_FRIEND entries.
    int32_t GetFriendCnt() const;

    // The friend whose card joined the last match (rooted while held).
    brask::GCHandle LastPlayedPartner;
    FriendInfo* get_LastPlayedPartner() const { return static_cast<FriendInfo*>(LastPlayedPartner.Target()); }
    void set_LastPlayedPartner(FriendInfo* partner) { LastPlayedPartner = brask::GCHandle(partner); }
    // How often other players took the player's card into their matches since last shown, and the
    // friend points it earned (the account's iJoinCount and iJoinBuddyPoint).
    int32_t JoinCount = 0;
    int32_t JoinFP = 0;

private:
    FriendList m_FriendList;
    FriendList m_RecommendFriendList;
    std::vector<FriendUpdater*> m_Updaters;
    int32_t m_FriendReqCnt = 0;
    std::function<void()> m_OnResponseFunc;
};

// The friend list's request (its reply is the list with the pending requests).
CS_Friend* BuildFriendList();

// The pending-request badge of a menu button: the count on its label, the new-mark while it is
// above 0. Missing parts are skipped.
class FriendUpdater : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(FriendUpdater, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> m_ReqCntLabel;
    brask::Ref<KestoEngine::GameObject> m_NewObj;

    void OnEnable();
    void OnDisable();
    virtual void UpdateData();
};
} // namespace game
BRASK_ENUM(game::FriendState)
