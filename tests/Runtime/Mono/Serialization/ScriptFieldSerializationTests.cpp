// Script field serialization: command queues, field rules, binary layouts and round trips.
#include <atomic>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Serialization/LinearCollectionField.h"
#include "Runtime/Mono/Serialization/SerializationCommands.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/TransferFunctions/ProxyTransfer.h"
#include "Runtime/Serialize/TransferFunctions/RemapPPtrTransfer.h"
#include "tests/Runtime/Mono/Serialization/ScriptFieldStreams.h"
#include "tests/Runtime/Mono/Serialization/ScriptFieldTestClasses.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/HandAssembledBytes.h"

using namespace FieldTest;

namespace
{
// The cast is unchecked. It holds because the object is created from T's own class.
template <class T> T* NewObject()
{
    return static_cast<T*>(brask_object_new(T::StaticClass()));
}

// Writes straight into the array's storage in list order. The length comes from the list, so the
// index cannot run past the end.
template <class T> Array<T>* MakeArray(std::initializer_list<T> values)
{
    Array<T>* array = Array<T>::New(values.size());
    size_t i = 0;
    for (const T& v : values)
        array->Data()[i++] = v;
    return array;
}

// Turns a null string into visible text, so that a comparison with "" fails for null. The tests
// use this to tell an empty string from a missing one.
std::string Utf8(const Ref<String>& s)
{
    return s ? s->ToUTF8() : std::string("<null>");
}

// Little-endian image built by hand, independent of the writer under test.
struct Image
{
    std::vector<uint8_t> bytes;
    // Appends the value's bytes with no alignment of its own, so a caller adds Pad wherever the
    // format has padding. An 8-byte value may therefore start at an offset that is only a multiple
    // of 4.
    template <class T> Image& Put(T value)
    {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
        return *this;
    }
    Image& Floats(std::initializer_list<float> values)
    {
        for (float v : values)
            Put(v);
        return *this;
    }
    // Pads relative to the start of the image, not to the last value. An image that is already a
    // multiple of 4 long, or still empty, stays as it is.
    Image& Pad()
    {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        return *this;
    }
    // The count is in bytes of UTF-8, not in characters. "nested" becomes 4 + 6 + 2 = 12 bytes,
    // and an empty text is just the count 0, as nothing follows that needs padding.
    Image& Text(const std::string& text)
    {
        Put<int32_t>((int32_t)text.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
        return Pad();
    }
    // The callback is asked for (row, column) with the column running fastest, so the caller
    // states matrix elements and the row order of the stream is fixed here. It is a plain function
    // pointer, so a lambda passed in may not capture anything.
    Image& MatrixRows(float (*element)(int row, int column))
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                Put(element(r, c));
        return *this;
    }
};

class ScriptFieldSerialization : public ::testing::Test
{
protected:
    // The callback log is shared between tests, so it is emptied before each one; entries of an
    // earlier test would break the exact comparisons of the callback tests.
    void SetUp() override
    {
        SetUpFieldTests();
        CallbackLog().clear();
    }
};
} // namespace

// ---- layouts

TEST_F(ScriptFieldSerialization, LayoutTableIsByteExactAndReadsBack)
{
    // Covers one value of each padding situation: a single byte, a full word, text and bytes that
    // end off a 4-byte boundary, an empty string and a null array. Together they make 4 + 4 + 8 +
    // 12 + 4 + 4 = 36 bytes.
    Layout* source = NewObject<Layout>();
    source->flag = true;
    source->count = 0x11223344;
    source->text = String::New("abc");
    source->bytes = MakeArray<uint8_t>({1, 2, 3, 4, 5});
    source->empty = String::New("");
    // source->nothing stays null

    std::vector<uint8_t> expected = {0x01, 0,    0,    0,                                  // bool, 3 bytes of padding
                                     0x44, 0x33, 0x22, 0x11,                               // int
                                     3,    0,    0,    0,    'a', 'b', 'c', 0,             // "abc": 8 bytes
                                     5,    0,    0,    0,    1,   2,   3,   4, 5, 0, 0, 0, // byte[5]: 12 bytes
                                     0,    0,    0,    0,                                  // empty string
                                     0,    0,    0,    0};                                 // null int[] as count 0
    EXPECT_EQ(WriteFields(source, Layout::StaticClass()), expected);
    EXPECT_EQ(source->nothing.Get(), nullptr) << "writing leaves a null array null";

    // Read the hand-built image, not our own output.
    Layout* read = NewObject<Layout>();
    ReadFields(read, Layout::StaticClass(), expected);
    EXPECT_TRUE(read->flag);
    EXPECT_EQ(read->count, 0x11223344);
    EXPECT_EQ(Utf8(read->text), "abc");
    ASSERT_TRUE(read->bytes);
    ASSERT_EQ(read->bytes->Length(), 5u);
    EXPECT_EQ(read->bytes->Data()[4], 5);
    ASSERT_TRUE(read->empty) << "a count of 0 reads as an empty string, never null";
    EXPECT_EQ(Utf8(read->empty), "");
    ASSERT_TRUE(read->nothing) << "a null array written as count 0 reads back empty";
    EXPECT_EQ(read->nothing->Length(), 0u);
}

TEST_F(ScriptFieldSerialization, StringIsCutAtItsFirstZeroCharacter)
{
    // The string is created with an explicit length of 3, so the zero and the 'b' really are part
    // of it. The writer stops at the zero and stores a count of 1, not 3.
    Layout* source = NewObject<Layout>();
    const uint16_t units[] = {'a', 0, 'b'};
    source->text = String::NewUTF16(units, 3);
    std::vector<uint8_t> bytes = WriteFields(source, Layout::StaticClass());
    const uint8_t expected[] = {1, 0, 0, 0, 'a', 0, 0, 0};
    // The flag and the count take the first 8 bytes and the text takes the next 8, so the
    // comparison below needs at least 16.
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(0, std::memcmp(bytes.data() + 8, expected, sizeof expected));
}

