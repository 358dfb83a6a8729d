/*
 * Applies the server's account replies to the player's state and builds a few of the matching
 * requests. An OnRecv handler fetches the shared PlayerState or a manager and passes the message
 * to an Apply function, which stores the values. Boxes, screen calls and follow-up requests are
 * mostly collected in a ReplyOutcomes, and the handler has them carried out once the state is
 * complete. Replies with variable data behind their fixed part also need the raw frame, and their
 * texts are read with bounds checks. InstallAccountStateReplies must run before any of these
 * handlers can be reached.
 */
#include "game/player/AccountReplies.h"

#include <algorithm> // std::min
#include <cstring>   // memchr
#include <string>
#include <utility> // std::move

#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/player/PlayerReplyHandlers.h"
#include "game/messages/ReplyTable.h"
#include "game/core/NeighbourServices.h"
#include "game/player/CardTeamReplies.h"
#include "game/player/CashPriceManager.h"
#include "game/player/CharChainManager.h"
#include "game/player/CharSkinManager.h"
#include "game/player/FriendInfo.h" // FriendListManager
#include "game/player/PVPManager.h"
#include "game/player/ScreenServices.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
// The tail's bytes [offset, offset + size) as text up to the first zero; false when they run
// past the frame (its size field or its bytes).
template <class Msg>
bool TailText(const Msg& msg, const uint8_t* frame, size_t frameLength, int64_t offset, int64_t size, std::string& out)
{
    // A negative size field counts as zero, since converting it straight to size_t would make it
    // huge.
    const size_t declared = msg.msgBase.size > 0 ? static_cast<size_t>(msg.msgBase.size) : 0;
    // The usable end is the smaller of the size the message claims and the bytes received. The
    // tail starts behind the packed message.
    const size_t end = std::min(declared, frameLength);
    const size_t start = static_cast<size_t>(Msg::kPackedSize);
    // The order matters: start > end is tested before end - start, which would wrap around, and
    // the signs are tested before the casts, after which the sum cannot overflow. With a fixed
    // part of 20 bytes, a claimed size of 50 and 40 received, the tail has 20 bytes: offset 8 with
    // size 12 fits, size 13 is refused. A refusal leaves out untouched.
    if (offset < 0 || size < 0 || start > end ||
        static_cast<uint64_t>(offset) + static_cast<uint64_t>(size) > end - start)
        return false;
    const char* at = reinterpret_cast<const char*>(frame + start + offset);
    // The text stops at the first zero byte or, without one, takes the full size: five bytes
    // holding abc and two zeros give abc. A size of zero gives an empty text and counts as
    // success.
    const void* zero = std::memchr(at, 0, static_cast<size_t>(size));
    out.assign(at, zero ? static_cast<size_t>(static_cast<const char*>(zero) - at) : static_cast<size_t>(size));
    return true;
}

// Copies all N bytes, zero padding included, so the string's size() is N and not the length of the
// visible text. Keep that in mind when comparing or joining such a string.
template <size_t N> std::string RawBytes(const FixedText<N>& field)
{
    return std::string(reinterpret_cast<const char*>(field.bytes), N);
}

// SC_WallJungEk's codes.
constexpr uint8_t kPackageRuns = 0;
// ApplyWallJungEk takes any code other than these two as an error.
constexpr uint8_t kNoPackage = 4;
} // namespace

