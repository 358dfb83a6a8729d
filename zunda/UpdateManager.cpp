/*
 * Runs registered callbacks in a chosen order from one shared component, and destroys objects
 * after a delay. The static Add functions find or create that component and append to its lists;
 * the engine's Update and LateUpdate then walk two of them with the frame's delta, while a
 * coroutine walks the third with the real time elapsed. UpdateList goes from a list's end to its
 * start, so a list sorted by descending index runs its lowest index first. The coroutine's pass
 * also carries out delayed destructions that are due, and removes the manager's game object once
 * its lists are all empty.
 */
#include "zunda/UpdateManager.h"

#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Application.h"
#include "zunda/ZundaTools.h"

namespace zunda
{
brask::Ref<UpdateManager> UpdateManager::mInst;

void UpdateManager::OnUpdate::Invoke(float delta)
{
    // DynamicInvoke takes the arguments by address; delta is a local copy that lives until the
    // call returns.
    void* args[] = {&delta};
    DynamicInvoke(args);
}

UpdateManager::OnUpdate* UpdateManager::OnUpdate::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* method = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<OnUpdate*>(System::MulticastDelegate::Create(StaticClass(), target, method));
}

void UpdateManager::Ctor()
{
    mOnUpdate = EntryList::New();
    mOnLate = EntryList::New();
    mOnCoro = EntryList::New();
    mDest = BetterList<brask::Ref<DestroyEntry>>::New();
}

// Reversed on purpose: a positive result means a has the lower index and belongs after b, which
// gives descending order.
int32_t UpdateManager::Compare(UpdateEntry* a, UpdateEntry* b)
{
    if (a->index < b->index)
        return 1;
    if (a->index > b->index)
        return -1;
    return 0;
}

// Adopts a manager already in the scene before making one. A new one is made only in play mode, so
// mInst can still be null afterwards and callers that may run outside play mode test it.
void UpdateManager::CreateInstance()
{
    if (mInst != nullptr)
        return;
    mInst = static_cast<UpdateManager*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<UpdateManager>()));
    if (mInst == nullptr && KestoEngine::Application::get_isPlaying())
    {
        KestoEngine::GameObject* go = KestoEngine::GameObject::New(brask::String::New("_UpdateManager"));
        KestoEngine::Object::DontDestroyOnLoad(go);
        mInst = go->AddComponent<UpdateManager>();
    }
}

// A function already in this list is ignored and keeps its first order. Two delegates count as the
// same when they are one object or share target and method; mb is not compared, and the other
// lists are not searched.
void UpdateManager::Add(KestoEngine::ZedaDurerurod* mb, int32_t updateOrder, OnUpdate* func, EntryList* list)
{
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        OnUpdate* existing = list->get_Item(i)->func.Get();
        if (existing == func ||
            (existing != nullptr && func != nullptr && existing->m_target.Get() == func->m_target.Get() &&
             existing->method_ptr == func->method_ptr))
            return;
    }
    UpdateEntry* entry = brask::NewObject<UpdateEntry>();
    entry->index = updateOrder;
    entry->func = func;
    entry->mb = mb;
    // Remembers that an owner was given, so UpdateList can tell an entry whose owner has since
    // been destroyed from one that never had an owner.
    entry->isZedaDurerurod = mb != nullptr;
    list->Add(entry);
    if (updateOrder != 0)
    {
        // The list's own order is kept for equal indices: a stable sort by descending index.
        const int32_t count = list->get_Count();
        // Neighbours are swapped until a pass changes nothing. Adding orders 10, -5 and 3 leaves
        // 10, 3, -5, which UpdateList runs as -5, 3, 10.
        for (bool changed = true; changed;)
        {
            changed = false;
            for (int32_t i = 1; i < count; ++i)
                if (Compare(list->get_Item(i - 1).Get(), list->get_Item(i).Get()) > 0)
                {
                    brask::Ref<UpdateEntry> t = list->get_Item(i - 1);
                    list->set_Item(i - 1, list->get_Item(i));
                    list->set_Item(i, t);
                    changed = true;
                }
        }
    }
}

// With no manager in the scene outside play mode, the registration is silently dropped.
void UpdateManager::AddUpdate(KestoEngine::ZedaDurerurod* mb, int32_t updateOrder, OnUpdate* func)
{
    CreateInstance();
    if (mInst != nullptr)
        mInst->Add(mb, updateOrder, func, mInst->mOnUpdate.Get());
}

void UpdateManager::AddLateUpdate(KestoEngine::ZedaDurerurod* mb, int32_t updateOrder, OnUpdate* func)
{
    CreateInstance();
    if (mInst != nullptr)
        mInst->Add(mb, updateOrder, func, mInst->mOnLate.Get());
}

void UpdateManager::AddCoroutine(KestoEngine::ZedaDurerurod* mb, int32_t updateOrder, OnUpdate* func)
{
    CreateInstance();
    if (mInst != nullptr)
        mInst->Add(mb, updateOrder, func, mInst->mOnCoro.Get());
}

// Outside play mode the object goes at once, whatever the delay. In play mode a positive delay
// queues it against real time, and zero or less hands it straight to the engine's Destroy.
void UpdateManager::AddDestroy(KestoEngine::Object* obj, float delay)
{
    if (!brask::IsAlive(obj))
        return;
    if (!KestoEngine::Application::get_isPlaying())
    {
        KestoEngine::Object::DestroyImmediate(obj);
        return;
    }
    if (delay > 0.0f)
    {
        CreateInstance();
        DestroyEntry* entry = brask::NewObject<DestroyEntry>();
        entry->obj = obj;
        entry->time = KestoEngine::Time::get_realtimeSinceStartup() + delay;
        mInst->mDest->Add(entry);
        return;
    }
    KestoEngine::Object::Destroy(obj);
}