TEST_F(ScriptFieldSerialization, MatrixIsWrittenRowByRow)
{
    // Memory holds the matrix column by column while the stream holds it row by row. Element (1,
    // 0) has the value 4 and sits in memory float 1, but it has to come out as stream float 4; a
    // plain copy of memory would put it at 1.
    MatrixOnly* source = NewObject<MatrixOnly>();
    float* memory = &source->m.m00;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            memory[r + 4 * c] = float(r * 4 + c); // element (r, c) holds its row-major index
    std::vector<uint8_t> bytes = WriteFields(source, MatrixOnly::StaticClass());
    ASSERT_EQ(bytes.size(), 64u);
    for (int k = 0; k < 16; ++k)
    {
        float value;
        std::memcpy(&value, bytes.data() + 4 * k, 4);
        EXPECT_EQ(value, float(k)) << "stream float " << k;
    }
    MatrixOnly* read = NewObject<MatrixOnly>();
    ReadFields(read, MatrixOnly::StaticClass(), bytes);
    // Reading has to undo the reordering, so the memory is compared bit for bit and not element by
    // element.
    EXPECT_EQ(0, std::memcmp(&read->m, &source->m, sizeof source->m));
}

// ---- round trip of every kind

TEST_F(ScriptFieldSerialization, EveryKindRoundTrips)
{
    // Fills one object with a value of each supported kind, compares the written bytes with an
    // image built by hand, reads them into a second object and writes that again. The hand-built
    // image catches an error that writer and reader share, which a round trip alone would hide.
    AllKinds* s = NewObject<AllKinds>();
    s->b = true;
    s->sb = -5;
    s->u8 = 250;
    s->i = -123456;
    s->f = 1.5f;
    s->d = -2.25;
    // The accented letter takes two bytes in UTF-8, so five characters are stored with a count of
    // 6. A writer that counted characters would be caught here.
    s->s = String::New("h\xC3\xA9llo");
    s->v2 = {1, 2};
    s->v3 = {3, 4, 5};
    s->v4 = {6, 7, 8, 9};
    s->rect = {10, 11, 12, 13};
    s->q = {0.1f, 0.2f, 0.3f, 0.4f};
    for (int k = 0; k < 16; ++k)
        (&s->m.m00)[k] = float(k) * 0.5f;
    s->bounds.m_Center = {1, 1, 1};
    s->bounds.m_Extents = {2, 3, 4};
    s->color = {0.25f, 0.5f, 0.75f, 1.0f};
    s->c32 = {1, 2, 3, 4};
    s->mask.m_Mask = 0x5a5a;
    s->ik = IntKind::B;
    s->bk = ByteKind::B;
    s->pair = {2.5f, 77};
    // The same item is used for the nested field and as element 0 of the array below. The image
    // then holds its content twice, since nested classes are written by value and not as
    // references.
    Item* item = NewObject<Item>();
    item->value = 9;
    item->label = String::New("nested");
    s->item = item;
    s->ints = MakeArray<int32_t>({1, -2, 3});
    s->bools = MakeArray<bool>({true, false, true});
    // The null in the middle is written as a count of 0 and cannot be told from an empty string
    // afterwards.
    s->strings = MakeArray<Ref<String>>({String::New("x"), nullptr, String::New("yz")});
    s->points = MakeArray<KestoEngine::Vector3>({{1, 2, 3}, {4, 5, 6}});
    KestoEngine::Matrix4x4 m2 = s->m;
    s->matrices = MakeArray<KestoEngine::Matrix4x4>({m2});
    s->list = List<int32_t>::New();
    s->list->Add(7);
    s->list->Add(8);
    s->shorts = List<int16_t>::New();
    s->shorts->Add(-3);
    s->longs = List<int64_t>::New();
    // Needs 41 bits, so a list that stored or read only 32 bits per element would lose the value.
    s->longs->Add(int64_t(1) << 40);
    s->pairs = List<Pair>::New();
    s->pairs->Add({1.0f, 1});
    s->pairs->Add({2.0f, 2});
    Item* second = NewObject<Item>();
    second->value = 5;
    s->items = MakeArray<Ref<Item>>({Ref<Item>(item), Ref<Item>(second)});

    std::vector<uint8_t> bytes = WriteFields(s, AllKinds::StaticClass());

    // Element (r, c) of the matrix is memory float r + 4c, which holds (r + 4c) * 0.5.
    auto matrix = [](int r, int c) { return float(r + 4 * c) * 0.5f; };
    Image expected;
    // Each of the three single-byte fields takes a whole word: 1 + 3 padding bytes, three times,
    // for 12 bytes in total.
    expected.Put<uint8_t>(1).Pad().Put<int8_t>(-5).Pad().Put<uint8_t>(250).Pad();
    expected.Put<int32_t>(-123456).Put(1.5f).Put(-2.25).Text("h\xC3\xA9llo");
    expected.Floats({1, 2}).Floats({3, 4, 5}).Floats({6, 7, 8, 9}).Floats({10, 11, 12, 13});
    expected.Floats({0.1f, 0.2f, 0.3f, 0.4f}).MatrixRows(matrix).Floats({1, 1, 1, 2, 3, 4});
    expected.Floats({0.25f, 0.5f, 0.75f, 1.0f}).Put<uint8_t>(1).Put<uint8_t>(2).Put<uint8_t>(3).Put<uint8_t>(4);
    // The int enum takes a full word, here 7. The byte enum takes one byte, 200, and is padded
    // like a plain byte field.
    expected.Put<int32_t>(0x5a5a).Put<int32_t>(7).Put<uint8_t>(200).Pad();
    expected.Put(2.5f).Put<int32_t>(77);                                       // struct in place
    expected.Put<int32_t>(9).Text("nested");                                   // nested class
    expected.Put<int32_t>(3).Put<int32_t>(1).Put<int32_t>(-2).Put<int32_t>(3); // int[]
    // Bools in an array are packed one byte each and padded once at the end, so three of them take
    // 4 bytes after the count. As separate fields they would take 12.
    expected.Put<int32_t>(3).Put<uint8_t>(1).Put<uint8_t>(0).Put<uint8_t>(1).Pad();
    expected.Put<int32_t>(3).Text("x").Text("").Text("yz");
    expected.Put<int32_t>(2).Floats({1, 2, 3, 4, 5, 6});
    expected.Put<int32_t>(1).MatrixRows(matrix);
    expected.Put<int32_t>(2).Put<int32_t>(7).Put<int32_t>(8);                         // List<int>
    expected.Put<int32_t>(1).Put<int16_t>(-3).Pad();                                  // List<short>
    // The 8-byte element follows its 4-byte count directly, with no padding to an 8-byte boundary
    // between them.
    expected.Put<int32_t>(1).Put<int64_t>(int64_t(1) << 40);                          // List<long>
    expected.Put<int32_t>(2).Put(1.0f).Put<int32_t>(1).Put(2.0f).Put<int32_t>(2);     // List<Pair>
    expected.Put<int32_t>(2).Put<int32_t>(9).Text("nested").Put<int32_t>(5).Text(""); // Item[]
    EXPECT_EQ(bytes, expected.bytes);

    // A fresh object, so each value checked below has to come from the bytes and not from the
    // source.
    AllKinds* r = NewObject<AllKinds>();
    ReadFields(r, AllKinds::StaticClass(), bytes);

    EXPECT_EQ(r->b, s->b);
    EXPECT_EQ(r->sb, s->sb);
    EXPECT_EQ(r->u8, s->u8);
    EXPECT_EQ(r->i, s->i);
    EXPECT_EQ(r->f, s->f);
    EXPECT_EQ(r->d, s->d);
    EXPECT_EQ(Utf8(r->s), Utf8(s->s));
    // Structs of floats are compared by their bits. That is stricter than comparing values and
    // shows that nothing was rounded on the way.
    EXPECT_EQ(0, std::memcmp(&r->v2, &s->v2, sizeof s->v2));
    EXPECT_EQ(0, std::memcmp(&r->v3, &s->v3, sizeof s->v3));
    EXPECT_EQ(0, std::memcmp(&r->v4, &s->v4, sizeof s->v4));
    EXPECT_EQ(0, std::memcmp(&r->rect, &s->rect, sizeof s->rect));
    EXPECT_EQ(0, std::memcmp(&r->q, &s->q, sizeof s->q));
    EXPECT_EQ(0, std::memcmp(&r->m, &s->m, sizeof s->m));
    EXPECT_EQ(0, std::memcmp(&r->bounds, &s->bounds, sizeof s->bounds));
    EXPECT_EQ(0, std::memcmp(&r->color, &s->color, sizeof s->color));
    EXPECT_EQ(0, std::memcmp(&r->c32, &s->c32, sizeof s->c32));
    EXPECT_EQ(r->mask.m_Mask, 0x5a5a);
    EXPECT_EQ(r->ik, IntKind::B);
    EXPECT_EQ(r->bk, ByteKind::B);
    EXPECT_EQ(r->pair.x, 2.5f);
    EXPECT_EQ(r->pair.y, 77);
    ASSERT_TRUE(r->item);
    EXPECT_EQ(r->item->value, 9);
    EXPECT_EQ(Utf8(r->item->label), "nested");
    ASSERT_TRUE(r->ints);
    ASSERT_EQ(r->ints->Length(), 3u);
    EXPECT_EQ(r->ints->Data()[1], -2);
    ASSERT_TRUE(r->bools);
    ASSERT_EQ(r->bools->Length(), 3u);
    EXPECT_TRUE(r->bools->Data()[2]);
    EXPECT_FALSE(r->bools->Data()[1]);
    ASSERT_TRUE(r->strings);
    ASSERT_EQ(r->strings->Length(), 3u);
    EXPECT_EQ(Utf8(r->strings->Data()[0]), "x");
    // Utf8 would give "<null>" for a null string, so this also proves that an object was stored in
    // the element.
    EXPECT_EQ(Utf8(r->strings->Data()[1]), "") << "a null element reads back as an empty string";
    EXPECT_EQ(Utf8(r->strings->Data()[2]), "yz");
    ASSERT_TRUE(r->points);
    ASSERT_EQ(r->points->Length(), 2u);
    EXPECT_EQ(r->points->Data()[1].z, 6.0f);
    ASSERT_TRUE(r->matrices);
    ASSERT_EQ(r->matrices->Length(), 1u);
    EXPECT_EQ(0, std::memcmp(&r->matrices->Data()[0], &s->m, sizeof s->m));
    ASSERT_TRUE(r->list);
    ASSERT_EQ(r->list->get_Count(), 2);
    EXPECT_EQ(r->list->get_Item(1), 8);
    ASSERT_TRUE(r->shorts) << "a generic list of shorts is serialized";
    ASSERT_EQ(r->shorts->get_Count(), 1);
    EXPECT_EQ(r->shorts->get_Item(0), -3);
    ASSERT_TRUE(r->longs);
    ASSERT_EQ(r->longs->get_Count(), 1);
    EXPECT_EQ(r->longs->get_Item(0), int64_t(1) << 40);
    ASSERT_TRUE(r->pairs);
    ASSERT_EQ(r->pairs->get_Count(), 2);
    EXPECT_EQ(r->pairs->get_Item(1).y, 2);
    EXPECT_EQ(r->pairs->get_Item(1).x, 2.0f);
    ASSERT_TRUE(r->items);
    ASSERT_EQ(r->items->Length(), 2u);
    EXPECT_EQ(r->items->Data()[0]->value, 9);
    EXPECT_EQ(r->items->Data()[1]->value, 5);

    // Writing the copy gives the same image.
    EXPECT_EQ(WriteFields(r, AllKinds::StaticClass()), bytes);
}