// Replaces the account state with the one sent at login. Plain fields are written first, then the
// values that go through the manager's setters, then the copies made from the stored fields, and
// the card list last.
void ApplyAllBasicData(const SC_AllBasicData& msg, const uint8_t* frame, size_t frameLength, PlayerAssetManager& assets,
                       Inventory& inventory, ReplyOutcomes& out)
{
    const Account& a = msg.accountInfo;
    PlayerAsset& asset = assets.AssetInfo();
    asset.AccountID = RawBytes(a.strAccountId);
    asset.NickName = RawBytes(a.strNickName);
    asset.UserHandle = a.iUserHandle;
    // The handle is kept in two places, in the assets and with the services, and both must be set
    // together.
    services::SetUserHandle(a.iUserHandle);
    asset.MaxStamina = a.iMaxStamina;
    asset.MaxVorn = a.iMaxVorn;
    asset.Stamina = a.iStamina;
    // The same count is passed to set_BP further down, and its refill time to
    // set_SP_RemainRefill_Time: Vorn, BP and SP stand for one value in these functions.
    asset.Vorn = a.iVorn;
    // Message and asset names differ for several values: iStone becomes Cash, iBuddyPoint becomes
    // FP and iGachaSavedPoint becomes DimensionStone. ApplyUpdateMoney pairs stone with Cash in
    // the same way.
    asset.Cash = a.iStone;
    asset.Gold = a.iGold;
    asset.HomeLv = static_cast<uint16_t>(a.iHomeLv);
    asset.HomeExp = static_cast<uint32_t>(a.iHomeExp);
    asset.HomeMaxExp = static_cast<uint32_t>(a.iHomeMaxExp);
    asset.MaxInven = static_cast<uint16_t>(a.iMaxInven);
    asset.MaxFriend = static_cast<uint16_t>(a.iMaxFriend);
    asset.Cost = static_cast<uint16_t>(a.iCost);
    asset.GP = a.iGP;
    asset.FP = a.iBuddyPoint;
    asset.GachaTicket = a.iGachaTicket;
    asset.Tutorial = static_cast<uint16_t>(a.iTutorial);
    asset.set_DefaultCard(static_cast<uint8_t>(a.iDefaultCard));
    asset.set_Trigger(a.iTrigger);
    asset.BestScore = a.iMaxScore;
    asset.DimensionStone = a.iGachaSavedPoint;
    asset.IsManager = a.isAdmin;
    // The pack is shown while the first byte is zero; any other value hides it.
    asset.ShowBeginnerPack = a.etc.bytes[0] == 0;
    // The PvP manager keeps the score and writes the player assets' copy (and these assets', when
    // they are another holder).
    PVPManager::Instance().set_PVPScore(a.iPvpScore);
    asset.PVPScore = a.iPvpScore;
    // No colosseum information since this login.
    ColosseumManager::Instance().Reset();
    // The counts through the manager (caps, the stamina-full notice), then the refill timers.
    assets.set_BP(a.iVorn);
    assets.set_ST(a.iStamina);
    assets.set_Globe(a.iGlobe);
    assets.set_ST_RemainRefill_Time(a.stamimna_remain_next_refill_time);
    assets.set_SP_RemainRefill_Time(a.vorn_remain_next_refill_time);
    assets.set_Globe_RemainRefill_Time(a.globe_remain_next_refill_time);
    // These copies start out equal to the real values, so they have to be taken after the asset's
    // fields are filled.
    assets.EffectHomeLv = asset.HomeLv;
    assets.EffectGold = asset.Gold;
    assets.EffectHomeExp = asset.HomeExp;
    FriendListManager& friends = FriendListManager::Instance();
    friends.JoinCount = a.iJoinCount;
    friends.JoinFP = a.iJoinBuddyPoint;
    CharChainManager* chains = CharChainManager::get_Instance();
    chains->CurChainCharBaseID = a.iCharChainBaseID;
    chains->CurChainValue = a.iCharChainValue;
    chains->CurChainPosition = a.iCharChainPosition;

    // The reply's cards replace the inventory. Without the clearing, cards from an earlier login
    // would stay beside the new ones.
    inventory.Clear();
    ForEachTailRecord<BasicCard>(msg, frame, frameLength, msg.card_count, [&](const BasicCard& card) {
        inventory.AddCard(InvenCard::New(card, eINVENCARD_OWN::USER));
    });
    friends.Clear(false);
    // No colosseum information holds from before the login; the client asks for the main page's
    // requests again itself.
    ColosseumManager::Instance().Reset();
}

