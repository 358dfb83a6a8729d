/*
 * Keeps a list of popup objects with priorities and leaves at most one of them active, the one
 * with the smallest number. AddObject only queues and hides; PlayShowPopup drops dead entries,
 * sorts the list itself and switches the objects. A closing popup goes through ShowNextPopup,
 * which takes it out and brings up the next. All methods share ObjectList, reached through List()
 * so that it exists on first use.
 */
#include "game/subscenes/MainDirectShowPopupManager.h"

#include <algorithm> // std::stable_sort
#include <vector>

#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
// False for an empty entry as well as for one whose object has been destroyed, so both kinds are
// purged.
bool Alive(PopupObjectData* data)
{
    return data != nullptr && KestoEngine::Object::op_Implicit(data->PopupObject.Get());
}
} // namespace

MainDirectShowPopupManager::DataList* MainDirectShowPopupManager::List()
{
    if (ObjectList == nullptr)
        ObjectList = DataList::New();
    return ObjectList.Get();
}

int32_t MainDirectShowPopupManager::GetObjectCount()
{
    return List()->get_Count();
}

// Matches by object identity and gives the first hit, or null when the object is not queued.
PopupObjectData* MainDirectShowPopupManager::GetPopupObjectData(KestoEngine::GameObject* Obj)
{
    DataList* list = List();
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        PopupObjectData* data = list->get_Item(i).Get();
        if (data != nullptr && data->PopupObject.Get() == Obj)
            return data;
    }
    return nullptr;
}

bool MainDirectShowPopupManager::IsHaveObject(KestoEngine::GameObject* Obj)
{
    return GetPopupObjectData(Obj) != nullptr;
}

PopupObjectData* MainDirectShowPopupManager::CreatePopupObjectData(KestoEngine::GameObject* PopupObj, int32_t priority)
{
    PopupObjectData* data = brask::NewObject<PopupObjectData>();
    data->PopupObject = PopupObj;
    data->Priority = priority;
    return data;
}

int32_t MainDirectShowPopupManager::SortByPriority(PopupObjectData* A, PopupObjectData* B)
{
    // Compared and not subtracted, so extreme priorities cannot overflow: 0 against 2 gives -1, 2
    // against 2 gives 0.
    if (A->Priority < B->Priority)
        return -1;
    return A->Priority > B->Priority ? 1 : 0;
}

void MainDirectShowPopupManager::AddObject(KestoEngine::GameObject* Obj, int32_t priority)
{
    // A null, destroyed or already queued object changes nothing; a second add with another
    // priority is ignored too.
    if (!KestoEngine::Object::op_Implicit(Obj) || IsHaveObject(Obj))
        return;
    List()->Add(CreatePopupObjectData(Obj, priority));
    // The popup stays hidden until a PlayShowPopup call, even when it is the only entry.
    Obj->SetActive(false);
}

void MainDirectShowPopupManager::RemoveObject(KestoEngine::GameObject* Obj)
{
    DataList* list = List();
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        PopupObjectData* data = list->get_Item(i).Get();
        if (data != nullptr && data->PopupObject.Get() == Obj)
        {
            // The loop must end here, as the removal shifts the entries behind it.
            list->RemoveAt(i);
            return;
        }
    }
}

// The purge runs from the end so that a removal does not move entries still to be checked.
void MainDirectShowPopupManager::PlayShowPopup()
{
    DataList* list = List();
    // A popup destroyed without leaving the queue would otherwise hold its place for good, or
    // stand first and keep every other popup hidden: such entries go wherever they stand.
    for (int32_t i = list->get_Count() - 1; i >= 0; --i)
        if (!Alive(list->get_Item(i).Get()))
            list->RemoveAt(i);
    if (list->get_Count() == 0)
        return;
    // Equal priorities keep the order they came in, so the popup shown does not change under a
    // replay.
    std::vector<brask::Ref<PopupObjectData>> sorted;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        sorted.push_back(list->get_Item(i));
    // Priorities 4, 0, 2, 0 become 0, 0, 2, 4, with the earlier of the two zeros in front. The
    // order is written back, so later additions join an already sorted list.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const brask::Ref<PopupObjectData>& a, const brask::Ref<PopupObjectData>& b) {
                         return SortByPriority(a.Get(), b.Get()) < 0;
                     });
    for (int32_t i = 0; i < static_cast<int32_t>(sorted.size()); ++i)
        list->set_Item(i, sorted[static_cast<size_t>(i)]);
    // The others are hidden before the front one is activated, so two queued popups are not left
    // showing together. The purge above lets these lines use the objects unchecked.
    for (int32_t i = 1; i < list->get_Count(); ++i)
        list->get_Item(i)->PopupObject->SetActive(false);
    list->get_Item(0)->PopupObject->SetActive(true);
}

void MainDirectShowPopupManager::ShowNextPopup(KestoEngine::GameObject* RemoveObj)
{
    // Removal comes first; otherwise the closing popup, usually at the front, would be activated
    // again. It is not hidden here, so its visibility stays with the caller.
    RemoveObject(RemoveObj);
    PlayShowPopup();
}

void PopupObjectData::Register(brask::ClassBuilder<PopupObjectData>& c)
{
    c.Name("", "PopupObjectData")
        .Field("PopupObject", &PopupObjectData::PopupObject)
        .Field("Priority", &PopupObjectData::Priority);
}

void MainDirectShowPopupManager::Register(brask::ClassBuilder<MainDirectShowPopupManager>& c)
{
    using Self = MainDirectShowPopupManager;
    c.Name("", "MainDirectShowPopupManager")
        .Field("ObjectList", &Self::ObjectList)
        .Method("AddObject", &Self::AddObject)
        .Method("RemoveObject", &Self::RemoveObject)
        .Method("PlayShowPopup", &Self::PlayShowPopup)
        .Method("ShowNextPopup", &Self::ShowNextPopup)
        .Method("GetObjectCount", &Self::GetObjectCount)
        .Method("IsHaveObject", &Self::IsHaveObject)
        .Method("GetPopupObjectData", &Self::GetPopupObjectData)
        .Method("CreatePopupObjectData", &Self::CreatePopupObjectData)
        .Method("SortByPriority", &Self::SortByPriority);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMainDirectShowPopupManagerClasses()
{
    brask::ClassOf<PopupObjectData>();
    brask::ClassOf<MainDirectShowPopupManager>();
}
} // namespace game
