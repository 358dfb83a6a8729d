#pragma once
// The mission row shared by the match, achievement and sponsor mission lists. MissionListItem
// draws one mission: its title and description from the mission type's text keys, a progress bar
// for the counting types (target 2 or more), and its reward, shown by the one renderer under
// "Type" named after the reward kind ("Type0" ... "Type16"). CMissionListItem is the match and
// sponsor row with its complete / received parts and the claim button, which hands the claim to
// the first MissionRewardMsg on its object; CSmallMissionListItem is the compact row.
#include <cstdint>

#include "game/tables/MissionsRows.gen.h" // eMissionType, eCMISSION_TYPE, eMissionRewardType
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class Symbol;

class MissionListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MissionListItem, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* c_strTypeTitle = "mm_na_";
    static constexpr const char* c_strTypeDesc = "mm_sc_";
    // The reward children "Type0" ... "Type16".
    static constexpr int32_t c_nRewardTypes = 17;

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::Transform> ParentType;

    virtual void Awake();
    virtual void ReceiveBtnClick() {}

    // A match mission, a sponsor mission and an achievement row: texts, progress, then reward.
    void SetMissonInfo(eMissionType Type, int32_t target, eMissionRewardType RewardType, int32_t RewardRate,
                       int32_t val, uint8_t status);
    void SetSMissonInfo(eMissionType Type, int32_t target, eMissionRewardType RewardType, int32_t RewardRate,
                        int32_t val, int32_t missionid, int32_t index, uint8_t status);
    void SetCMissionInfo(eCMISSION_TYPE Type, int32_t target, eMissionRewardType RewardType, int32_t RewardRate,
                         int32_t val, uint8_t status, Symbol* titleSymbol);

    void SetTitleDescInfo(eMissionType Type, int32_t target, int32_t val, uint8_t status);
    void SetTitleDescInfo(eMissionType Type, int32_t target, int32_t val, int32_t missionid, int32_t index,
                          uint8_t status);
    void SetTitleDescInfo(eCMISSION_TYPE Type, int32_t target, int32_t val, uint8_t status, Symbol* titleSymbol);
    // Shows the renderer of the reward kind with the amount and hides the other kinds; a kind
    // without its child leaves the reward area as it was.
    void SetRewardInfo(eMissionRewardType RewardType, int32_t RewardRate);

    // Whether a type's row shows a progress bar.
    static bool IsCompleteCountMission(eMissionType type);
    static bool IsCompleteCountMission(eCMISSION_TYPE type);
    // The text key of a type name with its prefix, lower-cased ("mm_na_" + GOAL2 -> mm_na_goal2).
    static brask::String* TypeKey(const char* prefix, const char* typeName);
    // The text of that key, and the description's text formatted with a value in its "{0}".
    static brask::String* TypeText(const char* prefix, const char* typeName);
    static brask::String* Desc(const char* typeName, int32_t value);

protected:
    // The transform and "Type", cached on first use when the row was set before it woke.
    KestoEngine::Transform* Tr();
    void SetTexts(brask::String* title, brask::String* desc, bool counting, int32_t target, int32_t val,
                  uint8_t status);
};

class CMissionListItem : public MissionListItem
{
    BRASK_CLASS(CMissionListItem, MissionListItem)
public:
    int32_t m_nMatchId;
    int32_t m_nMissionId;
    int32_t m_nMissionIndex;
    brask::Ref<KestoEngine::Transform> ParentComplete;
    brask::Ref<KestoEngine::Transform> ParentNotComplete;
    brask::Ref<KestoEngine::Transform> ParentReceive;
    brask::Ref<KestoEngine::Transform> ParentNotReceive;

    void Awake() override;
    void ReceiveBtnClick() override;
    void SetMissionListStatus(int32_t nMatchId, int32_t nMissionId, uint8_t Status, int32_t nMissionIdx);
    void SetMissionListStatus(uint8_t Status, int32_t nMissionId, int32_t nMissionIdx);
    static bool IsMissionComplete(uint8_t Status) { return Status != 0; }
    static bool IsMissionReceive(uint8_t Status) { return Status == 2; }

private:
    void FindParts();
};

class CSmallMissionListItem : public MissionListItem
{
    BRASK_CLASS(CSmallMissionListItem, MissionListItem)
public:
    void Awake() override { MissionListItem::Awake(); }
    void SetItemInfo() {}
};
} // namespace game
