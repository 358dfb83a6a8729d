/*
 * Runs the UI's input for one current event system: it keeps the list of active input modules on
 * its game object, picks one per frame and lets it process input. It also owns the selected
 * object, sending deselect and select events on a change, and gathers pointer hits from all active
 * raycasters into one list sorted front to back. Modules call UpdateModules when they are enabled
 * or disabled, and Update works from the resulting list. The current instance is a static shared
 * by all event systems, and only that instance updates.
 */
#include "scripting-api/ui/event-systems/EventSystem.h"

#include <algorithm>
#include <string>

#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/ui/event-systems/BaseInputModule.h"
#include "scripting-api/ui/event-systems/BaseRaycaster.h"
#include "scripting-api/ui/event-systems/ExecuteEvents.h"
#include "scripting-api/ui/event-systems/PointerEventData.h"
#include "scripting-api/ui/event-systems/RaycasterManager.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::EventSystems
{
brask::StaticRef<EventSystem> EventSystem::s_Current;

void EventSystem::Ctor()
{
    m_SystemInputModules = ModuleList::New();
    m_sendNavigationEvents = true;
    m_DragThreshold = 5;
}

EventSystem* EventSystem::get_current()
{
    return s_Current.Get();
}

void EventSystem::set_current(EventSystem* value)
{
    s_Current = value;
}

// The static outlives any single scene or object, so a test that leaves an event system current
// would otherwise affect the next one.
void EventSystem::ResetForTests()
{
    s_Current = nullptr;
}

void EventSystem::UpdateModules()
{
    if (m_SystemInputModules == nullptr)
        m_SystemInputModules = ModuleList::New();
    get_gameObject()->GetComponentsForListInternal(KestoEngine::TypeOf<BaseInputModule>(),
                                                   KestoEngine::TypeOf<BaseInputModule>(), false, true, false,
                                                   m_SystemInputModules.Get());
    // Walking from the end means a removal shifts only entries that were already checked. With A,
    // B, C and B inactive, removing index 1 moves C down to 1 and the loop goes on to A at 0; a
    // forward walk would skip C.
    for (int32_t i = m_SystemInputModules->get_Count() - 1; i >= 0; --i)
    {
        brask::Ref<BaseInputModule> module = m_SystemInputModules->get_Item(i);
        if (module == nullptr || !module->IsActive())
            m_SystemInputModules->RemoveAt(i);
    }
}

BaseEventData* EventSystem::get_baseEventDataCache()
{
    // One object, made on first use, serves every selection change that comes without event data
    // of its own.
    if (m_DummyData.Get() == nullptr)
        m_DummyData = BaseEventData::New(this);
    return m_DummyData.Get();
}

void EventSystem::SetSelectedGameObject(GameObject* selected)
{
    SetSelectedGameObject(selected, get_baseEventDataCache());
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* pointer)
{
    // A select or deselect handler that changes the selection gets here while the outer call is
    // still running. The nested request is logged and dropped; if it went through, the outer call
    // would carry on with its own target and the two would disagree about what is selected.
    if (m_SelectionGuard)
    {
        const std::string message = "Attempting to select " + TextOf(selected) + "while already selecting an object.";
        Debug::LogError(brask::String::New(message), this);
        return;
    }
    m_SelectionGuard = true;
    // Selecting the object that is already selected sends no events.
    if (!(m_CurrentSelected == selected))
    {
        // The field changes between the two events: a deselect handler that asks for the current
        // selection sees the old object, a select handler the new one. The old object is null on a
        // first selection and the new one is null when the selection is cleared; both are passed
        // on as they are.
        ExecuteEvents::Execute(m_CurrentSelected.Get(), pointer, ExecuteEvents::get_deselectHandler());
        m_CurrentSelected = selected;
        ExecuteEvents::Execute(m_CurrentSelected.Get(), pointer, ExecuteEvents::get_selectHandler());
    }
    m_SelectionGuard = false;
}

// Orders two hits front to back: a negative result puts lhs first. The keys are tried in turn and
// the first that differs decides.
int32_t EventSystem::RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs)
{
    // Camera depth and the two priorities belong to the raycaster, so they can only differ between
    // hits of different modules.
    if (!(lhs.module == rhs.module))
    {
        brask::Ref<Camera> lhsCamera = lhs.module->get_eventCamera();
        brask::Ref<Camera> rhsCamera = rhs.module->get_eventCamera();
        // The camera with the higher depth comes first: depths 0 for lhs and 1 for rhs return 1,
        // which places rhs ahead. If either camera is null, the depths are skipped and the
        // priorities decide.
        if (lhsCamera != nullptr && rhsCamera != nullptr && lhsCamera->get_depth() != rhsCamera->get_depth())
            return lhsCamera->get_depth() < rhsCamera->get_depth() ? 1 : -1;
        // The higher value comes first here and in the render order. The values are compared
        // rather than subtracted, because the default INT_MIN would overflow in a subtraction.
        const int32_t lhsSort = lhs.module->get_sortOrderPriority(), rhsSort = rhs.module->get_sortOrderPriority();
        if (lhsSort != rhsSort)
            return rhsSort < lhsSort ? -1 : 1;
        const int32_t lhsRender = lhs.module->get_renderOrderPriority();
        const int32_t rhsRender = rhs.module->get_renderOrderPriority();
        if (lhsRender != rhsRender)
            return rhsRender < lhsRender ? -1 : 1;
    }
    if (lhs.sortingLayer != rhs.sortingLayer)
        return rhs.sortingLayer < lhs.sortingLayer ? -1 : 1;
    if (lhs.sortingOrder != rhs.sortingOrder)
        return rhs.sortingOrder < lhs.sortingOrder ? -1 : 1;
    if (lhs.depth != rhs.depth)
        return rhs.depth < lhs.depth ? -1 : 1;
    // Unlike the keys above, the smaller value wins: the nearer hit comes first.
    if (lhs.distance != rhs.distance)
        return lhs.distance < rhs.distance ? -1 : 1;
    // The last tie-break puts the lower index first, so 0 is left only for hits that agree in
    // every key.
    return lhs.index < rhs.index ? -1 : (rhs.index < lhs.index ? 1 : 0);
}