// ---- field rules

TEST_F(ScriptFieldSerialization, FieldRulesKeepOnlySerializableFields)
{
    LogCapture log;
    // Each field gets its own number, so a field that slips into the image, or one that is
    // missing, can be recognised from the bytes. Only the 4 and the 8 may appear.
    Filtered* filtered = NewObject<Filtered>();
    filtered->readOnly = 1;
    filtered->notSerialized = 2;
    filtered->hidden = 3;
    filtered->shown = 4;
    filtered->small = 5;
    filtered->big = 6;
    filtered->dotted = 7;
    filtered->last = 8;
    filtered->plain = NewObject<Plain>();
    filtered->plain->value = 9;
    std::vector<uint8_t> expected;
    PutInt(expected, 4); // private with SerializeField
    PutInt(expected, 8);
    EXPECT_EQ(WriteFields(filtered, Filtered::StaticClass()), expected);
    // Writing normally stores a constructed object into a null nested field, so this one staying
    // null shows that no command was made for it.
    EXPECT_FALSE(filtered->abstractThing) << "no nested object is made for a field that is not serialized";
    // The enum field is skipped with a message and not silently. The second count ties that
    // message to the field and class it names.
    EXPECT_EQ(LogCapture::Count("Unsupported enum type"), 1) << LogCapture::All();
    EXPECT_EQ(LogCapture::Count("used for field 'shortKind' in class 'Filtered'"), 1) << LogCapture::All();

    // The object is untyped because the cases use unrelated classes; klass has to be the class the
    // object was created from.
    struct Case
    {
        const char* name;
        void* object;
        BraskClass* klass;
        std::vector<int32_t> values;
    };
    PrivateAll* privateAll = NewObject<PrivateAll>();
    privateAll->first = 11;
    privateAll->second = 12;
    DerivedB* derived = NewObject<DerivedB>();
    derived->fromA = 21;
    derived->fromB = 22;
    Node* node = NewObject<Node>();
    node->value = 31;
    // The next node is a real object, so an image of just the value 31 shows that the field itself
    // is left out, and not that there was nothing to write.
    node->next = NewObject<Node>();
    const Case cases[] = {
        {"every private field of a SerializePrivateVariables class", privateAll, PrivateAll::StaticClass(), {11, 12}},
        {"base class fields first", derived, DerivedB::StaticClass(), {21, 22}},
        {"a direct self-reference is not serialized", node, Node::StaticClass(), {31}},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> want;
        for (int32_t v : c.values)
            PutInt(want, v);
        EXPECT_EQ(WriteFields(c.object, c.klass), want) << c.name;
    }
    // The log covers the cases above too: the self-referencing class is dealt with by the field
    // rule, before nesting could unroll up to the limit.
    EXPECT_EQ(LogCapture::Count("depth limit"), 0);
}

