#include "game/shop/GachaReplies.h"

#include "game/player/ScreenServices.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"

namespace game
{
namespace
{
// CS_Gacha's kinds.
constexpr int32_t kRareByCrystals = 1;
constexpr int32_t kFriendByPoints = 2;
constexpr int32_t kRareByTicket = 3;
constexpr int32_t kRareByMileage = 4;
constexpr int32_t kFreeRare = 5;
constexpr int32_t kFreeFriend = 6;
// SC_GachaFail's results the screen shows.
constexpr int32_t kNoCrystals = 2;
constexpr int32_t kNoFriendPoints = 3;
// SC_Gacha's presentation: 0 the rare one, 1 a manager skill's draw parked for later.
constexpr uint8_t kRarePresentation = 0;
constexpr uint8_t kSkillDraw = 1;
constexpr int32_t kGachaEntries = 11;
constexpr int32_t kPageTutorialStep = 91;
constexpr int32_t kDrawTutorialStep = 97;
constexpr double kRatePerMille = 1000.0;

// MsgBoxLodgeLimitOver.Open: the inventory-full box opens when more cards are held than fit.
bool OpenInventoryFull(const Inventory& inventory, ReplyOutcomes& out)
{
    if (!inventory.IsCardCntOver())
        return false;
    out.boxes.push_back({"LodgeLimitOver", "", "", ""});
    return true;
}
} // namespace

void OpenGachaFailure(int32_t result, ReplyOutcomes& out)
{
    if (result == kNoCrystals)
        out.boxes.push_back(
            {"GotoShopForBuyCash", "ui_transfer_chronostone_shortage_title", "ui_cashshop_chrono_shortage", ""});
    else if (result == kNoFriendPoints)
        out.boxes.push_back({"Notice", "", "ui_n_info_req_fp", ""});
}

CS_Gacha* BuildGacha(eGachaTab tab, int32_t element, int32_t count, bool mileageFlag, const PlayerAssetManager& assets,
                     const Inventory& inventory, double now, ReplyOutcomes& out)
{
    const bool friendTab = tab == eGachaTab::FRIEND;
    const bool ticketFlag = !friendTab && assets.get_GachaTicket() >= 1;
    mileageFlag = mileageFlag && !friendTab;
    const bool oneDraw = count == 1;
    const bool freeDue =
        friendTab ? GachaScenePanel::IsFreeFriendGachaTime(now) : GachaScenePanel::IsFreeGachaTime(now);
    const bool paysNothing = oneDraw && ((!ticketFlag && !mileageFlag && freeDue) || ticketFlag || mileageFlag);
    if (!paysNothing)
    {
        if (friendTab && assets.get_FP() < static_cast<int64_t>(count) * GachaScenePanel::GachaFPCost)
        {
            OpenGachaFailure(kNoFriendPoints, out);
            return nullptr;
        }
        if (!friendTab && assets.get_Cash() < static_cast<int64_t>(count) * GachaScenePanel::GachaCashCost)
        {
            OpenGachaFailure(kNoCrystals, out);
            return nullptr;
        }
    }
    if (OpenInventoryFull(inventory, out))
        return nullptr;

    int32_t kind = kRareByCrystals;
    if (friendTab)
        kind = oneDraw && freeDue ? kFreeFriend : kFriendByPoints;
    else if (oneDraw)
    {
        if (TutorialService::Current().IsProgressTutorial())
            kind = kRareByCrystals;
        else if (freeDue)
            kind = kFreeRare;
        else if (mileageFlag)
            kind = kRareByMileage;
        else if (ticketFlag)
            kind = kRareByTicket;
    }
    CS_Gacha* msg = CS_Gacha::New();
    msg->type = kind;
    msg->color = element;
    msg->count = count;
    return msg;
}

CS_Gacha_Page* BuildGachaPage(const Inventory& inventory, ReplyOutcomes& out)
{
    if (OpenInventoryFull(inventory, out))
        return nullptr;
    out.screenCalls.push_back("MsgBoxMultiBtn.Close");
    out.screenCalls.push_back("CSoundManager.StopBGM");
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsNormalState(kPageTutorialStep))
        tutorial.SetNextStep();
    return CS_Gacha_Page::New();
}

