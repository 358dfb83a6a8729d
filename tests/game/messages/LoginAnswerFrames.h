#pragma once
// Frames of the replies the server sends after login, built byte by byte with FrameBuilder (not
// with the generated writers): card records, line-ups, manager slots and the tails that carry them.
#include <array>
#include <cstdint>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/messages/Records.gen.h"
#include "tests/game/messages/FrameBuilder.h"

// The reply of type T at the start of a frame.
template <class T> T* ParseFrame(const std::vector<uint8_t>& frame)
{
    return game::CNetConverter::ByteArrayToObject<T>(frame.data(), frame.size(), 0);
}

struct CardBytes
{
    int64_t handle = 0;
    int32_t id = 0;
    uint16_t lv = 1;
    int32_t exp = 0;
    uint16_t skillLv = 1;
    uint8_t specialEnchant = 0;
    uint8_t overdrive = 0;
    std::array<uint16_t, 4> plus{}; // POW, TEC, PHY, SPD
    uint16_t clover = 0;
    uint8_t favorite = 0;
    std::array<uint8_t, 4> passive{1, 0, 0, 0};
    std::array<int64_t, 5> stones{};

    // The 81-byte BasicCard.
    void AppendTo(FrameBuilder& b) const
    {
        b.I64(handle).I32(id).U16(lv).I32(exp).I32(0 /* iMaxExp */).U16(skillLv).U8(specialEnchant).U8(overdrive);
        for (uint16_t p : plus)
            b.U16(p);
        b.U16(clover).U8(favorite);
        for (uint8_t p : passive)
            b.U8(p);
        for (int64_t s : stones)
            b.I64(s);
    }
};

struct TeamBytes
{
    int8_t teamId = 0; // team number - 1
    std::array<int64_t, 10> handles{};
    int8_t ace = -1;

    // The 82-byte Team.
    void AppendTo(FrameBuilder& b) const
    {
        b.U8(static_cast<uint8_t>(teamId));
        for (int64_t h : handles)
            b.I64(h);
        b.U8(static_cast<uint8_t>(ace));
    }
};

inline std::vector<uint8_t> CardListFrame(bool callClient, const std::vector<CardBytes>& cards)
{
    FrameBuilder b(256);
    b.U8(callClient ? 1 : 0).I32(static_cast<int32_t>(cards.size()));
    for (const CardBytes& c : cards)
        c.AppendTo(b);
    return b.Finish();
}

inline std::vector<uint8_t> AllTeamDataFrame(int64_t supportCard, int32_t mainTeamIndex,
                                             const std::vector<TeamBytes>& teams)
{
    FrameBuilder b(4);
    b.I64(supportCard).I32(mainTeamIndex).I32(static_cast<int32_t>(teams.size()));
    for (const TeamBytes& t : teams)
        t.AppendTo(b);
    return b.Finish();
}

// SC_UpdateManager: six (handle, cool time) slots in wire order.
inline std::vector<uint8_t> UpdateManagerFrame(const std::array<int64_t, 6>& handles, uint32_t coolTime)
{
    FrameBuilder b(26);
    for (int64_t h : handles)
        b.I64(h).U32(coolTime);
    return b.Finish();
}

// SC_AllBasicData of player "Mira" (handle 4242, gold 123456789012, tutorial finished) with the
// given etc byte 0, club id and cards.
// `league`: the player's and the three rivals' results of NORMAL, then CHALLENGE, then HELL.
inline std::vector<uint8_t> AllBasicDataFrame(uint8_t etc0, int32_t clubSid, const std::vector<CardBytes>& cards,
                                              const std::array<int32_t, 12>& league = {})
{
    FrameBuilder b(3);
    b.Text("acc-1", 20).Text("Mira", 40).I32(4242);
    b.I32(60).I32(50).I32(55).I32(45); // iMaxStamina, iMaxVorn, iStamina, iVorn
    b.I64(300).I64(123456789012LL);    // iStone, iGold
    b.U16(17).U32(100).U32(900);       // iHomeLv, iHomeExp, iHomeMaxExp
    b.U16(200).U16(80).U16(30);        // iMaxInven, iCost, iMaxFriend
    b.I64(5000);                       // iGP
    b.I32(0).I32(0).I32(0);            // the three refill times
    for (int32_t result : league)      // the league results
        b.I32(result);
    b.I64(70).U8(3).I32(2);                      // iBuddyPoint, iContinueityLogin, iGachaTicket
    b.U16(10000).U8(1).I32(0);                   // iTutorial, iDefaultCard, iTrigger
    b.U32(0).I32(0).I32(0).I32(0).I32(0).I32(0); // iMaxScore ... iGlobe
    b.U8(0).I32(0).I32(0).U8(0);                 // isAdmin, the character chain
    b.U8(etc0).Zeros(3);
    b.I32(clubSid).Text("", 60).I32(0).Zeros(5);
    b.I32(static_cast<int32_t>(cards.size()));
    for (const CardBytes& c : cards)
        c.AppendTo(b);
    return b.Finish();
}
// SC_Club_Mem_ClubInfo: the club record with its id and name, the membership record zeroed.
inline std::vector<uint8_t> ClubInfoFrame(int32_t clubSid)
{
    FrameBuilder b(550);
    b.I32(clubSid).Text(clubSid != 0 ? "Kesto FC" : "", 60);
    b.Zeros(game::BasicClub::kPackedSize - 64 + game::BasicClubMyInfo::kPackedSize);
    return b.Finish();
}

// The eight replies of the login answer, in the server's order: 3 cards (plus counts 45, clover
// 150, skill level 3), teams 1 and 2 with the support card 102 and main team 2, 4 matches, 6
// manager slots, an empty cash list, 2 achievements (states 2 and 1), 1 completed chain.
inline std::vector<std::vector<uint8_t>> LoginAnswerReplies()
{
    std::vector<std::vector<uint8_t>> frames;
    FrameBuilder login(2);
    login.Text("acc-1", 16).U8(0).U8(1);
    frames.push_back(login.Finish());

    std::vector<CardBytes> cards(3);
    for (size_t i = 0; i < cards.size(); ++i)
        cards[i].handle = static_cast<int64_t>(100 + i);
    cards[0].plus = {45, 45, 45, 45};
    cards[1].clover = 150;
    cards[2].skillLv = 3;
    frames.push_back(AllBasicDataFrame(1, 0, cards));

    TeamBytes t1, t2;
    t1.teamId = 0;
    t1.handles[0] = 100;
    t1.ace = 0;
    t2.teamId = 1;
    t2.handles[9] = 101;
    t2.ace = 9;
    frames.push_back(AllTeamDataFrame(102, 1, {t1, t2}));

    FrameBuilder matches(11);
    matches.I32(4);
    for (int i = 0; i < 4; ++i)
        matches.I32(1000 + i).U8(1).I32(1000 + i).Zeros(3 + 6).U8(0).U8(0);
    frames.push_back(matches.Finish());

    frames.push_back(UpdateManagerFrame({100, 101, 102, 0, 0, 0}, 60));

    FrameBuilder cash(140);
    cash.Zeros(3 * 8 * 4 + 1).I32(0);
    frames.push_back(cash.Finish());

    FrameBuilder chains(58);
    chains.I32(2).I32(501).U8(2).I32(9).I32(502).U8(1).I32(3);
    frames.push_back(chains.Finish());

    FrameBuilder charChains(330);
    charChains.I32(1).I32(1100).U8(2);
    frames.push_back(charChains.Finish());
    return frames;
}
