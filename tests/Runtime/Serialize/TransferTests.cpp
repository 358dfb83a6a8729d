// The streamed binary encoding, the reference visitor and type trees.
#include "tests/Runtime/Serialize/SerializeTestSupport.h"
#include "tests/Support/TransferBytes.h"

#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

#include <cstring>

namespace
{
// Reads a structure from bytes placed at a given absolute position of a source.
template <class T>
void ReadFromBytes(T& value, const std::vector<UInt8>& body, size_t position, int flags = 0,
                   size_t* endPosition = nullptr)
{
    // The zeros in front only shift the body so that its first byte lies at the given position of
    // the source. Padding depends on that position, so the body must hold the padding that suits
    // it.
    std::vector<UInt8> bytes(position, 0);
    bytes.insert(bytes.end(), body.begin(), body.end());
    BlockTable table(bytes, 256);
    // The source is cut into blocks of 256 bytes, so a field placed at 254 or later can be split
    // between two blocks.
    MemoryCacherReadBlocks source(table.Blocks(), bytes.size(), 256);
    StreamedBinaryRead<false> read;
    CachedReader& cache = read.Init(flags);
    cache.InitRead(source, position, body.size());
    value.Transfer(read);
    // The result is an absolute position, not a number of bytes read: a body of 16 bytes read from
    // 100 ends at 116.
    size_t end = cache.End();
    if (endPosition)
        *endPosition = end;
}

struct StringThenInt
{
    std::string text;
    // The integer behind the string shows whether padding was skipped. After "hello" it lies 12
    // bytes into the body; a reader that forgot to align would take it from offset 9.
    SInt32 after = 0;
    template <class TF> void Transfer(TF& transfer)
    {
        transfer.Transfer(text, "text");
        transfer.Transfer(after, "after");
    }
};

struct Containers
{
    std::vector<SInt32> numbers;
    std::map<SInt32, SInt32> table;
    std::set<SInt32> keys;
    std::vector<std::string> words;
    template <class TF> void Transfer(TF& transfer)
    {
        transfer.Transfer(numbers, "numbers");
        transfer.Transfer(table, "table");
        transfer.Transfer(keys, "keys");
        transfer.Transfer(words, "words");
    }
};

struct Typeless
{
    std::vector<UInt8> data;
    SInt32 after = 0;
    template <class TF> void Transfer(TF& transfer)
    {
        // When writing, size passes the count in. When reading, TransferTypeless replaces it with
        // the stored count, so it must not be trusted to match data until the resize below.
        unsigned size = (unsigned)data.size();
        transfer.TransferTypeless(&size, "data");
        if (transfer.IsReading())
            data.resize(size);
        // The second call works on memory owned by the caller, so the resize has to come between
        // the two calls. The pointer is taken only now because resizing may move the buffer.
        transfer.TransferTypelessData(size, data.empty() ? nullptr : data.data());
        transfer.Transfer(after, "after");
    }
};
} // namespace

TEST(StreamedBinary, StringsAreAlignedRelativeToTheSource)
{
    // Length 5 at position 100: bytes up to 109, next field at 112.
    std::vector<UInt8> body = FromHex("05000000 68656c6c6f 000000 2a000000");
    StringThenInt value;
    size_t end = 0;
    ReadFromBytes(value, body, 100, 0, &end);
    EXPECT_EQ(value.text, "hello");
    EXPECT_EQ(value.after, 42);
    EXPECT_EQ(end, 116u);
    // The bytes written equal those read at 100 because 100 is a multiple of 4: three padding
    // bytes after five characters are right for either start.
    EXPECT_EQ(WriteToBytes(value), body);

    StringThenInt empty;
    empty.after = 1;
    // An empty string is a count alone. The count ends on a multiple of 4, so no padding follows
    // and the integer comes directly after it.
    EXPECT_EQ(WriteToBytes(empty), FromHex("00000000 01000000"));
}

