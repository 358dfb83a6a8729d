/*
 * Turns the server's chain, affection, skin and recall replies into changes of the player's
 * stores, and builds the requests for love answers, skins and the recall. The Apply functions get
 * their stores as parameters and queue boxes and screen calls in a ReplyOutcomes, so a rule
 * changes data first and the screens follow. The handlers near the end locate the tail records,
 * pass in the shared managers and hand the queued outcomes to CarryOut. InstallCharacterReplies
 * puts those handlers into the reply table.
 */
#include "game/shop/CardCollectionReplies.h"

#include <string>

#include "game/shop/ShopReplyHandlers.h"
#include "game/shop/ShopState.h"
#include "game/player/CardGrowthReplies.h" // ApplyEvolution
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/messages/ReplyTable.h"
#include "game/player/ScreenServices.h"
#include "game/player/TailRecords.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
constexpr uint8_t kLoveError = 1;
constexpr uint8_t kEquip = 1;
constexpr uint8_t kTakeOff = 2;
// The love popup's three answers as the server counts them.
constexpr uint8_t kLoveAnswers[] = {1, 2, 4};
} // namespace

void ApplyCharacterChainList(const SC_CharacterChainList& msg, const uint8_t* frame, size_t frameLength,
                             CharChainManager& chains)
{
    // Records are added one at a time, so without the clear the completed chains of an earlier
    // list would stay beside the new ones.
    chains.Clear();
    ForEachTailRecord<BasicCompletedCharChain>(msg, frame, frameLength, msg.complete_mission_cnt,
                                               [&](const BasicCompletedCharChain& rec) { chains.SetData(rec); });
}

bool ApplyCharacterChain(const SC_CharacterChain& msg, CharChainManager& chains, MissionState& missions,
                         ReplyOutcomes& out)
{
    if (msg.error_code != 0)
        return false;
    // Character and position must both match. With chain 2 of a character running, a progress or
    // completion reply for its chain 1 takes none of the branches below and leaves the chains as
    // they are.
    const bool running = msg.card_base_id == chains.CurChainCharBaseID && msg.chain_position == chains.CurChainPosition;
    bool changed = false;
    if (msg.chain_command == kChainStart)
    {
        // A start does not look at `running`: it replaces whatever chain was current.
        chains.CurChainCharBaseID = msg.card_base_id;
        chains.CurChainPosition = msg.chain_position;
        chains.CurChainValue = msg.mission_value;
        // The button is refreshed after the three fields above are set, so it is drawn against the
        // new chain.
        if (CardInfoScreen* detail = CardInfoScreen::get_Instance())
            detail->RefreshChainStartBtn();
        changed = true;
    }
    else if (msg.chain_command == kChainProgress && running)
    {
        chains.CurChainValue = msg.mission_value;
        changed = true;
    }
    else if (msg.chain_command == kChainCompleted && running)
    {
        // The notice reuses the mission fields: MissionId holds the character and MissionIndex the
        // chain position, and CharChainMission tells the reader of the queue to take them that
        // way.
        AchievementClear chain;
        chain.MissionId = msg.card_base_id;
        chain.MissionIndex = msg.chain_position;
        chain.CharChainMission = true;
        missions.notices.push_back(chain);
        chains.ClearCurChain();
        // The position is recorded before IsFullCompleted is asked, so the chain just finished
        // counts. With the other three already done, this one is the fourth and the second notice
        // follows.
        chains.SetData(msg.card_base_id, msg.chain_position, 1);
        if (chains.IsFullCompleted(msg.card_base_id))
        {
            // This notice carries only its flag; the character is named by the chain notice queued
            // just before it.
            AchievementClear full;
            full.bCharChainFullCompleted = true;
            missions.notices.push_back(full);
        }
        changed = true;
    }
    // Queued for any reply with error_code 0, even when no branch changed anything, so the return
    // value does not tell whether a refresh was asked for.
    out.screenCalls.push_back({ScreenCallKind::SubScene_Profile_RefreshChainInfo});
    return changed;
}