// Being reported and being stored are separate outcomes: of the three enum fields that are
// reported, one still has its value in the image.
TEST_F(ScriptFieldSerialization, EnumsOfOtherBaseTypesAreReportedAndOnlyASerializableSByteEnumIsStored)
{
    LogCapture log;
    EnumFields* source = NewObject<EnumFields>();
    source->small = SByteKind::B;
    source->wide = WideKind::B;
    source->plain = ShortKind::B;
    source->last = 0x01020304;
    const std::vector<uint8_t> bytes = WriteFields(source, EnumFields::StaticClass());
    // The sbyte enum is stored as 0xFD (-3) with 3 bytes of padding. The two other enums add
    // nothing, so the int follows at offset 4 and the image is 8 bytes long.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0xFD, 0, 0, 0, 4, 3, 2, 1}));
    // One message per field for the one queue built.
    EXPECT_EQ(LogCapture::Count("Unsupported enum type"), 3) << LogCapture::All();
    for (const char* field : {"small", "wide", "plain"})
        EXPECT_EQ(LogCapture::Count(std::string("used for field '") + field + "' in class 'EnumFields'"), 1)
            << field << "\n"
            << LogCapture::All();

    EnumFields* read = NewObject<EnumFields>();
    // Set to values that a read of zeros would overwrite, so the checks below can tell a skipped
    // field from one that was read as 0.
    read->wide = WideKind::B;
    read->plain = ShortKind::B;
    ReadFields(read, EnumFields::StaticClass(), bytes);
    EXPECT_EQ(read->small, SByteKind::B);
    EXPECT_EQ(read->wide, WideKind::B) << "consumes no bytes and keeps its value";
    EXPECT_EQ(read->plain, ShortKind::B);
    EXPECT_EQ(read->last, 0x01020304);
}

TEST_F(ScriptFieldSerialization, MutuallyNestedClassesReportTheDepthLimitOnce)
{
    LogCapture log;
    // The cache is kept for the whole test. Without a shared one, later transfers would have to
    // build their queues again and could repeat the message.
    OwnCache cache(CycleRoot::StaticClass());
    CycleRoot* root = NewObject<CycleRoot>();
    std::vector<uint8_t> bytes = WriteFields(root, CycleRoot::StaticClass(), &cache.cache);
    // Nesting unrolls to depth 8: one int per level, the class-typed field at depth 8 is dropped.
    EXPECT_EQ(bytes.size(), 8u * 4u);
    EXPECT_EQ(LogCapture::Count("Serialization depth limit exceeded at 'FieldTest::CycleB'. There may be an object "
                                "composition cycle in one or more of your serialized classes."),
              1)
        << LogCapture::All();
    EXPECT_TRUE(root->start) << "writing stores a constructed object into a null nested field";

    // The queues are cached: later transfers report nothing.
    WriteFields(root, CycleRoot::StaticClass(), &cache.cache);
    // Reading through the same cache is held to the same total: the message count has to stay at 1
    // over the first write, the second write and this read.
    ReadFields(NewObject<CycleRoot>(), CycleRoot::StaticClass(), bytes, &cache.cache);
    EXPECT_EQ(LogCapture::Count("depth limit"), 1);
}