TEST(StreamedBinary, ContainersRoundTripAndRepeatedKeysKeepTheFirst)
{
    Containers value;
    value.numbers = {1, -2, 3};
    value.table = {{1, 10}, {2, 20}};
    value.keys = {5, 6};
    value.words = {"a", "bcde"};
    std::vector<UInt8> bytes = WriteToBytes(value);
    Containers back;
    // The target starts with five elements and the stream holds three, so the read has to replace
    // the old contents, not append to them or overwrite just the front.
    back.numbers = {9, 9, 9, 9, 9};
    ReadFromBytes(back, bytes, 0);
    EXPECT_EQ(back.numbers, value.numbers);
    EXPECT_EQ(back.table, value.table);
    EXPECT_EQ(back.keys, value.keys);
    EXPECT_EQ(back.words, value.words);

    // A map repeating key 1 and a set repeating 5.
    std::vector<UInt8> repeated = FromHex("00000000"
                                          "02000000 01000000 0a000000 01000000 14000000"
                                          "02000000 05000000 05000000"
                                          "00000000");
    Containers r;
    // The entry for key 7 must be gone afterwards, since reading clears the map first. The stream
    // then gives 1 -> 10 and 1 -> 20 (0x14); the later pair is dropped, so 10 stays.
    r.table = {{7, 7}};
    ReadFromBytes(r, repeated, 0);
    EXPECT_EQ(r.table, (std::map<SInt32, SInt32>{{1, 10}}));
    EXPECT_EQ(r.keys, (std::set<SInt32>{5}));
}

