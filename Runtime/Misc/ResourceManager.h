#pragma once
// The resource directory of a build: maps the lower-case path of every asset placed in the
// resources to that asset, and records which other assets each one needs, so that loading an
// asset by path loads its dependencies first.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

class ResourceManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(ResourceManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE()

public:
    struct Dependency
    {
        PPtr<Object> m_Object;
        std::vector<PPtr<Object>> m_Dependencies;

        static const char* GetTypeString() { return "ResourceManager_Dependency"; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer);
        bool operator<(const Dependency& other) const { return m_Object < other.m_Object; }
    };

    typedef std::multimap<std::string, PPtr<Object>> Container;
    typedef std::pair<Container::const_iterator, Container::const_iterator> Range;

    ResourceManager(MemLabelId label, ObjectCreationMode mode);

    // The entries stored under the path, lower-cased first (ASCII); possibly empty, in file order.
    Range GetPathRange(const std::string& path) const;
    // Loads everything the asset needs, directly or through other listed assets.
    void PreloadDependencies(int instanceID);

    bool ShouldIgnoreInGarbageDependencyTracking() override { return true; }

    Container& GetContainer() { return m_Container; }
    std::vector<Dependency>& GetDependentAssets() { return m_DependentAssets; }
    // Restores the order PreloadDependencies searches in (done after every read).
    void SortDependentAssets();

private:
    void PreloadDependencies(int instanceID, std::set<int>& visited);

    Container m_Container;
    std::vector<Dependency> m_DependentAssets;
};

ResourceManager& GetResourceManager();
ResourceManager* GetResourceManagerPtr();
void RegisterClass_ResourceManager();