// ---- callbacks

TEST_F(ScriptFieldSerialization, CallbacksRunPerTransferNestedFirstWhenReading)
{
    // When writing, the owner's callback runs before the child's, so it can still prepare the
    // child. When reading, the child is finished first, so the owner's callback finds it complete.
    CallbackOwner* owner = NewObject<CallbackOwner>();
    owner->value = 1;
    owner->child = NewObject<CallbackChild>();
    std::vector<uint8_t> bytes = WriteFields(owner, CallbackOwner::StaticClass());
    EXPECT_EQ(CallbackLog(), (std::vector<std::string>{"Owner.OnBeforeSerialize", "Child.OnBeforeSerialize"}));

    // The log still holds the two entries of the write, and the next comparison is exact, so it is
    // emptied before each step.
    CallbackLog().clear();
    ReadFields(NewObject<CallbackOwner>(), CallbackOwner::StaticClass(), bytes);
    EXPECT_EQ(CallbackLog(), (std::vector<std::string>{"Child.OnAfterDeserialize", "Owner.OnAfterDeserialize"}));

    // A remap runs the before-serialize callbacks always and the after-deserialize ones only when it
    // writes ids back; a type tree runs none.
    ScriptingClass* klass = reinterpret_cast<ScriptingClass*>(CallbackOwner::StaticClass());
    for (bool writeBack : {false, true})
    {
        CallbackLog().clear();
        // The remap runs over the owner that was written before, so its child exists and both
        // levels have callbacks to run.
        RemapPPtrTransfer remap(0, writeBack);
        TransferScriptingObject(remap, reinterpret_cast<ScriptingObject*>(owner), klass, nullptr);
        const std::vector<std::string> expected =
            writeBack ? std::vector<std::string>{"Owner.OnBeforeSerialize", "Child.OnBeforeSerialize",
                                                 "Child.OnAfterDeserialize", "Owner.OnAfterDeserialize"}
                      : std::vector<std::string>{"Owner.OnBeforeSerialize", "Child.OnBeforeSerialize"};
        EXPECT_EQ(CallbackLog(), expected) << "write-back " << writeBack;
    }
    CallbackLog().clear();
    TypeTree tree;
    ProxyTransfer proxy(tree, 0, nullptr, 0);
    // Opens the root node that the script's fields are placed under; EndTransfer closes it after
    // the object has been visited.
    proxy.BeginTransfer("Base", "CallbackOwner", nullptr, kNoTransferFlags);
    TransferScriptingObject(proxy, reinterpret_cast<ScriptingObject*>(owner), klass, nullptr);
    proxy.EndTransfer();
    EXPECT_TRUE(CallbackLog().empty());
}

TEST_F(ScriptFieldSerialization, StructCallbacksChangeTheStorageInsideTheOwner)
{
    // The inner value is a struct stored inside the holder, so its callbacks have to get the
    // address of that storage. If they ran on a copy, what they change would be lost with the
    // copy.
    CallbackStructHolder* holder = NewObject<CallbackStructHolder>();
    holder->inner.value = 12;
    const std::vector<uint8_t> bytes = WriteFields(holder, CallbackStructHolder::StaticClass());
    // One int: the inner value is stored, while the counter of callback runs is not part of the
    // image. The counter checked below therefore comes from the callback itself.
    ASSERT_EQ(bytes.size(), 4u);
    CallbackStructHolder* read = NewObject<CallbackStructHolder>();
    ReadFields(read, CallbackStructHolder::StaticClass(), bytes);
    EXPECT_EQ(read->inner.value, 12);
    EXPECT_EQ(read->inner.afterCalls, 1);
}

// ---- collections and nested objects

TEST_F(ScriptFieldSerialization, CollectionsAreReusedOrReplacedByCount)
{
    // Writes a list, an array and a null nested object, then reads them into targets whose
    // collections are null, of equal length and of another length, and last uses the field helper
    // on its own.
    Lists* source = NewObject<Lists>();
    source->numbers = List<int32_t>::New();
    for (int k = 0; k < 8; ++k)
        source->numbers->Add(k);
    // Item array of 8 slots, count 3: only the first 3 belong to the list.
    source->numbers->_size = 3;
    source->values = MakeArray<int32_t>({1, 2, 3});
    std::vector<uint8_t> bytes = WriteFields(source, Lists::StaticClass());
    std::vector<uint8_t> expected;
    PutInt(expected, 3);
    for (int v : {0, 1, 2})
        PutInt(expected, v);
    PutInt(expected, 3);
    for (int v : {1, 2, 3})
        PutInt(expected, v);
    PutInt(expected, 42); // the null item field gets a constructed Item (value 42), stored into the field
    PutInt(expected, 0);  // its null label
    EXPECT_EQ(bytes, expected);
    // The constructed item is not only written but stays in the source, so writing changes an
    // object whose nested field was null.
    ASSERT_TRUE(source->item);

    // Same count: the same array, new contents. A null list gets a new list of the stored count.
    Lists* target = NewObject<Lists>();
    // The length of 3 equals the stored count, which is the condition for keeping the array. Other
    // holders of it then see the new contents.
    Array<int32_t>* kept = MakeArray<int32_t>({0, 0, 0});
    target->values = kept;
    ReadFields(target, Lists::StaticClass(), bytes);
    EXPECT_EQ(target->values.Get(), kept);
    EXPECT_EQ(kept->Data()[2], 3);
    ASSERT_TRUE(target->numbers);
    EXPECT_EQ(target->numbers->get_Count(), 3);
    ASSERT_TRUE(target->item);
    EXPECT_EQ(target->item->value, 42);

    // Another count: a new array replaces the old one.
    Array<int32_t>* old = MakeArray<int32_t>({0, 0, 0, 0});
    // Four elements against a stored count of 3: an array cannot change its length, so the field
    // has to receive a new one.
    target->values = old;
    ReadFields(target, Lists::StaticClass(), bytes);
    EXPECT_NE(target->values.Get(), old);
    EXPECT_EQ(target->values->Length(), 3u);

    // LinearCollectionField on a null list: a new constructed (empty) list that the field does not
    // yet hold, until SetArray stores it.
    Lists* empty = NewObject<Lists>();
    // The helper is used here without a transfer around it, to show what it reports and stores for
    // null fields.
    GeneralMonoObject owner{true, empty, reinterpret_cast<ScriptingClass*>(Lists::StaticClass())};
    std::vector<ScriptingField*> fields;
    scripting_class_get_fields(owner.klass, fields);
    // Relies on the field list being in declaration order: index 0 is numbers and index 1 is
    // values.
    LinearCollectionField numbers(owner, fields[0]);
    EXPECT_EQ(numbers.GetArray().count, 0);
    EXPECT_FALSE(empty->numbers);
    LinearCollectionField values(owner, fields[1]);
    // A count of -1 marks "no collection", which differs from an empty one. A null list above
    // gives 0 instead, since the helper makes a list object for it.
    EXPECT_EQ(values.GetArray().count, -1) << "a null array field holds no collection";
    EXPECT_EQ(values.GetArray().array, nullptr);
    ArrayInfo four{reinterpret_cast<ScriptingArray*>(MakeArray<int32_t>({1, 2, 3, 4})), 4};
    // This is the step that puts the list into the field. The list then takes the given array as
    // its items and the given count as its size.
    numbers.SetArray(four);
    ASSERT_TRUE(empty->numbers);
    EXPECT_EQ(empty->numbers->get_Count(), 4);
}