void EventSystem::RaycastAll(PointerEventData* eventData, RaycastResultList* raycastResults)
{
    // Results of an earlier call are dropped, so callers can reuse one list; the raycasters below
    // only append to it.
    raycastResults->Clear();
    RaycasterManager::RaycasterList* modules = RaycasterManager::GetRaycasters();
    for (int32_t i = 0; i < modules->get_Count(); ++i)
    {
        brask::Ref<BaseRaycaster> module = modules->get_Item(i);
        if (module == nullptr || !module->IsActive())
            continue;
        module->Raycast(eventData, raycastResults);
    }
    // The sort needs a strict order, so the lambda is true only for a negative result and equal
    // hits compare false both ways. std::sort does not keep equal elements in their original
    // order, which is why the index matters as the final key.
    if (raycastResults->get_Count() > 1)
        std::sort(raycastResults->begin(), raycastResults->end(),
                  [](const RaycastResult& a, const RaycastResult& b) { return RaycastComparer(a, b) < 0; });
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId)
{
    if (m_CurrentInputModule == nullptr)
        return false;
    return m_CurrentInputModule->IsPointerOverGameObject(pointerId);
}

void EventSystem::OnEnable()
{
    UIBehaviour::OnEnable();
    // The first event system enabled becomes current and stays so; one enabled later leaves it in
    // place and returns early from Update.
    if (brask::Ref<EventSystem>(get_current()) == nullptr)
        set_current(this);
}

void EventSystem::OnDisable()
{
    // The module is told to deactivate while it is still the current one, and the reference is
    // then dropped, so a later enabling chooses afresh in Update.
    if (m_CurrentInputModule != nullptr)
    {
        m_CurrentInputModule->DeactivateModule();
        m_CurrentInputModule = nullptr;
    }
    // Only the current event system clears the static; disabling another one leaves the current
    // one alone. No successor is chosen here, so the place stays empty until an event system is
    // enabled or set_current is called.
    if (get_current() == this)
        set_current(nullptr);
    UIBehaviour::OnDisable();
}

void EventSystem::TickModules()
{
    // Every listed module is ticked, not just the current one, and before the choice in Update, so
    // ShouldActivateModule can answer from this frame's state.
    for (int32_t i = 0; i < m_SystemInputModules->get_Count(); ++i)
    {
        brask::Ref<BaseInputModule> module = m_SystemInputModules->get_Item(i);
        if (module != nullptr)
            module->UpdateModule();
    }
}

void EventSystem::Update()
{
    if (get_current() != this)
        return;
    if (m_SystemInputModules == nullptr)
        m_SystemInputModules = ModuleList::New();
    TickModules();
    bool changedModule = false;
    // List order is priority: the first supported module that wants to be active wins, even over a
    // current module further down. With A and B listed and B current, A takes over as soon as its
    // ShouldActivateModule returns true. If no module wants to be active, the current one stays.
    for (int32_t i = 0; i < m_SystemInputModules->get_Count(); ++i)
    {
        brask::Ref<BaseInputModule> module = m_SystemInputModules->get_Item(i);
        if (module == nullptr || !module->IsModuleSupported() || !module->ShouldActivateModule())
            continue;
        if (!(m_CurrentInputModule == module))
        {
            ChangeEventModule(module);
            changedModule = true;
        }
        break;
    }
    // With no current module and none asking to be active, the first supported one is taken
    // without consulting ShouldActivateModule, so that input has somewhere to go.
    if (m_CurrentInputModule == nullptr)
    {
        for (int32_t i = 0; i < m_SystemInputModules->get_Count(); ++i)
        {
            brask::Ref<BaseInputModule> module = m_SystemInputModules->get_Item(i);
            if (module != nullptr && module->IsModuleSupported())
            {
                ChangeEventModule(module);
                changedModule = true;
                break;
            }
        }
    }
    // A frame in which the module changed processes no input.
    if (!changedModule && m_CurrentInputModule != nullptr)
        m_CurrentInputModule->Process();
}

