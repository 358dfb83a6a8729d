#pragma once
// ManagementMain: the manager screen of the lobby's manage page (the "management" sub-scene), in
// its least form: it is there while its object is active (also as the screens' ManagementScreen,
// with its management selection panel), refreshes its six manager slots when it is shown and
// updates their cool times at every fixed step; what it is asked beyond that (opening, closing,
// the slots' clicks) it records. ManagementMainExt.OpenSafe opens it when it is loaded, else loads
// its sub-scene.
#include "game/lobby/MainBackground.h"     // PageLoadComplete
#include "game/player/ManagementManager.h" // eManagerType, eChPosition
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class ManagerSlotBehaviour;
class SimpleComeOutBehaviour;

class ManagementMain : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ManagementMain, KestoEngine::ZedaDurerurod)
public:
    using SlotArray = brask::Array<brask::Ref<ManagerSlotBehaviour>>;
    // The sponsor, trainer and scouter slots, main and sub each.
    brask::Ref<SlotArray> m_ManagerSlots;
    // The Vorn stone the last scouter skill produced (0: none), shown after the skill popup.
    int32_t VornStoneProduceID = 0;
    // The management selection panel, when the screen has one open over it.
    brask::Ref<SimpleComeOutBehaviour> ManagementSelection;

    static ManagementMain* get_Instance() { return s_Instance.Get(); }
    // Refreshes the slots.
    void OnEnable();
    void OnDisable();
    void FixedUpdate();
    void RefreshSlots();
    // The slots' buttons (reached by name with the slot's position and kind): recorded.
    void OnClickSlot(eChPosition pos, eManagerType type);
    void OnClickUseBtn(eChPosition pos, eManagerType type);
    // The stone animation: recorded; then endAction runs.
    void StartStoneAni(System::Action* endAction);
    void Open();
    void Close();
    void RestartCoolTimeCoroutine();

private:
    static inline brask::StaticRef<ManagementMain> s_Instance;
};

class ManagementMainExt
{
public:
    // With the screen loaded: opens it and runs onLoaded at once (with no sub-scene); otherwise
    // loads the "management" sub-scene under parent with onLoaded as its completion.
    static void OpenSafe(ManagementMain* management, KestoEngine::Transform* parent, const PageLoadComplete& onLoaded);
};
} // namespace game