void ApplyLoveList(const SC_LoveList& msg, const uint8_t* frame, size_t frameLength, PlayerAssetManager& assets)
{
    // The list also drops a pending love event, so an event stays pending only if its reply comes
    // after the list.
    assets.TeamAffectionCard = 0;
    assets.TeamAffectionId = 0;
    assets.m_TeamAffectionList.clear();
    ForEachTailRecord<BasicLove>(msg, frame, frameLength, msg.love_count, [&](const BasicLove& rec) {
        BasicTeamAffection affection;
        affection.card_tid = rec.card_tid;
        affection.set_love(rec.love);
        // The map is keyed by character, so a second record for the same one overwrites the first
        // instead of adding to it.
        assets.m_TeamAffectionList[rec.card_tid] = affection;
    });
}

void ApplyLoveEvent(const SC_LoveEvent& msg, PlayerAssetManager& assets)
{
    // There is room for one pending event: a new one overwrites the last, and 0 in both fields is
    // the state ApplyLoveList leaves for none.
    assets.TeamAffectionCard = msg.love_card_tid;
    assets.TeamAffectionId = msg.love_id;
}

CS_LoveResult* BuildLoveResult(int32_t character, int32_t loveId, int32_t answer)
{
    // The answer is signed and indexes kLoveAnswers below, so both ends are checked before the
    // message is made. The caller has to be ready for null.
    if (answer < 0 || answer >= static_cast<int32_t>(std::size(kLoveAnswers)))
    {
        KestoEngine::Debug::LogError(brask::String::New("The love popup has answers 0-2, not " +
                                                        std::to_string(answer) + "; CS_LoveResult is not sent"));
        return nullptr;
    }
    CS_LoveResult* msg = CS_LoveResult::New();
    msg->card_tid = character;
    msg->love_id = loveId;
    msg->love_answer = kLoveAnswers[answer];
    return msg;
}

void ApplyLoveResult(const SC_LoveResult& msg, int32_t character, PlayerAssetManager& assets, ReplyOutcomes& out)
{
    // This path returns before the map is touched, so a refused answer neither changes the
    // affection nor makes an entry for the character.
    if (msg.error_code == kLoveError)
    {
        out.screenCalls.push_back({ScreenCallKind::LovePopup_Close});
        out.boxes.push_back({"Notice", "", "ui_battleresult_love_error", ""});
        return;
    }
    // try_emplace leaves an existing entry alone, so card_tid is written only on a new one. A held
    // love of 28 with earn_point 5 gives 33, which set_love keeps to 30.
    auto [it, added] = assets.m_TeamAffectionList.try_emplace(character);
    if (added)
        it->second.card_tid = character;
    it->second.set_love(it->second.get_love() + msg.earn_point);
    out.screenCalls.push_back({ScreenCallKind::LovePopup_PlayAffectionEffect});
}

void ApplyAllEquipedSkinData(const SC_AllEquipedSkinData& msg, const uint8_t* frame, size_t frameLength,
                             CharSkinManager& skins)
{
    skins.Clear();
    ForEachTailRecord<BasicEquipedSkinInfo>(msg, frame, frameLength, msg.count,
                                            [&](const BasicEquipedSkinInfo& rec) { skins.AddInfo(rec); });
}

void ApplyOpenSkin(const SC_OpenSkin& msg, CharSkinManager& skins)
{
    // Nothing is cleared here, unlike in the full list above, so the entries of the other
    // characters stay.
    skins.AddInfo(msg.info);
}

CS_SkinInfo* BuildSkinInfo(int32_t character, SkinListBox* box, CharSkinManager& skins)
{
    // The manager has a single waiting box, shared by the three skin requests. It is registered
    // before the request exists, so the box is already waiting when the reply comes.
    skins.RegWaitMsgBox(box);
    CS_SkinInfo* msg = CS_SkinInfo::New();
    msg->card_base_id = character;
    return msg;
}

