// Default tags and layers, the TagManager's stored form and the sorting-layer look-ups.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Serialize/CacheWrap.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "tools/serialize/SerializedFileWriter.h"
#include "tests/Runtime/BaseClasses/ManagersTestSupport.h"
#include "tests/Support/TransferBytes.h"

namespace
{
// Writes the stored form field by field, as a file would hold it.
class StoredTagManager
{
public:
    std::vector<std::string> tags;
    std::string layers[32];
    std::vector<SortingLayerEntry> sorting;

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(tags, "tags");
        for (std::string& layer : layers)
        {
            transfer.Transfer(layer, "layer");
            transfer.Align();
        }
        transfer.Transfer(sorting, "m_SortingLayers");
    }
};

template <class T> void ReadFromMemory(T& value, std::vector<UInt8> bytes)
{
    bytes.resize(bytes.size() + 256, 0);
    UInt8* block = bytes.data();
    MemoryCacherReadBlocks source(&block, bytes.size(), bytes.size());
    StreamedBinaryRead<false> read;
    CachedReader& cache = read.Init(0);
    cache.InitRead(source, 0, bytes.size() - 256);
    if constexpr (std::is_base_of_v<Object, T>)
        value.VirtualRedirectTransfer(read);
    else
        value.Transfer(read);
}

class Tags : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterClass_TagManager(); // the only engine class these tests need
        Object::InitializeAllClasses();
        ManagerContextInitializeClasses();
    }
    void SetUp() override
    {
        manager = static_cast<TagManager*>(Object::Produce(ClassID(TagManager)));
        SetManagerPtrInContext(ManagerContext::kTagManager, manager);
        RegisterDefaultTagsAndLayerMasks();
    }
    void TearDown() override { DestroySingleObject(manager); }

    void Read(StoredTagManager& stored)
    {
        std::vector<UInt8> bytes = WriteToBytes(stored);
        ReadFromMemory(*manager, bytes);
    }

    TagManager* manager = nullptr;
};
} // namespace

TEST_F(Tags, DefaultTagsAndLayers)
{
    EXPECT_EQ(4, StringToLayer("Water"));
    EXPECT_EQ(2, StringToLayer("Ignore Raycast"));
    EXPECT_EQ(-1, StringToLayer("Nothing"));
    EXPECT_EQ("", LayerToString(3));
    EXPECT_EQ("UI", LayerToString(5));
    EXPECT_EQ(7, StringToTag("GameController"));
    EXPECT_EQ("Player", TagToString(6));

    ReportCapture reports;
    EXPECT_EQ("", LayerToString(32));
    EXPECT_EQ(1, reports.Count("Layer index out of bounds"));
}

TEST_F(Tags, UserTagsReadAndWriteBackIdentically)
{
    StoredTagManager stored;
    stored.tags = {"Enemy", ""};
    Read(stored);
    EXPECT_EQ(20000, StringToTag("Enemy"));
    EXPECT_EQ("", TagToString(20001));
    EXPECT_EQ(20001, StringToTag(""));

    StoredTagManager written;
    std::vector<UInt8> bytes = WriteToBytes(*manager);
    ReadFromMemory(written, bytes);
    EXPECT_EQ(stored.tags, written.tags);
    EXPECT_EQ("Water", written.layers[4]);

    // An empty list is written as one empty name.
    RegisterDefaultTagsAndLayerMasks();
    bytes = WriteToBytes(*manager);
    ReadFromMemory(written, bytes);
    EXPECT_EQ(std::vector<std::string>{""}, written.tags);
}

TEST_F(Tags, BuiltinLayerNamesStayAndDuplicateUserLayersAreReported)
{
    StoredTagManager stored;
    stored.tags = {""};
    stored.layers[4] = "Lava";
    stored.layers[9] = "Water";
    stored.layers[12] = "Enemies";
    ReportCapture reports;
    Read(stored);
    EXPECT_EQ("Water", LayerToString(4));
    EXPECT_EQ(-1, StringToLayer("Lava"));
    EXPECT_EQ("Water", LayerToString(9));
    EXPECT_EQ(4, StringToLayer("Water"));
    EXPECT_EQ(12, StringToLayer("Enemies"));
    EXPECT_EQ(1, reports.Count("Default GameObject BitMask: Water already registered")) << reports.All();
}

TEST_F(Tags, SortingLayerValues)
{
    StoredTagManager stored;
    stored.tags = {""};
    stored.sorting = {{"A", 5, 11}, {"Default", 0, 0}, {"B", 7, 13}};
    Read(stored);
    EXPECT_EQ(1, manager->GetDefaultSortingLayerIndex());
    const struct
    {
        int uniqueID, value;
    } values[] = {{11, -1}, {13, 1}, {0, 0}, {99, 0}};
    for (const auto& c : values)
        EXPECT_EQ(c.value, GetSortingLayerValueFromUniqueID(c.uniqueID)) << "unique id " << c.uniqueID;
    const struct
    {
        int value, userID;
    } users[] = {{1, 7}, {2, 0}, {-1, 5}, {0, 0}, {-2, 0}};
    for (const auto& c : users)
        EXPECT_EQ(c.userID, GetSortingLayerUserIDFromValue(c.value)) << "value " << c.value;
}

TEST_F(Tags, SortingLayersWithoutDefaultGetOneInFront)
{
    StoredTagManager stored;
    stored.tags = {""};
    stored.sorting = {{"A", 5, 11}, {"B", 7, 13}};
    Read(stored);
    ASSERT_EQ(3u, manager->GetSortingLayers().size());
    EXPECT_EQ("Default", manager->GetSortingLayers()[0].name);
    EXPECT_EQ(0, manager->GetDefaultSortingLayerIndex());
    EXPECT_EQ(1, GetSortingLayerValueFromUniqueID(11));
    EXPECT_EQ(2, GetSortingLayerValueFromUniqueID(13));
}