TEST(StreamedBinary, CountsLargerThanTheObjectAreRejectedBeforeAllocating)
{
    struct Case
    {
        const char* name;
        const char* hex;
    };
    // Counts are little-endian and signed: 2147483647, then -1, then 5. In the last case 16 bytes
    // follow the count, which is room for four integers of 4 bytes, so five are refused although
    // the number itself is small.
    const Case cases[] = {
        {"huge vector", "ffffff7f 00000000 00000000 00000000"},
        {"negative vector", "ffffffff 00000000 00000000 00000000"},
        {"count one too many", "05000000 01000000 00000000 00000000 00000000"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        Containers value;
        ReadFromBytes(value, FromHex(c.hex), 0);
        EXPECT_TRUE(value.numbers.empty()) << c.name;
        // The fields behind the refused vector are still transferred, yet the whole read gives a
        // single report.
        EXPECT_EQ(log.Count("is corrupted! Remove it and launch kesto again!"), 1) << c.name << log.All();
    }
    // Typeless data: count checked too.
    LogCapture log;
    Typeless t;
    // The count is 0x00100000, or 1048576 bytes, with just 4 bytes left. The reader must leave
    // size at 0 here, because Typeless resizes data to whatever it gets back.
    ReadFromBytes(t, FromHex("00001000 00000000"), 0);
    EXPECT_TRUE(t.data.empty());
    EXPECT_TRUE(log.Contains("Position out of bounds!"));
}

TEST(StreamedBinary, EmptyTypelessDataIsCountAndPadding)
{
    Typeless empty;
    empty.after = 3;
    std::vector<UInt8> bytes = WriteToBytes(empty);
    EXPECT_EQ(bytes, FromHex("00000000 03000000"));
    Typeless three;
    three.data = {1, 2, 3};
    three.after = 4;
    bytes = WriteToBytes(three);
    // Count and data end at offset 7, so one padding byte brings the next field to 8.
    EXPECT_EQ(bytes, FromHex("03000000 010203 00 04000000"));
    Typeless back;
    ReadFromBytes(back, bytes, 0);
    EXPECT_EQ(back.data, three.data);
    EXPECT_EQ(back.after, 4);
}

namespace
{
struct Flags
{
    // Each start value differs from what the bytes should give, so a field that was never read
    // fails the test.
    bool off = true, on = false, other = false;
    template <class TF> void Transfer(TF& transfer)
    {
        transfer.Transfer(off, "off");
        transfer.Transfer(on, "on");
        transfer.Transfer(other, "other");
    }
};
} // namespace

// A stored bool byte other than 0 or 1 (a corrupt or hostile file) reads as true and is held as a
// valid bool, in one block and across a block boundary.
TEST(StreamedBinary, BoolBytesOtherThanZeroAndOneReadAsTrue)
{
    // From 254 the three bytes lie at 254, 255 and 256. The block size is 256, so the last one,
    // F2, comes from the second block.
    for (size_t position : {size_t(0), size_t(254)})
    {
        SCOPED_TRACE(position);
        Flags flags;
        ReadFromBytes(flags, FromHex("00 01 F2"), position);
        EXPECT_FALSE(flags.off);
        EXPECT_TRUE(flags.on);
        UInt8 held = 0;
        // The byte is copied out because testing the bool would only show that it counts as true.
        // It has to be exactly 1: a bool holding 0xF2 is not a valid value in C++.
        std::memcpy(&held, &flags.other, 1);
        EXPECT_EQ(held, 1);
    }
}

namespace
{
struct Holder
{
    PPtr<Object> ref;
    ImmediatePtr<Object> immediate;
    template <class TF> void Transfer(TF& transfer)
    {
        transfer.Transfer(ref, "ref");
        transfer.Transfer(immediate, "immediate");
    }
};
} // namespace

TEST(StreamedBinary, RawReferencesWithoutTheFileFlag)
{
    Holder holder;
    holder.ref = PPtr<Object>::FromInstanceID(-24);
    holder.immediate.SetInstanceID(-30);
    std::vector<UInt8> bytes = WriteToBytes(holder);
    // Without the file flag each reference takes 8 bytes: the instance ID itself, then four zero
    // bytes. In two's complement -24 is 0xffffffe8, stored low byte first as e8ffffff.
    EXPECT_EQ(bytes, FromHex("e8ffffff 00000000 e2ffffff 00000000"));
    Holder back;
    ReadFromBytes(back, bytes, 0);
    EXPECT_EQ(back.ref.GetInstanceID(), -24);
    // Reading stores just the ID in an immediate pointer; the object is not looked up yet.
    EXPECT_FALSE(back.immediate.IsResolved());
    EXPECT_EQ(back.immediate.GetInstanceID(), -30);
    // (0, 0) is null with or without file-local references.
    Holder null;
    ReadFromBytes(null, FromHex("00000000 00000000 00000000 00000000"), 0, kReadWriteFromSerializedFile);
    EXPECT_EQ(null.ref.GetInstanceID(), 0);
}

namespace
{
struct Inner
{
    PPtr<Object> ref;
    SInt32 value = 0;
    template <class TF> void Transfer(TF& transfer)
    {
        transfer.Transfer(value, "value");
        // The flag here is combined with the flags of the enclosing fields. Inside Outer this
        // reference is reached through "inners", so it is seen with 0x20 | 0x40 = 0x60.
        transfer.Transfer(ref, "ref", 0x40);
    }
};
struct Outer
{
    PPtr<Object> direct;
    std::vector<Inner> inners;
    std::map<SInt32, PPtr<Object>> byKey;
    std::string name;
    template <class TF> void Transfer(TF& transfer)
    {
        transfer.Transfer(direct, "direct", 0x10);
        transfer.Transfer(inners, "inners", 0x20);
        // No flags are given, so the references held as map values are reported with 0. The flags
        // of the fields before it must not leak into it.
        transfer.Transfer(byKey, "byKey");
        transfer.Transfer(name, "name");
    }
};
class RecordingFunctor : public GenerateIDFunctor
{
public:
    SInt32 GenerateInstanceID(SInt32 oldInstanceID, TransferMetaFlags metaFlags) override
    {
        seen.push_back({oldInstanceID, metaFlags});
        // The returned ID always differs from the old one, so the test can tell whether the
        // visitor stored it.
        return oldInstanceID + 1000;
    }
    std::vector<std::pair<SInt32, TransferMetaFlags>> seen;
};
} // namespace

TEST(RemapPPtrTransfer, VisitsEveryReferenceWithTheOredMetaFlags)
{
    Outer outer;
    outer.direct = PPtr<Object>::FromInstanceID(2);
    outer.inners.resize(2);
    outer.inners[0].ref = PPtr<Object>::FromInstanceID(4);
    outer.inners[1].ref = PPtr<Object>::FromInstanceID(6);
    outer.byKey[1] = PPtr<Object>::FromInstanceID(8);

    RecordingFunctor functor;
    // With false as the second argument the functor is still called for each reference, but its
    // results are thrown away and the object stays unchanged.
    RemapPPtrTransfer readOnly(0, false);
    readOnly.SetGenerateIDFunctor(&functor);
    outer.Transfer(readOnly);
    // The order follows the Transfer methods, depth first. Plain values such as Inner::value and
    // the name produce no entry.
    std::vector<std::pair<SInt32, TransferMetaFlags>> expected = {{2, 0x10}, {4, 0x60}, {6, 0x60}, {8, 0}};
    EXPECT_EQ(functor.seen, expected);
    EXPECT_EQ(outer.direct.GetInstanceID(), 2);
    EXPECT_EQ(outer.inners[1].ref.GetInstanceID(), 6);

    // With true the returned IDs replace the old ones, including those inside the vector and the
    // map. The functor goes on appending to seen, so the list had to be compared before this pass.
    RemapPPtrTransfer writeBack(0, true);
    writeBack.SetGenerateIDFunctor(&functor);
    outer.Transfer(writeBack);
    EXPECT_EQ(outer.direct.GetInstanceID(), 1002);
    EXPECT_EQ(outer.inners[0].ref.GetInstanceID(), 1004);
    EXPECT_EQ(outer.byKey[1].GetInstanceID(), 1008);
}

namespace
{
struct Vector3Only
{
    SerializeTestVector3 position;
    template <class TF> void Transfer(TF& transfer) { transfer.Transfer(position, "m_Position"); }
};
struct Vector3AndString
{
    SerializeTestVector3 position;
    std::string name;
    template <class TF> void Transfer(TF& transfer)
    {
        transfer.Transfer(position, "m_Position");
        transfer.Transfer(name, "m_Name");
    }
};
struct DebugFields
{
    SInt32 a = 0, hidden = 0, b = 0;
    Vector3Only nested;
    template <class TF> void Transfer(TF& transfer)
    {
        transfer.Transfer(a, "a");
        transfer.Transfer(nested, "hidden", kDebugPropertyMask);
        transfer.Transfer(b, "b");
    }
};

// Transfer only adds the fields, so the root node has to be opened before it and closed after it.
// The object's address and size are handed to the proxy along with the flags; nothing is read from
// a stream.
template <class T> TypeTree BuildTree(T& value, const char* type, int flags = 0)
{
    TypeTree tree;
    ProxyTransfer proxy(tree, flags, &value, (int)sizeof(T));
    proxy.BeginTransfer("Base", type, nullptr, kNoTransferFlags);
    value.Transfer(proxy);
    proxy.EndTransfer();
    return tree;
}
} // namespace

TEST(TypeTree, SizesAndAlignFlagsPropagate)
{
    Vector3Only v;
    TypeTree tree = BuildTree(v, "Vector3Only");
    EXPECT_EQ(tree.m_ByteSize, 12);
    const TypeTree* position = tree.FindChild("m_Position");
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->m_Type, "Vector3f");
    EXPECT_EQ(position->m_ByteOffset, 0);
    EXPECT_EQ(position->m_Children.size(), 3u);

    Vector3AndString vs;
    TypeTree withString = BuildTree(vs, "Vector3AndString");
    // A size of -1 marks a node without a fixed size. The string has one, and it spreads to every
    // node that contains it, here the root, although m_Position alone would be 12 bytes.
    EXPECT_EQ(withString.m_ByteSize, -1);
    // The align flag itself sits on the string's Array node. Its parents, the string and the root,
    // carry this other flag, which says that something below them aligns.
    EXPECT_TRUE(withString.m_MetaFlag & kAnyChildUsesAlignBytesFlag);
    const TypeTree* name = withString.FindChild("m_Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->m_Type, "string");
    EXPECT_TRUE(name->m_MetaFlag & kAnyChildUsesAlignBytesFlag);
    ASSERT_EQ(name->m_Children.size(), 1u);
    const TypeTree& array = name->m_Children.front();
    EXPECT_EQ(array.m_Name, "Array");
    EXPECT_EQ(array.m_Type, "Array");
    EXPECT_EQ(array.m_IsArray, 1);
    EXPECT_TRUE(array.m_MetaFlag & kAlignBytesFlag);
    EXPECT_TRUE(array.m_MetaFlag & kHideInEditorMask);
    ASSERT_EQ(array.m_Children.size(), 2u);
    EXPECT_EQ(array.m_Children.front().m_Name, "size");
    EXPECT_EQ(array.m_Children.back().m_Name, "data");
    EXPECT_EQ(array.m_Children.back().m_Type, "char");
}

TEST(TypeTree, DebugPropertiesAreLeftOutOfTheIndexOnlyWhenAsked)
{
    DebugFields d;
    TypeTree plain = BuildTree(d, "DebugFields");
    EXPECT_EQ(plain.FindChild("b")->m_Index, 7); // Base 0, a 1, hidden 2, m_Position 3, x y z 4-6, b 7

    // A debug field gets -1, as do the nodes below it, and uses up no index. That is why "b" moves
    // from 7 to 2, directly after "a".
    TypeTree indexed = BuildTree(d, "DebugFields", kIgnoreDebugPropertiesForIndex);
    const TypeTree* hidden = indexed.FindChild("hidden");
    EXPECT_EQ(hidden->m_Index, -1);
    for (const TypeTree& child : hidden->m_Children)
        EXPECT_EQ(child.m_Index, -1);
    EXPECT_EQ(indexed.FindChild("a")->m_Index, 1);
    EXPECT_EQ(indexed.FindChild("b")->m_Index, 2);
}

TEST(TypeTree, CompatibilityIgnoresAllButTheAlignBit)
{
    Vector3AndString vs;
    TypeTree a = BuildTree(vs, "T");
    TypeTree b = a;
    EXPECT_TRUE(IsStreamedBinaryCompatbile(a, b));
    // Hiding a field in the editor does not change its bytes, so the trees still describe the same
    // stream.
    for (TypeTree& child : b.m_Children)
        child.m_MetaFlag |= kHideInEditorMask;
    EXPECT_TRUE(IsStreamedBinaryCompatbile(a, b));
    // Aligning adds padding to the stream, so data written with one tree could not be read with
    // the other. This bit therefore has to count in the comparison.
    b.m_Children.back().m_MetaFlag |= kAlignBytesFlag;
    EXPECT_FALSE(IsStreamedBinaryCompatbile(a, b));

    // Align right after beginning a node without children changes nothing.
    TypeTree lone;
    ProxyTransfer proxy(lone, 0, nullptr, 0);
    proxy.BeginTransfer("Base", "T", nullptr, 0);
    proxy.Align();
    proxy.EndTransfer();
    EXPECT_EQ(lone.m_MetaFlag, 0u);
}

TEST(TypeTree, WholeObjectTreeIsNamedBase)
{
    // The classes must be registered before Produce can create one by its class ID.
    RegisterSerializeTestClasses();
    SerializeTestComponent* component =
        static_cast<SerializeTestComponent*>(Object::Produce(ClassID_SerializeTestComponent));
    TypeTree tree;
    ProxyTransfer proxy(tree, 0, component, (int)sizeof(SerializeTestComponent));
    // The object opens and closes the root node itself here, so no BeginTransfer or EndTransfer is
    // placed around the call as in BuildTree.
    component->VirtualRedirectTransfer(proxy);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "SerializeTestComponent");
    EXPECT_EQ(tree.m_ByteSize, 12);
    const TypeTree* target = tree.FindChild("m_Target");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->m_Type, "PPtr<Object>");
    ASSERT_EQ(target->m_Children.size(), 2u);
    EXPECT_EQ(target->m_Children.front().m_Name, "m_FileID");
    EXPECT_TRUE(target->m_Children.back().m_MetaFlag & kHideInEditorMask);
    EXPECT_GE(target->m_ByteOffset, 0);
    DestroySingleObject(component);
}