CS_BuySkin* BuildBuySkin(int32_t character, int32_t skinId, SkinListBox* box, const PlayerAssetManager& assets,
                         CharSkinManager& skins, ReplyOutcomes& out)
{
    // Both prices start at 0, so a skin without a row passes the two checks below.
    int64_t needCrystal = 0, needDimensionStone = 0;
    if (CharacterSkin* row = TableHolders::GetCharacterSkin(skinId))
    {
        needCrystal = row->get_Eb_Value1();
        needDimensionStone = row->get_Eb_Value2();
    }
    // The test is strict: for a price of 300, a balance of 300 passes and 299 is refused. Crystals
    // are tested first, so a player short of both sees only the crystal notice.
    if (assets.get_Cash() < needCrystal)
    {
        out.boxes.push_back({"ShortageCash", "", "", ""});
        return nullptr;
    }
    if (assets.get_DimensionStone() < needDimensionStone)
    {
        out.boxes.push_back({"Notice", "", "ui_cashshop_vipsotre_error_info", ""});
        return nullptr;
    }
    // Registered only after both checks, or a refused purchase would leave a box waiting for a
    // reply to a request that was never built. The balances are only read here, not reduced.
    skins.RegWaitMsgBox(box);
    CS_BuySkin* msg = CS_BuySkin::New();
    msg->card_base_id = character;
    msg->skin_id = skinId;
    return msg;
}

// takeOff changes equip_type alone; the character, index and type are filled in the same way for
// wearing and taking off.
CS_EquipSkin* BuildEquipSkin(int32_t character, uint8_t index, eSkinType type, bool takeOff, SkinListBox* box,
                             CharSkinManager& skins)
{
    skins.RegWaitMsgBox(box);
    CS_EquipSkin* msg = CS_EquipSkin::New();
    msg->card_base_id = character;
    msg->skin_index = index;
    msg->skin_type = static_cast<uint8_t>(type);
    msg->equip_type = takeOff ? kTakeOff : kEquip;
    return msg;
}

bool IsBasicSkinOwned(const SC_SkinInfo& msg, int32_t index)
{
    // With basic_skin_open at 2, indexes 0 and 1 are owned and 2 is not.
    return index >= 0 && index < msg.basic_skin_open;
}

bool IsBasicSkinEquipped(const SC_SkinInfo& msg, int32_t index)
{
    // basic_skin_equip counts from 1, so 3 means index 2 and 0 matches no valid index. Without the
    // lower bound, index -1 would match that 0.
    return index >= 0 && msg.basic_skin_equip == index + 1;
}

void ApplyRecallInfo(const SC_RecallInfo& msg, const uint8_t* frame, size_t frameLength, RecallManager& recall,
                     System::DateTime now, System::TimeSpan serverOffset)
{
    // Cleared before the count is looked at, so a reply with no records withdraws an offer held
    // from earlier.
    recall.Clear();
    if (msg.count < 1)
        return;
    // The recall offer is single: only the first record is read.
    ForEachTailRecord<BasicRecallInfo>(msg, frame, frameLength, 1,
                                       [&](const BasicRecallInfo& rec) { recall.SetData(rec, now, serverOffset); });
}

// Takes the 64-bit sid of a card, where the other requests here name a character.
CS_RecallUpdate* BuildRecallUpdate(int64_t card)
{
    CS_RecallUpdate* msg = CS_RecallUpdate::New();
    msg->card_sid = card;
    return msg;
}

