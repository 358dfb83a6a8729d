#include "game/network/SessionPopups.h"

#include <string>

#include "game/messages/LoginRules.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
using KGameObject = KestoEngine::GameObject;

// A copy of the resource carrying T, or a new game object of that name when the resource is not
// there.
template <class T> T* NewFromResource(const char* path, const char* name)
{
    brask::Ref<KGameObject> go = InstantiateResourceOrNull(path);
    if (go == nullptr)
        go = KGameObject::New(brask::String::New(name));
    T* component = go->GetComponent<T>();
    return component != nullptr ? component : go->AddComponent<T>();
}

// The notice shown now; a global, so the collector sees it.
brask::Ref<CMaintenanceItem> s_CurrentNotice;
} // namespace

CMaintenanceItem* CMaintenanceItem::Show(SC_Maintenance* msg)
{
    if (s_CurrentNotice != nullptr)
    {
        // Hidden at once: its destruction waits for the end of the frame.
        brask::Ref<KGameObject> previous = s_CurrentNotice->get_gameObject();
        previous->SetActive(false);
        KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(previous.Get()));
    }
    CMaintenanceItem* item = NewFromResource<CMaintenanceItem>("Prefab/Main/MaintenanceItem", "MaintenanceItem");
    KestoEngine::Object::DontDestroyOnLoad(reinterpret_cast<KestoEngine::Object*>(item->get_gameObject()));
    s_CurrentNotice = item;
    item->SetMaintenance(msg);
    return item;
}

void CMaintenanceItem::SetMaintenance(SC_Maintenance* msg)
{
    m_Minutes = MaintenanceMinutes(msg);
}

void CMaintenanceItem::Register(brask::ClassBuilder<CMaintenanceItem>& c)
{
    c.Name("", "CMaintenanceItem")
        .Field("m_Minutes", &CMaintenanceItem::m_Minutes)
        .Method("SetMaintenance", &CMaintenanceItem::SetMaintenance);
}
} // namespace game
