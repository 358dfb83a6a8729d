/*
 * Builds the requests of the card screens and turns the server's replies into what the player
 * sees. A builder fills one message and hands it back; sending it is left to the caller. The Apply
 * functions hold the rules and queue boxes and screen calls in a ReplyOutcomes, which an OnRecv
 * handler creates empty for one reply and passes to CarryOut afterwards. Other handlers pass the
 * reply straight to a live tab. ApplyEvolution and ApplyCardLock are not installed here: they take
 * the inventory from their caller and report through their result whether the reply applied.
 */
#include "game/player/CardGrowthReplies.h"
#include "game/messages/ReplyTable.h"
#include "game/player/PlayerReplyHandlers.h"
#include "game/player/ServerLink.h"

#include <string>

#include "game/player/RequestHandles.h"
#include "game/player/ScreenServices.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
constexpr int32_t kEnchantTutorialStep = 86;
// A code of SC_EnchantFail. The 7 of kAwakeningError belongs to SC_EvolutionFail, so the two
// constants are not interchangeable.
constexpr int32_t kTradeImpossible = 7;
constexpr int32_t kTradeError = 4;
constexpr int32_t kAwakeningError = 7;
// The values of CS_UpdatePassive's type, which the client sends. The codes below come back in the
// reply, where 1 means something else.
constexpr uint8_t kPassiveSet = 0;
constexpr uint8_t kPassiveReset = 1;
// SC_UpdatePassive's codes that the card detail shows.
constexpr uint8_t kPassiveExists = 1;
constexpr uint8_t kPassiveResetError = 2;
constexpr uint8_t kPassiveNoGold = 3;

void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

// Only queues the box; it opens when the outcomes are carried out, so boxes keep the order in
// which the rules added them.
void Notice(const char* title, const char* text, ReplyOutcomes& out)
{
    out.boxes.push_back({"Notice", title, text, ""});
}
} // namespace

// The caller must test for null before sending: with too many materials no message comes back, not
// one with a shortened list.
CS_Enchant* BuildEnchant(int64_t baseCard, std::span<const int64_t> materials)
{
    CS_Enchant* msg = CS_Enchant::New();
    if (!FillHandles(msg->resource_card, materials, "CS_Enchant", "resource_card"))
        return nullptr;
    msg->enchant_card = baseCard;
    return msg;
}

// To be called once the request has gone out. A tutorial at another step, or none at all, is left
// where it is.
void AfterEnchantSent()
{
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsNormalState(kEnchantTutorialStep))
        tutorial.SetNextStep();
}

CS_SpecialEnchant* BuildSpecialEnchant(int64_t baseCard, std::span<const int64_t> materials)
{
    CS_SpecialEnchant* msg = CS_SpecialEnchant::New();
    if (!FillHandles(msg->resource_card, materials, "CS_SpecialEnchant", "resource_card"))
        return nullptr;
    msg->enchant_card = baseCard;
    return msg;
}

CS_Evolution* BuildEvolution(int64_t originalCard, std::span<const int64_t> materials)
{
    CS_Evolution* msg = CS_Evolution::New();
    if (!FillHandles(msg->material_card_handle, materials, "CS_Evolution", "material_card_handle"))
        return nullptr;
    msg->original_card_handle = originalCard;
    return msg;
}

CS_SellCard* BuildSellCard(std::span<const int64_t> cards)
{
    CS_SellCard* msg = CS_SellCard::New();
    if (!FillHandles(msg->sell_card_handle, cards, "CS_SellCard", "sell_card_handle"))
        return nullptr;
    return msg;
}

// The array type fixes the count at four, so no length check is needed. Levels {3, 1, 0, 2} give
// passive_lv[0] = 3 through passive_lv[3] = 2.
CS_UpdatePassive* BuildUpdatePassive(int64_t card, const std::array<uint8_t, 4>& levels)
{
    CS_UpdatePassive* msg = CS_UpdatePassive::New();
    msg->type = kPassiveSet;
    msg->card_sid = card;
    for (size_t i = 0; i < levels.size(); ++i)
        msg->passive_lv[i] = levels[i];
    return msg;
}

