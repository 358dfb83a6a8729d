#include "tests/stand-ins/brask/TestClasses.h"

#include <gtest/gtest.h>

#include <algorithm> // std::equal
#include <string>
#include <vector>

#include "stand-ins/brask/BraskArrayCopy.h"

namespace
{
using namespace Game;
using System::Collections::Generic::Dictionary;

class BraskClassLibrary : public ::testing::Test
{
protected:
    // GoogleTest calls this once, before the first test of the suite, so the tests run in one
    // domain and objects from earlier tests may still be on its heap.
    static void SetUpTestSuite() { brask_init("BRASK Root Domain"); }
};

TEST_F(BraskClassLibrary, StringsAreUTF16)
{
    struct Case
    {
        const char* utf8;
        int32_t units;
    };
    // The units are UTF-16 code units, not bytes or characters: the four-byte emoji needs a
    // surrogate pair and counts 2, while the accented word is 6 bytes but 5 units.
    const Case cases[] = {{"", 0}, {"abc", 3}, {"\xF0\x9F\x98\x80", 2}, {"h\xC3\xA9llo", 5}};
    for (const Case& c : cases)
    {
        BraskString* s = brask_string_new_wrapper(c.utf8);
        ASSERT_NE(nullptr, s) << c.utf8;
        EXPECT_EQ(c.units, brask_string_length(s)) << c.utf8;
        // The UTF-8 text comes back in a buffer the caller has to release with brask_free.
        char* back = brask_string_to_utf8(s);
        EXPECT_STREQ(c.utf8, back);
        brask_free(back);
    }
    // The length counts UTF-8 bytes, so 4 covers the emoji and stops before the two z's. U+1F600
    // less 0x10000 is 0xF600; its upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x200, give
    // 0xDE00.
    BraskString* emoji = brask_string_new_len("\xF0\x9F\x98\x80zz", 4);
    EXPECT_EQ(0xD83D, brask_string_chars(emoji)[0]);
    EXPECT_EQ(0xDE00, brask_string_chars(emoji)[1]);
    EXPECT_EQ(nullptr, brask_string_new_wrapper(nullptr));
    EXPECT_EQ(0, brask_string_length(nullptr));
    // Content equality and hashing, as dictionary keys rely on them.
    String* a = String::New("key");
    String* b = String::New("key");
    // Compares pointers: two New calls give two objects, so the equality below can only come from
    // the content.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->Equals(b));
    EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
    EXPECT_EQ("keykey", String::Concat(a, b)->ToUTF8());
}

TEST_F(BraskClassLibrary, ArraysCheckBoundsAndLength)
{
    auto* a = brask::Array<int32_t>::New(3);
    EXPECT_EQ(3u, a->Length());
    (*a)[2] = 5;
    EXPECT_EQ(5, *reinterpret_cast<int32_t*>(brask_array_addr_with_size(a, 4, 2)));
    // The elements start 32 bytes into the object, so the int32_t at index 2 lies at byte 32 + 2 *
    // 4 = 40.
    EXPECT_EQ(reinterpret_cast<char*>(a) + 32, static_cast<char*>(a->ArrayBase::Data()));
    // Caught by hand rather than with EXPECT_THROW because the class of the script exception
    // inside is checked too.
    try
    {
        (*a)[3] = 1;
        ADD_FAILURE();
    }
    catch (const brask::ScriptException& e)
    {
        EXPECT_EQ(brask::ClassOf<System::IndexOutOfRangeException>(), e.Exception()->GetClass());
    }
    // A length whose byte size overflows is refused, not allocated short.
    EXPECT_EQ(nullptr, brask_array_new(brask::ClassOf<int32_t>(), UINTPTR_MAX / 2));
    // With 64-bit sizes, four times this length plus the 32 bytes in front wraps round to 28,
    // which a plain allocation would accept.
    EXPECT_THROW(brask::Array<int32_t>::New(UINTPTR_MAX / 2), brask::ScriptException);
}

TEST_F(BraskClassLibrary, AnArrayMadeAsACopyIsAnOrdinaryArrayOfThoseElements)
{
    const int32_t values[] = {7, -1, 1 << 30, 0, 42};
    // The last argument counts elements, not bytes.
    auto* copy = static_cast<brask::Array<int32_t>*>(brask_array_new_copy(brask::ClassOf<int32_t>(), values, 5));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(brask::Array<int32_t>::New(1)->GetClass(), copy->GetClass());
    ASSERT_EQ(5u, copy->Length());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(values[i], (*copy)[i]) << i;
    EXPECT_THROW((*copy)[5], brask::ScriptException);
    // Bytes over memory the collector hands out again: every byte is the copied one.
    std::vector<uint8_t> bytes(3 * 65536 + 5);
    // The multiplier is odd, so the pattern runs through all 256 byte values before repeating (7,
    // 138, 13, ...), and a shifted or stale stretch shows up.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 131 + 7);
    for (int round = 0; round < 3; ++round)
    {
        auto* big = static_cast<brask::Array<uint8_t>*>(
            brask_array_new_copy(brask::ClassOf<uint8_t>(), bytes.data(), bytes.size()));
        ASSERT_NE(nullptr, big);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), big->Data())) << round;
    }
    // A null source is accepted when the count is zero, and the result is a real array of length
    // 0, not null.
    auto* empty = brask_array_new_copy(brask::ClassOf<uint8_t>(), nullptr, 0);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0u, brask_array_length(empty));
    // Elements that are references are not copied as raw bytes, and an overflowing size is refused.
    EXPECT_EQ(nullptr, brask_array_new_copy(brask::ClassOf<String>(), values, 1));
    EXPECT_EQ(nullptr, brask_array_new_copy(brask::ClassOf<int32_t>(), values, UINTPTR_MAX / 2));
}

