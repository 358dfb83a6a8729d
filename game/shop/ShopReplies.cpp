#include "game/shop/ShopReplies.h"
#include "game/messages/ReplyTable.h"
#include "game/player/PlayerState.h"
#include "game/shop/ShopReplyHandlers.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "game/player/Inventory.h"
#include "game/player/ScreenServices.h"
#include "game/player/TailRecords.h"

namespace game
{
namespace
{
// The shop's sound of a purchase.
const ScreenCall kShopSound{ScreenCallKind::CSoundManager_PlaySound, {"snd_cashshop_st"}};
constexpr int kPackageSlots = 8;
// Package ids with a fixed role.
constexpr int32_t kOneYearPackage = CashPriceManager::kOneYearPackage;
constexpr int32_t kThirtyDaysPackage = CashPriceManager::kThirtyDaysPackage;
constexpr int32_t kMonthlyPackageA = CashPriceManager::kMonthlyPackageA; // also the review server's Superb package
constexpr int32_t kMonthlyPackageB = CashPriceManager::kMonthlyPackageB; // also the review server's Legend package
constexpr int kBonusSlot = 1;
// The extension buys three more card places.
constexpr int32_t kInvenStep = 3;
// The match shop holds no more than this many plays of one match.
constexpr int32_t kMaxMatchPlays = 100;

bool IsMonthly(int32_t id)
{
    return id == kMonthlyPackageA || id == kMonthlyPackageB;
}

// One reply's row of the result table: the title, the texts of results 0 and 1, result 2's text
// with the box that shows it, and whether any other result shows the title alone.
struct ShopResultRow
{
    MSG_COMMAND reply;
    const char* title;
    const char* complete;
    enum Sound
    {
        kSilent,
        kSoundFirst, // the shop sound, then the result-0 notice
        kSoundAfter, // the notice, then the sound
    } sound;
    const char* fail;
    const char* result2;
    enum Result2Box
    {
        kResult2Notice,
        kResult2GotoShop, // the yes/no box leading to the crystal shop through the box's own way
        kResult2CashPage, // the yes/no box whose yes opens the lobby's crystal page (the reply's kept action)
    } result2Box;
    bool othersTitleOnly;
};
constexpr ShopResultRow kShopResults[] = {
    {MSG_COMMAND::SC_SHOP_ST, "ui_cashshop_st_title", "ui_cashshop_st_complete", ShopResultRow::kSoundFirst,
     "ui_cashshop_st_fail", "ui_cashshop_chrono_shortage", ShopResultRow::kResult2CashPage, true},
    {MSG_COMMAND::SC_SHOP_LP, "ui_cashshop_lp_title", "ui_cashshop_lp_complete", ShopResultRow::kSoundFirst,
     "ui_cashshop_lp_fail", "ui_cashshop_chrono_shortage", ShopResultRow::kResult2CashPage, true},
    {MSG_COMMAND::SC_EXTEND_INVEN, "ui_cashshop_inn_title", nullptr, ShopResultRow::kSoundFirst, "ui_cashshop_inn_fail",
     "ui_cashshop_chrono_shortage", ShopResultRow::kResult2GotoShop, false},
    {MSG_COMMAND::SC_EXTEND_FRIEND, "ui_cashshop_friend_title", "ui_cashshop_friend_complete",
     ShopResultRow::kSoundFirst, "ui_cashshop_friend_fail", "ui_cashshop_chrono_shortage",
     ShopResultRow::kResult2CashPage, true},
    {MSG_COMMAND::SC_BUY_GOLD, "ui_cashshop_gold_buy", "ui_cashshop_chrono_complete", ShopResultRow::kSoundAfter, "",
     "ui_cashshop_gold_buy_error", ShopResultRow::kResult2Notice, false},
    {MSG_COMMAND::SC_SHOP_GLOBE, "ui_pvp_battleball_charge_start", "ui_pvp_battleball_complete", ShopResultRow::kSilent,
     "ui_pvp_battleball_existence_error", "ui_cashshop_gold_fail", ShopResultRow::kResult2Notice, false},
};

const ShopResultRow* RowOf(MSG_COMMAND reply)
{
    for (const ShopResultRow& row : kShopResults)
        if (row.reply == reply)
            return &row;
    return nullptr;
}

// The package lists of one reply: a slot's id, end (now plus its seconds) and remaining count
// written into one offer's three fields.
struct PackageLists
{
    const int32_t (&P)[8];
    const int32_t (&T)[8];
    const int32_t (&C)[8];
    double now;
    void Fill(int slot, int32_t& id, double& end, int32_t& remainCnt) const
    {
        id = P[slot];
        end = now + T[slot];
        remainCnt = C[slot];
    }
};
} // namespace

void ApplyShopResult(MSG_COMMAND reply, int32_t result, ReplyOutcomes& out)
{
    const ShopResultRow* row = RowOf(reply);
    if (row == nullptr)
        return;
    if (result == 0)
    {
        if (row->complete == nullptr)
            return;
        if (row->sound == ShopResultRow::kSoundFirst)
            out.screenCalls.push_back(kShopSound);
        out.boxes.push_back({"Notice", row->title, row->complete, ""});
        if (row->sound == ShopResultRow::kSoundAfter)
            out.screenCalls.push_back(kShopSound);
    }
    else if (result == 1)
        out.boxes.push_back({"Notice", row->title, row->fail, ""});
    else if (result == 2)
    {
        switch (row->result2Box)
        {
            case ShopResultRow::kResult2Notice: out.boxes.push_back({"Notice", row->title, row->result2, ""}); break;
            case ShopResultRow::kResult2GotoShop:
                out.boxes.push_back({"GotoShopForBuyCash", row->title, row->result2, ""});
                break;
            case ShopResultRow::kResult2CashPage:
                out.boxes.push_back({"BuyCashPage", row->title, row->result2, "", 0, static_cast<uint16_t>(reply)});
                break;
        }
    }
    else if (row->othersTitleOnly)
        out.boxes.push_back({"Notice", row->title, "", ""});
}

void ApplyShopExtendInven(const SC_ShopExtendInven& msg, bool inventoryFullBoxOpen, PlayerAssetManager& assets,
                          ReplyOutcomes& out)
{
    if (msg.result != 0)
    {
        ApplyShopResult(MSG_COMMAND::SC_EXTEND_INVEN, msg.result, out);
        return;
    }
    assets.AssetInfo().MaxInven = static_cast<uint16_t>(msg.limit);
    if (inventoryFullBoxOpen)
        out.screenCalls.push_back({ScreenCallKind::MsgBoxLodgeLimitOver_Open});
    out.screenCalls.push_back(kShopSound);
    out.screenCalls.push_back({ScreenCallKind::MsgBoxIncResult_Open,
                               {"subMenu_shop_04", "ui_cashshop_inn_title", "ui_cashshop_inn_complete",
                                static_cast<int64_t>(msg.limit - kInvenStep), static_cast<int64_t>(msg.limit),
                                "ui_cashshop_inn_max", static_cast<int64_t>(Inventory::AbsoluteMaxCardCnt)}});
}

void ApplyShopExtendFriend(const SC_ShopExtendFriend& msg, PlayerAssetManager& assets, ReplyOutcomes& out)
{
    if (msg.result == 0)
        assets.AssetInfo().MaxFriend = static_cast<uint16_t>(msg.limit);
    ApplyShopResult(MSG_COMMAND::SC_EXTEND_FRIEND, msg.result, out);
}

void ApplyUpdateGlobe(const SC_UpdateGlobe& msg, PlayerAssetManager& assets)
{
    assets.set_Globe(msg.globe);
    assets.set_Globe_RemainRefill_Time(msg.remain_next_refill_time);
}

void ApplyMatchPackage(const SC_MatchPackage& msg, ReplyOutcomes& out)
{
    if (msg.package != 0 && LobbyScreen::get_Instance() != nullptr)
        out.screenCalls.push_back({ScreenCallKind::MsgBoxDailyackageExt_OpenSafe, {static_cast<int64_t>(msg.package)}});
}

void DecodePackageSlots(const int32_t (&P)[8], const int32_t (&T)[8], const int32_t (&C)[8], bool reviewServer,
                        double now, CashPriceManager& prices)
{
    const PackageLists lists{P, T, C, now};
    int monthlySlot = 0;
    int scanFrom = 2;
    if (P[0] == kOneYearPackage)
    {
        lists.Fill(0, prices.OneYearPackageID, prices.OneYearPackageEndTime, prices.OneYearPackageRemainCnt);
        if (P[2] == 0 || IsMonthly(P[2]))
        {
            monthlySlot = 2;
            scanFrom = 3;
        }
        else
            monthlySlot = 3;
    }
    lists.Fill(monthlySlot, prices.MonthlyPackageID, prices.MonthlyPackageEndTime, prices.MonthlyPackageRemainCnt);
    lists.Fill(kBonusSlot, prices.BonusPackageID, prices.BonusPackageEndTime, prices.BonusPackageRemainCnt);
    // A zero ends the scan: the slots behind an empty one are not looked at. The 30-day package's
    // count is the day the player stands on plus one.
    for (int slot = scanFrom; slot < kPackageSlots && P[slot] != 0; ++slot)
    {
        if (P[slot] != kThirtyDaysPackage)
            continue;
        int32_t count = 0;
        lists.Fill(slot, prices.ThirtyDaysPackageID, prices.ThirtyDaysPackageEndTime, count);
        prices.ThirtyDaysPackageDay = count - 1;
    }
    if (reviewServer)
    {
        const int32_t* superb = std::find(std::begin(P), std::end(P), kMonthlyPackageA);
        if (superb != std::end(P))
            lists.Fill(static_cast<int>(superb - std::begin(P)), prices.SuperbPackageID_ForReview,
                       prices.SuperbPackageEndTime_ForReview, prices.SuperbPackageRemainCnt_ForReview);
        const int32_t* legend = std::find(std::begin(P), std::end(P), kMonthlyPackageB);
        if (legend != std::end(P))
            lists.Fill(static_cast<int>(legend - std::begin(P)), prices.LegendPackageID_ForReview,
                       prices.LegendPackageEndTime_ForReview, prices.LegendPackageRemainCnt_ForReview);
    }
}

void ApplyCashList(const SC_CashList& msg, const uint8_t* frame, size_t frameLength, bool reviewServer, double now,
                   CashPriceManager& prices)
{
    prices.Clear();
    DecodePackageSlots(msg.package, msg.remain_time, msg.package_remain_buy_cnt, reviewServer, now, prices);
    ForEachTailRecord<BasicCash>(msg, frame, frameLength, msg.count,
                                 [&](const BasicCash& entry) { prices.PutInData(entry); });
    prices.set_IsBonusPackageFirstPurchase(msg.bonus_package_first_buy == 1);
}

void ApplyDefaultPackage(const SC_DefaultPackage& msg, bool reviewServer, double now, CashPriceManager& prices,
                         ReplyOutcomes& out)
{
    DecodePackageSlots(msg.package, msg.remain_time, msg.package_remain_buy_cnt, reviewServer, now, prices);
    LobbyScreen* menu = LobbyScreen::get_Instance();
    if (menu != nullptr && menu->CurPage == 1)
    {
        out.screenCalls.push_back({ScreenCallKind::PackageNoticeBehaviour_Refresh});
        out.screenCalls.push_back({ScreenCallKind::ThirtyDaysPackageNoticeBehaviour_Refresh});
    }
    prices.set_IsBonusPackageFirstPurchase(msg.bonus_package_first_buy == 1);
}

std::vector<MatchShopOffer> ApplyShopMatchList(const SC_ShopMatch_List& msg, const uint8_t* frame, size_t frameLength,
                                               double now)
{
    std::vector<MatchShopOffer> offers;
    ForEachTailRecord<BasicMatchMakret>(msg, frame, frameLength, msg.count, [&](const BasicMatchMakret& rec) {
        MatchShopOffer offer;
        offer.offer = rec;
        offer.blocked = static_cast<int32_t>(rec.count) + rec.remain_count >= kMaxMatchPlays;
        offer.coolDownEnd = rec.remain_second > 0 ? now + rec.remain_second : 0;
        offers.push_back(offer);
    });
    return offers;
}

void ApplyShopMatch(const SC_ShopMatch& msg, MatchManager& matches, ReplyOutcomes& out)
{
    constexpr const char* kTitle = "ui_cashshop_quest_complete_title";
    switch (msg.result)
    {
        case 0:
            out.boxes.push_back({"Notice", kTitle, "ui_cashshop_quest_complete", ""});
            if (msg.chapter_id != 0)
                matches.setQuestChapters.insert(msg.chapter_id);
            break;
        case 4: out.boxes.push_back({"Notice", kTitle, "ui_cashshop_gold_fail", ""}); break;
        case 6: out.boxes.push_back({"Notice", kTitle, "ui_cashshop_quest_excess", ""}); break;
        case 7: out.boxes.push_back({"Notice", kTitle, "ui_cashshop_quest_reject", ""}); break;
        default: break;
    }
    out.sends.push_back({MSG_COMMAND::CS_SHOP_MATCH_LIST, 0});
}
// ---- The handler of the globes' reply, installed in the reply table when the library's classes
// register.
namespace
{
void OnRecv_SC_UpdateGlobe(SC_UpdateGlobe* msg)
{
    ApplyUpdateGlobe(*msg, PlayerState::Instance().assets);
}
} // namespace

void InstallShopStateReplies()
{
    InstallReply<&OnRecv_SC_UpdateGlobe>(GameReplies());
}
} // namespace game
