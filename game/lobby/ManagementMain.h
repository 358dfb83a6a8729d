#pragma once
// ManagementMain: the manager panel of the lobby's manage page (the "management" sub-scene). Its
// six slot views show the sponsor, trainer and scouter cards, main and sub, and their skills'
// cool-downs, redrawn every fixed step while the panel is open. A tap on a slot opens the manager
// selection for it; a tap on a slot's use button asks for confirmation and sends CS_UseSkill
// (refused for a Vorn-filling skill while Vorn points are full). The server's refusal, the new
// line-up and a scouter's produced stone come back through the reply handlers to the operations
// here. ManagementMainExt.OpenSafe opens the panel, loading its sub-scene first when needed.
#include <cstdint>

#include "game/lobby/MainBackground.h"     // PageLoadComplete
#include "game/player/ManagementManager.h" // eManagerType, eChPosition
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class ManagementSelection;
class ManagerSlotBehaviour;
class ShowEffect;
class SimpleComeOutBehaviour;

class ManagementMain : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ManagementMain, KestoEngine::ZedaDurerurod)
public:
    // The sliding frame that holds the slots.
    brask::Ref<SimpleComeOutBehaviour> m_ManagerSlots;
    brask::Ref<ManagerSlotBehaviour> m_SponsorSlot;
    brask::Ref<ManagerSlotBehaviour> m_SubSponsorSlot;
    brask::Ref<ManagerSlotBehaviour> m_TrainerSlot;
    brask::Ref<ManagerSlotBehaviour> m_SubTrainerSlot;
    brask::Ref<ManagerSlotBehaviour> m_ScouterSlot;
    brask::Ref<ManagerSlotBehaviour> m_SubScouterSlot;
    // Plays the stone animation.
    brask::Ref<ShowEffect> m_ShowEffect;
    // The manager selection once its sub-scene is loaded; set and cleared by that sub-scene.
    brask::Ref<game::ManagementSelection> ManagementSelection;
    // The Vorn stone a scouter's skill has just produced (0: none).
    int32_t VornStoneProduceID = 0;

    static ManagementMain* get_Instance() { return s_Instance.Get(); }
    // Becomes the live panel only while there is none.
    void CreateInstance();
    void Awake();
    void OnDestroy();

    void Open();
    void Refresh();
    void RestartCoolTimeCoroutine();
    brask::Enumerator UpdateCoolTimeRoutine();
    void Close();
    void EndCloseManagement();
    // Reached by name from the slot views with their position and type.
    void OnClickSlot(eChPosition pos, eManagerType type);
    void OnClickUseBtn(eChPosition pos, eManagerType type);
    void SendUseSkillMsg(eChPosition pos, eManagerType type);
    void OnUseSkillFailed(int32_t fail_reason);
    void OnRecvChangeManagerMsg();
    // Nothing while no stone was produced; otherwise the stone's animation, then endAction.
    void StartStoneAni(System::Action* endAction);
    void AppBackButtonClick();

    // The six slot views in their order (SP main and sub, TR main and sub, CT main and sub).
    ManagerSlotBehaviour* SlotAt(int32_t index);
    static constexpr int32_t kSlotCount = 6;
    // The confirmation box's yes: SendUseSkillMsg for the slot it was opened for.
    void SendPendingUseSkill();
    // The slot the confirmation box was last opened for (NONE before any).
    eChPosition get_PendingPosition() const { return m_PendingPos; }
    eManagerType get_PendingType() const { return m_PendingType; }

private:
    eChPosition m_PendingPos = eChPosition::NONE;
    eManagerType m_PendingType = eManagerType::MAIN;
    static inline brask::StaticRef<ManagementMain> s_Instance;
};

class ManagementMainExt
{
public:
    // With the panel: opens it and runs LoadCompleteFunc with the loaded sub-scene; without it:
    // loads the "management" sub-scene under the lobby's scene root with LoadCompleteFunc as its
    // completion.
    static void OpenSafe(ManagementMain* management, KestoEngine::Transform* parent,
                         const PageLoadComplete& LoadCompleteFunc);
};

} // namespace game