namespace
{
struct ImageFields
{
    dynamic_array<UInt8> imageBytes;
    std::vector<UInt8> plainBytes;
    StreamingInfo streaming;
    bool hadStreaming = false;
    SInt32 after = 0;
    template <class TF> void Transfer(TF& transfer)
    {
        // While an image is active, an array in the stream is not its elements but two integers, a
        // count and an offset into that image.
        transfer.GetCachedReader().SetActiveResourceImage(kResourceImageDefault);
        transfer.Transfer(imageBytes, "imageBytes");
        transfer.GetCachedReader().SetActiveResourceImage(kResourceImageDefault);
        transfer.Transfer(plainBytes, "plainBytes");
        transfer.GetCachedReader().SetActiveResourceImage(kResourceImageStreamed);
        // ReadStreamingInfo takes size and offset from the stream; the path comes from the active
        // image and is not stored in the stream.
        hadStreaming = transfer.ReadStreamingInfo(&streaming);
        transfer.Transfer(after, "after");
    }
};
} // namespace

TEST(StreamedBinary, ArraysAndStreamedFieldsRedirectedToResourceImages)
{
    TempFolder folder;
    std::vector<UInt8> imageBytes(32);
    // The image bytes run from 100 to 131, so each value tells its own offset: 108 was at 8.
    for (size_t i = 0; i < imageBytes.size(); i++)
        imageBytes[i] = (UInt8)(100 + i);
    ASSERT_TRUE(SerializedFileWriter::WriteBytesToFile(folder.File("f.res"), imageBytes));
    ResourceImage image(folder.File("f.res"), false);
    // This file is never written. The streamed field needs only the path, not the contents.
    ResourceImage streamed(folder.File("f.resS"), true);
    ResourceImageGroup group;
    group.resourceImages[kResourceImageDefault] = &image;
    group.resourceImages[kResourceImageStreamed] = &streamed;

    struct Case
    {
        const char* name;
        const char* hex;
        std::vector<UInt8> expected;
        int errors;
    };
    // The first pair is count and offset. Offset 30 plus 2 ends exactly at 32 and is accepted; 30
    // plus 4 gives 34 and is refused. In the last case 0xffffffff plus 4 would wrap to 3 in 32
    // bits and look valid, so the check must not rely on such a sum.
    const Case cases[] = {
        {"inside the image",
         "04000000 08000000  02000000 00000000  10000000 20000000  07000000",
         {108, 109, 110, 111},
         0},
        {"ending at the image end", "02000000 1e000000  00000000 00000000  10000000 20000000  07000000", {130, 131}, 0},
        {"past the image end", "04000000 1e000000  00000000 00000000  10000000 20000000  07000000", {}, 1},
        {"offset overflowing", "04000000 ffffffff  00000000 00000000  10000000 20000000  07000000", {}, 1},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        std::vector<UInt8> bytes = FromHex(c.hex);
        BlockTable table(bytes, 256);
        MemoryCacherReadBlocks source(table.Blocks(), bytes.size(), 256);
        StreamedBinaryRead<false> read;
        CachedReader& cache = read.Init(0);
        cache.InitRead(source, 0, bytes.size());
        cache.InitResourceImages(group);
        ImageFields fields;
        // The old contents must disappear even in the first case, which stores a count of 2. A
        // std::vector is not filled from an image; its two integers are merely consumed.
        fields.plainBytes = {1, 2, 3};
        fields.Transfer(read);
        // All seven integers, 28 bytes, are used up even when the image range is refused.
        // Otherwise the streaming fields and "after" would be read from the wrong place.
        EXPECT_EQ(cache.End(), bytes.size()) << c.name;
        EXPECT_EQ(std::vector<UInt8>(fields.imageBytes.begin(), fields.imageBytes.end()), c.expected) << c.name;
        EXPECT_TRUE(fields.plainBytes.empty()) << c.name;
        EXPECT_TRUE(fields.hadStreaming);
        EXPECT_EQ(fields.streaming.size, 16u);
        EXPECT_EQ(fields.streaming.offset, 32u);
        EXPECT_EQ(fields.streaming.path, folder.File("f.resS"));
        EXPECT_EQ(fields.after, 7) << c.name;
        EXPECT_EQ(log.Count("is too small for the data it should hold"), c.errors) << c.name << log.All();
    }
}
