/*
 * Turns gacha replies into screen state and player assets, and picks the draw kind and page
 * request the client sends. InstallGachaReplies puts the handlers into the reply table; most of
 * them only fetch the shared assets or the current time and pass them to an Apply function that
 * takes both as arguments. A draw reply is either parked for a later screen start or handed to the
 * live GachaScenePanel, which calls back into GachaDrawOf for the cards. The page reply fills the
 * panel's static fields before it loads the sub-scene, because the panel's Start reads them.
 */
#include "game/shop/GachaReplies.h"
#include "game/messages/ReplyTable.h"
#include "game/player/PlayerState.h"
#include "game/shop/ShopReplyHandlers.h"

#include "game/core/SubScenes.h"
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
// SC_Gacha's presentation: 0 the rare one, 1 a manager skill's draw parked for later.
constexpr uint8_t kRarePresentation = 0;
constexpr uint8_t kSkillDraw = 1;
// Upper bound on the entries GachaDrawOf reads, whatever count the reply states.
constexpr int32_t kGachaEntries = 11;
constexpr int32_t kPageTutorialStep = 91;
constexpr double kRatePerMille = 1000.0;

// MsgBoxLodgeLimitOver.Open: the inventory-full box opens when more cards are held than fit.
bool OpenInventoryFull(const Inventory& inventory, ReplyOutcomes& out)
{
    if (!inventory.IsCardCntOver())
        return false;
    // The box is only queued in `out`; returning true is what makes BuildGachaPage give up the
    // request.
    out.boxes.push_back({"LodgeLimitOver", "", "", ""});
    return true;
}
} // namespace

int32_t GachaDrawKind(eGachaTab tab, int32_t count, bool ticketFlag, bool mileageFlag, bool freeDue)
{
    const bool oneDraw = count == 1;
    // The ticket and mileage flags play no part on this tab, and a free draw counts for a single
    // draw only: count 10 with freeDue set still gives 2.
    if (tab == eGachaTab::FRIEND)
        return oneDraw && freeDue ? kFreeFriend : kFriendByPoints;
    if (!oneDraw || TutorialService::Current().IsProgressTutorial())
        return kRareByCrystals;
    // The order decides what is spent: with a free draw due and both flags set the kind is 5, so
    // neither mileage nor a ticket is asked for.
    if (freeDue)
        return kFreeRare;
    if (mileageFlag)
        return kRareByMileage;
    if (ticketFlag)
        return kRareByTicket;
    return kRareByCrystals;
}

CS_Gacha_Page* BuildGachaPage(const Inventory& inventory, ReplyOutcomes& out, bool (*fullBox)(), ScreenCallKind closing)
{
    // A given fullBox replaces the inventory check completely, and then nothing is queued in `out`
    // for it. On nullptr there is nothing to send, and the music, the open box and the tutorial
    // step stay as they were.
    if (fullBox != nullptr ? fullBox() : OpenInventoryFull(inventory, out))
        return nullptr;
    out.screenCalls.push_back({closing});
    out.screenCalls.push_back({ScreenCallKind::CSoundManager_StopBGM});
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsNormalState(kPageTutorialStep))
        tutorial.SetNextStep();
    return CS_Gacha_Page::New();
}

bool ParkSkillGacha(SC_Gacha& msg)
{
    if (msg.gacha_type != kSkillDraw)
        return false;
    // GachaScenePanel::Start asks for a message under this same key, so the two strings have to
    // match.
    MsgOverScenesManager::get_Instance()->PutMsg(brask::String::New("GachaBySkill"), &msg);
    return true;
}

GachaDraw GachaDrawOf(const SC_Gacha& msg, const Inventory& inventory)
{
    GachaDraw draw;
    // Clamps the stated count to 0..11: -3 gives 0 and an empty draw, 14 gives 11.
    const int32_t shown = msg.count < 0 ? 0 : (msg.count > kGachaEntries ? kGachaEntries : msg.count);
    for (int32_t i = 0; i < shown; ++i)
    {
        const BasicGacha& entry = msg.info[i];
        InvenCard* card = nullptr;
        if (InvenCard* held = inventory.GetCard(entry.card_sid))
        {
            card = InvenCard::New(held, true);
            card->set_Handle(0);
        }
        else
            card = InvenCard::New(entry);
        draw.cards.emplace_back(card);
        // Grows in step with draw.cards, so index i means the same entry in both lists;
        // OnRecvGacha relies on that. Only the value 1 marks a card as new.
        draw.newMarks.push_back(entry.isnewcard == 1);
    }
    draw.rare = msg.gacha_type == kRarePresentation;
    return draw;
}

