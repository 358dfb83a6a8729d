// Named objects: the name starts empty, setting an equal name keeps its block, and the name
// travels through the stored form.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Containers/ConstantStringManager.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "tools/serialize/SerializedFileWriter.h"
#include "tests/Support/TransferBytes.h"

// A concrete asset class at an id no engine class uses.
constexpr int ClassID_NamedProbe = 7;
// Adds nothing to NamedObject; it only gives the tests a concrete class that Object::Produce can
// make by id.
class NamedProbe : public NamedObject
{
    REGISTER_DERIVED_CLASS(NamedProbe, NamedObject)
public:
    NamedProbe(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};
IMPLEMENT_CLASS(NamedProbe)

namespace
{
class NamedObjects : public ::testing::Test
{
protected:
    // Runs once for the suite. The class is registered before InitializeAllClasses so that the
    // set-up of the classes includes it.
    static void SetUpTestSuite()
    {
        ConstantStringManager::StaticInitialize();
        RegisterClass_NamedProbe();
        Object::InitializeAllClasses();
    }
    static void TearDownTestSuite() { ConstantStringManager::StaticCleanup(); }
    // The caller owns the object and ends it with DestroySingleObject.
    NamedObject* Produce() { return static_cast<NamedObject*>(Object::Produce(ClassID(NamedProbe))); }
};
} // namespace

TEST_F(NamedObjects, FreshAssetHasTheEmptyTableName)
{
    NamedObject* asset = Produce();
    EXPECT_STREQ("", asset->GetName());
    // Compares addresses, not characters: a fresh name points at the table's own empty string.
    EXPECT_EQ(GetConstantStringManager().GetEmptyString(), asset->GetName());
    DestroySingleObject(asset);
}

TEST_F(NamedObjects, EqualNameKeepsTheBlockAndTableNamesOwnNothing)
{
    NamedObject* asset = Produce();
    asset->SetName("Cube");
    const uintptr_t word = asset->GetNameString().GetWord();
    // The lowest bit of the word tells the two kinds of name apart: 1 for a block the name owns,
    // as with "Cube", and 0 for a string of the constant table, as with "TextMesh".
    EXPECT_EQ(1u, word & 1);
    asset->SetName("Cube");
    EXPECT_EQ(word, asset->GetNameString().GetWord());
    asset->SetName("TextMesh");
    EXPECT_EQ(0u, asset->GetNameString().GetWord() & 1);
    DestroySingleObject(asset);
}

TEST_F(NamedObjects, NameTravelsThroughTheStoredForm)
{
    NamedObject* source = Produce();
    source->SetName("Sword of Dawn");
    std::vector<UInt8> bytes = WriteToBytes(*source);
    // A 32-bit length, the characters, padding to 4 bytes.
    ASSERT_EQ(4u + 16u, bytes.size());
    // The length's low byte comes first. The 13 characters take 3 bytes of padding to reach 16,
    // which with the 4 length bytes makes 20.
    EXPECT_EQ(13, bytes[0]);

    // Growing the vector may move its storage, so the block pointer is taken afterwards. The
    // reader is still told to read just the 20 stored bytes.
    bytes.resize(bytes.size() + 64, 0);
    UInt8* block = bytes.data();
    // The whole buffer is presented as a single block, hence the same size twice.
    MemoryCacherReadBlocks source_blocks(&block, bytes.size(), bytes.size());
    StreamedBinaryRead<false> read;
    CachedReader& reader = read.Init(0);
    reader.InitRead(source_blocks, 0, 20);
    NamedObject* copy = Produce();
    copy->VirtualRedirectTransfer(read);
    EXPECT_STREQ("Sword of Dawn", copy->GetName());
    DestroySingleObject(source);
    DestroySingleObject(copy);
}
