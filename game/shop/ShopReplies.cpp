#include "game/shop/ShopReplies.h"
#include "game/messages/ReplyTable.h"
#include "game/player/PlayerState.h"
#include "game/shop/ShopReplyHandlers.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "game/core/OptionManager.h"
#include "game/player/CashPriceManager.h"
#include "game/player/Inventory.h"
#include "game/player/MatchTables.h"
#include "game/player/ServerLink.h"
#include "game/player/VornStone.h"
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/boxes/MsgBoxLodgeLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxOpenGiftBoxBehaviour.h"
#include "scripting-api/services/Debug.h"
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
// ---- The handlers of the globes', the price table's, the packages', the shop's, the VIP store's,
// the transfer market's and the gift box's replies, installed in the reply table when the
// library's classes register. Each applies its reply and carries out what the reply asks through
// the screens' road: boxes, follow-up requests and the screen calls their screens installed.
namespace
{
double ShopNowSeconds()
{
    return static_cast<double>(System::DateTime::get_Now().get_Ticks()) / System::DateTime::kTicksPerSecond;
}

bool ShopLobbyUp()
{
    return LobbyScreen::get_Instance() != nullptr;
}

bool ReviewServer()
{
    return OptionManager::get_Instance()->get_IsReviewServer();
}

// A notice box with one title and text.
void ShopNotice(const char* title, const char* text, ReplyOutcomes& out)
{
    out.boxes.push_back({"Notice", title, text, ""});
}

// A bought card shown in the card detail popup (with its clovers, new or not) with its appearance
// voice.
void RevealBoughtCard(int32_t cardId, uint8_t clover, uint8_t isNew, ReplyOutcomes& out)
{
    out.screenCalls.push_back(
        {ScreenCallKind::CardInfoPopup_Reveal,
         {static_cast<int64_t>(cardId), static_cast<int64_t>(clover), int64_t{isNew == 1 ? 1 : 0}}});
}

void OnRecv_SC_UpdateGlobe(SC_UpdateGlobe* msg)
{
    ApplyUpdateGlobe(*msg, PlayerState::Instance().assets);
}

void OnRecv_SC_CashList(SC_CashList* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!ServerLink::ReplyFrameOf<SC_CashList>(attachedInfoStartOffset, frame, length))
        return;
    ApplyCashList(*msg, frame, length, ReviewServer(), ShopNowSeconds(), CashPriceManager::Instance());
}

