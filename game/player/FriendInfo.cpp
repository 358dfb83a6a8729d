/*
 * Turns the server's friend, recommendation and search records into FriendInfo entries, and keeps
 * the lists built from them together with the badges that show the request count. The record
 * factories start from a blank entry, choose the relation state, then share SetBasicInfo for the
 * rest. A list request stores one callback, which OnResponse runs after the new list is in place.
 * A new friend list is also recounted, and the manager then tells each registered badge to read
 * the count again.
 */
#include "game/player/FriendInfo.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/player/InvenCard.h"
#include "game/player/ServerLink.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
// friend_type decides first; agree_ck counts only when it is not 0.
FriendState FriendRecordState(const BasicFriendInfo& info)
{
    if (info.friend_type == 0)
        return FriendState::ADVENTURER;
    switch (info.agree_ck)
    {
        case 0: return FriendState::REQUEST;
        case 1: return FriendState::ALREADY_FRIEND;
        default: return FriendState::NONE;
    }
}

// The relation numbers are not FriendState values, so a cast would be wrong: relation 3 is
// ALREADY_REQUEST, whose value is 5, and relation 4 is REQUEST, whose value is 3.
FriendState SearchState(uint8_t relation)
{
    switch (relation)
    {
        case 1: return FriendState::FIND_TARGET;
        case 2: return FriendState::ALREADY_FRIEND;
        case 3: return FriendState::ALREADY_REQUEST;
        case 4: return FriendState::REQUEST;
        default: return FriendState::NONE;
    }
}

// Gives the text fields string objects instead of null, because the factory that takes a card
// never fills them.
FriendInfo* Blank(FriendState state)
{
    FriendInfo* info = brask::NewObject<FriendInfo>();
    info->State = state;
    info->Lv = 1;
    info->Country = brask::String::New("");
    info->NickName = brask::String::New("");
    info->ClubName = brask::String::New("");
    return info;
}
} // namespace

FriendInfo* FriendInfo::New(FriendState state, InvenCard* card)
{
    // The card is kept as passed, not copied, so the owner change below is seen by every other
    // holder of it. A null card is accepted and leaves the entry without one.
    FriendInfo* info = Blank(state);
    info->CardInfo = card;
    if (card != nullptr)
        card->set_CardOwner(eINVENCARD_OWN::FRIEND);
    return info;
}

FriendInfo* FriendInfo::New(const BasicRecommendFriendInfo& record)
{
    FriendInfo* info = Blank(FriendState::ADVENTURER);
    info->SetBasicInfo(record);
    return info;
}

FriendInfo* FriendInfo::New(const BasicFriendInfo& record)
{
    FriendInfo* info = Blank(FriendRecordState(record));
    info->SetBasicInfo(record.friend_info);
    // The play time is part of the friend record only, outside the basic fields, so SetBasicInfo
    // cannot fill it.
    info->LastPlayTimeMin = static_cast<int32_t>(record.last_play_time);
    return info;
}

FriendInfo* FriendInfo::New(const BasicFriendFindInfo& record)
{
    FriendInfo* info = Blank(SearchState(record.relation));
    info->SetBasicInfo(record.friend_info);
    return info;
}

void FriendInfo::SetBasicInfo(const BasicRecommendFriendInfo& info)
{
    Country = info.country.Get();
    NickName = info.friend_nickname.Get();
    Lv = info.friend_lv;
    SID = info.friend_sid;
    PvpScore = info.pvp_score;
    TeamCapacity = info.ability;
    ClubName = info.club_name.Get();
    // A new array for each card, so cards do not share their levels; the record must carry at
    // least kSpecializeLvCnt of them.
    auto* specialize = InvenCard::ByteArray::New(InvenCard::kSpecializeLvCnt);
    for (int32_t i = 0; i < InvenCard::kSpecializeLvCnt; ++i)
        (*specialize)[static_cast<uintptr_t>(i)] = info.iPassiveLv[i];
    // skill_lv is the limit-break count + 1.
    const uint16_t limitBreaks = info.skill_lv > 0 ? static_cast<uint16_t>(info.skill_lv - 1) : 0;
    InvenCard* card = InvenCard::New(0, info.card_id, info.card_lv, 0, limitBreaks, info.iPOWplusCnt, info.iTECplusCnt,
                                     info.iPHYplusCnt, info.iSPDplusCnt, 0, specialize, nullptr,
                                     info.special_enchant_lv, info.overdrive_lv, info.iClover, false);
    // Owner and equipped skins are set separately, as they are not among the arguments passed to
    // New above.
    card->set_CardOwner(eINVENCARD_OWN::FRIEND);
    card->set_EquipBasicSkinIdx(info.basic_skin_equip);
    card->set_EquipSpecialSkinIdx(info.special_skin_equip);
    CardInfo = card;
}

void FriendInfo::Register(brask::ClassBuilder<FriendInfo>& c)
{
    // State is registered as "m_State"; the other fields are registered under their member names.
    c.Name("", "FriendInfo")
        .Field("m_State", &FriendInfo::State)
        .Field("SID", &FriendInfo::SID)
        .Field("Lv", &FriendInfo::Lv)
        .Field("CardInfo", &FriendInfo::CardInfo)
        .Field("Country", &FriendInfo::Country)
        .Field("PvpScore", &FriendInfo::PvpScore)
        .Field("NickName", &FriendInfo::NickName)
        .Field("LastPlayTimeMin", &FriendInfo::LastPlayTimeMin)
        .Field("TeamCapacity", &FriendInfo::TeamCapacity)
        .Field("ClubName", &FriendInfo::ClubName);
}

// ---- The lists

FriendListManager& FriendListManager::Instance()
{
    // Never freed: the lists live as long as the process.
    static FriendListManager* manager = new FriendListManager();
    return *manager;
}