void ApplyAccountModesAndClub(const SC_AllBasicData& msg, MatchManager& matches, ClubManager& clubs, ReplyOutcomes& out)
{
    const Account& a = msg.accountInfo;
    // One row for each story mode; column 0 is the player's own result and the rival teams follow.
    // Mode 1 with rival 2 therefore reads league[1][3], which is iHLeague_Result_T3. A change to
    // kStoryModes or kRivalTeams needs matching rows or columns here.
    const int32_t league[kStoryModes][1 + kRivalTeams] = {
        {a.iLeague_Result_My, a.iLeague_Result_T1, a.iLeague_Result_T2, a.iLeague_Result_T3},
        {a.iHLeague_Result_My, a.iHLeague_Result_T1, a.iHLeague_Result_T2, a.iHLeague_Result_T3},
        {a.iH2League_Result_My, a.iH2League_Result_T1, a.iH2League_Result_T2, a.iH2League_Result_T3},
    };
    for (int mode = 0; mode < kStoryModes; ++mode)
    {
        matches.PlayerStoryModeLeagueResult[mode] = league[mode][0];
        for (int rival = 0; rival < kRivalTeams; ++rival)
            matches.RivalTeamLeagueResult[mode][rival] = league[mode][1 + rival];
    }
    matches.CurrentMode = MatchManager::GetLastPlayStoryMode();
    // The club is asked for again; its reply sets the flag.
    clubs.set_IsMyClubExist(false);
    // A club id of zero means no club: nothing is asked and the flag stays false. Otherwise the
    // request is only queued in out, and the caller has to send it.
    if (a.Club_Short_Info.iClub_sid != 0)
        out.sends.push_back({MSG_COMMAND::CS_CLUB_MEM_CLUBINFO, 0});
}

// Removes or sets one flag. A removal carries no value, so it returns before the tail is looked
// at. When setting, a value that does not fit the frame returns false and the flag keeps its
// former state.
bool ApplyFlag(const SC_Flag& msg, const uint8_t* frame, size_t frameLength, FlagManager& flags)
{
    const std::string id(msg.szFlagId.View());
    if (msg.isRemove)
    {
        flags.RemoveFlag(id);
        return true;
    }
    std::string value;
    if (!TailText(msg, frame, frameLength, 0, msg.ValueSize, value))
        return false;
    flags.SetFlag(id, value);
    return true;
}

// The two texts lie back to back in the tail, so the news begin where the notice ends: sizes 30
// and 12 place the notice at bytes 0 to 29 and the news at 30 to 41.
bool DecodeDisplay(const SC_Display& msg, const uint8_t* frame, size_t frameLength, DisplayTexts& texts)
{
    texts = DisplayTexts();
    if (!TailText(msg, frame, frameLength, 0, msg.size_notice, texts.notice) ||
        !TailText(msg, frame, frameLength, msg.size_notice, msg.size_news, texts.news))
    {
        // The notice may already have been read when the news fail, so both are emptied again; the
        // caller gets either both texts or none.
        texts = DisplayTexts();
        return false;
    }
    return true;
}

// False means only that the sizes do not fit the frame. With the lobby closed the texts are
// dropped and the result is still true.
bool ApplyDisplay(const SC_Display& msg, const uint8_t* frame, size_t frameLength)
{
    DisplayTexts texts;
    if (!DecodeDisplay(msg, frame, frameLength, texts))
        return false;
    if (LobbyScreen* menu = LobbyScreen::get_Instance())
        menu->OnRecvDisplay(texts.notice, texts.news);
    return true;
}

// Returns null, and so no request, when either text is too long. The limits count UTF-8 bytes and
// not characters: five characters of three bytes each need 15. A text that exactly fills its field
// is accepted.
CS_SetNickName* BuildSetNickName(std::string_view nicknameUtf8, std::string_view recommendUtf8)
{
    if (nicknameUtf8.size() > kNickNameBytes || recommendUtf8.size() > sizeof(CS_SetNickName::recommend))
        return nullptr;
    CS_SetNickName* msg = CS_SetNickName::New();
    msg->nickname.SetBytes(nicknameUtf8);
    msg->recommend.SetBytes(recommendUtf8);
    return msg;
}

// A result other than zero is a refusal and leaves the old name in place. The name is taken from
// the reply and not from the request, in the same padded form as at login.
bool ApplySetNickName(const SC_SetNickName& msg, PlayerAssetManager& assets)
{
    if (msg.result != 0)
        return false;
    assets.AssetInfo().NickName = RawBytes(msg.nickname);
    return true;
}

