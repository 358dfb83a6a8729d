#pragma once
// KestoEngine.EventSystems.EventSystem: the hub of the UI events of a scene. One system is current
// at a time; once per frame its Update ticks the input modules on its game object, picks the one
// that should run and lets it process input. It owns the selected object (keyboard and navigation
// focus) and answers ray queries with the hits of every registered raycaster, nearest and top-most
// first.
#include "scripting-api/ui/event-systems/RaycastResult.h"
#include "scripting-api/ui/event-systems/UIBehaviour.h"

namespace KestoEngine::EventSystems
{
class BaseInputModule;
class BaseEventData;
class PointerEventData;

class EventSystem : public UIBehaviour
{
    BRASK_CLASS(EventSystem, UIBehaviour)
public:
    using ModuleList = System::Collections::Generic::List<brask::Ref<BaseInputModule>>;

    brask::Ref<ModuleList> m_SystemInputModules;
    brask::Ref<BaseInputModule> m_CurrentInputModule;
    brask::Ref<GameObject> m_FirstSelected;
    bool m_sendNavigationEvents;
    int32_t m_DragThreshold;
    brask::Ref<GameObject> m_CurrentSelected;
    bool m_SelectionGuard;
    brask::Ref<BaseEventData> m_DummyData;

    void Ctor();
    static EventSystem* get_current();
    static void set_current(EventSystem* value);
    bool get_sendNavigationEvents() const { return m_sendNavigationEvents; }
    void set_sendNavigationEvents(bool value) { m_sendNavigationEvents = value; }
    int32_t get_pixelDragThreshold() const { return m_DragThreshold; }
    void set_pixelDragThreshold(int32_t value) { m_DragThreshold = value; }
    BaseInputModule* get_currentInputModule() { return m_CurrentInputModule.Get(); }
    GameObject* get_firstSelectedGameObject() { return m_FirstSelected.Get(); }
    void set_firstSelectedGameObject(GameObject* value) { m_FirstSelected = value; }
    GameObject* get_currentSelectedGameObject() { return m_CurrentSelected.Get(); }
    // No longer supported: always null.
    GameObject* get_lastSelectedGameObject() { return nullptr; }
    bool get_alreadySelecting() const { return m_SelectionGuard; }

    // The active input modules of this game object, in component order.
    void UpdateModules();
    void SetSelectedGameObject(GameObject* selected, BaseEventData* pointer);
    void SetSelectedGameObject(GameObject* selected);
    // Clears the list, lets every enabled raycaster append its hits and sorts them.
    void RaycastAll(PointerEventData* eventData, RaycastResultList* raycastResults);
    bool IsPointerOverGameObject() { return IsPointerOverGameObject(-1); }
    bool IsPointerOverGameObject(int32_t pointerId);

    void OnEnable() override;
    void OnDisable() override;
    virtual void Update();
    brask::String* ToString() override;

    // Negative when lhs comes first: the greater camera depth of two raycasters, then their sort
    // and render order priorities, then sorting layer, sorting order and depth (greater first),
    // then distance and index (smaller first).
    static int32_t RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs);
    // No current system (tests).
    static void ResetForTests();

private:
    BaseEventData* get_baseEventDataCache();
    void TickModules();
    void ChangeEventModule(BaseInputModule* module);
    static brask::StaticRef<EventSystem> s_Current;
};
} // namespace KestoEngine::EventSystems