bool ApplyRecallUpdate(const SC_RecallUpdate& msg, bool recallBoxOpen, RecallManager& recall, ReplyOutcomes& out)
{
    // Tested before the error code, so with the box closed a failure shows no error box and a
    // success leaves IsRecalled as it was.
    if (!recallBoxOpen)
        return false;
    if (msg.error_code != 0)
    {
        out.boxes.push_back({"Notice", "ui_ch_skin_notice", "ui_cashshop_vipsotre_unusual", ""});
        out.screenCalls.push_back({ScreenCallKind::MsgBoxRecall_HideConfirm});
        return false;
    }
    // The screen calls below are only queued; they are carried out after this returns and so find
    // the offer already marked as used.
    recall.IsRecalled = true;
    out.screenCalls.push_back({ScreenCallKind::TopUserInfo_RefreshRecallBtn});
    out.screenCalls.push_back({ScreenCallKind::MsgBoxRecall_ResultState});
    return true;
}
// ---- The handlers of these replies, installed in the reply table when the library's classes
// register.
namespace
{
void OnRecv_SC_LoveList(SC_LoveList* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // A reply whose records cannot be found still empties the list: the applier then reads none.
    if (!ServerLink::ReplyFrameOf<SC_LoveList>(attachedInfoStartOffset, frame, length))
        frame = nullptr, length = 0;
    ApplyLoveList(*msg, frame, length, PlayerState::Instance().assets);
}

void OnRecv_SC_LoveEvent(SC_LoveEvent* msg)
{
    ApplyLoveEvent(*msg, PlayerState::Instance().assets);
}

void OnRecv_SC_LoveResult(SC_LoveResult*) {}

void OnRecv_SC_CharacterChain(SC_CharacterChain* msg)
{
    ReplyOutcomes out;
    // The returned flag is not needed: out is simply empty when the reply carried an error.
    ApplyCharacterChain(*msg, *CharChainManager::get_Instance(), ShopState::Instance().missions, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_CharacterChainList(SC_CharacterChainList* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // Unlike the love list, a reply whose records cannot be found leaves the stored chains
    // untouched, since the clear is never reached.
    if (!ServerLink::ReplyFrameOf<SC_CharacterChainList>(attachedInfoStartOffset, frame, length))
        return;
    ApplyCharacterChainList(*msg, frame, length, *CharChainManager::get_Instance());
}

// An evolution's achievement notices wait with the missions' for the notice queue.
void OnRecv_SC_Evolution(SC_Evolution* msg)
{
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    ApplyEvolution(*msg, P.inventory, ShopState::Instance().missions.notices, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_AllEquipedSkinData(SC_AllEquipedSkinData* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // Returning here keeps the skins already held; the applier would clear them first.
    if (!ServerLink::ReplyFrameOf<SC_AllEquipedSkinData>(attachedInfoStartOffset, frame, length))
        return;
    ApplyAllEquipedSkinData(*msg, frame, length, *CharSkinManager::get_Instance());
}

void OnRecv_SC_OpenSkin(SC_OpenSkin* msg)
{
    ApplyOpenSkin(*msg, *CharSkinManager::get_Instance());
}

void OnRecv_SC_RecallInfo(SC_RecallInfo* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // Returns before the clock is set, so without its records the reply changes neither the clock
    // nor the offer.
    if (!ServerLink::ReplyFrameOf<SC_RecallInfo>(attachedInfoStartOffset, frame, length))
        return;
    // The offer's dates turn into local time with the server clock the reply brings.
    ServerLink::Screens::SetServerTime(msg->year, msg->month, msg->day, msg->hour, msg->minute, msg->second);
    // The offset is read after SetServerTime, so it belongs to this reply's clock and not to an
    // earlier one.
    ApplyRecallInfo(*msg, frame, length, RecallManager::Instance(), System::DateTime::get_Now(),
                    System::TimeSpan::FromTicks(ServerLink::ServerTimeOffsetTicks()));
}

void OnRecv_SC_RecallUpdate(SC_RecallUpdate* msg)
{
    ReplyOutcomes out;
    // IsBoxOpen is a hook that may be unset; then the box counts as closed and the reply is
    // ignored.
    const bool boxOpen = RecallManager::IsBoxOpen != nullptr && RecallManager::IsBoxOpen();
    ApplyRecallUpdate(*msg, boxOpen, RecallManager::Instance(), out);
    ServerLink::Screens::CarryOut(out);
}
} // namespace

// InstallReply takes both handler shapes used here: the message alone, or the message with the
// offset ReplyFrameOf needs to find the tail records.
void InstallCharacterReplies()
{
    InstallReply<&OnRecv_SC_LoveList>(GameReplies());
    InstallReply<&OnRecv_SC_LoveEvent>(GameReplies());
    InstallReply<&OnRecv_SC_LoveResult>(GameReplies());
    InstallReply<&OnRecv_SC_CharacterChain>(GameReplies());
    InstallReply<&OnRecv_SC_CharacterChainList>(GameReplies());
    InstallReply<&OnRecv_SC_Evolution>(GameReplies());
    InstallReply<&OnRecv_SC_AllEquipedSkinData>(GameReplies());
    InstallReply<&OnRecv_SC_OpenSkin>(GameReplies());
    InstallReply<&OnRecv_SC_RecallInfo>(GameReplies());
    InstallReply<&OnRecv_SC_RecallUpdate>(GameReplies());
}
} // namespace game