TEST_F(ScriptFieldSerialization, NestedObjectsAreReadInPlace)
{
    // Nested objects that already exist are filled and not replaced, so references that other code
    // holds to them stay valid.
    AllKinds* source = NewObject<AllKinds>();
    Item* first = NewObject<Item>();
    first->value = 1;
    Item* second = NewObject<Item>();
    second->value = 2;
    source->items = MakeArray<Ref<Item>>({Ref<Item>(first), Ref<Item>(second)});
    source->item = NewObject<Item>();
    source->item->value = 3;
    const std::vector<uint8_t> bytes = WriteFields(source, AllKinds::StaticClass());

    // Kept length: the same array and element object; a null element gets a new object.
    AllKinds* target = NewObject<AllKinds>();
    Item* existing = NewObject<Item>();
    // Has the stored length of 2, so the array is kept. Its first slot tests reading into an
    // existing element, the second creating one for a null element.
    Array<Ref<Item>>* array = MakeArray<Ref<Item>>({Ref<Item>(existing), Ref<Item>()});
    target->items = array;
    Item* held = NewObject<Item>();
    target->item = held;
    ReadFields(target, AllKinds::StaticClass(), bytes);
    EXPECT_EQ(target->items.Get(), array);
    EXPECT_EQ(array->Data()[0].Get(), existing);
    EXPECT_EQ(existing->value, 1);
    ASSERT_TRUE(array->Data()[1]);
    EXPECT_EQ(array->Data()[1]->value, 2);
    EXPECT_EQ(target->item.Get(), held) << "an existing nested object is read into in place";
    EXPECT_EQ(held->value, 3);
}

// ---- bad input

TEST_F(ScriptFieldSerialization, CorruptCountsAndCutStreamsReadAsEmptyWithOneReport)
{
    // In the image the byte array's count is at offset 16, its 5 bytes are at 20 with padding up
    // to 28, and "zz" follows. The damaged images are cut or patched at these offsets.
    Layout* source = NewObject<Layout>();
    source->flag = true;
    source->count = 99;
    source->text = String::New("abc");
    source->bytes = MakeArray<uint8_t>({1, 2, 3, 4, 5});
    source->empty = String::New("zz");
    const std::vector<uint8_t> whole = WriteFields(source, Layout::StaticClass());

    struct Case
    {
        const char* name;
        std::vector<uint8_t> image;
    };
    // Leaves 22 bytes: the count of 5 is whole, but only 2 of the 5 bytes follow it.
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + 16 + 6); // inside the byte array
    std::vector<uint8_t> negative(whole.begin(), whole.begin() + 16);
    // Puts -1 in place of the count. The rest is taken from offset 20, behind the original count,
    // so that only this word differs from the good image.
    PutInt(negative, -1);
    negative.insert(negative.end(), whole.begin() + 20, whole.end());
    std::vector<uint8_t> huge(whole.begin(), whole.begin() + 16);
    // The largest positive int, so a check for negative counts does not catch it. It has to be
    // compared with the bytes left before an array of that size is created.
    PutInt(huge, 0x7fffffff);
    huge.insert(huge.end(), whole.begin() + 20, whole.end());
    const Case cases[] = {{"stream cut inside a collection", cut},
                          {"negative count", negative},
                          {"count larger than the bytes left", huge}};
    for (const Case& c : cases)
    {
        // Created inside the loop so that each case counts only its own messages.
        LogCapture log;
        Layout* read = NewObject<Layout>();
        // Start values that differ from the expected result, so the later fields are shown to be
        // overwritten with empty values and not merely left alone after the error.
        read->empty = String::New("before");
        read->nothing = MakeArray<int32_t>({5});
        ReadFields(read, Layout::StaticClass(), c.image);
        // The fields behind the damaged count fail to read as well, yet the whole object gives one
        // message and not one per field.
        EXPECT_EQ(LogCapture::Count("is corrupted"), 1) << c.name << "\n" << LogCapture::All();
        EXPECT_TRUE(read->flag) << c.name;
        EXPECT_EQ(read->count, 99) << c.name;
        EXPECT_EQ(Utf8(read->text), "abc") << c.name;
        ASSERT_TRUE(read->bytes) << c.name;
        EXPECT_EQ(read->bytes->Length(), 0u) << c.name << ": the collection reads as empty";
        EXPECT_EQ(Utf8(read->empty), "") << c.name << ": later values read as zeros";
        ASSERT_TRUE(read->nothing) << c.name;
        EXPECT_EQ(read->nothing->Length(), 0u) << c.name;
    }
}

