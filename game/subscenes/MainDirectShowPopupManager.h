#pragma once
// The main page's direct-show popup queue: popups that want to appear on their own (package
// offers) are queued with a priority and shown one at a time, the lowest priority value first,
// in the order they came among equals.
#include <cstdint>

#include "game/core/Singleton.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class MainDirectShowPopupManager : public brask::Object
{
    BRASK_CLASS(MainDirectShowPopupManager, brask::Object)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using PriorityList = System::Collections::Generic::List<int32_t>;

    static MainDirectShowPopupManager* get_Instance() { return Singleton<MainDirectShowPopupManager>::get_Instance(); }
    static void ResetForTests() { Singleton<MainDirectShowPopupManager>::ResetForTests(); }

    // Queues the popup (deactivated until its turn); an object already queued stays where it is.
    void AddObject(KestoEngine::GameObject* obj, int32_t priority);
    // Activates the first queued popup; nothing when the queue is empty.
    void PlayShowPopup();
    // The popup is done: it leaves the queue and the next one shows.
    void ShowNextPopup(KestoEngine::GameObject* obj);
    int32_t get_Count();

private:
    void Lists();
    brask::Ref<ObjectList> m_Objects;
    brask::Ref<PriorityList> m_Priorities;
};
} // namespace game
