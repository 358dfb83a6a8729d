#pragma once
// BBSData: one post of a character's forum, or the forum list's closing row (more posts can be
// asked for, or there are none); ClubBoardData: a post of a club's board, with a copy of the club
// whose board holds it. Dates stay as the server sent them ("yyyy-MM-dd HH:mm:ss", UTC+9).
#include <cstdint>

#include "game/messages/Messages.gen.h" // BBS, Club_BBS_List, BasicClub
#include "game/social/ClubMember.h"     // eBBSListType
#include "stand-ins/brask/Brask.h"

namespace game
{
// What a row shows: a best post, an ordinary post, or the closing row (more, nothing more).
enum class eBBSDataType : int32_t
{
    BEST = 0,
    NORM = 1,
    MORE = 2,
    NOMORE = 3,
};

class BBSData : public brask::Object
{
    BRASK_CLASS(BBSData, brask::Object)
public:
    // Every field zero.
    static BBSData* New() { return brask::NewObject<BBSData>(); }
    // A closing row (MORE, NOMORE) carries nothing else; a post is filled from the record.
    static BBSData* New(const BBS& bbs, eBBSDataType type);

    void FromServerData(const BBS& bbs);
    // The closing row after a reload: NOMORE ("ui_forum_list_none") when the request brought no
    // new post, else MORE ("ui_forum_list_see").
    void SetClosing(bool nothingNew);
    bool IsClosingRow() const { return DataType == static_cast<int32_t>(eBBSDataType::MORE) || IsNoMore(); }
    bool IsNoMore() const { return DataType == static_cast<int32_t>(eBBSDataType::NOMORE); }
    eBBSDataType get_DataType() const { return static_cast<eBBSDataType>(DataType); }
    void set_DataType(eBBSDataType value) { DataType = static_cast<int32_t>(value); }
    eBBSListType get_ListType() const { return static_cast<eBBSListType>(ListType); }
    void set_ListType(eBBSListType value) { ListType = static_cast<int32_t>(value); }

    // Properties in declaration order.
    int64_t BBS_sid;
    brask::Ref<brask::String> Nickname;
    int32_t AccountSID;
    uint16_t Rank;
    int32_t AceCardID;
    uint8_t BasicSkin;
    uint8_t SpecialSkin;
    brask::Ref<brask::String> Message;
    brask::Ref<brask::String> RegistDate;
    uint16_t ReccomendCnt;
    uint16_t NonReccomendCnt;
    bool Blinded;
    int32_t DataType; // eBBSDataType
    int32_t ListType; // eBBSListType

protected:
    // The fields both post records share.
    template <class Rec> void FromPerson(const Rec& rec);
};

class ClubBoardData : public BBSData
{
    BRASK_CLASS(ClubBoardData, BBSData)
public:
    static ClubBoardData* New() { return brask::NewObject<ClubBoardData>(); }
    // A closing row carries nothing else; a post is filled from the record (its club is set by
    // the board afterwards).
    static ClubBoardData* New(const Club_BBS_List& bbs, eBBSDataType type);

    void FromServerData(const Club_BBS_List& bbs);

    BasicClub Club;
};
} // namespace game