void OnRecv_SC_DefaultPackage(SC_DefaultPackage* msg)
{
    ReplyOutcomes out;
    ApplyDefaultPackage(*msg, ReviewServer(), ShopNowSeconds(), CashPriceManager::Instance(), out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_MatchPackage(SC_MatchPackage* msg)
{
    ReplyOutcomes out;
    ApplyMatchPackage(*msg, out);
    ServerLink::Screens::CarryOut(out);
}

// The gold, stamina and league point purchases: the result's boxes.
template <class Msg> void OnRecvShopResult(Msg* msg)
{
    ReplyOutcomes out;
    ApplyShopResult(Msg::kId, msg->result, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_ShopMatch(SC_ShopMatch* msg)
{
    ReplyOutcomes out;
    ApplyShopMatch(*msg, PlayerState::Instance().matches, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_ShopExtendInven(SC_ShopExtendInven* msg)
{
    // An open inventory-full box opens again with the new limit.
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    const bool fullBoxOpen =
        boxes != nullptr && boxes->MsgBoxLodgeLimitOver != nullptr && boxes->MsgBoxLodgeLimitOver->IsShown();
    ReplyOutcomes out;
    ApplyShopExtendInven(*msg, fullBoxOpen, PlayerState::Instance().assets, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_ShopExtendFriend(SC_ShopExtendFriend* msg)
{
    ReplyOutcomes out;
    ApplyShopExtendFriend(*msg, PlayerState::Instance().assets, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_BuyVipStore(SC_BuyVipStore* msg)
{
    if (!ShopLobbyUp())
        return;
    ReplyOutcomes out;
    if (msg->error_code == 4)
        out.screenCalls.push_back({ScreenCallKind::MsgBoxVipStore_OpenStoneShortagePopup});
    else if (msg->error_code != 0)
        out.screenCalls.push_back({ScreenCallKind::MsgBoxVipStore_OpenErrorPopup});
    else
    {
        Vipstore* row = MatchTables::GetVipStore(msg->vip_category_id);
        constexpr int32_t kBuffItem = 4;
        if (row != nullptr && static_cast<int32_t>(row->get_Vip_type()) == kBuffItem)
        {
            ShopNotice("ui_event_premium_complete_title", "ui_cashshop_vipsotre_done_info", out);
            out.screenCalls.push_back({ScreenCallKind::CSoundManager_PlaySound, {"snd_cashshop_st"}});
        }
        else
            out.screenCalls.push_back(
                {ScreenCallKind::MsgBoxVipStore_ShowEffect,
                 {msg->selection_type == 1 ? "stone" : "card", static_cast<int64_t>(msg->selection_goods_id)}});
        out.screenCalls.push_back(
            {ScreenCallKind::MsgBoxVipStore_UpdateRemainCnt,
             {static_cast<int64_t>(msg->vip_category_id), static_cast<int64_t>(msg->remain_buyable_count)}});
    }
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_VipStoreBuyable(SC_VipStoreBuyable* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!ServerLink::ReplyFrameOf<SC_VipStoreBuyable>(attachedInfoStartOffset, frame, length))
        return;
    std::vector<VipStoreBuyable> records;
    ForEachTailRecord<VipStoreBuyable>(*msg, frame, length, msg->count,
                                       [&](const VipStoreBuyable& r) { records.push_back(r); });
    CashPriceManager::Instance().SetVipStoreBuyable(ShopNowSeconds() + msg->remain_reset_time, records);
    if (ShopLobbyUp())
        ServerLink::Screens::CarryOut(ReplyOutcomes{{}, {{ScreenCallKind::MsgBoxVipStore_Open}}, {}});
}

void OnRecv_SC_TransferReload(SC_TransferReload* msg)
{
    if (!ShopLobbyUp() || msg->result == 0)
        return;
    ReplyOutcomes out;
    if (msg->result == 2)
        out.boxes.push_back({"ShortageGold", "ui_transfer_chronostone_shortage_reset_title",
                             "ui_transfer_chronostone_shortage_reset", ""});
    else
        ShopNotice("ui_transfer_reset_fail_title", "ui_transfer_reset_fail", out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_TransferSlotPlus(SC_TransferSlotPlus* msg)
{
    if (!ShopLobbyUp() || msg->result == 0)
        return;
    ReplyOutcomes out;
    if (msg->result == 1)
        out.boxes.push_back(
            {"ShortageCash", "ui_transfer_chronostone_shortage_title", "ui_transfer_chronostone_shortage_slot", ""});
    else
        ShopNotice("ui_transfer_slot_fail_title", "ui_transfer_slot_fail", out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_TransferBuy(SC_TransferBuy* msg)
{
    if (!ShopLobbyUp())
        return;
    ReplyOutcomes out;
    if (msg->result != 0)
    {
        if (msg->result == 1)
            ShopNotice("ui_transfer_gp_shortage_title", "ui_transfer_gp_shortage", out);
        else
            ShopNotice("ui_transfer_recruit_fail_title", "ui_transfer_recruit_fail", out);
        ServerLink::Screens::CarryOut(out);
        return;
    }
    if (msg->type == 1)
    {
        // The stone bought is held by now; a stone the inventory does not know is shown by its id.
        VornStoneInventory* stones = VornStoneInventory::get_Instance();
        const bool held = stones != nullptr && stones->GetVornStone(msg->card_sid) != nullptr;
        out.screenCalls.push_back(
            {ScreenCallKind::TransferMarketPanel_OpenStoneInfo,
             {static_cast<int64_t>(held ? msg->card_sid : 0), static_cast<int64_t>(msg->card_id)}});
    }
    else if (msg->type == 0)
        RevealBoughtCard(msg->card_id, msg->clover, msg->isnewcard, out);
    out.screenCalls.push_back({ScreenCallKind::MissionRewardManager_ShowMissionRewardPopup});
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_BuyEventScout(SC_BuyEventScout* msg)
{
    if (!ShopLobbyUp())
        return;
    ReplyOutcomes out;
    switch (msg->result)
    {
        case 0:
            RevealBoughtCard(msg->card_id, msg->clover, msg->isnewcard, out);
            out.screenCalls.push_back({ScreenCallKind::MissionRewardManager_ShowMissionRewardPopup});
            break;
        case 1: ShopNotice("ui_transfer_event_season_end_title", "ui_transfer_event_season_end", out); break;
        case 4: ShopNotice("ui_transfer_event_shortage_title", "ui_transfer_event_shortage", out); break;
        default: ShopNotice("ui_transfer_recruit_fail_title", "ui_transfer_recruit_fail", out); break;
    }
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_Transfer_Hold(SC_Transfer_Hold* msg)
{
    if (!ShopLobbyUp())
        return;
    ReplyOutcomes out;
    if (msg->result != 0)
    {
        KestoEngine::Debug::Log(brask::String::New("Error Code - " + std::to_string(msg->result)));
        if (msg->result == 103)
            out.boxes.push_back({"ShortageCash", "ui_transfer_chronostone_shortage_title",
                                 "ui_transfer_chronostone_shortage_slot", ""});
        else if (msg->result == 100)
            ShopNotice("ui_arena_season_end", "ui_transfer_hold_season_end", out);
        ServerLink::Screens::CarryOut(out);
        return;
    }
    PlayerAssetManager& assets = PlayerState::Instance().assets;
    const int64_t cash = assets.get_Cash();
    if (msg->remain_cost < cash)
        out.boxes.push_back({.kind = "FullText",
                             .title = "ui_transfer_hold_title",
                             .text = "ui_transfer_hold_result",
                             .amount = cash - msg->remain_cost});
    assets.set_Cash(msg->remain_cost);
    out.sends.push_back({MSG_COMMAND::CS_TRANSFER_MARKET, 0});
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_UpdateGiftBox(SC_UpdateGiftBox* msg)
{
    CashPriceManager::Instance().OnUpdateGiftBox(*msg, ShopNowSeconds());
    // A shown gift box redraws its slots from the new history.
    if (MsgBoxManager* boxes = MsgBoxManager::get_Instance(); boxes != nullptr && boxes->MsgBoxOpenGiftBox != nullptr)
        boxes->MsgBoxOpenGiftBox->LoadInfo();
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    if (lobby != nullptr && lobby->CurPage == static_cast<int32_t>(eMAINPAGE::MAIN))
        ServerLink::Screens::CarryOut(ReplyOutcomes{{}, {{ScreenCallKind::GiftBox_Refresh}}, {}});
}

void OnRecv_SC_UseGiftBox(SC_UseGiftBox* msg)
{
    if (msg->result != 0 || MsgBoxManager::get_Instance() == nullptr)
        return;
    ServerLink::Screens::CarryOut(ReplyOutcomes{{{.kind = "GiftResult", .reward = {msg->type, msg->value}}}, {}, {}});
}
} // namespace

void InstallShopStateReplies()
{
    ReplyTable& table = GameReplies();
    InstallReply<&OnRecv_SC_UpdateGlobe>(table);
    InstallReply<&OnRecv_SC_CashList>(table);
    InstallReply<&OnRecv_SC_DefaultPackage>(table);
    InstallReply<&OnRecv_SC_MatchPackage>(table);
    InstallReply<&OnRecvShopResult<SC_BuyGold>>(table);
    InstallReply<&OnRecv_SC_ShopMatch>(table);
    InstallReply<&OnRecvShopResult<SC_ShopST>>(table);
    InstallReply<&OnRecvShopResult<SC_ShopLP>>(table);
    InstallReply<&OnRecv_SC_ShopExtendInven>(table);
    InstallReply<&OnRecv_SC_ShopExtendFriend>(table);
    InstallReply<&OnRecv_SC_BuyVipStore>(table);
    InstallReply<&OnRecv_SC_VipStoreBuyable>(table);
    InstallReply<&OnRecv_SC_TransferReload>(table);
    InstallReply<&OnRecv_SC_TransferSlotPlus>(table);
    InstallReply<&OnRecv_SC_TransferBuy>(table);
    InstallReply<&OnRecv_SC_BuyEventScout>(table);
    InstallReply<&OnRecv_SC_Transfer_Hold>(table);
    InstallReply<&OnRecv_SC_UpdateGiftBox>(table);
    InstallReply<&OnRecv_SC_UseGiftBox>(table);
}
} // namespace game
