/*
 * Draws mission rows and sends the claim of a finished one. The public setters take a mission's
 * type, target, progress and status; they choose a title, pass everything to SetTexts for labels
 * and progress bar, and then let SetRewardInfo pick one reward child. Child objects are found by
 * name below the row's transform, which Tr caches, so a row may be filled before Awake has run.
 * CMissionListItem adds the status parts and remembers the ids that its claim button sends.
 */
#include "game/shop/MissionListItem.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "game/core/NeighbourServices.h"
#include "game/data/Symbol.h"
#include "game/shop/CRewardType.h"
#include "game/shop/MissionRewardMsg.h"
#include "game/shop/MissionViews.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"

namespace game
{
namespace mv = missionviews;

namespace
{
// The chain types from GETGP on bear eMissionType's names at their value + 2.
constexpr int32_t kChainOffset =
    static_cast<int32_t>(eCMISSION_TYPE::GETGP) - static_cast<int32_t>(eMissionType::GETGP);

// Building a std::string from a null pointer is undefined, so a type without a name counts as an
// empty one and the key is then just the prefix.
const char* NameOr(const char* name)
{
    return name != nullptr ? name : "";
}
} // namespace

// Types listed here show a bar once their target is 2 or more; a new type falls to the default and
// shows none until it is added.
bool MissionListItem::IsCompleteCountMission(eMissionType type)
{
    switch (type)
    {
        case eMissionType::GOAL2:
        case eMissionType::WIN:
        case eMissionType::WIN2:
        case eMissionType::GETGP:
        case eMissionType::GCHF:
        case eMissionType::GCHS:
        case eMissionType::GCHF2:
        case eMissionType::GCHS3:
        case eMissionType::GCHF3:
        case eMissionType::GCHS4:
        case eMissionType::GCHF4:
        case eMissionType::GCHS5:
        case eMissionType::ENCCO:
        case eMissionType::GETGD:
        case eMissionType::MATHF:
        case eMissionType::SCOUT:
        case eMissionType::MATMC:
        case eMissionType::MATSC:
        case eMissionType::EVLCO:
        case eMissionType::COLCC:
        case eMissionType::COLGP:
        case eMissionType::ACTF:
        case eMissionType::GETR3:
        case eMissionType::SPEED:
        case eMissionType::MSKU:
        case eMissionType::GETFP:
        case eMissionType::PVPWIN:
        case eMissionType::PVPTWIN:
        case eMissionType::PVPGD:
        case eMissionType::ITENC:
        case eMissionType::ITSEL:
        case eMissionType::ITGET:
        case eMissionType::ITGETF:
        case eMissionType::ITEVOL:
        case eMissionType::ARNWIN:
        case eMissionType::ARNWIN2:
        case eMissionType::PLAYSTORY:
        case eMissionType::PLAYHARD:
        case eMissionType::PLAYSPACE:
        case eMissionType::PLAYGALAXY:
        case eMissionType::PLAYCOLO:
        case eMissionType::DAILYCLEAR:
        case eMissionType::CCHECK: return true;
        default: return false;
    }
}

// CWIN and CGOAL2 are answered by name because they lie outside the range that shares its order
// with eMissionType. Within GETGP to CCHECK the value is shifted and the other overload decides,
// so both enums must keep the same order there.
bool MissionListItem::IsCompleteCountMission(eCMISSION_TYPE type)
{
    if (type == eCMISSION_TYPE::CWIN || type == eCMISSION_TYPE::CGOAL2)
        return true;
    if (type < eCMISSION_TYPE::GETGP || type > eCMISSION_TYPE::CCHECK)
        return false;
    // With the offset of 2, the chain type GETGP lands on eMissionType::GETGP, which is listed
    // above, so the answer is true.
    return IsCompleteCountMission(static_cast<eMissionType>(static_cast<int32_t>(type) - kChainOffset));
}

brask::String* MissionListItem::TypeKey(const char* prefix, const char* typeName)
{
    std::string key = std::string(prefix) + NameOr(typeName);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char may hold. "mm_sc_" with PVPWIN gives mm_sc_pvpwin.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return mv::S(key);
}

brask::String* MissionListItem::TypeText(const char* prefix, const char* typeName)
{
    return services::GetText(TypeKey(prefix, typeName));
}

// The mission's target is the value put into the text. A missing text gives an empty pattern
// instead of a null access.
brask::String* MissionListItem::Desc(const char* typeName, int32_t value)
{
    brask::String* pattern = TypeText(c_strTypeDesc, typeName);
    return mv::S(mv::Format(pattern != nullptr ? pattern->ToUTF8() : std::string(), value));
}

// Each reference is looked up just while it is null, so a row set before Awake and one set after
// it take the same path.
KestoEngine::Transform* MissionListItem::Tr()
{
    if (m_transform == nullptr)
        m_transform = get_transform();
    if (ParentType == nullptr)
        ParentType = mv::Child(m_transform.Get(), "Type");
    return m_transform.Get();
}

void MissionListItem::Awake()
{
    m_transform = get_transform();
    ParentType = mv::Child(m_transform.Get(), "Type");
}

// The common end of the three SetTitleDescInfo overloads, which differ in where the title comes
// from and which enum names the type.
void MissionListItem::SetTexts(brask::String* title, brask::String* desc, bool counting, int32_t target, int32_t val,
                               uint8_t status)
{
    KestoEngine::Transform* tr = Tr();
    mv::SetText(mv::LabelOf(tr, "LabelTitle"), title);
    KestoEngine::Transform* slider = mv::Child(tr, "SliderValue");
    // A target of at least 2 also keeps the division below away from zero; a target of 1 has no
    // partial progress to show.
    if (counting && target >= 2)
    {
        mv::SetActive(slider, true);
        // Status 1 (complete) and 2 (received) show a full bar whatever the counter says;
        // otherwise progress is capped at the target. With target 10, a value of 4 shows 4, 13
        // shows 10, and status 1 with value 4 shows 10.
        const int32_t shown = status == 1 || status == 2 ? target : std::min(val, target);
        if (slider != nullptr)
        {
            zunda::UISlider* bar =
                brask::Ref<KestoEngine::GameObject>(slider->get_gameObject())->GetComponent<zunda::UISlider>();
            // Both operands are cast to float, since integer division would give 0 for any
            // unfinished mission: 4 of 10 sets 0.4.
            if (brask::IsAlive(bar))
                bar->set_sliderValue(static_cast<float>(shown) / static_cast<float>(target));
            // The bracketed marks are the label's colour codes: the reached count and the slash
            // are coloured, and "[-]" returns to the label's own colour for the target.
            mv::SetText(mv::LabelOf(slider, "Label"),
                        "[d4fe1e]" + std::to_string(shown) + "/[-]" + std::to_string(target));
        }
    }
    else
        mv::SetActive(slider, false);
    mv::SetText(mv::LabelOf(tr, "LabelDesc"), desc);
}

void MissionListItem::SetTitleDescInfo(eMissionType Type, int32_t target, int32_t val, uint8_t status)
{
    SetTexts(TypeText(c_strTypeTitle, EnumName(Type)), Desc(EnumName(Type), target), IsCompleteCountMission(Type),
             target, val, status);
}

void MissionListItem::SetTitleDescInfo(eMissionType Type, int32_t target, int32_t val, int32_t missionid, int32_t index,
                                       uint8_t status)
{
    // Sponsor missions have a title for each position, not for each type. The key packs mission id
    // and zero-based index into one number: mission 3, index 4 gives ma_tt_305. Keys stay distinct
    // while the index is below 100.
    SetTexts(mv::Text("ma_tt_" + std::to_string(missionid * 100 + index + 1)), Desc(EnumName(Type), target),
             IsCompleteCountMission(Type), target, val, status);
}

void MissionListItem::SetTitleDescInfo(eCMISSION_TYPE Type, int32_t target, int32_t val, uint8_t status,
                                       Symbol* titleSymbol)
{
    // An achievement's own title symbol wins; without one the title falls back to the type's text.
    brask::String* title =
        titleSymbol != nullptr ? TableHolders::GetText(titleSymbol) : TypeText(c_strTypeTitle, EnumName(Type));
    SetTexts(title, Desc(EnumName(Type), target), IsCompleteCountMission(Type), target, val, status);
}

// Works by child names, so the numeric value of the reward kind has to match the number in the
// child's name: kind 5 shows "Type5".
void MissionListItem::SetRewardInfo(eMissionRewardType RewardType, int32_t RewardRate)
{
    // Called for its side effect, filling ParentType; the returned transform is not needed.
    Tr();
    const std::string wanted = "Type" + std::to_string(static_cast<int32_t>(RewardType));
    KestoEngine::Transform* shown = mv::Child(ParentType.Get(), wanted.c_str());
    // Leaves before anything is hidden, which keeps the earlier reward visible for an unknown
    // kind.
    if (shown == nullptr)
        return;
    mv::SetActive(shown, true);
    // The amount goes to whatever renderer sits on the child, so this method needs no knowledge of
    // how a kind is drawn.
    CRewardType* renderer = brask::Ref<KestoEngine::GameObject>(shown->get_gameObject())->GetComponent<CRewardType>();
    if (brask::IsAlive(renderer))
        renderer->SetReward(RewardRate);
    // Rows can be filled again with another reward, so the remaining kinds are switched off each
    // time. The loop bound must grow with the number of "Type" children, or a new one would stay
    // visible beside the next reward.
    for (int32_t i = 0; i < c_nRewardTypes; ++i)
    {
        const std::string name = "Type" + std::to_string(i);
        if (name != wanted)
            mv::SetActive(mv::Child(ParentType.Get(), name.c_str()), false);
    }
}

void MissionListItem::SetMissonInfo(eMissionType Type, int32_t target, eMissionRewardType RewardType,
                                    int32_t RewardRate, int32_t val, uint8_t status)
{
    SetTitleDescInfo(Type, target, val, status);
    SetRewardInfo(RewardType, RewardRate);
}

void MissionListItem::SetSMissonInfo(eMissionType Type, int32_t target, eMissionRewardType RewardType,
                                     int32_t RewardRate, int32_t val, int32_t missionid, int32_t index, uint8_t status)
{
    SetTitleDescInfo(Type, target, val, missionid, index, status);
    SetRewardInfo(RewardType, RewardRate);
}

void MissionListItem::SetCMissionInfo(eCMISSION_TYPE Type, int32_t target, eMissionRewardType RewardType,
                                      int32_t RewardRate, int32_t val, uint8_t status, Symbol* titleSymbol)
{
    SetTitleDescInfo(Type, target, val, status, titleSymbol);
    SetRewardInfo(RewardType, RewardRate);
}

// ---- CMissionListItem

void CMissionListItem::FindParts()
{
    // Receive and NotReceive are children of Complete, so Complete has to be found before them.
    KestoEngine::Transform* tr = Tr();
    ParentComplete = mv::Child(tr, "Complete");
    ParentNotComplete = mv::Child(tr, "NotComplete");
    ParentReceive = mv::Child(ParentComplete.Get(), "Receive");
    ParentNotReceive = mv::Child(ParentComplete.Get(), "NotReceive");
}

void CMissionListItem::Awake()
{
    // The base sets the transform first; the parts are searched below it.
    MissionListItem::Awake();
    FindParts();
}

// Stores the ids for a later ReceiveBtnClick and shows the parts for the status. A row has to pass
// through here before its button can send a meaningful claim.
void CMissionListItem::SetMissionListStatus(int32_t nMatchId, int32_t nMissionId, uint8_t Status, int32_t nMissionIdx)
{
    m_nMatchId = nMatchId;
    m_nMissionId = nMissionId;
    m_nMissionIndex = nMissionIdx;
    // ParentComplete stands for all four parts: when it is null, Awake has not filled them yet and
    // they are searched now.
    if (ParentComplete == nullptr)
        FindParts();
    // Status 0 shows NotComplete; 1 shows Complete with NotReceive; 2 shows Complete with Receive.
    // At 0 NotReceive is switched on as well, but stays unseen under the inactive Complete.
    mv::SetActive(ParentComplete.Get(), IsMissionComplete(Status));
    mv::SetActive(ParentNotComplete.Get(), !IsMissionComplete(Status));
    mv::SetActive(ParentReceive.Get(), IsMissionReceive(Status));
    mv::SetActive(ParentNotReceive.Get(), !IsMissionReceive(Status));
}

// For rows that belong to no match: the match id is 0. The status comes first here and third in
// the other overload, so take care with the argument order when changing a call.
void CMissionListItem::SetMissionListStatus(uint8_t Status, int32_t nMissionId, int32_t nMissionIdx)
{
    SetMissionListStatus(0, nMissionId, Status, nMissionIdx);
}

void CMissionListItem::ReceiveBtnClick()
{
    // The kind of claim depends on which MissionRewardMsg component the object carries; without
    // one the click does nothing. The row does not change its own status here, it waits for the
    // next SetMissionListStatus.
    MissionRewardMsg* sender = GetComponent<MissionRewardMsg>();
    if (brask::IsAlive(sender))
        sender->SendRewardMsg(m_nMatchId, m_nMissionId, m_nMissionIndex);
}

void MissionListItem::Register(brask::ClassBuilder<MissionListItem>& c)
{
    using Self = MissionListItem;
    // Awake and ReceiveBtnClick are virtual, and a member pointer to a virtual function reaches
    // the override, so CMissionListItem does not list them again.
    c.Name("", "MissionListItem")
        .Field("m_transform", &Self::m_transform)
        .Field("ParentType", &Self::ParentType)
        .Method("Awake", &Self::Awake)
        .Method("ReceiveBtnClick", &Self::ReceiveBtnClick);
}

void CMissionListItem::Register(brask::ClassBuilder<CMissionListItem>& c)
{
    using Self = CMissionListItem;
    c.Name("", "CMissionListItem")
        .Field("m_nMatchId", &Self::m_nMatchId)
        .Field("m_nMissionId", &Self::m_nMissionId)
        .Field("m_nMissionIndex", &Self::m_nMissionIndex)
        .Field("ParentComplete", &Self::ParentComplete)
        .Field("ParentNotComplete", &Self::ParentNotComplete)
        .Field("ParentReceive", &Self::ParentReceive)
        .Field("ParentNotReceive", &Self::ParentNotReceive);
}

void CSmallMissionListItem::Register(brask::ClassBuilder<CSmallMissionListItem>& c)
{
    c.Name("", "CSmallMissionListItem").Method("SetItemInfo", &CSmallMissionListItem::SetItemInfo);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMissionListItemClasses()
{
    // The base is named before the two rows derived from it.
    brask::ClassOf<MissionListItem>();
    brask::ClassOf<CMissionListItem>();
    brask::ClassOf<CSmallMissionListItem>();
}
} // namespace game
