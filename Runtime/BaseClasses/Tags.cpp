/*
 * Keeps the process-wide tables that turn tag and layer names into numbers and back, and the
 * ordered list of sorting layers held by the manager object. The register functions fill the
 * tables, the lookups read them, and both reach them through Tables(), which creates them when
 * needed. Reading a TagManager clears the tables, registers the built-in names and then adds the
 * stored ones; writing collects user tags and layer names from the same tables. Sorting layers are
 * addressed by their distance from the entry with user id 0.
 */
#include "Runtime/BaseClasses/Tags.h"

#include <map>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

IMPLEMENT_CLASS(TagManager)
IMPLEMENT_OBJECT_SERIALIZE(TagManager)

namespace
{
// tagNames and layerNames lead from name to number, tagNumbers and layers back. The two directions
// are filled separately, so a name registered twice can resolve to one number and still be listed
// under both.
struct NameTables
{
    std::map<std::string, unsigned> tagNames;
    std::map<unsigned, std::string> tagNumbers;
    std::map<std::string, unsigned> layerNames;
    std::string layers[kNumLayers];
};
NameTables* gTables = nullptr;
// Handed out by reference for unknown numbers, so it has to outlive the lookups.
const std::string kEmpty;

RegisterRuntimeInitializeAndCleanup s_LayerTagManagerCallbacks(&LayerTagManager::StaticInitialize,
                                                               &LayerTagManager::StaticDestroy, 0);

NameTables& Tables()
{
    // Tables are made by the start-up registry; code run before it (tests of one area) gets them
    // on first use.
    if (gTables == nullptr)
        LayerTagManager::StaticInitialize();
    return *gTables;
}

int TagManagerInstanceID()
{
    Object* manager = GetManagerPtrFromContext(ManagerContext::kTagManager);
    return manager != nullptr ? manager->GetInstanceID() : 0;
}

void ReportDuplicate(const std::string& text)
{
    DebugStringToFile(text, 0, "", __LINE__, kLog, TagManagerInstanceID());
}
} // namespace

void LayerTagManager::StaticInitialize()
{
    // Tables() may have created them before the start-up registry runs; a second allocation would
    // lose the names registered so far.
    if (gTables == nullptr)
        gTables = KESTO_NEW(NameTables, kMemResource)();
}

void LayerTagManager::StaticDestroy()
{
    KESTO_DELETE(gTables, kMemResource);
    // Null makes a later Tables() call build new tables instead of using the freed ones.
    gTables = nullptr;
}

// Each map keeps its first entry. Registering "Foo" as 20000 and then as 20001 reports a
// duplicate; StringToTag gives 20000, while TagToString gives "Foo" for both numbers. Repeated
// empty names are not reported by the name map.
void RegisterTag(unsigned int tag, const std::string& name)
{
    NameTables& tables = Tables();
    if (!tables.tagNames.insert(std::make_pair(name, tag)).second && !name.empty())
        ReportDuplicate("Default GameObject Tag: " + name + " already registered");
    if (!tables.tagNumbers.insert(std::make_pair(tag, name)).second)
        ReportDuplicate("Default GameObject Tag for name: " + name + " already registered");
}

void RegisterLayer(unsigned int index, const std::string& name)
{
    // Keeps the write to the 32-entry array below in bounds.
    if (index >= kNumLayers)
        return;
    NameTables& tables = Tables();
    if (!tables.layerNames.insert(std::make_pair(name, index)).second && !name.empty())
        ReportDuplicate("Default GameObject BitMask: " + name + " already registered");
    // The first non-empty name keeps the slot; a later one is reported and leaves it unchanged.
    if (tables.layers[index].empty())
        tables.layers[index] = name;
    else
        ReportDuplicate("Default GameObject BitMask for name: " + name + " already registered");
}

void RegisterDefaultTagsAndLayerMasks()
{
    NameTables& tables = Tables();
    tables.tagNames.clear();
    tables.tagNumbers.clear();
    tables.layerNames.clear();
    for (std::string& layer : tables.layers)
        layer.clear();
    // The manager may not exist yet; the name tables are refilled either way.
    if (TagManager* manager = GetTagManagerPtr())
        manager->ResetSortingLayers();

    RegisterTag(kUntagged, "Untagged");
    RegisterTag(kRespawnTag, "Respawn");
    RegisterTag(kFinishTag, "Finish");
    RegisterTag(kEditorOnlyTag, "EditorOnly");
    RegisterTag(kMainCameraTag, "MainCamera");
    RegisterTag(kGameControllerTag, "GameController");
    RegisterTag(kPlayerTag, "Player");
    RegisterLayer(0, "Default");
    RegisterLayer(1, "TransparentFX");
    RegisterLayer(2, "Ignore Raycast");
    RegisterLayer(4, "Water");
    RegisterLayer(5, "UI");
}

int StringToLayer(const std::string& name)
{
    NameTables& tables = Tables();
    auto found = tables.layerNames.find(name);
    return found == tables.layerNames.end() ? -1 : static_cast<int>(found->second);
}

const std::string& LayerToString(unsigned int index)
{
    if (index >= kNumLayers)
    {
        ErrorString("Layer index out of bounds");
        return kEmpty;
    }
    return Tables().layers[index];
}

