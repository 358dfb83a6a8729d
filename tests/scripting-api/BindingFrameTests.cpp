// The internal-call table, argument conversions, result lists and exceptions of native bodies.
#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Export/MonoICallRegistration.h"
#include "ScriptTestSupport.h"
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingArrays.h"
#include "scripting-api/bindings/ScriptingExceptions.h"

namespace
{
// Calls the native side of the script bindings directly: it registers and resolves internal calls
// by name, passes strings, lists and arrays through the conversion helpers, and checks what the
// raising helpers throw. The call table belongs to the whole process and keeps what a test adds,
// so the tests put their own names under one probe prefix, which the sweep over the registered
// names skips. Script exceptions are caught by CatchScriptException and compared as a type and a
// message. All of this needs a running script runtime, which the fixture starts before its first
// test.
class BindingFrame : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartScriptRuntimeOnce(); }
};

// Names the tests below add to the table.
constexpr const char* kProbePrefix = "KestoEngine.Probe::";

// The two bodies return different values, so a call through a slot shows which one it reached. It
// also keeps a linker that folds identical functions from giving both one address, which would
// make the address comparisons below meaningless.
int BodyA()
{
    return 1;
}
int BodyB()
{
    return 2;
}
} // namespace

TEST_F(BindingFrame, EveryRegisteredNameResolvesWithAndWithoutAParameterList)
{
    RegisterAllStrippedInternalCalls();
    // The names are read after registration, and an empty list stops the test here, because the
    // loop over it would otherwise pass without checking anything.
    const std::vector<std::string> names = InternalCalls::GetRegisteredNames();
    ASSERT_FALSE(names.empty());
    for (const char* expected :
         {"KestoEngine.Object::CompareBaseObjectsInternal", "KestoEngine.Object::get_name",
          "KestoEngine.Vector3::INTERNAL_CALL_Slerp", "KestoEngine.Matrix4x4::Perspective",
          "KestoEngine.Debug::Internal_Log", "KestoEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    for (const std::string& name : names)
    {
        // The other tests of this program add probe names (some with a parameter list) to the same
        // process-wide table, in whatever order the tests run; only the start-up names count here.
        if (name.rfind(kProbePrefix, 0) == 0)
            continue;
        SCOPED_TRACE(name);
        const void* body = InternalCalls::Resolve(name.c_str());
        ASSERT_NE(body, nullptr);
        // The added parentheses make the text differ from the listed name, so Resolve has to fall
        // back to the part before them and arrive at the same body.
        EXPECT_EQ(InternalCalls::Resolve((name + "()").c_str()), body);
        // A parameter list that does not match the body's parameters still finds the body.
        EXPECT_EQ(InternalCalls::Resolve((name + "(System.String,int,KestoEngine.Vector3&)").c_str()), body);
    }
}

TEST_F(BindingFrame, AddingANameTwiceKeepsTheLastBodyAndListsTheNameOnce)
{
    InternalCalls::Add("KestoEngine.Probe::Twice", (const void*)&BodyA);
    InternalCalls::Add("KestoEngine.Probe::Twice", (const void*)&BodyB);
    // The lookup carries a parameter list although the name was added without one, so replacing a
    // body also has to show through the fallback.
    EXPECT_EQ(InternalCalls::Resolve("KestoEngine.Probe::Twice(int)"), (const void*)&BodyB);
    const std::vector<std::string> names = InternalCalls::GetRegisteredNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "KestoEngine.Probe::Twice"), 1);
}

TEST_F(BindingFrame, ResolveTriesTheWholeSignatureFirst)
{
    // Both forms of the name are in the table with different bodies. "Exact(int)" matches as a
    // whole and gives BodyA; "Exact(float)" has no entry of its own, is cut to "Exact" and gives
    // BodyB.
    InternalCalls::Add("KestoEngine.Probe::Exact(int)", (const void*)&BodyA);
    InternalCalls::Add("KestoEngine.Probe::Exact", (const void*)&BodyB);
    EXPECT_EQ(InternalCalls::Resolve("KestoEngine.Probe::Exact(int)"), (const void*)&BodyA);
    EXPECT_EQ(InternalCalls::Resolve("KestoEngine.Probe::Exact(float)"), (const void*)&BodyB);
    // When the whole text and the bare name both fail, the answer is a null pointer and not an
    // exception. Raising is left to ICallSlot.
    EXPECT_EQ(InternalCalls::Resolve("KestoEngine.Probe::Missing"), nullptr);
    EXPECT_EQ(InternalCalls::Resolve("KestoEngine.Probe::Missing(int)"), nullptr);
    EXPECT_EQ(InternalCalls::Resolve(nullptr), nullptr);
}

