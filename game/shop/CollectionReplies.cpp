#include "game/shop/CollectionReplies.h"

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

void CollectionManager::AddInfo(const BasicCollection& info)
{
    if (BasicCollection* held = GetInfo(info.id))
        *held = info;
    else
        m_Infos.push_back(info);
}

BasicCollection* CollectionManager::GetInfo(int32_t id)
{
    for (BasicCollection& info : m_Infos)
        if (info.id == id)
            return &info;
    return nullptr;
}

std::optional<uint8_t> CollectionStateOf(const CollectionManager& collections, int32_t characterId)
{
    for (const BasicCollection& info : collections.Infos())
    {
        Collection* row = TableHolders::GetCollection(info.id);
        if (row == nullptr)
            continue;
        brask::Array<brask::Ref<ColPlayerInfo>>* slots = row->get_ColPlayerInfoList();
        for (uintptr_t i = 0; i < slots->Length() && i < sizeof(info.card); ++i)
        {
            ColPlayerInfo* slot = (*slots)[i];
            if (slot->get_Col_Player_N() == characterId || slot->get_Col_Player_E() == characterId)
                return info.card[i];
        }
    }
    return std::nullopt;
}

void ApplyCollectionList(const SC_CollectionList& msg, const uint8_t* frame, size_t frameLength,
                         CollectionManager& collections, ReplyOutcomes& out)
{
    collections.Clear();
    ForEachTailRecord<BasicCollection>(msg, frame, frameLength, msg.count,
                                       [&](const BasicCollection& info) { collections.AddInfo(info); });
    if (CardInfoScreen* popup = CardInfoScreen::get_Instance())
    {
        const std::optional<uint8_t> state = CollectionStateOf(collections, popup->CharacterId);
        popup->CollectionState = state ? *state : -1;
        out.screenCalls.push_back("CardInfoPopup.OnRecvCollectionInfo");
        return;
    }
    if (LobbyScreen::get_Instance() == nullptr)
        return;
    out.screenCalls.push_back("MenuMain.ShowCollection");
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsTriggerState(kCollectionTutorialTrigger))
        tutorial.SetNextStep();
}

bool ApplyCollectionReward(const SC_CollectionReward& msg, CollectionManager& collections, ReplyOutcomes& out)
{
    BasicCollection* info = collections.GetInfo(msg.id);
    if (info == nullptr)
        return false;
    info->reward = 1;
    OpenMissionReward(kCrystalsOnTheWire, msg.value, out);
    out.screenCalls.push_back("CollectionPanel.OpenPage");
    out.screenCalls.push_back("MissionRewardManager.ShowMissionRewardPopup");
    return true;
}

std::optional<MiniCollectionView> ApplyMiniCollection(const SC_MiniCollection& msg, ReplyOutcomes& out)
{
    if (msg.error_code != 0 || CardInfoScreen::get_Instance() == nullptr)
        return std::nullopt;
    Character* character = TableHolders::GetCharacter(msg.card_base_id);
    CharacterCh* chain = character ? TableHolders::GetCharacterCh(character->get_Ch_Chain_Id()) : nullptr;
    const int32_t link = static_cast<int32_t>(msg.chain_position) - 1;
    if (chain == nullptr || link < 0 || link >= kChainLinks)
        return std::nullopt;
    CnMissionInfo* info = chain->GetMissionInfo(link);
    MiniCollectionView view;
    view.characterNumber = msg.card_base_id;
    view.chainPosition = msg.chain_position;
    view.completed = true;
    for (int i = 0; i < kChainPartners; ++i)
    {
        const int32_t partner = (*info->get_Characters())[static_cast<uintptr_t>(i)];
        if (partner == 0)
            continue;
        const bool collected = msg.collection_history[i] == 1;
        view.partners.push_back({partner, collected});
        view.completed = view.completed && collected;
    }
    out.screenCalls.push_back("CharChainPopupBehaviour.Show");
    return view;
}
} // namespace game