// Building the request changes nothing locally; the progress is stored when ApplyTutorial gets the
// reply.
CS_Tutorial* BuildTutorial(int32_t value, int32_t trigger)
{
    CS_Tutorial* msg = CS_Tutorial::New();
    msg->value = value;
    msg->trigger = trigger;
    return msg;
}

void ApplyTutorial(const SC_Tutorial& msg, PlayerAssetManager& assets, ReplyOutcomes& out)
{
    assets.AssetInfo().Tutorial = static_cast<uint16_t>(msg.value);
    assets.AssetInfo().set_Trigger(msg.trigger);
    // Type and value must both be non-zero for a reward. Types count from 1 in the message and
    // from 0 in the box, so type 3 with value 100 becomes {2, 100}. Progress and trigger are
    // stored even when no lobby is open to show the box.
    if (msg.trigger_reward_type != 0 && msg.trigger_reward_value != 0 && LobbyScreen::get_Instance() != nullptr)
        out.boxes.push_back({.kind = "Reward", .reward = {msg.trigger_reward_type - 1, msg.trigger_reward_value}});
}

void ApplyWallJungEk(const SC_WallJungEk& msg, PlayerAssetManager& /*assets*/, double now, ReplyOutcomes& out)
{
    const bool mainMenuOpen = LobbyScreen::get_Instance() != nullptr;
    if (msg.error_code == kPackageRuns)
    {
        // The remaining time is turned into a fixed end on the caller's clock, so now and
        // remain_time must use the same unit.
        CashPriceManager::Instance().ThirtyDaysPackageEndTime = now + msg.remain_time;
        // The purchase count becomes a day index starting at 0: a buy_cnt of 1 gives day 0. The
        // value -1 is set below to mean that no package runs.
        CashPriceManager::Instance().ThirtyDaysPackageDay = msg.buy_cnt - 1;
    }
    else if (msg.error_code == kNoPackage)
        CashPriceManager::Instance().ThirtyDaysPackageDay = -1;
    else
    {
        // An error leaves the stored end and day as they were and returns before the reward screen
        // is asked for; the box appears only over an open lobby.
        if (mainMenuOpen)
            out.boxes.push_back(
                {"Notice", "ui_crystal_month_package_error_title", "ui_crystal_month_package_error", ""});
        return;
    }
    // Reached with a running package and also with none, so the reward screen is asked to open in
    // both cases.
    if (mainMenuOpen)
    {
        out.screenCalls.push_back({ScreenCallKind::MonthlyPackage_OpenReward});
        // The 30-day notice stands on the main page only.
        if (LobbyScreen::get_Instance()->CurPage == static_cast<int32_t>(eMAINPAGE::MAIN))
            out.screenCalls.push_back({ScreenCallKind::MonthlyPackage_RefreshNotice});
    }
}

namespace
{
// Stamina, Vorn, their maxima and refill times, after the top bar's count-ups stop.
void ApplyStaminaVorn(int32_t stamina, int32_t maxStamina, int32_t vorn, int32_t maxVorn, int32_t staminaRefillMs,
                      int32_t vornRefillMs, PlayerAssetManager& assets, ReplyOutcomes& out)
{
    // Only queued at this point; the handler carries it out after the values below are stored.
    if (LobbyScreen::get_Instance() != nullptr)
        out.screenCalls.push_back({ScreenCallKind::TopUserInfo_DestroyIncUserInfo});
    PlayerAsset& asset = assets.AssetInfo();
    // The maxima are written before set_BP and set_ST run, so that the setters already find the
    // new limits.
    asset.MaxStamina = maxStamina;
    asset.Stamina = stamina;
    asset.MaxVorn = maxVorn;
    asset.Vorn = vorn;
    assets.set_BP(vorn);
    assets.set_ST(stamina);
    assets.set_ST_RemainRefill_Time(staminaRefillMs);
    assets.set_SP_RemainRefill_Time(vornRefillMs);
}
} // namespace