// Walking backwards lets RemoveAt drop an entry without shifting those still to be visited.
// Entries with a destroyed owner are removed; those with a disabled or inactive owner are skipped
// but stay listed.
void UpdateManager::UpdateList(EntryList* list, float delta)
{
    for (int32_t i = list->get_Count(); i > 0;)
    {
        UpdateEntry* entry = list->get_Item(--i).Get();
        if (entry->isZedaDurerurod)
        {
            KestoEngine::ZedaDurerurod* mb = entry->mb.Get();
            if (!brask::IsAlive(mb))
            {
                list->RemoveAt(i);
                continue;
            }
            if (!mb->get_enabled() || !ZundaTools::GetActive(mb->get_gameObject()))
                continue;
        }
        entry->func->Invoke(delta);
    }
}

void UpdateManager::Start()
{
    if (KestoEngine::Application::get_isPlaying())
    {
        // The first delta is measured from here, so this must be set before the coroutine starts.
        mTime = KestoEngine::Time::get_realtimeSinceStartup();
        StartCoroutine(CoroutineFunction());
    }
}

brask::Enumerator UpdateManager::CoroutineFunction()
{
    while (KestoEngine::Application::get_isPlaying())
    {
        if (!CoroutineUpdate())
            break;
        co_yield nullptr;
    }
}

void UpdateManager::Update()
{
    // Only the component held in mInst may run; any other one removes its own game object before
    // calling anything.
    if (!brask::ReferencesEqual(mInst.Get(), this))
    {
        ZundaTools::Destroy(get_gameObject());
        return;
    }
    UpdateList(mOnUpdate.Get(), KestoEngine::Time::get_deltaTime());
}

void UpdateManager::LateUpdate()
{
    UpdateList(mOnLate.Get(), KestoEngine::Time::get_deltaTime());
    // Start launches the coroutine only in play mode, so outside it the pass is driven from here.
    if (!KestoEngine::Application::get_isPlaying())
        CoroutineUpdate();
}

bool UpdateManager::CoroutineUpdate()
{
    const float now = KestoEngine::Time::get_realtimeSinceStartup();
    const float delta = now - mTime;
    // Too short a step is skipped without moving mTime, so no time is lost: after a pass at 5.0, a
    // call at 5.0004 does nothing and one at 5.016 gets the full 0.016.
    if (delta < 0.001f)
        return true;
    mTime = now;
    UpdateList(mOnCoro.Get(), delta);
    const bool playing = KestoEngine::Application::get_isPlaying();
    for (int32_t i = mDest->size; i > 0;)
    {
        DestroyEntry* entry = (*mDest)[--i].Get();
        // An object queued at 12.0 with a delay of 0.5 goes on the first pass later than 12.5.
        // Outside play mode everything queued goes at once.
        if (!playing || entry->time < mTime)
        {
            if (brask::IsAlive(entry->obj.Get()))
                ZundaTools::Destroy(entry->obj.Get());
            entry->obj = nullptr;
            mDest->RemoveAt(i);
        }
    }
    // An entry without an owner is not removed by UpdateList, so a single one keeps the manager
    // alive. Returning false ends the coroutine.
    if (mOnUpdate->get_Count() == 0 && mOnLate->get_Count() == 0 && mOnCoro->get_Count() == 0 && mDest->size == 0)
    {
        ZundaTools::Destroy(get_gameObject());
        return false;
    }
    return true;
}

void UpdateManager::OnApplicationQuit()
{
    KestoEngine::Object::DestroyImmediate(get_gameObject());
}

void UpdateManager::OnUpdate::Register(brask::ClassBuilder<OnUpdate>& c)
{
    c.Name("", "OnUpdate").Flags(BRASK_CLASS_SEALED).Method("Invoke", &OnUpdate::Invoke);
}

void UpdateManager::UpdateEntry::Register(brask::ClassBuilder<UpdateEntry>& c)
{
    c.Name("", "UpdateEntry")
        .Field("index", &UpdateEntry::index)
        .Field("func", &UpdateEntry::func)
        .Field("mb", &UpdateEntry::mb)
        .Field("isZedaDurerurod", &UpdateEntry::isZedaDurerurod);
}

void UpdateManager::DestroyEntry::Register(brask::ClassBuilder<DestroyEntry>& c)
{
    c.Name("", "DestroyEntry").Field("obj", &DestroyEntry::obj).Field("time", &DestroyEntry::time);
}

void UpdateManager::Register(brask::ClassBuilder<UpdateManager>& c)
{
    using Self = UpdateManager;
    c.Name("", "UpdateManager")
        .StaticField("mInst", &UpdateManager::mInst, BRASK_FIELD_PRIVATE)
        .Field("mOnUpdate", &Self::mOnUpdate, BRASK_FIELD_PRIVATE)
        .Field("mOnLate", &Self::mOnLate, BRASK_FIELD_PRIVATE)
        .Field("mOnCoro", &Self::mOnCoro, BRASK_FIELD_PRIVATE)
        .Field("mDest", &Self::mDest, BRASK_FIELD_PRIVATE)
        .Field("mTime", &Self::mTime, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update)
        .Method("LateUpdate", &Self::LateUpdate)
        .Method("OnApplicationQuit", &Self::OnApplicationQuit)
        .Method("CoroutineFunction", &Self::CoroutineFunction);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUpdateManagerClasses()
{
    brask::ClassOf<UpdateManager>();
}
} // namespace zunda