TEST_F(BindingFrame, ASlotResolvesOnceAndAnUnknownSignatureRaisesNamingIt)
{
    InternalCalls::Add("KestoEngine.Probe::Slot", (const void*)&BodyA);
    // A slot starts with a null pointer and its signature; the first Get() looks the signature up
    // and stores the body. A body added later under the same name therefore does not reach slots
    // that were already used.
    ICallSlot<int (*)()> slot{nullptr, "KestoEngine.Probe::Slot()"};
    EXPECT_EQ(slot.Get()(), 1);
    InternalCalls::Add("KestoEngine.Probe::Slot", (const void*)&BodyB);
    EXPECT_EQ(slot.Get()(), 1) << "a resolved slot keeps its body";

    ICallSlot<int (*)()> missing{nullptr, "KestoEngine.Probe::NotThere(int)"};
    // Get() itself raises, before there is any pointer to call, so the lambda does not call the
    // result.
    const Raised r = CatchScriptException([&] { missing.Get(); });
    EXPECT_EQ(r.type, "System.MissingMethodException");
    EXPECT_NE(r.message.find("KestoEngine.Probe::NotThere(int)"), std::string::npos) << r.message;
}

TEST_F(BindingFrame, StringsCrossAsUTF8AndNullBecomesEmpty)
{
    EXPECT_TRUE(ICallString(nullptr).IsNull());
    EXPECT_EQ(ICallString(nullptr).AsUTF8(), "");
    // Holds UTF-8 sequences of two, four and three bytes. The four-byte one becomes a surrogate
    // pair in UTF-16, so the round trip covers pairs as well as single units.
    const std::string text = "h\xC3\xA9llo \xF0\x9F\x98\x80 \xE2\x82\xAC";
    BraskString* s = scripting_string_new(text);
    EXPECT_FALSE(ICallString(s).IsNull());
    EXPECT_EQ(ICallString(s).AsUTF8(), text);
    EXPECT_EQ(static_cast<std::string>(ICallString(scripting_string_new(""))), "");
    EXPECT_EQ(Utf8(scripting_string_new("abcdef", 3)), "abc");
    // An unpaired surrogate does not break the conversion.
    const uint16_t units[] = {'a', 0xD800, 'b'};
    // The lone surrogate comes out as the replacement character U+FFFD, three bytes in UTF-8. The
    // literal is split because a "b" directly after \xBD would be read as another hex digit of the
    // escape.
    EXPECT_EQ(ICallString(brask_string_new_utf16(units, 3)).AsUTF8(), "a\xEF\xBF\xBD"
                                                                      "b");
}

TEST_F(BindingFrame, ResultListsReuseALongEnoughArrayAndClearTheRest)
{
    using List = System::Collections::Generic::List<brask::Ref<brask::Object>>;
    brask::Object* a = brask::String::New("a");
    brask::Object* b = brask::String::New("b");
    brask::Object* c = brask::String::New("c");

    List* list = List::New();
    for (brask::Object* o : {a, b, c, a})
        list->Add(o);
    brask::ArrayBase* before = list->_items.Get();
    // Read after the four Add calls, so the later comparison counts just the one step that
    // FillResultList makes, however many elements it writes.
    const int32_t version = list->_version;
    brask::Object* results[] = {c, b};
    Scripting::FillResultList(list, results, 2);
    EXPECT_EQ(list->_items.Get(), before) << "a long enough array is kept";
    EXPECT_EQ(list->get_Count(), 2);
    EXPECT_EQ(list->_version, version + 1);
    EXPECT_EQ(list->_items->Data()[0].Get(), c);
    EXPECT_EQ(list->_items->Data()[1].Get(), b);
    // Slots past the new count have to be cleared; an old reference left there would keep its
    // object reachable for the garbage collector.
    for (uintptr_t i = 2; i < list->_items->Length(); ++i)
        EXPECT_EQ(list->_items->Data()[i].Get(), nullptr) << i;

    List* shortList = List::New(); // empty item array
    brask::Object* three[] = {a, b, c};
    Scripting::FillResultList(shortList, three, 3);
    // Stops the test on a wrong length, because element 2 is read below.
    ASSERT_EQ(shortList->_items->Length(), 3u) << "a new array of exactly the result's size";
    EXPECT_EQ(shortList->get_Count(), 3);
    EXPECT_EQ(shortList->_items->Data()[2].Get(), c);
}