void ApplyUpdateUserExp(const SC_UpdateUserExp& msg, PlayerAssetManager& assets, ReplyOutcomes& out)
{
    if (LobbyScreen::get_Instance() != nullptr)
        out.screenCalls.push_back({ScreenCallKind::TopUserInfo_DestroyIncUserInfo});
    // The maximum goes straight into the assets, ahead of set_Exp and set_Level, so that it is
    // already the new one when they run.
    assets.AssetInfo().HomeMaxExp = static_cast<uint32_t>(msg.max_exp);
    assets.set_Exp(static_cast<uint32_t>(msg.current_exp));
    assets.set_Level(static_cast<uint16_t>(msg.current_level));
    assets.EarnedExp = msg.earned_exp;
}

void ApplyUserLevelUp(const SC_UserLevelUp& msg, PlayerAssetManager& assets)
{
    assets.set_Level(static_cast<uint16_t>(msg.new_level));
}

void ApplyUpdateMoney(const SC_UpdateMoney& msg, PlayerAssetManager& assets)
{
    assets.set_Gold(msg.gold);
    assets.set_Cash(msg.stone);
}

void ApplyUpdateSTSP(const SC_UpdateSTSP& msg, PlayerAssetManager& assets, ReplyOutcomes& out)
{
    // The arguments are all plain integers in the order stamina, Vorn, refill times. Swapping two
    // of them would still compile and would mix up the counts.
    ApplyStaminaVorn(msg.stamina, msg.max_stamina, msg.vorn, msg.max_vorn, msg.stamimna_remain_next_refill_time,
                     msg.vorn_remain_next_refill_time, assets, out);
}

// Carries the same six values as SC_UpdateSTSP and takes the same path, so a change to how they
// are stored belongs in ApplyStaminaVorn.
void ApplyRequestSTSP(const SC_RequestSTSP& msg, PlayerAssetManager& assets, ReplyOutcomes& out)
{
    ApplyStaminaVorn(msg.stamina, msg.max_stamina, msg.vorn, msg.max_vorn, msg.stamimna_remain_next_refill_time,
                     msg.vorn_remain_next_refill_time, assets, out);
}

void ApplyUpdateGP(const SC_UpdateGP& msg, PlayerAssetManager& assets)
{
    assets.set_GP(msg.GP);
}

// Stores nothing; it only refreshes the profile popup. A failed result, a closed lobby or a
// missing popup each end it without effect.
void ApplyMemoUpdate(const SC_MemoUpdate& msg)
{
    LobbyScreen* menu = LobbyScreen::get_Instance();
    if (msg.result != 0 || menu == nullptr)
        return;
    if (ProfileMemoScreen* popup = menu->get_ProfileInfoPopup())
        popup->MemoUpdate();
}

void ApplyUpdateInvenCount(const SC_UpdateInvenCount& msg, PlayerAssetManager& assets)
{
    assets.AssetInfo().MaxInven = static_cast<uint16_t>(msg.inven);
}

void ApplyUpdateCost(const SC_UpdateCost& msg, PlayerAssetManager& assets)
{
    assets.AssetInfo().Cost = static_cast<uint16_t>(msg.cost);
}

// The time is passed in, so the end of the event depends only on the arguments: 3600 remaining
// seconds at 18:00 give 19:00. RemainDailyTime keeps the seconds as received and does not count
// down here.
void ApplyPrepareDailyEvent(const SC_PrepareDailyEvent& msg, PlayerAssetManager& assets, System::DateTime now)
{
    PlayerAsset& a = assets.AssetInfo();
    a.DailyLoginXml = msg.using_resource;
    a.DailyLogin = msg.turn;
    a.RemainDailyTime = msg.remain_this_event;
    assets.EndDailyEvent = now.AddSeconds(msg.remain_this_event);
}

void ApplyCardCount(const SC_Card_Count& msg, Inventory& inventory)
{
    inventory.set_CurCardCnt(msg.count);
}