TEST_F(ScriptFieldSerialization, AStreamCutInsideACollectionElementReadsZerosForTheRestWithOneReport)
{
    // Here the count is acceptable and the data ends later, inside an element. After the count 18
    // bytes are left: 16 for the first item (4 + 12) and 2 of the second item's int.
    AllKinds* source = NewObject<AllKinds>();
    source->i = 77;
    Item* first = NewObject<Item>();
    first->value = 9;
    first->label = String::New("nested");
    Item* second = NewObject<Item>();
    second->value = 5;
    second->label = String::New("abc");
    source->items = MakeArray<Ref<Item>>({Ref<Item>(first), Ref<Item>(second)});
    const std::vector<uint8_t> whole = WriteFields(source, AllKinds::StaticClass());
    // The last field is items: its second element is the int 5 (4 bytes) and "abc" (8 bytes). The
    // object's data ends 2 bytes into that int: the count (2) still fits the bytes left.
    ASSERT_GT(whole.size(), 10u);
    // The buffer holds the complete image, including the bytes behind the cut. The end is set only
    // by the limit given to the reader, so a reader that ignored it would find 5 and "abc".
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    bytes.assign(whole.begin(), whole.end());

    LogCapture log;
    AllKinds* read = NewObject<AllKinds>();
    MemoryCacheReader memory(bytes);
    StreamedBinaryRead<false> transfer;
    CachedReader& reader = transfer.Init(0);
    // Ends the object's data 10 bytes early. The second item takes 12 bytes, so 2 bytes of its int
    // remain.
    reader.InitRead(memory, 0, whole.size() - 10);
    TransferScriptingObject(transfer, reinterpret_cast<ScriptingObject*>(read),
                            reinterpret_cast<ScriptingClass*>(AllKinds::StaticClass()), nullptr);
    reader.End();
    EXPECT_EQ(LogCapture::Count("is corrupted"), 1) << LogCapture::All();
    EXPECT_EQ(read->i, 77) << "values before the cut are read";
    ASSERT_TRUE(read->items);
    // The array keeps its full length of 2, because the count was read before the cut and is
    // valid; only the contents of the last element are lost.
    ASSERT_EQ(read->items->Length(), 2u);
    EXPECT_EQ(read->items->Data()[0]->value, 9);
    EXPECT_EQ(Utf8(read->items->Data()[0]->label), "nested");
    ASSERT_TRUE(read->items->Data()[1]);
    EXPECT_EQ(read->items->Data()[1]->value, 0) << "the cut value reads as zero, not the constructor's 42";
    EXPECT_EQ(Utf8(read->items->Data()[1]->label), "");
}

// ---- cache

TEST_F(ScriptFieldSerialization, QueuesAreBuiltOnceAndCachedPerSignature)
{
    OwnCache cache(AllKinds::StaticClass());
    AllKinds* object = NewObject<AllKinds>();
    WriteFields(object, AllKinds::StaticClass(), &cache.cache);
    // Sampled after the first write alone. The reads, the type tree and the remap below ask for
    // other queues of the same class, and they may not raise it either.
    const uint64_t after = GetSerializationReflectionCallCount();
    WriteFields(object, AllKinds::StaticClass(), &cache.cache);
    ReadFields(NewObject<AllKinds>(), AllKinds::StaticClass(),
               WriteFields(object, AllKinds::StaticClass(), &cache.cache), &cache.cache);
    EXPECT_EQ(GetSerializationReflectionCallCount(), after) << "later transfers list no fields";
    // Type trees and remaps run their cached queues as reading and writing do.
    TypeTree tree;
    ProxyTransfer proxy(tree, 0, nullptr, 0);
    proxy.BeginTransfer("Base", "AllKinds", nullptr, kNoTransferFlags);
    TransferScriptingObject(proxy, reinterpret_cast<ScriptingObject*>(object),
                            reinterpret_cast<ScriptingClass*>(AllKinds::StaticClass()), &cache.cache);
    proxy.EndTransfer();
    // Makes sure that the type tree really visited fields; an empty visit would list no fields
    // either and prove nothing.
    EXPECT_FALSE(tree.m_Children.empty());
    RemapPPtrTransfer remapTransfer(0, true);
    TransferScriptingObject(remapTransfer, reinterpret_cast<ScriptingObject*>(object),
                            reinterpret_cast<ScriptingClass*>(AllKinds::StaticClass()), &cache.cache);
    EXPECT_EQ(GetSerializationReflectionCallCount(), after) << "later type trees and remaps list no fields";

    auto* record = static_cast<CachedSerializationData*>(cache.cache.serializationRecord.load());
    ASSERT_NE(record, nullptr);
    // One queue each for writing, reading, the type tree and the remap, which are the four kinds
    // of transfer run above. Repeated transfers add no entries.
    EXPECT_EQ(record->used, 4);
    const SerializationCommandQueue* read = record->Get({1, 0});
    const SerializationCommandQueue* remap = record->Get({7, 1});
    ASSERT_NE(read, nullptr);
    ASSERT_NE(remap, nullptr);
    EXPECT_FALSE(read->empty());
    // An empty queue is a valid cached result and has to stay distinct from null: it says that
    // there is nothing to do, where null says that no queue is stored for this signature.
    EXPECT_TRUE(remap->empty()) << "no field of this class can refer to an engine object";
    // A signature that no transfer above asked for; looking it up must not create an entry.
    EXPECT_EQ(record->Get({7, 0}), nullptr);
}

