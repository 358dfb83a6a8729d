#pragma once
// Tag and layer names (process-wide tables, stored through the TagManager object) and the
// sorting layers of renderers.
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"

enum
{
    kUntagged = 0,
    kRespawnTag = 1,
    kFinishTag = 2,
    kEditorOnlyTag = 3,
    kMainCameraTag = 5,
    kPlayerTag = 6,
    kGameControllerTag = 7,
    kFirstUserTag = 20000,
    kLastUserTag = 30000,
    kNumLayers = 32,
    kFirstUserLayer = 8,
};

// The process-wide name tables.
struct LayerTagManager
{
    static void StaticInitialize();
    static void StaticDestroy();
};

void RegisterTag(unsigned int tag, const std::string& name);
void RegisterLayer(unsigned int index, const std::string& name);
void RegisterDefaultTagsAndLayerMasks();
// The layer index of a name, -1 when unknown.
int StringToLayer(const std::string& name);
// The layer's name; "Layer index out of bounds" and an empty name for indices of 32 and above.
const std::string& LayerToString(unsigned int index);
// The tag number of a name, -1 when unknown; the name of a tag number, empty when unknown.
int StringToTag(const std::string& name);
const std::string& TagToString(unsigned int tag);

struct SortingLayerEntry
{
    std::string name;
    unsigned int userID = 1;
    unsigned int uniqueID = 1;

    static const char* GetTypeString() { return "SortingLayerEntry"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name"); // strings align after their characters
        transfer.Transfer(userID, "userID");
        transfer.Transfer(uniqueID, "uniqueID");
        transfer.Align();
    }
};

class TagManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(TagManager, GlobalGameManager)

public:
    TagManager(MemLabelId label, ObjectCreationMode mode);

    bool ShouldIgnoreInGarbageDependencyTracking() override { return true; }
    virtual void Update() {}

    DECLARE_OBJECT_SERIALIZE()

    // Inserts the "Default" entry (user id 0, unique id 0) at the front when none has user id 0.
    void AddDefaultLayerIfNeeded();
    // Replaces the sorting layers by the single default entry.
    void ResetSortingLayers();

    int GetSortingLayerUserIDFromValue(int value) const;
    int GetSortingLayerValueFromUniqueID(int uniqueID) const;

    std::vector<SortingLayerEntry>& GetSortingLayers() { return m_SortingLayers; }
    int GetDefaultSortingLayerIndex() const { return m_DefaultLayerIndex; }
    // Sets the default index to the first entry with user id 0.
    void FindDefaultLayerIndex();

private:
    std::vector<SortingLayerEntry> m_SortingLayers;
    int m_DefaultLayerIndex;
};

TagManager& GetTagManager();
TagManager* GetTagManagerPtr();
int GetSortingLayerUserIDFromValue(int value);
int GetSortingLayerValueFromUniqueID(int uniqueID);

void RegisterClass_TagManager();
