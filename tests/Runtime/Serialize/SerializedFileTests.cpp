// Serialized file header and metadata: hand-assembled byte fixtures (from the layout tables, so a
// fault shared by writer and reader cannot hide) and the writer's corrupt variants.
#include "tests/Runtime/Serialize/SerializeTestSupport.h"

#include "Runtime/Serialize/SerializedFile.h"

namespace
{
// Version 9, little-endian, one SerializeTestComponent (class 10) at path id 1 holding
// m_Value = 7 and a null m_Target.
const char* kVersion9File =
    "0000002f 0000005c 00000009 00000050 00 000000" // header: metadata 47, file 92, v9, data at 80
    "312e302e3000"                                  // "1.0.0"
    "09000000"                                      // build target 9
    "00000000"                                      // no type trees
    "00000000"                                      // 4-byte path ids
    "01000000"                                      // one object
    "01000000 00000000 0c000000 0a000000 0a00 0000" // path 1, start 0, size 12, type 10, class 10
    "00000000"                                      // no externals
    "00"                                            // trailing string
    "00000000000000000000000000"                    // padding to the data offset (67 -> 80)
    "07000000 00000000 00000000";                   // m_Value, m_Target (0, 0)

// Version 8: data right after the header, metadata at the end (endianness byte first).
const char* kVersion8File = "00000030 00000050 00000008 00000000 00 000000" // header: metadata 48, file 80, v8
                            "07000000 00000000 00000000"                    // object at 20
                            "00"                                            // endianness: little
                            "312e302e3000 09000000 00000000 00000000 01000000"
                            "01000000 14000000 0c000000 0a000000 0a00 0000" // path 1, start 20, size 12
                            "00000000 00";

// Version 9 with 8-byte path ids: stored path id 0x0000000100000002.
const char* kLongIDFile = "00000033 0000005c 00000009 00000050 00 000000"
                          "312e302e3000 09000000 00000000"
                          "01000000" // long ids
                          "01000000"
                          "02000000 01000000 00000000 0c000000 0a000000 0a00 0000"
                          "00000000 00"
                          "000000000000000000" // 71 -> 80
                          "07000000 00000000 00000000";

// Works on a SerializedFile directly, without the persistent manager that PersistentManagerTest
// sets up. An object a test creates through ReadObject is therefore not unloaded by the fixture,
// and the test has to destroy it itself.
class SerializedFileTest : public ::testing::Test
{
protected:
    // The classes have to be known before a table is queried: TableQueries shows that an entry of
    // an unregistered class is left out of the id list.
    void SetUp() override { RegisterSerializeTestClasses(); }

    // Opens bytes written to a file; the SerializedFile is kept for inspection.
    bool Open(const std::vector<UInt8>& bytes, int options = 0)
    {
        // Every call reuses one file name, so a second Open in a test overwrites the first file.
        // MetadataFaultsFailWithTheirMessages relies on this name when it rebuilds the path for
        // the expected message.
        std::string path = m_Folder.File("test.assets");
        // EXPECT rather than ASSERT, because the ASSERT macros return void and can't be used in a
        // function that returns bool.
        EXPECT_TRUE(SerializedFileWriter::WriteBytesToFile(path, bytes));
        // A new object for each call keeps table entries of an earlier Open from leaking into the
        // next one. It stays in m_File after a failed open too, so check the result before
        // querying it.
        m_File = std::make_unique<SerializedFile>();
        ResourceImageGroup images;
        return m_File->InitializeRead(path, images, kFileCacheBlockSize, 2, options, 0);
    }

