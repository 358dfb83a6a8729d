/*
 * Applies the collection replies: it refills CollectionManager, marks rewards as taken and works
 * out which partners of a character's chain link are collected. The handlers fetch the manager,
 * run the matching rule and pass the queued boxes and screen calls to CarryOut. An open card
 * detail is also called directly by the rules, before anything queued is carried out.
 */
#include "game/shop/CollectionReplies.h"

#include "scripting-api/services/Debug.h"
#include <string>
#include "game/player/CollectionManager.h"
#include "game/shop/ShopReplyHandlers.h"
#include "game/shop/ShopState.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/messages/ReplyTable.h"
#include "game/player/TailRecords.h"
#include "game/player/ScreenServices.h"
#include "game/shop/MissionReplies.h" // OpenMissionReward
#include "game/tables/TableHolders.h"

namespace game
{
namespace
{
constexpr int32_t kCollectionTutorialTrigger = 4;
constexpr int32_t kChainLinks = 4;
constexpr int kChainPartners = 5;
// The reward box shows a collection's reward as crystals, whatever its reward field holds.
constexpr uint8_t kCrystalsOnTheWire = 3; // eMissionRewardType CRY (2) + 1
} // namespace

void ApplyCollectionList(const SC_CollectionList& msg, const uint8_t* frame, size_t frameLength,
                         CollectionManager& collections, ReplyOutcomes& out)
{
    collections.Clear();
    ForEachTailRecord<BasicCollection>(msg, frame, frameLength, msg.count,
                                       [&](const BasicCollection& info) { collections.AddInfo(info); });
    // The card detail takes precedence: while it is open the function returns here, so neither the
    // collection page nor the tutorial step is reached, even with the main menu behind it.
    if (CardInfoScreen* popup = CardInfoScreen::get_Instance())
    {
        brask::Ref<ColPlayerInfo> slot;
        // Set before OnRecvCollectionInfo, so the popup is told when its state already matches the
        // new list.
        popup->CollectionState = collections.GetCollectionState(popup->CharacterId, slot);
        out.screenCalls.push_back({ScreenCallKind::CardInfoPopup_OnRecvCollectionInfo});
        popup->OnRecvCollectionInfo();
        return;
    }
    // The list has been stored by now; without the main menu there is just no screen to tell.
    if (LobbyScreen::get_Instance() == nullptr)
        return;
    out.screenCalls.push_back({ScreenCallKind::MenuMain_ShowCollection});
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsTriggerState(kCollectionTutorialTrigger))
        tutorial.SetNextStep();
}

bool ApplyCollectionReward(const SC_CollectionReward& msg, CollectionManager& collections, ReplyOutcomes& out)
{
    // This both tests and marks: a false result means there is nothing to show, so it has to come
    // before the box is queued.
    if (!collections.SetRewardTaken(msg.id))
        return false;
    OpenMissionReward(kCrystalsOnTheWire, msg.value, out);
    out.screenCalls.push_back({ScreenCallKind::CollectionPanel_OpenPage});
    out.screenCalls.push_back({ScreenCallKind::MissionRewardManager_ShowMissionRewardPopup});
    return true;
}

std::optional<MiniCollectionView> ApplyMiniCollection(const SC_MiniCollection& msg, ReplyOutcomes& out)
{
    if (msg.error_code != 0 || CardInfoScreen::get_Instance() == nullptr)
        return std::nullopt;
    Character* character = TableHolders::GetCharacter(msg.card_base_id);
    // An unknown character leaves the chain null too, so the single check below covers both
    // missing rows.
    CharacterCh* chain = character ? TableHolders::GetCharacterCh(character->get_Ch_Chain_Id()) : nullptr;
    // The position counts from 1 on the wire: 1 to 4 become links 0 to 3, while 0 becomes -1 and 5
    // becomes 4, and both are refused below.
    const int32_t link = static_cast<int32_t>(msg.chain_position) - 1;
    if (chain == nullptr || link < 0 || link >= kChainLinks)
        return std::nullopt;
    CnMissionInfo* info = chain->GetMissionInfo(link);
    MiniCollectionView view;
    view.characterNumber = msg.card_base_id;
    view.chainPosition = msg.chain_position;
    // Starts true and is lowered by the first partner not collected, so a link whose partner ids
    // are all 0 counts as completed.
    view.completed = true;
    for (int i = 0; i < kChainPartners; ++i)
    {
        const int32_t partner = (*info->get_Characters())[static_cast<uintptr_t>(i)];
        if (partner == 0)
            continue;
        // The history is indexed by the slot, not by the place in partners. With ids 11, 0, 12,
        // partner 12 is second in the view but reads history byte 2.
        const bool collected = msg.collection_history[i] == 1;
        view.partners.push_back({partner, collected});
        view.completed = view.completed && collected;
    }
    // The popup gets the message itself, and only once the tables have confirmed the character,
    // chain row and position.
    CardInfoScreen::get_Instance()->OnRecvMiniCollection(msg);
    return view;
}

// ---- The handlers of these replies, installed in the reply table when the library's classes
// register; the boxes and screen calls a rule returns are carried out through the connection's seam.
namespace
{
void OnRecv_SC_CollectionList(SC_CollectionList* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // Without the records, the collections already held are kept, as the clear in the applier is
    // not reached.
    if (!ServerLink::ReplyFrameOf<SC_CollectionList>(attachedInfoStartOffset, frame, length))
        return;
    ReplyOutcomes out;
    ApplyCollectionList(*msg, frame, length, *CollectionManager::get_Instance(), out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_CollectionReward(SC_CollectionReward* msg)
{
    ReplyOutcomes out;
    ApplyCollectionReward(*msg, *CollectionManager::get_Instance(), out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_CollectionReward_Fail(SC_CollectionReward_Fail* msg)
{
    // A refusal is only logged; the collection's reward state stays as it was.
    KestoEngine::Debug::Log(brask::String::New("SC_CollectionReward_Fail - result " + std::to_string(msg->result)));
}

void OnRecv_SC_MiniCollection(SC_MiniCollection* msg)
{
    ReplyOutcomes out;
    // The returned view is not used here, as the popup has been told inside the call.
    ApplyMiniCollection(*msg, out);
    ServerLink::Screens::CarryOut(out);
}
} // namespace

void InstallCollectionReplies()
{
    InstallReply<&OnRecv_SC_CollectionList>(GameReplies());
    InstallReply<&OnRecv_SC_CollectionReward>(GameReplies());
    InstallReply<&OnRecv_SC_CollectionReward_Fail>(GameReplies());
    InstallReply<&OnRecv_SC_MiniCollection>(GameReplies());
}
} // namespace game