// Assigns a new manager over the old one, so references from Instance stay valid while lists,
// badges, partner, counts and the pending callback are all reset.
void FriendListManager::ResetForTests()
{
    *this = FriendListManager();
}

void FriendListManager::set_FriendReqCnt(int32_t value)
{
    m_FriendReqCnt = value;
    UpdateUpdater();
}

void FriendListManager::RegisterUpdater(FriendUpdater* updater)
{
    // Registering twice keeps one entry, so a badge is redrawn once per update.
    if (updater != nullptr && std::find(m_Updaters.begin(), m_Updaters.end(), updater) == m_Updaters.end())
        m_Updaters.push_back(updater);
}

void FriendListManager::DeregisterUpdater(FriendUpdater* updater)
{
    // Does nothing for a badge that is not registered.
    m_Updaters.erase(std::remove(m_Updaters.begin(), m_Updaters.end(), updater), m_Updaters.end());
}

void FriendListManager::UpdateUpdater()
{
    // A badge may deregister while it is redrawn: walk a copy.
    const std::vector<FriendUpdater*> updaters = m_Updaters;
    for (FriendUpdater* updater : updaters)
        updater->UpdateData();
}

// Leaves the request count, the badges and a pending callback as they are; the count follows the
// list again at the next recount.
void FriendListManager::Clear(bool bOnlyRecommendList)
{
    m_RecommendFriendList.clear();
    if (!bOnlyRecommendList)
        m_FriendList.clear();
}

void FriendListManager::ReqFriendList(bool isIncludeRecommendList, std::function<void()> onResponseFunc)
{
    // Stored before the branches, so the path that answers at once and the path that waits for a
    // reply both take the callback from the same member.
    m_OnResponseFunc = std::move(onResponseFunc);
    if (isIncludeRecommendList)
    {
        if (!m_RecommendFriendList.empty())
        {
            if (m_OnResponseFunc)
            {
                // Moved out and cleared before the call, because the callback may itself start a
                // request and store a new callback, which clearing afterwards would erase.
                std::function<void()> callback = std::move(m_OnResponseFunc);
                m_OnResponseFunc = nullptr;
                callback();
            }
            return;
        }
        ServerLink::ReqSendMsg(CS_FriendAndRecommend::New(), false);
        return;
    }
    // Readers see an empty friend list until the reply arrives; the request count is not touched
    // here.
    m_FriendList.clear();
    ServerLink::ReqSendMsg(BuildFriendList(), false);
}

CS_Friend* BuildFriendList()
{
    return CS_Friend::New();
}

// There is one callback slot for both kinds of list, and it may be empty when a list arrives
// without a waiting caller.
void FriendListManager::OnResponse(FriendList friendList, bool isIncludeRecommendList)
{
    if (isIncludeRecommendList)
        m_RecommendFriendList = std::move(friendList);
    else
    {
        m_FriendList = std::move(friendList);
        // Runs before the callback, so the callback already sees the new count and redrawn badges.
        RefreshFriendReqCnt();
    }
    if (m_OnResponseFunc)
    {
        std::function<void()> callback = std::move(m_OnResponseFunc);
        m_OnResponseFunc = nullptr;
        callback();
    }
}

void FriendListManager::RefreshFriendReqCnt()
{
    // Null entries are skipped. With the states REQUEST, ALREADY_FRIEND, REQUEST the count is 2,
    // while GetFriendCnt gives 1.
    m_FriendReqCnt = static_cast<int32_t>(std::count_if(m_FriendList.begin(), m_FriendList.end(), [](const auto& f) {
        return f != nullptr && f->State == FriendState::REQUEST;
    }));
    UpdateUpdater();
}

int32_t FriendListManager::GetFriendCnt() const
{
    return static_cast<int32_t>(std::count_if(m_FriendList.begin(), m_FriendList.end(), [](const auto& f) {
        return f != nullptr && f->State == FriendState::ALREADY_FRIEND;
    }));
}

// ---- The badge

void FriendUpdater::OnEnable()
{
    // Registering does not draw anything, so the badge also updates itself at once to show a count
    // that changed while it was disabled.
    FriendListManager::Instance().RegisterUpdater(this);
    UpdateData();
}

void FriendUpdater::OnDisable()
{
    // The manager holds a plain pointer that it does not own, so the badge has to be taken out
    // before it goes away.
    FriendListManager::Instance().DeregisterUpdater(this);
}

void FriendUpdater::UpdateData()
{
    // The count is read from the manager instead of being passed in, so this can run at any time.
    // At 0 the label reads "0" and the new-mark is hidden.
    const int32_t n = FriendListManager::Instance().get_FriendReqCnt();
    if (m_ReqCntLabel != nullptr)
        m_ReqCntLabel->set_text(brask::String::New(std::to_string(n)));
    if (m_NewObj != nullptr)
        m_NewObj->SetActive(n > 0);
}

void FriendUpdater::Register(brask::ClassBuilder<FriendUpdater>& c)
{
    c.Name("", "FriendUpdater")
        .Field("m_ReqCntLabel", &FriendUpdater::m_ReqCntLabel)
        .Field("m_NewObj", &FriendUpdater::m_NewObj)
        .Method("OnEnable", &FriendUpdater::OnEnable)
        .Method("OnDisable", &FriendUpdater::OnDisable)
        .Method("UpdateData", &FriendUpdater::UpdateData);
}
} // namespace game

BRASK_ENUM_REGISTER(game::FriendState)
{
    // The type given here matches the underlying type the enum is declared with.
    c.Name("", "FriendState").EnumOf<uint8_t>();
}

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterFriendInfoClasses()
{
    brask::ClassOf<FriendUpdater>();
}
} // namespace game