std::optional<GachaDraw> ApplyGacha(SC_Gacha& msg, const Inventory& inventory, ReplyOutcomes& out)
{
    if (msg.gacha_type == kSkillDraw)
    {
        MsgOverScenesManager::get_Instance()->PutMsg(brask::String::New("GachaBySkill"), &msg);
        return std::nullopt;
    }
    if (GachaScenePanel::get_Instance() == nullptr)
        return std::nullopt;
    GachaDraw draw;
    const int32_t shown = msg.count < 0 ? 0 : (msg.count > kGachaEntries ? kGachaEntries : msg.count);
    for (int32_t i = 0; i < shown; ++i)
    {
        const BasicGacha& entry = msg.info[i];
        InvenCard* card = nullptr;
        if (InvenCard* held = inventory.GetCard(entry.card_sid))
        {
            card = InvenCard::New(held, false);
            card->set_Handle(0);
        }
        else
            card = InvenCard::New(entry);
        draw.cards.emplace_back(card);
        draw.newMarks.push_back(entry.isnewcard == 1);
    }
    draw.rare = msg.gacha_type == kRarePresentation;
    GachaScenePanel::PatPatCount = msg.not_level5_count;
    out.screenCalls.push_back("GachaScenePanel.Hide");
    out.screenCalls.push_back(std::string("GachaPerformPage.Open ") + std::to_string(shown) +
                              (draw.rare ? " rare" : ""));
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsNormalState(kDrawTutorialStep))
        tutorial.SetNextStep();
    return draw;
}

void ApplyGachaFail(const SC_GachaFail& msg, ReplyOutcomes& out)
{
    if (GachaScenePanel::get_Instance() != nullptr)
        OpenGachaFailure(msg.result, out);
}

void ApplyGachaPage(const SC_Gacha_Page& msg, double now, ReplyOutcomes& out)
{
    GachaScenePanel::GachaEventIndex = msg.index;
    GachaScenePanel::FeaturedManager = msg.event_manager;
    GachaScenePanel::EventEnd = now + msg.remain_second;
    GachaScenePanel::NextFreeGacha = now + msg.premium_free_remain_second;
    GachaScenePanel::NextFreeFriendGacha = now + msg.buddypoint_free_remain_second;
    GachaScenePanel::PatPatCount = msg.not_level5_count;
    GachaScenePanel::Level5Rate = static_cast<float>(msg.per_level_5 / kRatePerMille);
    GachaScenePanel::Level4Rate = static_cast<float>(msg.per_level_4 / kRatePerMille);
    if (LobbyScreen::get_Instance() != nullptr)
        out.screenCalls.push_back("SubSceneManager.LoadSubScene GACHA");
}

void ApplyGachaCooltime(const SC_Gacha_Cooltime_Update& msg, double now)
{
    GachaScenePanel::NextFreeGacha = now + msg.premium_free_remain_second;
    GachaScenePanel::NextFreeFriendGacha = now + msg.buddypoint_free_remain_second;
}

void ApplyUpdateGachaTicket(const SC_UpdateGachaTicket& msg, PlayerAssetManager& assets)
{
    assets.set_GachaTicket(msg.ticket);
}

void ApplyUpdateGachaSavedPoint(const SC_UpdateGachaSavedPoint& msg, PlayerAssetManager& assets)
{
    assets.set_DimensionStone(msg.point);
}

void ApplyUpdateBuddyPoint(const SC_UpdateBuddyPoint& msg, PlayerAssetManager& assets)
{
    assets.set_FP(msg.buddy_point);
}

void ApplySkillUseItemGacha(const SC_SkillUse_ItemGacha& msg, bool managerScreenOpen)
{
    if (managerScreenOpen)
        GachaScenePanel::VornStoneProduceID = msg.item_id;
}
} // namespace game