void EventSystem::ChangeEventModule(BaseInputModule* module)
{
    if (m_CurrentInputModule == module)
        return;
    // The old module is shut down before the new one starts, and the field is set last, so
    // get_currentInputModule still returns the old module during both calls. A null module only
    // deactivates the old one and leaves none current.
    if (m_CurrentInputModule != nullptr)
        m_CurrentInputModule->DeactivateModule();
    if (brask::Ref<BaseInputModule>(module) != nullptr)
        module->ActivateModule();
    m_CurrentInputModule = module;
}

brask::String* EventSystem::ToString()
{
    // The bold tags are rich text markup, so the text suits a display that renders them.
    std::string text = "<b>Selected:</b>" + TextOf(get_currentSelectedGameObject()) + "\n";
    text += "\n\n";
    text += (m_CurrentInputModule != nullptr ? TextOf(m_CurrentInputModule.Get()) : std::string("No module")) + "\n";
    return brask::String::New(text);
}

void EventSystem::Register(brask::ClassBuilder<EventSystem>& c)
{
    using Self = EventSystem;
    // Each Attribute call follows the field it marks, so a field inserted between the two would
    // take over the attribute.
    c.Name("KestoEngine.EventSystems", "EventSystem", UI::kPackageImage)
        .Field("m_SystemInputModules", &Self::m_SystemInputModules, BRASK_FIELD_PRIVATE)
        .Field("m_CurrentInputModule", &Self::m_CurrentInputModule, BRASK_FIELD_PRIVATE)
        .Field("m_FirstSelected", &Self::m_FirstSelected, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_sendNavigationEvents", &Self::m_sendNavigationEvents, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_DragThreshold", &Self::m_DragThreshold, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_CurrentSelected", &Self::m_CurrentSelected, BRASK_FIELD_PRIVATE)
        .Field("m_SelectionGuard", &Self::m_SelectionGuard, BRASK_FIELD_PRIVATE)
        .Field("m_DummyData", &Self::m_DummyData, BRASK_FIELD_PRIVATE)
        .StaticField<brask::Ref<EventSystem>>("<current>k__BackingField", &s_Current, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_current", &Self::get_current)
        .Method("set_current", &Self::set_current)
        .Method("get_sendNavigationEvents", &Self::get_sendNavigationEvents)
        .Method("set_sendNavigationEvents", &Self::set_sendNavigationEvents)
        .Method("get_pixelDragThreshold", &Self::get_pixelDragThreshold)
        .Method("set_pixelDragThreshold", &Self::set_pixelDragThreshold)
        .Method("get_currentInputModule", &Self::get_currentInputModule)
        .Method("get_firstSelectedGameObject", &Self::get_firstSelectedGameObject)
        .Method("set_firstSelectedGameObject", &Self::set_firstSelectedGameObject)
        .Method("get_currentSelectedGameObject", &Self::get_currentSelectedGameObject)
        .Method("get_lastSelectedGameObject", &Self::get_lastSelectedGameObject)
        .Method("get_alreadySelecting", &Self::get_alreadySelecting)
        .Method("UpdateModules", &Self::UpdateModules)
        .Method("SetSelectedGameObject",
                brask::Overload<void(GameObject*, BaseEventData*)>(&Self::SetSelectedGameObject))
        .Method("SetSelectedGameObject", brask::Overload<void(GameObject*)>(&Self::SetSelectedGameObject))
        .Method("RaycastAll", &Self::RaycastAll)
        .Method("IsPointerOverGameObject", brask::Overload<bool()>(&Self::IsPointerOverGameObject))
        .Method("IsPointerOverGameObject", brask::Overload<bool(int32_t)>(&Self::IsPointerOverGameObject))
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Update", &Self::Update)
        .Method("ToString", &Self::ToString);
}
} // namespace KestoEngine::EventSystems

namespace KestoEngine::EventSystems
{
// The classes of this file, for the library's registration list.
void RegisterEventSystemClasses()
{
    // The result is discarded; the call is made for the registration it brings about.
    brask::ClassOf<EventSystem>();
}
} // namespace KestoEngine::EventSystems
