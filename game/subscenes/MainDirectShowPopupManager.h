#pragma once
// MainDirectShowPopupManager: the queue of the lobby's popups that open by themselves (package
// offers 0, the friend-point reward 2, the daily and returning-user rewards 4, the match reward
// 6). The smallest priority number shows; every other queued popup waits hidden. The manager only
// activates and deactivates the popups' objects; it never makes or destroys one. It is a component
// singleton, so the queue lives across scenes.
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
// One queued popup: its root object and its priority (smaller first).
class PopupObjectData : public brask::Object
{
    BRASK_CLASS(PopupObjectData, brask::Object)
public:
    brask::Ref<KestoEngine::GameObject> PopupObject;
    int32_t Priority;
};

class MainDirectShowPopupManager : public SingletonBehaviour<MainDirectShowPopupManager>
{
    BRASK_CLASS(MainDirectShowPopupManager, SingletonBehaviour<MainDirectShowPopupManager>)
public:
    using DataList = System::Collections::Generic::List<brask::Ref<PopupObjectData>>;

    brask::Ref<DataList> ObjectList;

    // Queues Obj hidden at the end; an object already queued keeps its entry and its priority.
    void AddObject(KestoEngine::GameObject* Obj, int32_t priority);
    // Drops the first entry of Obj; visibility is left as it is.
    void RemoveObject(KestoEngine::GameObject* Obj);
    // Shows the popup whose turn it is and hides the others.
    void PlayShowPopup();
    // What a queued popup calls when it closes: RemoveObject, then PlayShowPopup.
    void ShowNextPopup(KestoEngine::GameObject* RemoveObj);
    int32_t GetObjectCount();
    bool IsHaveObject(KestoEngine::GameObject* Obj);
    PopupObjectData* GetPopupObjectData(KestoEngine::GameObject* Obj);
    PopupObjectData* CreatePopupObjectData(KestoEngine::GameObject* PopupObj, int32_t priority);
    static int32_t SortByPriority(PopupObjectData* A, PopupObjectData* B);

    // Older callers' name for GetObjectCount.
    int32_t get_Count() { return GetObjectCount(); }

private:
    DataList* List();
};
} // namespace game