TEST_F(BindingFrame, ArraysOfObjectsStringsAndBytes)
{
    // The null in the middle has to stay a null element; it must not turn into an empty string or
    // shorten the array.
    brask::Object* items[] = {brask::String::New("x"), nullptr, brask::String::New("z")};
    BraskArray* array = Scripting::CreateScriptingArrayFromScriptingObjects(items, 3, brask::ClassOf<brask::String>());
    ASSERT_EQ(GetScriptingArraySize(array), 3);
    EXPECT_EQ(ICallString(Scripting::GetScriptingArrayStringElementNoRefImpl(array, 0)).AsUTF8(), "x");
    EXPECT_TRUE(ICallString(Scripting::GetScriptingArrayStringElementNoRefImpl(array, 1)).IsNull());
    EXPECT_EQ(GetScriptingArraySize(nullptr), 0);

    const unsigned char bytes[] = {1, 2, 250};
    BraskArray* byteArray = Scripting::CreateScriptingByteArray(bytes, 3);
    EXPECT_EQ(brask_object_get_class(byteArray), brask_array_class_get(brask::ClassOf<uint8_t>(), 1));
    // The element pointer is converted to unsigned char before comparing, since 250 would read as
    // -6 where plain char is signed.
    EXPECT_EQ(static_cast<unsigned char>(scripting_array_element_ptr(byteArray, 2, 1)[0]), 250);
}

TEST_F(BindingFrame, ExceptionsOfTheBodies)
{
    // Each lambda is caught on its own, and the checks below rely on this order of the entries.
    const Raised cases[] = {
        CatchScriptException([] { Scripting::RaiseNullExceptionObject(nullptr); }),
        CatchScriptException([] { Scripting::RaiseNullException("%s %d", "GetRef", 7); }),
        CatchScriptException([] { Scripting::RaiseIfNull<int>(nullptr); }),
        CatchScriptException([] { Scripting::RaiseArgumentException("bad %s", "value"); }),
        CatchScriptException([] { Scripting::RaiseSecurityException("no"); }),
    };
    EXPECT_EQ(cases[0], (Raised{"System.NullReferenceException", ""}));
    EXPECT_EQ(cases[1], (Raised{"System.NullReferenceException", "GetRef 7"}));
    EXPECT_EQ(cases[2], (Raised{"System.NullReferenceException", "(null)"}));
    EXPECT_EQ(cases[3], (Raised{"System.ArgumentException", "bad value"}));
    EXPECT_EQ(cases[4].message, "no");
    int value = 3;
    // A pointer that is not null is handed back unchanged, so the check can stand inside an
    // expression.
    EXPECT_EQ(Scripting::RaiseIfNull(&value), &value);
}

TEST_F(BindingFrame, FormattedMessagesAreCutAt5120Bytes)
{
    // Of the 6,000 bytes 5,119 fit before the terminating zero, so 881 are dropped. The text goes
    // in as an argument of "%s", which makes the cut apply to the formatted result and not to the
    // format.
    const std::string longText(6000, 'm');
    const Raised r = CatchScriptException([&] { Scripting::RaiseArgumentException("%s", longText.c_str()); });
    EXPECT_EQ(r.message.size(), 5119u) << "the buffer of 5,120 bytes keeps its terminating zero";
}
