#include "game/ui-widgets/boxes/CMaintenanceItem.h"

#include <string>

#include "game/core/NeighbourServices.h"
#include "game/messages/LoginRules.h"
#include "game/messages/ReplyTable.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIAnchor.h"
#include "zunda/UILabel.h"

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

// The banner shown now; a global, so the collector sees it.
brask::Ref<CMaintenanceItem> s_CurrentNotice;

void Remove(KGameObject* go)
{
    // Hidden at once: its destruction waits for the end of the frame.
    go->SetActive(false);
    KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(go));
}

// The first anchor of the scene that is active, or null.
zunda::UIAnchor* FirstActiveAnchor()
{
    brask::Array<brask::Ref<KestoEngine::Object>>* anchors =
        KestoEngine::Object::FindObjectsOfType(KestoEngine::TypeOf<zunda::UIAnchor>());
    for (uintptr_t i = 0; anchors != nullptr && i < anchors->Length(); ++i)
    {
        auto* anchor = reinterpret_cast<zunda::UIAnchor*>((*anchors)[i].Get());
        if (brask::IsAlive(anchor) && brask::Ref<KGameObject>(anchor->get_gameObject())->get_activeInHierarchy())
            return anchor;
    }
    return nullptr;
}
} // namespace

CMaintenanceItem* CMaintenanceItem::Show(SC_Maintenance* msg)
{
    if (s_CurrentNotice != nullptr)
        Remove(s_CurrentNotice->get_gameObject());
    CMaintenanceItem* item = NewFromResource<CMaintenanceItem>(kPrefab, "MaintenanceItem");
    brask::Ref<KGameObject> go = item->get_gameObject();
    KestoEngine::Object::DontDestroyOnLoad(reinterpret_cast<KestoEngine::Object*>(go.Get()));
    if (zunda::UIAnchor* anchor = FirstActiveAnchor())
    {
        brask::Ref<KestoEngine::Transform> under = anchor->get_transform();
        // Any banner left under the anchor goes first.
        for (int32_t i = under->get_childCount() - 1; i >= 0; --i)
        {
            brask::Ref<KGameObject> child = brask::Ref<KestoEngine::Transform>(under->GetChild(i))->get_gameObject();
            if (child->GetComponent<CMaintenanceItem>() != nullptr)
                Remove(child.Get());
        }
        brask::Ref<KestoEngine::Transform> own = go->get_transform();
        own->set_parent(under.Get());
        own->set_localPosition(KestoEngine::Vector3(0.0f, 400.0f, -240.0f));
        own->set_localScale(KestoEngine::Vector3(1.0f, 1.0f, 1.0f));
    }
    s_CurrentNotice = item;
    item->SetMaintenance(msg);
    return item;
}

void CMaintenanceItem::SetMaintenance(SC_Maintenance* MaintenanceMsg)
{
    const int32_t minutes = MaintenanceMinutes(MaintenanceMsg);
    KestoEngine::Debug::Log(brask::String::New(FormatValues("Maintenance Time : {0}", minutes)));
    if (brask::IsAlive(LabelText.Get()))
        LabelText->set_text(
            brask::String::New(FormatValues(services::GetText(brask::String::New(kScheduleText))->ToUTF8(), minutes)));
}

void CMaintenanceItem::FixedUpdate()
{
    fLocalTime += KestoEngine::Time::get_fixedDeltaTime();
    if (fLocalTime < fDestoryTime)
        return;
    // Asked again at every later step until the banner is gone; the slide keeps its course.
    zunda::TweenPosition* slide = get_gameObject()->GetComponent<zunda::TweenPosition>();
    if (!brask::IsAlive(slide))
    {
        EndMaintenance(nullptr);
        return;
    }
    slide->Play(false);
    slide->onFinished = zunda::UITweener::OnFinished::Create(this, "EndMaintenance");
}

void CMaintenanceItem::EndMaintenance(zunda::UITweener* tween)
{
    KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(get_gameObject()));
}

void CMaintenanceItem::Register(brask::ClassBuilder<CMaintenanceItem>& c)
{
    using Self = CMaintenanceItem;
    c.Name("", "CMaintenanceItem")
        .Constructor(&Self::Ctor)
        .Field("LabelText", &Self::LabelText)
        .Field("fDestoryTime", &Self::fDestoryTime)
        .Field("fLocalTime", &Self::fLocalTime)
        .Method("SetMaintenance", &Self::SetMaintenance)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("EndMaintenance", &Self::EndMaintenance);
}
} // namespace game

namespace game
{
namespace
{
void OnRecv_SC_Maintenance(SC_Maintenance* msg)
{
    CMaintenanceItem::Show(msg);
}
} // namespace

void InstallBoxReplies()
{
    InstallReply<&OnRecv_SC_Maintenance>(GameReplies());
}

// The classes of this file, for the library's registration list.
void RegisterCMaintenanceItemClasses()
{
    brask::ClassOf<CMaintenanceItem>();
}
} // namespace game
