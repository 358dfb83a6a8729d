#pragma once
// ClubMember: one person on a club's member list or on its list of join requests, as the members
// panel keeps it. The constructors copy what the server's record holds; what depends on the other
// members of the list (rank, title, grade, row shading, the end-of-list mark) the panel writes.
#include <cstdint>

#include "game/messages/Messages.gen.h" // BasicClub, BasicClubMember, ClubJoinList
#include "stand-ins/brask/Brask.h"

namespace game
{
// The shading of a list row by its display position p: p mod 2; ODD rows are shaded.
enum class eBBSListType : int32_t
{
    ODD = 0,
    EVEN = 1,
};

// A member's title: the club master, one of the five best, or none.
enum class eClubMemberHigrade : int32_t
{
    HIGRADE0 = 0,
    HIGRADE1 = 1,
    HIGRADE2 = 2,
    HIGRADE3 = 3,
    HIGRADE4 = 4,
    HIGRADE5 = 5,
    NONE = 6,
};

// The display list position's shading.
inline eBBSListType ListTypeAt(int64_t position)
{
    return position % 2 == 0 ? eBBSListType::ODD : eBBSListType::EVEN;
}

class ClubMember : public brask::Object
{
    BRASK_CLASS(ClubMember, brask::Object)
public:
    // The character an ace of 0 is shown as.
    static constexpr int32_t c_DefaultAceCharId = 100001;

    // A member of `club`.
    static ClubMember* New(const BasicClub& club, const BasicClubMember& member);
    // A join request to `club`: no points, introduction or login.
    static ClubMember* New(const BasicClub& club, const ClubJoinList& member);

    // Properties in declaration order.
    bool IsJoin;
    bool IsLast;
    BasicClub Club; // a copy: later changes of the panel's record do not reach it
    int32_t AccoutSid;
    brask::Ref<brask::String> Nickname;
    int32_t Level;
    int32_t AceCharId;
    uint8_t BasicSkin;
    uint8_t SpecialSkin;
    brask::Ref<brask::String> Country;
    int32_t PointDay;
    int32_t PointTotal;
    brask::Ref<brask::String> Introduce;
    brask::Ref<brask::String> LoginDate;
    int32_t Ranking;
    int32_t ListType;      // eBBSListType
    int32_t MemberGrade;   // eClubMemberGrade
    int32_t MemberHigrade; // eClubMemberHigrade

    eBBSListType get_ListType() const { return static_cast<eBBSListType>(ListType); }
    void set_ListType(eBBSListType value) { ListType = static_cast<int32_t>(value); }
    eClubMemberHigrade get_MemberHigrade() const { return static_cast<eClubMemberHigrade>(MemberHigrade); }
    void set_MemberHigrade(eClubMemberHigrade value) { MemberHigrade = static_cast<int32_t>(value); }

private:
    template <class Rec> void FillPerson(const BasicClub& club, const Rec& person);
};
} // namespace game