int StringToTag(const std::string& name)
{
    NameTables& tables = Tables();
    auto found = tables.tagNames.find(name);
    return found == tables.tagNames.end() ? -1 : static_cast<int>(found->second);
}

const std::string& TagToString(unsigned int tag)
{
    NameTables& tables = Tables();
    auto found = tables.tagNumbers.find(tag);
    return found == tables.tagNumbers.end() ? kEmpty : found->second;
}

TagManager::TagManager(MemLabelId label, ObjectCreationMode mode) : Super(label, mode), m_DefaultLayerIndex(0)
{
    ResetSortingLayers();
}

void TagManager::ResetSortingLayers()
{
    m_SortingLayers.clear();
    SortingLayerEntry entry;
    entry.name = "Default";
    entry.userID = 0;
    entry.uniqueID = 0;
    m_SortingLayers.push_back(entry);
    m_DefaultLayerIndex = 0;
}

void TagManager::AddDefaultLayerIfNeeded()
{
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (entry.userID == 0)
            return;
    }
    SortingLayerEntry entry;
    entry.name = "Default";
    entry.userID = 0;
    entry.uniqueID = 0;
    m_SortingLayers.insert(m_SortingLayers.begin(), entry);
    m_DefaultLayerIndex = 0;
}

void TagManager::FindDefaultLayerIndex()
{
    m_DefaultLayerIndex = 0;
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
    {
        if (m_SortingLayers[i].userID == 0)
        {
            m_DefaultLayerIndex = static_cast<int>(i);
            return;
        }
    }
}

int TagManager::GetSortingLayerUserIDFromValue(int value) const
{
    // Value 0 is the default layer. With the layers Back, Default, Front the default index is 1,
    // so value -1 gives Back's user id and 1 gives Front's. The sum is made in 64 bits so that an
    // extreme value cannot overflow; positions outside the list give 0.
    const long long position = static_cast<long long>(m_DefaultLayerIndex) + value;
    if (position < 0 || position >= static_cast<long long>(m_SortingLayers.size()))
        return 0;
    return static_cast<int>(m_SortingLayers[position].userID);
}

int TagManager::GetSortingLayerValueFromUniqueID(int uniqueID) const
{
    // Unique id 0 belongs to the default entry, which is the origin of the values.
    if (uniqueID == 0)
        return 0;
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
    {
        if (m_SortingLayers[i].uniqueID == static_cast<unsigned>(uniqueID))
            return static_cast<int>(i) - m_DefaultLayerIndex;
    }
    return 0;
}

template <class TransferFunction> void TagManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;

    std::vector<std::string> tags;
    // Cleared before the stored names are registered, so names of an earlier load are not reported
    // as duplicates.
    if (transfer.IsReading())
        RegisterDefaultTagsAndLayerMasks();
    else
    {
        const NameTables& tables = Tables();
        // The map is ordered by number, so the user tags are written in ascending order from
        // 20000.
        for (auto it = tables.tagNumbers.lower_bound(kFirstUserTag);
             it != tables.tagNumbers.end() && it->first <= kLastUserTag; ++it)
            tags.push_back(it->second);
        // The written list ends with an empty name, also when there are no user tags.
        if (tags.empty() || !tags.back().empty())
            tags.push_back(std::string());
    }
    transfer.Transfer(tags, "tags", 2048);
    if (transfer.IsReading())
    {
        // The position gives the number: the third stored tag, i = 2, becomes 20002.
        for (size_t i = 0; i < tags.size(); ++i)
            RegisterTag(kFirstUserTag + static_cast<unsigned>(i), tags[i]);
    }

    for (int i = 0; i < kNumLayers; ++i)
    {
        std::string name;
        if (!transfer.IsReading())
            name = LayerToString(i);
        // Each layer is a field of its own: 7 is "Builtin Layer 7", 8 is "User Layer 8".
        const std::string fieldName = i < kFirstUserLayer ? Format("Builtin Layer %d", i) : Format("User Layer %d", i);
        transfer.Transfer(name, fieldName.c_str(), i < kFirstUserLayer ? 16 : 0);
        transfer.Align();
        // The built-in layers' names are fixed by the engine; stored ones are ignored.
        if (transfer.IsReading() && i >= kFirstUserLayer)
            RegisterLayer(i, name);
    }

    transfer.Transfer(m_SortingLayers, "m_SortingLayers");
    if (transfer.IsReading())
    {
        // Inserting at the front shifts the other entries, so the index is searched afterwards.
        AddDefaultLayerIfNeeded();
        FindDefaultLayerIndex();
    }
}

TagManager* GetTagManagerPtr()
{
    Object* manager = GetManagerPtrFromContext(ManagerContext::kTagManager);
    return manager != nullptr && manager->IsDerivedFrom<TagManager>() ? static_cast<TagManager*>(manager) : nullptr;
}

TagManager& GetTagManager()
{
    // Needs a manager in the context; code that may run without one uses the pointer version.
    return *GetTagManagerPtr();
}

int GetSortingLayerUserIDFromValue(int value)
{
    TagManager* manager = GetTagManagerPtr();
    return manager != nullptr ? manager->GetSortingLayerUserIDFromValue(value) : 0;
}

int GetSortingLayerValueFromUniqueID(int uniqueID)
{
    TagManager* manager = GetTagManagerPtr();
    return manager != nullptr ? manager->GetSortingLayerValueFromUniqueID(uniqueID) : 0;
}