CS_UpdatePassive* BuildResetPassive(int64_t card)
{
    CS_UpdatePassive* msg = BuildUpdatePassive(card, {1, 0, 0, 0});
    // Has to follow the call above, which marks the message as a set; the type alone turns it into
    // a reset.
    msg->type = kPassiveReset;
    return msg;
}

CS_CardLock* BuildCardLock(const InvenCard& card)
{
    CS_CardLock* msg = CS_CardLock::New();
    msg->card_sid = card.get_Handle();
    // The request carries the wanted state, not a toggle: favourite 0 sends 1, any other value
    // sends 0. The held card keeps its flag until ApplyCardLock handles the reply.
    msg->iFavorite = card.get_Favorite() == 0;
    return msg;
}

void ApplyEnchantFail(const SC_EnchantFail& msg, ReplyOutcomes& out)
{
    if (msg.what_the_fuck == kTradeImpossible)
        Notice("ui_trade_title", "ui_trade_impossible", out);
    else if (msg.what_the_fuck == kTradeError)
        Notice("ui_trade_title", "ui_trade_error", out);
}

void ApplySpecialEnchantFail(const SC_SpecialEnchant& msg, ReplyOutcomes& out)
{
    // An accepted upgrade arrives in the same message with code 0, so the test keeps a direct call
    // from reporting it as a failure.
    if (msg.error_code != 0)
        Notice("ui_guide_special_training_fail_title", "ui_guide_special_training_fail", out);
}

bool ApplyEvolution(const SC_Evolution& msg, const Inventory& inventory, std::vector<AchievementClear>& notices,
                    ReplyOutcomes& out)
{
    const int64_t evolved = msg.replaced_card.iHandle;
    // The evolved card enters the inventory through SC_Card, so that reply must have been applied
    // before this one; otherwise the evolution ends here without effect or notice.
    if (!inventory.HasCard(evolved))
    {
        Log("SC_Evolution names card " + std::to_string(evolved) + ", which is not held; nothing is shown");
        return false;
    }
    // The enabled evolution popup plays the performance, reopens the card detail and shows the
    // mission rewards itself.
    if (EvolutionScreen* popup = EvolutionScreen::get_Instance())
        popup->OnRecvEvolution(evolved, msg.isnewcard == 1);
    else
    {
        // With no popup alive, its three steps are queued here in the order they should appear:
        // effect, card detail, rewards. The detail gets the extra "new" field only when isnewcard
        // is 1.
        out.screenCalls.push_back({ScreenCallKind::EvolutionPopup_PlayEffect});
        out.screenCalls.push_back({ScreenCallKind::CardInfoPopup_Open,
                                   msg.isnewcard == 1
                                       ? std::vector<ScreenCallField>{static_cast<int64_t>(evolved), "new"}
                                       : std::vector<ScreenCallField>{static_cast<int64_t>(evolved)}});
        out.screenCalls.push_back({ScreenCallKind::MissionRewardManager_ShowMissionRewardPopup});
    }
    // The table row is found by the character's id, not by the card's handle. A missing row only
    // skips the achievement; the evolution still counts as shown.
    Character* row = TableHolders::GetCharacter(msg.replaced_card.iId);
    if (msg.isnewcard == 1 && row != nullptr && row->get_Ch_Base_Gp() >= 1)
    {
        AchievementClear notice;
        notice.Evolution = 1;
        // The notice is stored before the reward popup is requested, so it is there when the popup
        // opens. A new card with base GP 1 and no evolution popup thus queues four calls: effect,
        // detail, rewards, rewards.
        notices.push_back(notice);
        out.screenCalls.push_back({ScreenCallKind::MissionRewardManager_ShowMissionRewardPopup});
    }
    return true;
}

void ApplyEvolutionFail(const SC_EvolutionFail& msg, ReplyOutcomes& out)
{
    Log("SC_EvolutionFail fail_reason " + std::to_string(msg.fail_reason));
    if (msg.fail_reason == kAwakeningError)
        Notice("ui_pvp_awakening_error_title", "ui_pvp_awakening_error", out);
}