void ApplyGachaPage(const SC_Gacha_Page& msg, double now)
{
    GachaScenePanel::GachaEventIndex = msg.index;
    GachaScenePanel::FeaturedManager = msg.event_manager;
    // Remaining seconds become a fixed end time: with now 1000 and 60 s left, 1060 is stored. All
    // three times use the same `now`.
    GachaScenePanel::EventEnd = now + msg.remain_second;
    GachaScenePanel::NextFreeGacha = now + msg.premium_free_remain_second;
    GachaScenePanel::NextFreeFriendGacha = now + msg.buddypoint_free_remain_second;
    GachaScenePanel::PatPatCount = msg.not_level5_count;
    // The divisor is a double, so the fraction survives: 15 becomes 0.015.
    GachaScenePanel::Percent5Star = static_cast<float>(msg.per_level_5 / kRatePerMille);
    GachaScenePanel::Percent4Star = static_cast<float>(msg.per_level_4 / kRatePerMille);
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    SubScenes* subScenes = SubScenes::get_Instance();
    // Without the lobby or the scene loader the fields above are still updated, but no screen
    // opens.
    if (lobby != nullptr && subScenes != nullptr)
        subScenes->LoadSubScene(eSUBSCENE::GACHA, lobby->get_AnchorTrans(), nullptr, lobby->SceneRoot);
}

void ApplyGachaCooltime(const SC_Gacha_Cooltime_Update& msg, double now)
{
    GachaScenePanel::NextFreeGacha = now + msg.premium_free_remain_second;
    GachaScenePanel::NextFreeFriendGacha = now + msg.buddypoint_free_remain_second;
}

void ApplyUpdateGachaTicket(const SC_UpdateGachaTicket& msg, PlayerAssetManager& assets)
{
    // The reply's number replaces the stored one and is not added to it; the two functions below
    // work the same way.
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
// ---- The handlers of the friend points', the draws' and the gacha screen's replies, installed in
// the reply table when the library's classes register.
namespace
{
double GachaNowSeconds()
{
    // The cast comes before the division, which keeps fractions of a second. GachaLocalNow reads
    // the same clock, so stored times can be compared with it.
    return static_cast<double>(System::DateTime::get_Now().get_Ticks()) / System::DateTime::kTicksPerSecond;
}

void OnRecv_SC_UpdateBuddyPoint(SC_UpdateBuddyPoint* msg)
{
    ApplyUpdateBuddyPoint(*msg, PlayerState::Instance().assets);
}

// The registered receivers handle the box draw.
void OnRecv_SC_Box(SC_Box*) {}

void OnRecv_SC_Gacha(SC_Gacha* msg)
{
    // Parking is tried first, so a skill draw is not played directly even when a panel is open.
    if (ParkSkillGacha(*msg))
        return;
    if (GachaScenePanel* screen = GachaScenePanel::get_Instance())
        screen->OnRecvGacha(msg);
}

void OnRecv_SC_GachaFail(SC_GachaFail* msg)
{
    if (GachaScenePanel* screen = GachaScenePanel::get_Instance())
        screen->OnRecvGachaFail(msg->result);
}

void OnRecv_SC_Gacha_Page(SC_Gacha_Page* msg)
{
    ApplyGachaPage(*msg, GachaNowSeconds());
}

void OnRecv_SC_Gacha_Cooltime_Update(SC_Gacha_Cooltime_Update* msg)
{
    ApplyGachaCooltime(*msg, GachaNowSeconds());
}

void OnRecv_SC_UpdateGachaTicket(SC_UpdateGachaTicket* msg)
{
    ApplyUpdateGachaTicket(*msg, PlayerState::Instance().assets);
}

void OnRecv_SC_UpdateGachaSavedPoint(SC_UpdateGachaSavedPoint* msg)
{
    ApplyUpdateGachaSavedPoint(*msg, PlayerState::Instance().assets);
}
} // namespace

// The handlers are local to this file, so this function is their only way into the table; a new
// handler needs its line here.
void InstallGachaReplies()
{
    ReplyTable& table = GameReplies();
    InstallReply<&OnRecv_SC_UpdateBuddyPoint>(table);
    InstallReply<&OnRecv_SC_Box>(table);
    InstallReply<&OnRecv_SC_Gacha>(table);
    InstallReply<&OnRecv_SC_GachaFail>(table);
    InstallReply<&OnRecv_SC_Gacha_Page>(table);
    InstallReply<&OnRecv_SC_Gacha_Cooltime_Update>(table);
    InstallReply<&OnRecv_SC_UpdateGachaTicket>(table);
    InstallReply<&OnRecv_SC_UpdateGachaSavedPoint>(table);
}
} // namespace game