TEST_F(BraskClassLibrary, ListAddRemoveInsert)
{
    auto* list = List<int32_t>::New();
    for (int i = 0; i < 9; ++i)
        list->Add(i * 10);
    EXPECT_EQ(9, list->get_Count());
    EXPECT_GE(list->get_Capacity(), 9);
    EXPECT_TRUE(list->Remove(30));
    EXPECT_FALSE(list->Remove(31));
    // Nine items became eight when 30 went. Inserting -1 makes nine again, and RemoveAt then drops
    // the last one, 80.
    list->Insert(0, -1);
    list->RemoveAt(list->get_Count() - 1);
    std::vector<int32_t> seen(list->begin(), list->end());
    EXPECT_EQ((std::vector<int32_t>{-1, 0, 10, 20, 40, 50, 60, 70}), seen);
    // Index 8 equals the count and is the first invalid one, even if the backing array has room
    // for it.
    EXPECT_THROW(list->get_Item(8), brask::ScriptException);
    list->Clear();
    EXPECT_EQ(0, list->get_Count());

    // The engine creates lists without a constructor and then runs the script one.
    BraskObject* raw = brask_object_new(brask::ClassOf<List<float>>());
    BraskObject* exception = nullptr;
    brask_runtime_object_init_exception(raw, &exception);
    EXPECT_EQ(nullptr, exception);
    // The backing array exists only once the constructor has run, so a non-null _items shows that
    // it did.
    EXPECT_NE(nullptr, static_cast<List<float>*>(raw)->_items.Get());
}

// AddRange appends in order past the capacity, the list itself included (its items as they were
// before the call), and refuses a null list.
TEST_F(BraskClassLibrary, ListAddRangeAppendsInOrderItselfIncluded)
{
    auto* list = List<int32_t>::New();
    auto* more = List<int32_t>::New();
    for (int i = 0; i < 3; ++i)
        list->Add(i);
    for (int i = 0; i < 6; ++i)
        more->Add(10 + i);
    list->AddRange(more);
    list->AddRange(List<int32_t>::New());
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 10, 11, 12, 13, 14, 15}),
              std::vector<int32_t>(list->begin(), list->end()));
    list->AddRange(list);
    EXPECT_EQ(18, list->get_Count());
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 10, 11, 12, 13, 14, 15}),
              std::vector<int32_t>(list->begin() + 9, list->end()));
    EXPECT_THROW(list->AddRange(nullptr), brask::ScriptException);
    // The refused call left the list as it was.
    EXPECT_EQ(18, list->get_Count());
}