void ApplyUpdatePassive(const SC_UpdatePassive& msg, ReplyOutcomes& out)
{
    Log("SC_UpdatePassive error code - " + std::to_string(msg.error_code));
    // The code is logged either way, but without a card detail screen there is nothing to attach a
    // box to and the reply ends here. Code 0 passes all the tests below and shows nothing.
    if (CardInfoScreen::get_Instance() == nullptr)
        return;
    if (msg.error_code == kPassiveExists)
        Notice("ui_n_error_exist_title", "ui_n_error_exist", out);
    else if (msg.error_code == kPassiveResetError)
        Notice("ui_ch_specialization_reset_error_title", "ui_ch_specialization_reset_error", out);
    else if (msg.error_code == kPassiveNoGold)
        out.screenCalls.push_back({ScreenCallKind::SpecializePopup_OpenNotEnoughGold});
}

bool ApplyCardLock(const SC_CardLock& msg, int64_t card, Inventory& inventory, ReplyOutcomes& out)
{
    InvenCard* held = inventory.GetCard(card);
    // Both conditions are checked before anything changes, so a false result means that neither
    // the card nor the outcomes were touched.
    if (msg.result != 0 || held == nullptr)
        return false;
    // The new state comes from the held card, not from the reply, so one reply must be applied
    // exactly once; a second pass would undo the first. The flag changes before the refreshes are
    // queued, so they show the new value.
    held->set_Favorite(held->get_Favorite() == 0 ? 1 : 0);
    out.screenCalls.push_back({ScreenCallKind::CardInfoPopup_RefreshLockButton});
    out.screenCalls.push_back({ScreenCallKind::CardListItem_RefreshLockIcon, {static_cast<int64_t>(card)}});
    out.screenCalls.push_back({ScreenCallKind::CardManagement_Refresh});
    return true;
}
// ---- The handlers of these replies, installed in the reply table when the library's classes
// register; the boxes and screen calls a rule returns are carried out through the connection's seam.
namespace
{
void OnRecv_SC_Enchant(SC_Enchant* msg)
{
    // The enchant tab shows the outcome; with no tab alive the reply is not shown.
    if (EnchantScreen* tab = EnchantScreen::get_Instance())
        tab->OnRecvEnchant(msg);
}

void OnRecv_SC_EnchantFail(SC_EnchantFail* msg)
{
    ReplyOutcomes out;
    ApplyEnchantFail(*msg, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_SellCard(SC_SellCard* /*msg*/)
{
    // The sell tab shows the gain it computed, not the reply's price; with no tab alive the
    // reply is not shown.
    if (SellScreen* tab = SellScreen::get_Instance())
        tab->OnRecvSell();
}

void OnRecv_SC_EvolutionFail(SC_EvolutionFail* msg)
{
    ReplyOutcomes out;
    ApplyEvolutionFail(*msg, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_UpdatePassive(SC_UpdatePassive* msg)
{
    ReplyOutcomes out;
    ApplyUpdatePassive(*msg, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_SkillUse_ItemGacha(SC_SkillUse_ItemGacha* msg)
{
    // The stone waits on the lobby's manager panel until the skill popup slides out.
    ReplyOutcomes out;
    out.screenCalls.push_back(
        {ScreenCallKind::ManagementMain_VornStoneProduceID, {static_cast<int64_t>(msg->item_id)}});
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_SpecialEnchant(SC_SpecialEnchant* msg)
{
    // A refusal shows the failure notice and leaves the tab's selection; an accepted upgrade goes
    // to the live upgrade tab.
    if (msg->error_code != 0)
    {
        ReplyOutcomes out;
        ApplySpecialEnchantFail(*msg, out);
        ServerLink::Screens::CarryOut(out);
        return;
    }
    if (UpgradeScreen* tab = UpgradeScreen::get_Instance())
        tab->OnRecvUpgrade(msg);
}
} // namespace

// The handlers are local to this file, so this list is the only way they get called: a new handler
// needs its own line here.
void InstallCardGrowthReplies()
{
    InstallReply<&OnRecv_SC_Enchant>(GameReplies());
    InstallReply<&OnRecv_SC_EnchantFail>(GameReplies());
    InstallReply<&OnRecv_SC_SellCard>(GameReplies());
    InstallReply<&OnRecv_SC_EvolutionFail>(GameReplies());
    InstallReply<&OnRecv_SC_UpdatePassive>(GameReplies());
    InstallReply<&OnRecv_SC_SkillUse_ItemGacha>(GameReplies());
    InstallReply<&OnRecv_SC_SpecialEnchant>(GameReplies());
}
} // namespace game
