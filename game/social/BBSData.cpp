/*
 * Fills the rows of the forum and club board lists from server records. Both New functions that
 * take a record set the row type first and read the record only for a post, so a closing row keeps
 * its other fields at zero. The two FromServerData methods share FromPerson for the writer and add
 * what differs. SetClosing works on a row that already exists.
 */
#include "game/social/BBSData.h"

#include "game/social/TypedText.h"

namespace game
{
namespace
{
bool IsClosingType(eBBSDataType type)
{
    return type == eBBSDataType::MORE || type == eBBSDataType::NOMORE;
}
} // namespace

// Works for both records because they name the writer's fields alike; a field renamed in just one
// of them stops this from compiling.
template <class Rec> void BBSData::FromPerson(const Rec& rec)
{
    Nickname = rec.nickname.Get();
    AccountSID = rec.account_sid;
    Rank = rec.home_lv;
    AceCardID = rec.ace_player_id;
    BasicSkin = rec.basic_skin_equip;
    SpecialSkin = rec.special_skin_equip;
}

BBSData* BBSData::New(const BBS& bbs, eBBSDataType type)
{
    BBSData* d = New();
    d->set_DataType(type);
    if (!IsClosingType(type))
        d->FromServerData(bbs);
    return d;
}

void BBSData::FromServerData(const BBS& bbs)
{
    BBS_sid = bbs.bbs_sid;
    FromPerson(bbs);
    Message = bbs.message.Get();
    RegistDate = bbs.regist_date.Get();
    ReccomendCnt = bbs.recomm;
    NonReccomendCnt = bbs.nonrecomm;
    Blinded = bbs.hidden != 0;
}

// Type and text change together, so a row that switches between MORE and NOMORE does not keep the
// other's text.
void BBSData::SetClosing(bool nothingNew)
{
    set_DataType(nothingNew ? eBBSDataType::NOMORE : eBBSDataType::MORE);
    Message = brask::String::New(TextOf(nothingNew ? "ui_forum_list_none" : "ui_forum_list_see"));
}

ClubBoardData* ClubBoardData::New(const Club_BBS_List& bbs, eBBSDataType type)
{
    ClubBoardData* d = New();
    d->set_DataType(type);
    if (!IsClosingType(type))
        d->FromServerData(bbs);
    return d;
}

// The club record's own post id goes into BBS_sid. The recommendation counts and Blinded are not
// set here, so on a new row they stay zero and false.
void ClubBoardData::FromServerData(const Club_BBS_List& bbs)
{
    BBS_sid = bbs.club_bbs_sid;
    FromPerson(bbs);
    Message = bbs.bbs_msg.Get();
    RegistDate = bbs.create_date.Get();
}

void BBSData::Register(brask::ClassBuilder<BBSData>& c)
{
    using Self = BBSData;
    c.Name("", "BBSData")
        .Field("BBS_sid", &Self::BBS_sid)
        .Field("Nickname", &Self::Nickname)
        .Field("AccountSID", &Self::AccountSID)
        .Field("Rank", &Self::Rank)
        .Field("AceCardID", &Self::AceCardID)
        .Field("BasicSkin", &Self::BasicSkin)
        .Field("SpecialSkin", &Self::SpecialSkin)
        .Field("Message", &Self::Message)
        .Field("RegistDate", &Self::RegistDate)
        .Field("ReccomendCnt", &Self::ReccomendCnt)
        .Field("NonReccomendCnt", &Self::NonReccomendCnt)
        .Field("Blinded", &Self::Blinded)
        .Field("DataType", &Self::DataType)
        .Field("ListType", &Self::ListType);
}

void ClubBoardData::Register(brask::ClassBuilder<ClubBoardData>& c)
{
    c.Name("", "ClubBoardData");
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterBBSDataClasses()
{
    brask::ClassOf<BBSData>();
    brask::ClassOf<ClubBoardData>();
}
} // namespace game