TEST_F(BraskClassLibrary, DictionaryEnumeratesInInsertionOrderUntilARemoval)
{
    auto* d = Dictionary<brask::Ref<String>, int32_t>::New();
    const char* names[] = {"zeta", "alpha", "mid", "beta", "omega", "kappa", "e"};
    for (int i = 0; i < 7; ++i)
        d->Add(String::New(names[i]), i);
    // Reads the keys in enumeration order; d is captured by reference, so each call sees the
    // current contents.
    auto keys = [&] {
        std::vector<std::string> out;
        d->ForEach([&](brask::Ref<String>& k, int32_t&) { out.push_back(k->ToUTF8()); });
        return out;
    };
    EXPECT_EQ((std::vector<std::string>{"zeta", "alpha", "mid", "beta", "omega", "kappa", "e"}), keys());
    EXPECT_EQ(3, d->get_Item(String::New("beta")));
    // Add refuses a key that is present, whereas set_Item below overwrites its value.
    EXPECT_THROW(d->Add(String::New("mid"), 9), brask::ScriptException);
    EXPECT_THROW(d->get_Item(String::New("none")), brask::ScriptException);
    d->set_Item(String::New("mid"), 20);
    EXPECT_EQ(20, d->get_Item(String::New("mid")));

    // A removal frees a slot that the next insertion reuses, as the runtime's dictionary does.
    EXPECT_TRUE(d->Remove(String::New("alpha")));
    EXPECT_FALSE(d->ContainsKey(String::New("alpha")));
    d->Add(String::New("new"), 7);
    // "new" comes second because it took the slot of "alpha", not the end.
    EXPECT_EQ((std::vector<std::string>{"zeta", "new", "mid", "beta", "omega", "kappa", "e"}), keys());
    EXPECT_EQ(7, d->get_Count());
    d->Clear();
    EXPECT_EQ(0, d->get_Count());
    EXPECT_FALSE(d->ContainsKey(String::New("zeta")));

    // Filled again after a clear: it keeps its arrays, finds only the new entries and enumerates
    // them in their order.
    const BraskArray* keptKeys = d->_keys.Get();
    d->Add(String::New("kappa"), 1);
    d->Add(String::New("one"), 2);
    EXPECT_EQ(keptKeys, d->_keys.Get());
    EXPECT_EQ(2, d->get_Count());
    EXPECT_EQ(2, d->get_Item(String::New("one")));
    EXPECT_FALSE(d->ContainsKey(String::New("zeta")));
    EXPECT_EQ((std::vector<std::string>{"kappa", "one"}), keys());
}

TEST_F(BraskClassLibrary, DelegatesCombineAndRemove)
{
    Shape* s1 = brask::NewObject<Shape>();
    Shape* s2 = brask::NewObject<Shape>();
    s1->m_Sides = 1;
    s2->m_Sides = 2;
    BraskMethod* addOne = brask_class_get_method_from_name(Shape::StaticClass(), "Add", 1);
    BraskClass* action = brask::ClassOf<System::Action>();
    using D = System::MulticastDelegate;
    D* d1 = D::Create(action, s1, addOne);
    D* d2 = D::Create(action, s2, addOne);
    // Invocation goes through every target in order; the last result is returned.
    D* both = D::Combine(d1, d2);
    EXPECT_EQ(2, both->InvocationCount());
    // Both targets receive 10, and the result is s2's 10 + 2. Feeding one result into the next
    // would give 13.
    EXPECT_EQ(12, brask::InvokeDelegate<int32_t>(both, 10));
    D* thrice = D::Combine(both, d1);
    EXPECT_EQ(3, thrice->InvocationCount());
    EXPECT_EQ(11, brask::InvokeDelegate<int32_t>(thrice, 10));
    // Remove takes out the last occurrence.
    D* removed = D::Remove(thrice, D::Create(action, s1, addOne));
    EXPECT_EQ(2, removed->InvocationCount());
    EXPECT_EQ(12, brask::InvokeDelegate<int32_t>(removed, 10));
    // Removing the only entry gives null, not an empty delegate; when one entry is left, as in the
    // next check, that same delegate object comes back.
    EXPECT_EQ(nullptr, D::Remove(d1, d1));
    EXPECT_EQ(d2, D::Remove(both, d1));
    EXPECT_EQ(d1, D::Combine(nullptr, d1));
    EXPECT_THROW(D::Create(action, nullptr, addOne), brask::ScriptException);
    EXPECT_THROW(brask::InvokeDelegate<int32_t>(nullptr, 1), brask::ScriptException);
}

TEST_F(BraskClassLibrary, CheckedCasts)
{
    brask::Object* circle = brask::NewObject<Circle>();
    EXPECT_EQ(circle, brask::Cast<Shape>(circle));
    // Null passes through a cast without an exception.
    EXPECT_EQ(nullptr, brask::Cast<Shape>(nullptr));
    EXPECT_THROW(brask::Cast<Probe>(circle), brask::ScriptException);
    // An unchecked cast, valid because the object was created as a Circle above.
    Circle* walker = static_cast<Circle*>(circle);
    brask::Object* enumerator = walker->Walk(1).Get();
    EXPECT_EQ(enumerator, brask::Cast<System::Collections::IEnumerator>(enumerator));
}

TEST_F(BraskClassLibrary, BoxedPrimitives)
{
    double v = 2.5;
    BraskObject* boxed = brask_value_box(brask::ClassOf<double>(), &v);
    EXPECT_EQ(13, brask_type_get_type(brask_class_get_type(brask_object_get_class(boxed))));
    // Unboxing gives a pointer to the value inside the object, not a copy.
    EXPECT_EQ(2.5, *static_cast<double*>(brask_object_unbox(boxed)));
    EXPECT_TRUE(brask_class_is_valuetype(brask::ClassOf<double>()));
    // The size is that of the boxed object: 8 bytes of double and 16 more.
    EXPECT_EQ(24, brask_class_instance_size(brask::ClassOf<double>()));
}
} // namespace
