/*
 * Builds the list's person object from what the server sent. Both New factories create the object,
 * mark whether it is a join request and pass through FillPerson for the data the two record types
 * share. A full member then also gets points, introduction and last login. Rank, title, grade,
 * shading and the end mark are not set here.
 */
#include "game/social/ClubMember.h"

#include "game/tables/ClubsRows.gen.h"

namespace game
{
// Compiles against either record type because both name these fields alike; renaming one in a
// single record breaks that instantiation.
template <class Rec> void ClubMember::FillPerson(const BasicClub& club, const Rec& person)
{
    Club = club;
    AccoutSid = person.account_sid;
    Nickname = person.nickname.Get();
    Level = person.home_lv;
    // An ace id of 0 becomes 100001; a nonzero id is kept as it is.
    AceCharId = person.ace_player_id == 0 ? c_DefaultAceCharId : person.ace_player_id;
    BasicSkin = person.basic_skin_equip;
    SpecialSkin = person.special_skin_equip;
    Country = person.country.Get();
}

ClubMember* ClubMember::New(const BasicClub& club, const BasicClubMember& member)
{
    ClubMember* m = brask::NewObject<ClubMember>();
    m->IsJoin = false;
    m->FillPerson(club, member);
    m->PointDay = member.point_day;
    m->PointTotal = member.point_total;
    m->Introduce = member.introduce.Get();
    m->LoginDate = member.last_login_date.Get();
    return m;
}

// The list row skips rank, points and login when IsJoin is true, so they need no values here.
ClubMember* ClubMember::New(const BasicClub& club, const ClubJoinList& member)
{
    ClubMember* m = brask::NewObject<ClubMember>();
    m->IsJoin = true;
    m->FillPerson(club, member);
    return m;
}

void ClubMember::Register(brask::ClassBuilder<ClubMember>& c)
{
    using Self = ClubMember;
    c.Name("", "ClubMember")
        .Field("IsJoin", &Self::IsJoin)
        .Field("IsLast", &Self::IsLast)
        .Field("AccoutSid", &Self::AccoutSid)
        .Field("Nickname", &Self::Nickname)
        .Field("Level", &Self::Level)
        .Field("AceCharId", &Self::AceCharId)
        .Field("BasicSkin", &Self::BasicSkin)
        .Field("SpecialSkin", &Self::SpecialSkin)
        .Field("Country", &Self::Country)
        .Field("PointDay", &Self::PointDay)
        .Field("PointTotal", &Self::PointTotal)
        .Field("Introduce", &Self::Introduce)
        .Field("LoginDate", &Self::LoginDate)
        .Field("Ranking", &Self::Ranking)
        .Field("ListType", &Self::ListType)
        .Field("MemberGrade", &Self::MemberGrade)
        .Field("MemberHigrade", &Self::MemberHigrade);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterClubMemberClasses()
{
    brask::ClassOf<ClubMember>();
}
} // namespace game
