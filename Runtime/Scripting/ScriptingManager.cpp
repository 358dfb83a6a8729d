/*
 * Ties engine class ids to script classes in both directions and holds a reference on each
 * registered script cache. The rebuild fills a table indexed by class id and a vector sorted by
 * class pointer; both lookups read them without a lock, so a rebuild must come first and must not
 * overlap them. Registering, finding and releasing caches share one recursive mutex. The search
 * along a script class's base chain goes by name and uses neither table.
 */
#include "Runtime/Scripting/ScriptingManager.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Scripting/Scripting_Brask.h"

ScriptingManager::ScriptingManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

ScriptingManager::~ScriptingManager()
{
    // Registered caches are shared with behaviours and scripts that may outlive the manager; the
    // registry's own reference goes, and a cache nobody else holds is destroyed with it.
    std::lock_guard<std::recursive_mutex> lock(GetMonoScriptCacheMutex());
    std::map<unsigned, MonoScriptCache*> caches;
    // Emptying the member first means that anything Release reaches on this thread finds no entry
    // for a cache that is being destroyed.
    caches.swap(m_ScriptCaches);
    for (auto& entry : caches)
    {
        if (entry.second == nullptr)
            continue;
        entry.second->registryReference = false;
        entry.second->Release();
    }
}

namespace
{
bool DerivesFrom(ScriptingClass* klass, ScriptingClass* base)
{
    return klass != nullptr && base != nullptr && (klass == base || scripting_class_is_subclass_of(klass, base));
}
} // namespace

void ScriptingManager::RebuildClassIDToScriptingClass()
{
    std::vector<int> classIDs;
    Object::FindAllDerivedClasses(ClassID(Object), &classIDs, false);
    int largest = -1;
    for (int classID : classIDs)
        largest = std::max(largest, classID);
    // Ids index the table directly: a largest id of 5 gives 6 slots, and no classes at all gives
    // one null slot.
    m_ScriptingClassesForClassID.assign(static_cast<size_t>(largest + 1 > 0 ? largest + 1 : 1), nullptr);
    m_ClassIDForScriptingClass.clear();

    ScriptingClass* scriptObject = scripting_class_from_fullname(kEngineAssemblyName, kEngineNameSpace, "Object");
    // The audio namespace is tried when the engine namespace lacks the name, not when its class
    // fails the Object test. Without a script Object every answer is null.
    auto ownScriptClass = [scriptObject](int classID) -> ScriptingClass* {
        const char* name = Object::ClassIDToString(classID).c_str();
        ScriptingClass* klass = scripting_class_from_fullname(kEngineAssemblyName, kEngineNameSpace, name);
        if (klass == nullptr)
            klass = scripting_class_from_fullname(kEngineAssemblyName, kEngineAudioNameSpace, name);
        return DerivesFrom(klass, scriptObject) ? klass : nullptr;
    };

    for (int classID : classIDs)
    {
        ScriptingClass* own = ownScriptClass(classID);
        ScriptingClass* klass = own;
        // If class 8 has no script class but its parent 4 has, slot 8 gets the class of 4. The
        // reverse map takes own classes alone, so that class still leads back to 4 and not to 8.
        for (int ancestor = Object::GetSuperClassID(classID); klass == nullptr && ancestor >= 0;
             ancestor = Object::GetSuperClassID(ancestor))
        {
            klass = ownScriptClass(ancestor);
            if (ancestor == ClassID(Object))
                break;
        }
        m_ScriptingClassesForClassID[classID] = klass;
        if (own != nullptr)
            m_ClassIDForScriptingClass.emplace_back(own, classID);
    }

    // The stable sort keeps equal classes in classIDs order and unique keeps the first, so (K, 7)
    // before (K, 9) leaves K with 7. std::less orders unrelated pointers, which a plain < does not
    // guarantee.
    std::stable_sort(m_ClassIDForScriptingClass.begin(), m_ClassIDForScriptingClass.end(),
                     [](const auto& a, const auto& b) { return std::less<ScriptingClass*>()(a.first, b.first); });
    m_ClassIDForScriptingClass.erase(std::unique(m_ClassIDForScriptingClass.begin(), m_ClassIDForScriptingClass.end(),
                                                 [](const auto& a, const auto& b) { return a.first == b.first; }),
                                     m_ClassIDForScriptingClass.end());
}