namespace
{
// A global because the deleter is a plain function pointer and has nowhere else to keep state.
// Tests that use it set it to zero first.
int gRecordsDeleted = 0;
// Counts and then hands the record on to the library's own function, so that it is still freed.
void CountingRecordDeleter(void* record)
{
    ++gRecordsDeleted;
    DeleteCachedSerializationData(static_cast<CachedSerializationData*>(record));
}
} // namespace

TEST_F(ScriptFieldSerialization, AClassCacheDroppedByItsLastUserFreesItsRecord)
{
    // Allocated with new because the last Release destroys it. It starts with one user, so the
    // single Release below is the last, and the pointer may not be used after that.
    auto* cache = new MonoScriptCache();
    cache->klass = reinterpret_cast<ScriptingClass*>(CallbackOwner::StaticClass());
    bool depthError = false;
    // Looking up a queue in an empty cache builds it and publishes the record as a side effect.
    // The deleter needs such a record to act on.
    ASSERT_NE(FindCommandsInCache(cache, {1, 0}, depthError), nullptr);
    ASSERT_NE(cache->serializationRecord.load(), nullptr);

    // Building installed the library's deleter; count what the cache hands it.
    SetMonoScriptCacheRecordDeleter(&CountingRecordDeleter);
    gRecordsDeleted = 0;
    cache->Release();
    EXPECT_EQ(gRecordsDeleted, 1);

    // The next record built puts the library's own deleter back.
    OwnCache other(CallbackOwner::StaticClass());
    // The deleter is shared by the caches, so without this step later tests would still run the
    // counting one. Building a record is what puts the library's own back.
    ASSERT_NE(FindCommandsInCache(&other.cache, {1, 0}, depthError), nullptr);
}

TEST_F(ScriptFieldSerialization, TwoThreadsBuildingTheFirstQueuePublishOneRecord)
{
    // The race depends on timing, so it is repeated. Each round has a new, empty cache; with a
    // shared one only the first round would have something to build.
    for (int round = 0; round < 20; ++round)
    {
        OwnCache cache(CallbackOwner::StaticClass());
        std::atomic<int> ready{0};
        const SerializationCommandQueue* results[2] = {nullptr, nullptr};
        auto build = [&](int index) {
            // A thread the runtime did not create has to be attached before it works with the
            // runtime's classes. This is done before the wait below, so that the time it takes
            // does not pull the two lookups apart.
            BraskThread* thread = brask_thread_attach(brask_domain_get());
            ready.fetch_add(1);
            // Spins until both threads have arrived, so that they start the lookup as close
            // together as possible. Sleeping on a lock would wake them one after the other.
            while (ready.load() < 2)
            {
            }
            bool depthError = false;
            // Each thread writes to its own slot, and the slots are read only after both joins, so
            // they need no lock.
            results[index] = FindCommandsInCache(&cache.cache, {1, 0}, depthError);
            brask_thread_detach(thread);
        };
        std::thread a(build, 0);
        std::thread b(build, 1);
        a.join();
        b.join();
        auto* record = static_cast<CachedSerializationData*>(cache.cache.serializationRecord.load());
        ASSERT_NE(record, nullptr);
        // Both threads have to end up with the queue of the one published record. A thread that
        // lost the race and returned its own queue would leave its caller with a pointer that no
        // cache owns.
        EXPECT_EQ(results[0], record->Get({1, 0})) << "round " << round;
        EXPECT_EQ(results[1], record->Get({1, 0})) << "round " << round;
    }
}

TEST_F(ScriptFieldSerialization, ClassNamesLongerThan120CharactersAreKeptWhole)
{
    // Guards the test itself: with a shorter name the checks below would pass without touching the
    // long case.
    ASSERT_GT(kLongClassName.size(), 120u);
    OwnCache cache(LongNamedHolder::StaticClass());
    LongNamedHolder* holder = NewObject<LongNamedHolder>();
    LongNamed* element = NewObject<LongNamed>();
    element->value = 5;
    holder->many = MakeArray<Ref<LongNamed>>({Ref<LongNamed>(element)});
    const std::vector<uint8_t> bytes = WriteFields(holder, LongNamedHolder::StaticClass(), &cache.cache);
    // The count of 1 and the element's int 5, with 4 bytes each.
    EXPECT_EQ(bytes.size(), 8u);

    auto* record = static_cast<CachedSerializationData*>(cache.cache.serializationRecord.load());
    ASSERT_NE(record, nullptr);
    const SerializationCommandQueue* write = record->Get({3, 0});
    ASSERT_NE(write, nullptr);
    ASSERT_EQ(write->size(), 2u) << "the collection command and its element span";
    // Compares the text with its full length, so a name cut at some buffer size would fail even if
    // its beginning is right.
    EXPECT_EQ(std::string((*write)[0].args.elementTypeName), kLongClassName);

    LongNamedHolder* read = NewObject<LongNamedHolder>();
    // Reads through the same cache, so the long name also has to work when array and element are
    // created from it.
    ReadFields(read, LongNamedHolder::StaticClass(), bytes, &cache.cache);
    ASSERT_TRUE(read->many);
    ASSERT_EQ(read->many->Length(), 1u);
    EXPECT_EQ(read->many->Data()[0]->value, 5);
}

TEST_F(ScriptFieldSerialization, TransferWithoutAnInstanceDoesNothing)
{
    // Without an object there is nothing to take values from, so not even zeros or counts are
    // written.
    const std::vector<uint8_t> bytes = WriteFields(nullptr, AllKinds::StaticClass());
    EXPECT_TRUE(bytes.empty());
    // There is no result to check; the test passes if the call returns. The image is not empty, so
    // there are bytes that a reader without an object could wrongly try to store.
    ReadFields(nullptr, AllKinds::StaticClass(), {1, 2, 3, 4});
}
