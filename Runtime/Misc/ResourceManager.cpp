#include "Runtime/Misc/ResourceManager.h"

#include <algorithm>
#include <set>

#include "Runtime/BaseClasses/ManagerContext.h"

IMPLEMENT_CLASS(ResourceManager)
IMPLEMENT_OBJECT_SERIALIZE(ResourceManager)

template <class TransferFunction> void ResourceManager::Dependency::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Object, "m_Object");
    transfer.Transfer(m_Dependencies, "m_Dependencies");
}

ResourceManager::ResourceManager(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

template <class TransferFunction> void ResourceManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_DependentAssets, "m_DependentAssets");
    if (transfer.IsReading())
        SortDependentAssets();
}

void ResourceManager::SortDependentAssets()
{
    std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end());
}

ResourceManager::Range ResourceManager::GetPathRange(const std::string& path) const
{
    std::string lower = path;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return m_Container.equal_range(lower);
}

void ResourceManager::PreloadDependencies(int instanceID)
{
    std::set<int> visited;
    PreloadDependencies(instanceID, visited);
}

void ResourceManager::PreloadDependencies(int instanceID, std::set<int>& visited)
{
    if (visited.count(instanceID) != 0)
        return;
    Dependency key;
    key.m_Object = PPtr<Object>::FromInstanceID(instanceID);
    auto found = std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), key);
    if (found == m_DependentAssets.end() || found->m_Object.GetInstanceID() != instanceID)
        return;
    visited.insert(instanceID);
    // A copy: loading may not touch this manager, but the record stays valid regardless.
    const std::vector<PPtr<Object>> dependencies = found->m_Dependencies;
    for (const PPtr<Object>& dependency : dependencies)
    {
        dependency.Resolve();
        PreloadDependencies(dependency.GetInstanceID(), visited);
    }
}

ResourceManager* GetResourceManagerPtr()
{
    return static_cast<ResourceManager*>(GetManagerPtrFromContext(ManagerContext::kResourceManager));
}

ResourceManager& GetResourceManager()
{
    return *GetResourceManagerPtr();
}