    // Declared before m_File on purpose: members are destroyed in reverse order, so the
    // SerializedFile goes before the folder that holds its file.
    TempFolder m_Folder;
    std::unique_ptr<SerializedFile> m_File;
};

// Builds the same object the fixtures hold: 4 bytes of m_Value, low byte first, then 8 zero bytes
// for the null m_Target. Only the low byte of value is stored, so 7 gives 07 00 00 00 and values
// above 255 would be cut.
std::vector<SerializedFileWriter::ObjectData> OneComponent(int value = 7)
{
    SerializedFileWriter::ObjectData object;
    object.pathID = 1;
    object.classID = ClassID_SerializeTestComponent;
    object.data = {(UInt8)value, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return {object};
}
} // namespace

// Checks the reader against bytes typed by hand first, then the writer against the same bytes, so
// neither is tested only by the other.
TEST_F(SerializedFileTest, HandAssembledVersion9FileOpensAndMatchesTheWriter)
{
    LogCapture log;
    std::vector<UInt8> fixture = FromHex(kVersion9File);
    ASSERT_EQ(fixture.size(), 92u);
    ASSERT_TRUE(Open(fixture)) << log.All();
    EXPECT_EQ(m_File->GetBuildTarget(), 9);
    EXPECT_TRUE(m_File->IsAvailable(1));
    EXPECT_EQ(m_File->GetClassID(1), ClassID_SerializeTestComponent);
    // byteStart is absolute: the data offset 80 from the header plus the entry's stored start 0.
    EXPECT_EQ(m_File->GetObjects().at(1).byteStart, 80u);
    EXPECT_EQ(m_File->GetHighestID(), 1);
    EXPECT_EQ(m_File->GetOptions(), kSerializedFileOptions);
    // Compares every byte, so a change to the writer's defaults, its padding or the version string
    // it writes breaks this line until the fixture is updated.
    EXPECT_EQ(SerializedFileWriter::Build(OneComponent(), SerializedFileWriter::Options()), fixture);
    EXPECT_EQ(log.Size(), 0u) << log.All();
}

TEST_F(SerializedFileTest, Version8PlacesTheMetadataAtTheEnd)
{
    LogCapture log;
    ASSERT_TRUE(Open(FromHex(kVersion8File))) << log.All();
    EXPECT_TRUE(m_File->IsAvailable(1));
    // The header's data offset is 0 in this layout, so the stored start 20 (0x14) is already the
    // absolute position, right behind the 20-byte header.
    EXPECT_EQ(m_File->GetObjects().at(1).byteStart, 20u);

    // The writer's version-8 layout reads back the same way.
    SerializedFileWriter::Options options;
    options.version = 8;
    ASSERT_TRUE(Open(SerializedFileWriter::Build(OneComponent(), options))) << log.All();
    EXPECT_TRUE(m_File->IsAvailable(1));
}

// The stored id has 2 in its low half and 1 in its high half. Finding 2 but not 1 shows that the
// low half became the id and the high half was dropped.
TEST_F(SerializedFileTest, LongPathIDsKeepTheLow32Bits)
{
    LogCapture log;
    ASSERT_TRUE(Open(FromHex(kLongIDFile))) << log.All();
    EXPECT_TRUE(m_File->IsAvailable(2));
    EXPECT_FALSE(m_File->IsAvailable(1));
    EXPECT_EQ(m_File->GetHighestID(), 2);
}

TEST_F(SerializedFileTest, ObjectEndingExactlyAtTheBoundIsAcceptedOneMoreByteFailsTheFile)
{
    LogCapture log;
    std::vector<UInt8> fixture = FromHex(kVersion9File);
    ASSERT_TRUE(Open(fixture));
    // Size field of the first table entry: header 20 + string 6 + three u32 + count 4 + path 4 + start 4.
    const size_t sizeField = 20 + 6 + 12 + 4 + 4 + 4;
    // Guards the offset computed above: it comes to 50, and if the fixture's layout changes this
    // stops the test before the wrong byte is patched.
    ASSERT_EQ(fixture[sizeField], 0x0c);
    // The object starts at 80, so size 12 ends at 92, exactly the file size, while size 13 ends at
    // 93, one byte past it.
    fixture[sizeField] = 0x0d;
    EXPECT_FALSE(Open(fixture));
    // The capture spans both opens, so a count of 1 also proves that the intact file logged
    // nothing of the kind.
    EXPECT_EQ(log.Count("because it is corrupted."), 1) << log.All();
}

// A bad header makes the open fail without a word in the log, unlike the metadata faults in the
// next test, which must log a message.
TEST_F(SerializedFileTest, HeaderFaultsAreRejectedSilently)
{
    using SerializedFileWriter::Corruption;
    struct Case
    {
        const char* name;
        std::vector<UInt8> bytes;
    };
    // A bare header whose file size and data offset are both 20, its real length, so that the
    // sizes agree and the version number is what stands out.
    std::vector<UInt8> version10 = FromHex("00000000 00000014 0000000a 00000014 00 000000");
    std::vector<UInt8> truncated = FromHex(kVersion9File);
    // One byte short of the 20-byte header.
    truncated.resize(19);
    std::vector<UInt8> endian2 = FromHex(kVersion9File);
    endian2[16] = 2;
    std::vector<UInt8> version1 = FromHex(kVersion9File);
    // Header numbers are stored high byte first, so byte 11 is the low byte of the version at 8 to
    // 11, and this turns 9 into 1.
    version1[11] = 1;
    std::vector<UInt8> fileSizeTooLarge = FromHex(kVersion9File);
    // Low byte of the file size at 4 to 7: the header now claims 93 bytes while the source has 92.
    fileSizeTooLarge[7] = 0x5d;
    const Case cases[] = {
        {"19 bytes", truncated},
        {"20-byte header with version 10", version10},
        {"endianness 2", endian2},
        {"version 1", version1},
        {"file size beyond the source", fileSizeTooLarge},
        {"writer: 19 bytes", SerializedFileWriter::BuildCorrupt(OneComponent(), {}, Corruption::kTruncatedTo19Bytes)},
        {"writer: version 10", SerializedFileWriter::BuildCorrupt(OneComponent(), {}, Corruption::kVersion10)},
        {"writer: endianness 2", SerializedFileWriter::BuildCorrupt(OneComponent(), {}, Corruption::kEndianess2)},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(Open(c.bytes)) << c.name;
        EXPECT_EQ(log.Size(), 0u) << c.name << ": " << log.All();
    }
}

TEST_F(SerializedFileTest, MetadataFaultsFailWithTheirMessages)
{
    using SerializedFileWriter::Corruption;
    struct Case
    {
        const char* name;
        Corruption corruption;
        // Text looked for inside the log, not a whole message. The version string entry stops at
        // the opening quote because the path that follows depends on the temporary folder.
        const char* message;
    };
    const Case cases[] = {
        {"build target", Corruption::kOtherBuildTarget,
         "The file can not be loaded because it was created for another build target that is not compatible with "
         "this platform.\nPlease make sure to build asset bundles using the build target platform that it is used "
         "by.\nFile's Build target is: 5\n"},
        {"version string", Corruption::kBadVersionString, "Invalid serialized file version. File: \""},
        {"object past the bound", Corruption::kObjectPastBound, "because it is corrupted."},
        {"truncated metadata", Corruption::kTruncatedMetadata, "because it is corrupted."},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(Open(SerializedFileWriter::BuildCorrupt(OneComponent(), {}, c.corruption))) << c.name;
        EXPECT_TRUE(log.Contains(c.message)) << c.name << ": " << log.All();
        // Whatever the specific cause, the general failure message with the full path has to be
        // logged as well.
        EXPECT_TRUE(log.Contains("Failed to read file '" + m_Folder.File("test.assets") + "' because it is corrupted."))
            << c.name << ": " << log.All();
    }
    LogCapture log;
    EXPECT_FALSE(Open(SerializedFileWriter::BuildCorrupt(OneComponent(), {}, Corruption::kBadVersionString)));
    // The expected text is joined from adjacent literals, so KESTO_VERSION has to remain a string
    // literal macro.
    EXPECT_TRUE(log.Contains("Expected version: " KESTO_VERSION ". Actual version: 0.0.0x0.")) << log.All();
}

// Unlike the other metadata faults, this one is only reported: the file opens and its table
// remains usable.
TEST_F(SerializedFileTest, TypeTreeCountIsReportedAndIgnored)
{
    LogCapture log;
    EXPECT_TRUE(
        Open(SerializedFileWriter::BuildCorrupt(OneComponent(), {}, SerializedFileWriter::Corruption::kTypeTreeCount)));
    EXPECT_EQ(log.Count("Serialized file contains typetrees but the target can't use them. Will ignore typetrees."), 1);
    EXPECT_TRUE(m_File->IsAvailable(1));
}

// The two "x" cases differ only in the digit after the newline, and that alone decides between
// opening and failing. "anything" fails with one object in the table, yet opens when the table is
// empty or the built-in resources flag is set.
TEST_F(SerializedFileTest, VersionStringRules)
{
    struct Case
    {
        const char* versionString;
        bool empty;
        int options;
        bool opens;
    };
    const Case cases[] = {
        {KESTO_VERSION, false, 0, true},
        {"x\n1", false, 0, true},
        {"x\n2", false, 0, false},
        {"anything", false, 0, false},
        {"anything", true, 0, true},                        // empty table: no check
        {"anything", false, kIsBuiltinResourcesFile, true}, // built-in resources: no check
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        SerializedFileWriter::Options options;
        options.versionString = c.versionString;
        std::vector<SerializedFileWriter::ObjectData> objects =
            c.empty ? std::vector<SerializedFileWriter::ObjectData>() : OneComponent();
        EXPECT_EQ(Open(SerializedFileWriter::Build(objects, options), c.options), c.opens) << c.versionString;
    }
}

TEST_F(SerializedFileTest, TableQueries)
{
    std::vector<SerializedFileWriter::ObjectData> objects = OneComponent();
    SerializedFileWriter::ObjectData stripped;
    stripped.pathID = 5;
    stripped.classID = 1012;
    stripped.destroyed = 1;
    objects.push_back(stripped);
    SerializedFileWriter::ObjectData unknownClass;
    unknownClass.pathID = 3;
    unknownClass.classID = 200; // registered by nobody
    objects.push_back(unknownClass);
    ASSERT_TRUE(Open(SerializedFileWriter::Build(objects, {})));

    // The entry was written with class 1012 but is expected to report 1011, so the stored class id
    // is not handed back unchanged here.
    EXPECT_EQ(m_File->GetClassID(5), 1011);
    EXPECT_FALSE(m_File->IsAvailable(5));
    // Destroyed entries still count towards the highest id. The entries were added in the order 1,
    // 5, 3, so the answer is not simply the last one.
    EXPECT_EQ(m_File->GetHighestID(), 5);
    std::vector<SInt32> ids;
    m_File->GetAllFileIDs(&ids);
    // Id 5 is left out because it is marked destroyed, and id 3 because its class is not
    // registered.
    EXPECT_EQ(ids, std::vector<SInt32>({1}));

    // Destroying an id that is not in the table returns false and must not add an entry for it,
    // which the next check confirms.
    EXPECT_FALSE(m_File->DestroyObject(9));
    EXPECT_FALSE(m_File->IsAvailable(9));
    EXPECT_TRUE(m_File->DestroyObject(1));
    EXPECT_FALSE(m_File->IsAvailable(1));
}

TEST_F(SerializedFileTest, MemoryBlocksOpenAtAReadOffset)
{
    // Filler in front of the file: the header then sits at byte 100, and the object's data at 100
    // + 80 = 180. A reader that ignored the offset would take 0xEE bytes for the header.
    std::vector<UInt8> bytes(100, 0xEE);
    std::vector<UInt8> file = FromHex(kVersion9File);
    bytes.insert(bytes.end(), file.begin(), file.end());
    // The table holds its own copy of the bytes and is declared before the SerializedFile, so the
    // blocks outlive the object reading from them.
    BlockTable table(bytes, kMemorySerializedFileBlockSize);
    SerializedFile serialized;
    ASSERT_TRUE(serialized.InitializeMemoryBlocks("ignored", table.Blocks(), bytes.size(), 100, 0));
    EXPECT_TRUE(serialized.IsMemoryStream());
    EXPECT_TRUE(serialized.IsAvailable(1));
    // The name passed in is not kept for memory blocks.
    EXPECT_EQ(serialized.GetPathName(), "none");
}

TEST_F(SerializedFileTest, BigEndianMetadataIsSwappedAndObjectsAreNotRead)
{
    SerializedFileWriter::Options options;
    options.endianess = 1;
    // A nonzero value, so that the 0 expected after ReadObject can't have come from the stored
    // data.
    std::vector<SerializedFileWriter::ObjectData> objects = OneComponent(9);
    // All four bytes differ, so a missing swap would show up as id 0x04030201.
    objects[0].pathID = 0x01020304;
    LogCapture log;
    ASSERT_TRUE(Open(SerializedFileWriter::Build(objects, options))) << log.All();
    EXPECT_TRUE(m_File->IsAvailable(0x01020304));
    EXPECT_EQ(m_File->GetClassID(0x01020304), ClassID_SerializeTestComponent);
    Object* object = nullptr;
    // The object is still created and marked persistent, but its fields keep their defaults, and
    // nothing is logged about the skipped data.
    m_File->ReadObject(0x01020304, 0, kCreateObjectDefault, true, nullptr, nullptr, &object);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(static_cast<SerializeTestComponent*>(object)->m_Value, 0); // data left unread
    EXPECT_TRUE(object->IsPersistent());
    EXPECT_EQ(log.Size(), 0u) << log.All();
    DestroySingleObject(object);
}