void ApplyDefaultCard(const SC_DefaultCard& msg, PlayerAssetManager& assets, ReplyOutcomes& out)
{
    constexpr int32_t kNormalTutorialCleared = 1;
    assets.AssetInfo().set_DefaultCard(static_cast<uint8_t>(msg.index));
    TutorialService& tutorial = TutorialService::Current();
    // The card is stored in any case, but the result code matters only while a tutorial runs.
    // There the card is reported first, and a result of 1 then also clears the normal tutorial.
    if (tutorial.IsProgressTutorial())
    {
        tutorial.SetDefaultCard();
        if (msg.result == kNormalTutorialCleared)
            tutorial.ClearTutorialNormal();
    }
    if (LobbyScreen::get_Instance() != nullptr)
        out.screenCalls.push_back({ScreenCallKind::MenuMain_SetMainHeroinSprite});
}

// Returns the request, or null when nothing should be sent, so the caller must test it before
// sending.
CS_UseSkill* BuildUseSkill(int64_t slotHandle, int32_t mainSkillEffect, const PlayerAssetManager& assets,
                           ReplyOutcomes& out)
{
    // An empty slot is refused without a box.
    if (slotHandle == 0)
        return nullptr;
    // Only the skill that fills BP is checked. At 10 of 10 Vorn it would have no effect, so a
    // notice is queued and no request is made; at 9 of 10 it goes out. In the null case the caller
    // still has to carry out the queued box.
    if (mainSkillEffect == kSkillEffectFillBP && assets.AssetInfo().Vorn >= assets.AssetInfo().MaxVorn)
    {
        out.boxes.push_back({"Notice", "ui_mail_item_over_title", "ui_mail_item_impossible_bp", ""});
        return nullptr;
    }
    CS_UseSkill* msg = CS_UseSkill::New();
    msg->card_handle = slotHandle;
    return msg;
}
// ---- The handlers of these replies, installed in the reply table when the library's classes
// register; the boxes and screen calls a rule returns are carried out through the connection's seam.
namespace
{
void OnRecv_SC_UpdateCost(SC_UpdateCost* msg)
{
    PlayerState& P = PlayerState::Instance();
    ApplyUpdateCost(*msg, P.assets);
}

void OnRecv_SC_DefaultCard(SC_DefaultCard* msg)
{
    PlayerState& P = PlayerState::Instance();
    // Starts empty for each reply and is carried out last, so the screens it touches already find
    // the new state.
    ReplyOutcomes out;
    ApplyDefaultCard(*msg, P.assets, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_UserLevelUp(SC_UserLevelUp* msg)
{
    PlayerState& P = PlayerState::Instance();
    ApplyUserLevelUp(*msg, P.assets);
}

void OnRecv_SC_UpdateMoney(SC_UpdateMoney* msg)
{
    PlayerState& P = PlayerState::Instance();
    ApplyUpdateMoney(*msg, P.assets);
}

void OnRecv_SC_UpdateSTSP(SC_UpdateSTSP* msg)
{
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    ApplyUpdateSTSP(*msg, P.assets, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_RequestSTSP(SC_RequestSTSP* msg)
{
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    ApplyRequestSTSP(*msg, P.assets, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_UpdateGP(SC_UpdateGP* msg)
{
    PlayerState& P = PlayerState::Instance();
    ApplyUpdateGP(*msg, P.assets);
}

void OnRecv_SC_UpdateInvenCount(SC_UpdateInvenCount* msg)
{
    PlayerState& P = PlayerState::Instance();
    ApplyUpdateInvenCount(*msg, P.assets);
}

void OnRecv_SC_Card_Count(SC_Card_Count* msg)
{
    PlayerState& P = PlayerState::Instance();
    ApplyCardCount(*msg, P.inventory);
}

void OnRecv_SC_AllNormalMatch(SC_AllNormalMatch* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // The message alone does not give access to its tail, so the raw frame is looked up first. If
    // that fails, the reply is dropped and the matches stay unchanged.
    if (!ServerLink::ReplyFrameOf<SC_AllNormalMatch>(attachedInfoStartOffset, frame, length))
        return;
    PlayerState& P = PlayerState::Instance();
    ApplyAllNormalMatch(*msg, frame, length, P.matches);
}

void OnRecv_SC_Flag(SC_Flag* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!ServerLink::ReplyFrameOf<SC_Flag>(attachedInfoStartOffset, frame, length))
        return;
    PlayerState& P = PlayerState::Instance();
    ApplyFlag(*msg, frame, length, P.flags);
}

void OnRecv_SC_Tutorial(SC_Tutorial* msg)
{
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    ApplyTutorial(*msg, P.assets, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_Display(SC_Display* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!ServerLink::ReplyFrameOf<SC_Display>(attachedInfoStartOffset, frame, length))
        return;
    // ApplyDisplay reports false only for sizes that do not fit, so a closed lobby does not lead
    // to this log line.
    if (!ApplyDisplay(*msg, frame, length))
        KestoEngine::Debug::Log(brask::String::New(
            "SC_Display's notice and news sizes (" + std::to_string(msg->size_notice) + ", " +
            std::to_string(msg->size_news) + ") run past its frame; the notice bubble keeps its texts"));
}

void OnRecv_SC_PrepareDailyEvent(SC_PrepareDailyEvent* msg)
{
    PlayerState& P = PlayerState::Instance();
    // The clock is read here and handed over, which leaves the Apply function free of any time
    // source.
    ApplyPrepareDailyEvent(*msg, P.assets, System::DateTime::get_Now());
}

void OnRecv_SC_Club_Mem_ClubInfo(SC_Club_Mem_ClubInfo* msg)
{
    ApplyClubMemClubInfo(*msg, PlayerState::Instance().clubs, ClubManager::NowSeconds());
}

void OnRecv_SC_MemoUpdate(SC_MemoUpdate* msg)
{
    ApplyMemoUpdate(*msg);
}

void OnRecv_SC_SkinInfo(SC_SkinInfo* msg)
{
    // Skins are kept by their own manager and not in PlayerState, so the three skin handlers pass
    // the message straight on.
    CharSkinManager::get_Instance()->OnRcvSkinInfo(*msg);
}

void OnRecv_SC_BuySkin(SC_BuySkin* msg)
{
    ReplyOutcomes out;
    CharSkinManager::get_Instance()->OnRecvBuySkin(*msg, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_EquipSkin(SC_EquipSkin* msg)
{
    ReplyOutcomes out;
    CharSkinManager::get_Instance()->OnRecvEquipSkin(*msg, out);
    ServerLink::Screens::CarryOut(out);
}
} // namespace

// Ties each handler above to its reply. The handler is a template argument, and both shapes are
// accepted: message only, or message with the offset of the attached data. A new handler needs its
// own line here, or the table does not know it.
void InstallAccountStateReplies()
{
    InstallReply<&OnRecv_SC_UpdateCost>(GameReplies());
    InstallReply<&OnRecv_SC_Card_Count>(GameReplies());
    InstallReply<&OnRecv_SC_DefaultCard>(GameReplies());
    InstallReply<&OnRecv_SC_UserLevelUp>(GameReplies());
    InstallReply<&OnRecv_SC_UpdateMoney>(GameReplies());
    InstallReply<&OnRecv_SC_UpdateSTSP>(GameReplies());
    InstallReply<&OnRecv_SC_RequestSTSP>(GameReplies());
    InstallReply<&OnRecv_SC_UpdateGP>(GameReplies());
    InstallReply<&OnRecv_SC_UpdateInvenCount>(GameReplies());
    InstallReply<&OnRecv_SC_AllNormalMatch>(GameReplies());
    InstallReply<&OnRecv_SC_Flag>(GameReplies());
    InstallReply<&OnRecv_SC_Tutorial>(GameReplies());
    InstallReply<&OnRecv_SC_Display>(GameReplies());
    InstallReply<&OnRecv_SC_PrepareDailyEvent>(GameReplies());
    InstallReply<&OnRecv_SC_Club_Mem_ClubInfo>(GameReplies());
    InstallReply<&OnRecv_SC_MemoUpdate>(GameReplies());
    InstallReply<&OnRecv_SC_SkinInfo>(GameReplies());
    InstallReply<&OnRecv_SC_BuySkin>(GameReplies());
    InstallReply<&OnRecv_SC_EquipSkin>(GameReplies());
}
} // namespace game