ScriptingClass* ScriptingManager::ClassIDToScriptingClass(int classID) const
{
    if (classID < 0 || static_cast<size_t>(classID) >= m_ScriptingClassesForClassID.size())
        return nullptr;
    return m_ScriptingClassesForClassID[classID];
}

int ScriptingManager::ClassIDForScriptingClass(ScriptingClass* klass) const
{
    // The comparison must match the sort in the rebuild. lower_bound may stop at a greater class,
    // hence the equality test after it.
    auto it = std::lower_bound(
        m_ClassIDForScriptingClass.begin(), m_ClassIDForScriptingClass.end(), klass,
        [](const auto& entry, ScriptingClass* k) { return std::less<ScriptingClass*>()(entry.first, k); });
    if (it == m_ClassIDForScriptingClass.end() || it->first != klass)
        return -1;
    return it->second;
}

ScriptingObject* ScriptingManager::CreateInstance(ScriptingClass* klass)
{
    return klass != nullptr ? scripting_object_new(klass) : nullptr;
}

MonoScriptCache* ScriptingManager::GetMonoScriptCache(unsigned key)
{
    std::lock_guard<std::recursive_mutex> lock(GetMonoScriptCacheMutex());
    auto it = m_ScriptCaches.find(key);
    return it != m_ScriptCaches.end() ? it->second : nullptr;
}

void ScriptingManager::RegisterScriptCache(MonoScriptCache* cache)
{
    std::lock_guard<std::recursive_mutex> lock(GetMonoScriptCacheMutex());
    MonoScriptCache*& entry = m_ScriptCaches[cache->classKey];
    // The first cache registered under a key stays; a later one is left untouched and gains no
    // reference.
    if (entry != nullptr)
        return;
    entry = cache;
    // A cache made before any manager existed (or kept past an earlier one) carries no registry
    // reference yet; the registry takes one, as it holds the last reference of what it registers.
    if (!cache->registryReference)
    {
        cache->registryReference = true;
        cache->refCount.fetch_add(1);
    }
}

void ScriptingManager::NotifyScriptCacheRelease(unsigned key)
{
    std::lock_guard<std::recursive_mutex> lock(GetMonoScriptCacheMutex());
    auto it = m_ScriptCaches.find(key);
    // A count of 2 or more means somebody besides the registry still holds the cache. At 1 the
    // registry's reference is the last and is dropped below.
    if (it == m_ScriptCaches.end() || it->second == nullptr || it->second->RefCount() >= 2)
        return;
    MonoScriptCache* cache = it->second;
    // The entry goes before the release, so the map cannot keep a pointer to a destroyed cache.
    m_ScriptCaches.erase(it);
    cache->registryReference = false;
    cache->Release();
}

ScriptingManager* GetScriptingManager()
{
    return static_cast<ScriptingManager*>(GetManagerPtrFromContext(ManagerContext::kMonoManager));
}

namespace Scripting
{
int GetClassIDFromScriptingClass(ScriptingClass* klass)
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    if (!DerivesFrom(klass, common.monoObject))
        return -1;
    int classID = -1;
    for (ScriptingClass* current = klass; current != nullptr; current = scripting_class_get_parent(current))
    {
        const char* name = scripting_class_get_name(current);
        // Both name and namespace must match, so a class called ScriptableObject in another
        // namespace is looked up under its own name.
        if (std::strcmp(name, "ScriptableObject") == 0 &&
            std::strcmp(scripting_class_get_namespace(current), kEngineNameSpace) == 0)
            name = "ZedaDurerurod";
        classID = Object::StringToClassID(name);
        if (classID >= 0 && Object::ClassIDToRTTI(classID) != nullptr)
        {
            const bool scriptSide =
                DerivesFrom(current, common.monoBehaviour) || DerivesFrom(current, common.scriptableObject);
            const bool engineSide = Object::IsDerivedFromClassID(classID, ClassID(ZedaDurerurod));
            // A script component whose name matches an engine class outside ZedaDurerurod gives
            // true against false: the match is refused and the walk goes on to the parent.
            if (scriptSide == engineSide)
                return classID;
            classID = -1;
        }
    }
    return classID;
}
} // namespace Scripting
