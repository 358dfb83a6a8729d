/*
 * Calls script methods through the runtime's C interface and checks what comes back: the boxed
 * result, the exception slot, and the state left behind. Most tests look a method up on Shape by
 * name and parameter count, pack the arguments into an array of pointers, and read the outcome
 * through small helpers. The same methods are driven by several routes (plain invoke, converted
 * arguments, unboxed call, instance invoker), and the routes are expected to agree. Log handler,
 * engine equality hook and shadow stack outlive a single test, so a test that changes one puts it
 * back or checks that it is back at zero.
 */
#include "stand-ins/brask/BraskInternal.h"
#include "stand-ins/brask/UnboxedCall.h"
#include "tests/stand-ins/brask/TestClasses.h"

#include "Runtime/Utilities/LogAssert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// The runtime is started once for the whole suite, not once per test, so classes, hooks and
// internal calls registered by one test are still there for the next.
class BraskInvoke : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { brask_init("BRASK Root Domain"); }
};

// Invocation results and exception messages arrive as plain objects, so the cast to a string is
// made here, unchecked: pass only a string or null. Null becomes "<null>", which shows up as a
// readable mismatch instead of building a std::string from a null pointer.
std::string Text(BraskObject* s)
{
    char* utf8 = brask_string_to_utf8(static_cast<BraskString*>(s));
    // The text is copied before the buffer goes back through brask_free; the runtime allocated it,
    // so the matching release function is used.
    std::string out = utf8 ? utf8 : "<null>";
    brask_free(utf8);
    return out;
}

std::string MessageOf(BraskObject* exception)
{
    return Text(brask_exception_get_message(exception));
}

TEST_F(BraskInvoke, TenMixedArgumentsWithStructsByPointer)
{
    Shape* shape = brask::NewObject<Shape>();
    Shape* other = brask::NewObject<Shape>();
    other->m_Sides = 5;
    brask::Array<int32_t>* numbers = brask::Array<int32_t>::New(3);
    // Only element 1 is set. The "3:77" expected below therefore shows both the array's length, 3,
    // and that elements are read at the right index.
    numbers->Data()[1] = 77;
    Vec3 v{1, 2, 3};
    Vec3 w{0, 0, 9};
    // Booleans travel in 32-bit value slots, as the engine's argument block holds them.
    int32_t b = 1, i = -12, j = 4, b2 = 0;
    float f = 0.5f;
    // Value types, structs included, go in as the address of the value, while strings, objects and
    // arrays go in as the object pointer itself. Mixing the two up would make the callee read a
    // pointer as a number or the reverse.
    void* args[10] = {&b, &i, &f, brask_string_new_wrapper("h\xC3\xA9"), other, &v, numbers, &j, &b2, &w};
    BraskObject* exception = nullptr;
    BraskObject* result = brask_runtime_invoke(brask_class_get_method_from_name(Shape::StaticClass(), "Mix", 10), shape,
                                               args, &exception);
    EXPECT_EQ(nullptr, exception);
    // The parts follow argument order: b is 1 and gives T, other gives its 5 sides, b2 is 0 and
    // gives F, and w contributes only its last component, 9.
    EXPECT_EQ("T|-12|0.500000|h\xC3\xA9|5|1.000000,2.000000,3.000000|3:77|4|F|9.000000", Text(result));
}

TEST_F(BraskInvoke, ReturnValuesAreBoxed)
{
    // Three sides are set so that results using the target differ from those using only arguments:
    // Add with one argument turns 4 into 7, and Scaled turns 2 into 6.
    Shape* shape = brask::NewObject<Shape>();
    shape->m_Sides = 3;
    int32_t a = 4, b = 5;
    void* two[] = {&a, &b};
    BraskObject* sum =
        brask_runtime_invoke(brask_class_get_method_from_name(Shape::StaticClass(), "Add", 2), shape, two, nullptr);
    ASSERT_NE(nullptr, sum);
    // The class is checked before the value is read, because unboxing hands out an untyped pointer
    // and the cast after it checks nothing.
    EXPECT_EQ(brask::ClassOf<int32_t>(), brask_object_get_class(sum));
    EXPECT_EQ(9, *static_cast<int32_t*>(brask_object_unbox(sum)));

    void* one[] = {&a};
    BraskObject* plus =
        brask_runtime_invoke(brask_class_get_method_from_name(Shape::StaticClass(), "Add", 1), shape, one, nullptr);
    EXPECT_EQ(7, *static_cast<int32_t*>(brask_object_unbox(plus)));

    // Twice is static, so it is invoked with a null target; an instance method called this way
    // raises instead.
    BraskObject* twice =
        brask_runtime_invoke(brask_class_get_method_from_name(Shape::StaticClass(), "Twice", 1), nullptr, one, nullptr);
    EXPECT_EQ(8, *static_cast<int32_t*>(brask_object_unbox(twice)));

    BraskObject* kind = brask_runtime_invoke(brask_class_get_method_from_name(Shape::StaticClass(), "Classify", 1),
                                             shape, one, nullptr);
    // An enum result keeps its own class when boxed and isn't reduced to the integer type beneath
    // it.
    EXPECT_EQ(brask::ClassOf<Kind>(), brask_object_get_class(kind));
    EXPECT_EQ(Kind::Busy, *static_cast<Kind*>(brask_object_unbox(kind)));

    float k = 2;
    void* scale[] = {&k};
    BraskObject* scaled = brask_runtime_invoke(brask_class_get_method_from_name(Shape::StaticClass(), "Scaled", 1),
                                               shape, scale, nullptr);
    EXPECT_EQ(6.0f, static_cast<Vec3*>(brask_object_unbox(scaled))->z);

    // Arguments given as objects are unboxed for value-type parameters.
    void* boxed[] = {brask_value_box(brask::ClassOf<int32_t>(), &a), brask_value_box(brask::ClassOf<int32_t>(), &b)};
    BraskMethod* add2 = brask_class_get_method_from_name(Shape::StaticClass(), "Add", 2);
    // This route takes the argument count explicitly, since a bare array of pointers can't tell
    // its length; that is what lets the mismatch below be detected.
    BraskObject* converted = brask_runtime_invoke_convert_args(add2, shape, boxed, 2, nullptr);
    EXPECT_EQ(9, *static_cast<int32_t*>(brask_object_unbox(converted)));
    // A wrong count or a null value-type argument is an ArgumentException, not a crash.
    BraskObject* exception = nullptr;
    // One argument is announced for a method with two parameters, so the call is refused and
    // returns null.
    EXPECT_EQ(nullptr, brask_runtime_invoke_convert_args(add2, shape, boxed, 1, &exception));
    ASSERT_NE(nullptr, exception);
    EXPECT_EQ(brask::ClassOf<System::ArgumentException>(), brask_object_get_class(exception));
    // The first entry stays valid, so the null second entry is the only cause for the failure.
    void* withNull[] = {boxed[0], nullptr};
    // Cleared so that a non-null value afterwards can only come from the second call and not be
    // left over from the first.
    exception = nullptr;
    EXPECT_EQ(nullptr, brask_runtime_invoke_convert_args(add2, shape, withNull, 2, &exception));
    ASSERT_NE(nullptr, exception);
    // Looser than the exact comparison above: a class derived from ArgumentException is accepted
    // here as well.
    EXPECT_TRUE(brask_class_is_subclass_of(brask_object_get_class(exception),
                                           brask::ClassOf<System::ArgumentException>(), false));
}

// The unboxed call reaches the same body an invocation does, and fails the way one does.
TEST_F(BraskInvoke, UnboxedCallsDispatchLikeInvocationsAndRaiseTheSameExceptions)
{
    Circle* circle = brask::NewObject<Circle>();
    circle->m_Radius = 2.0f;
    Shape* shape = brask::NewObject<Shape>();
    shape->m_Sides = 5;
    // The handle is taken from the base class on purpose. With the circle as target it must reach
    // the derived body (12), with the plain shape the base body (0), so dispatch depends on the
    // target and not on where the method was found.
    BraskMethod* area = brask_class_get_method_from_name(Shape::StaticClass(), "Area", 0);
    ASSERT_NE(nullptr, area);
    EXPECT_EQ(12.0f, brask::CallUnboxed<float>(area, circle)) << "the override of the derived class";
    EXPECT_EQ(0.0f, brask::CallUnboxed<float>(area, shape));
    EXPECT_EQ(12.0f, *static_cast<float*>(brask_object_unbox(brask_runtime_invoke(area, circle, nullptr, nullptr))));

    // An unboxed call has no exception slot, so failures reach the caller as a C++
    // ScriptException.
    EXPECT_THROW(brask::CallUnboxed<float>(area, nullptr), brask::ScriptException) << "a null target";
    try
    {
        // The requested return type must match the method's own. Area returns a float, so asking
        // for an int32_t raises InvalidCastException rather than reinterpreting the bits.
        brask::CallUnboxed<int32_t>(area, circle);
        ADD_FAILURE() << "a float read as an int";
    }
    catch (const brask::ScriptException& e)
    {
        EXPECT_EQ(brask::ClassOf<System::InvalidCastException>(), brask_object_get_class(e.Exception()));
    }
    // Both throwing calls above have to pop whatever they pushed; a frame left behind would show
    // as a depth above zero.
    EXPECT_EQ(0, brask::detail::CallDepth()) << "the shadow stack is unwound";
}

TEST_F(BraskInvoke, ExceptionSlotReceivesScriptExceptionsAndNothingLeaks)
{
    // One row for each way Fail can fail: the selector passed to it, then the full class name and
    // message expected in the slot.
    struct Case
    {
        int how;
        const char* className;
        const char* message;
    };
    // Rows 1 and 3 both end up as a plain System.Exception and are told apart by message only; row
    // 3 carries a fixed text in place of one from the thrown value.
    const Case cases[] = {
        {0, "System.ArgumentException", "bad argument"},
        {1, "System.Exception", "native failure"},
        {2, "System.NullReferenceException", "Object reference not set to an instance of an object."},
        {3, "System.Exception", "Unknown native exception"},
    };
    Shape* shape = brask::NewObject<Shape>();
    BraskMethod* fail = brask_class_get_method_from_name(Shape::StaticClass(), "Fail", 1);
    // Taken after the set-up and before the first failure, so the comparison after the loop covers
    // just the handles used by the raised exceptions. It is a difference, not a test for zero,
    // because other handles may be in use.
    const uint32_t handlesBefore = brask::detail::StrongHandlesInUse();
    for (const Case& c : cases)
    {
        // The row is const and an argument slot is a plain void*, so the selector is copied into a
        // local 32-bit value whose address can be passed.
        int32_t how = c.how;
        void* args[] = {&how};
        BraskObject* exception = nullptr;
        EXPECT_EQ(nullptr, brask_runtime_invoke(fail, shape, args, &exception));
        ASSERT_NE(nullptr, exception) << c.className;
        EXPECT_EQ(c.className, brask_object_get_class(exception)->FullName());
        EXPECT_EQ(c.message, MessageOf(exception)) << c.className;
        // The shadow stack names the failing method.
        EXPECT_NE(std::string::npos,
                  Text(brask_exception_get_stack_trace(exception)).find("Game.Shape:Fail (System.Int32)"))
            << Text(brask_exception_get_stack_trace(exception));
        EXPECT_EQ(0, brask::detail::CallDepth());
    }
    // The C++ exceptions that carried them released their GC handles.
    EXPECT_EQ(handlesBefore, brask::detail::StrongHandlesInUse());

    // A successful call clears the slot; calling an instance method on null raises.
    int32_t none = 9;
    void* args[] = {&none};
    // The slot starts out non-null on purpose: finding null afterwards proves that the call wrote
    // to it and did not merely leave it alone.
    BraskObject* exception = shape;
    brask_runtime_invoke(fail, shape, args, &exception);
    EXPECT_EQ(nullptr, exception);
    brask_runtime_invoke(fail, nullptr, args, &exception);
    ASSERT_NE(nullptr, exception);
    EXPECT_EQ("System.NullReferenceException", brask_object_get_class(exception)->FullName());
}

// A thunk found once for an instance method calls as brask_runtime_invoke calls: the override of
// the target's class, the exception in the slot with the method on the shadow stack, the stack
// unwound; a static method has none (each call goes through the checks).
TEST_F(BraskInvoke, AnInstanceInvokerCallsAsTheRuntimeInvokeDoes)
{
    Circle* circle = brask::NewObject<Circle>();
    circle->m_Radius = 2.0f;
    Shape* shape = brask::NewObject<Shape>();
    BraskMethod* area = brask_class_get_method_from_name(Shape::StaticClass(), "Area", 0);
    BraskMethod* fail = brask_class_get_method_from_name(Shape::StaticClass(), "Fail", 1);
    BraskMethod* twice = brask_class_get_method_from_name(Shape::StaticClass(), "Twice", 1);
    ASSERT_NE(nullptr, area);
    ASSERT_NE(nullptr, fail);
    ASSERT_NE(nullptr, twice);
    // Null is the answer for a static method and for a null method alike, so a caller has to test
    // the result and fall back to brask_runtime_invoke.
    EXPECT_EQ(nullptr, brask_method_get_instance_invoker(twice));
    EXPECT_EQ(nullptr, brask_method_get_instance_invoker(nullptr));

    BraskInvoker areaInvoker = brask_method_get_instance_invoker(area);
    ASSERT_NE(nullptr, areaInvoker);
    BraskObject* exception = shape;
    // The thunk was fetched for Shape's Area, yet the target is a circle. The method is passed
    // along with the thunk, and the override is still the one that runs.
    BraskObject* result = brask_runtime_invoke_instance(areaInvoker, area, circle, nullptr, &exception);
    EXPECT_EQ(nullptr, exception);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(12.0f, *static_cast<float*>(brask_object_unbox(result))) << "the override of the derived class";

    BraskInvoker failInvoker = brask_method_get_instance_invoker(fail);
    ASSERT_NE(nullptr, failInvoker);
    // Each selector is run by both routes. The two exceptions are compared by class and message,
    // not by pointer, since each call raises separately.
    for (int32_t how : {0, 1})
    {
        void* args[] = {&how};
        BraskObject* viaInvoke = nullptr;
        BraskObject* viaInvoker = nullptr;
        brask_runtime_invoke(fail, shape, args, &viaInvoke);
        EXPECT_EQ(nullptr, brask_runtime_invoke_instance(failInvoker, fail, shape, args, &viaInvoker));
        ASSERT_NE(nullptr, viaInvoke);
        ASSERT_NE(nullptr, viaInvoker);
        EXPECT_EQ(brask_object_get_class(viaInvoke), brask_object_get_class(viaInvoker));
        EXPECT_EQ(MessageOf(viaInvoke), MessageOf(viaInvoker));
        EXPECT_NE(std::string::npos,
                  Text(brask_exception_get_stack_trace(viaInvoker)).find("Game.Shape:Fail (System.Int32)"))
            << Text(brask_exception_get_stack_trace(viaInvoker));
        EXPECT_EQ(0, brask::detail::CallDepth());
    }
}

// With no slot to fill, an exception from the script ends as one log entry, and nothing is thrown
// into the calling C++ code.
TEST_F(BraskInvoke, UncaughtWithoutSlotIsReportedNotThrown)
{
    // Static because the handler is a lambda without captures, which is what lets it convert to a
    // plain function pointer.
    static int s_Reports = 0;
    SetLogEntryHandler([](LogType, const char*, va_list) {
        ++s_Reports;
        return false;
    });
    int32_t how = 0;
    void* args[] = {&how};
    EXPECT_NO_THROW(brask_runtime_invoke(brask_class_get_method_from_name(Shape::StaticClass(), "Fail", 1),
                                         brask::NewObject<Shape>(), args, nullptr));
    // The handler is removed before the count is checked. The checks up to here are EXPECTs, which
    // don't leave the test early, so this line is reached even when one fails.
    SetLogEntryHandler(nullptr);
    EXPECT_EQ(1, s_Reports);
}

TEST_F(BraskInvoke, ObjectNewGivesZeroFieldsAndAWorkingVirtualCall)
{
    BraskObject* o = brask_object_new(Circle::StaticClass());
    ASSERT_NE(nullptr, o);
    EXPECT_EQ(Circle::StaticClass(), brask_object_get_class(o));
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(o);
    // The first 16 bytes are the object header and are not zero-filled data; the instance size
    // counts that header, so it is the right end for the loop.
    for (int32_t i = 16; i < brask_class_instance_size(Circle::StaticClass()); ++i)
        EXPECT_EQ(0, bytes[i]) << i;
    Shape* asShape = static_cast<Shape*>(o);
    // A direct C++ virtual call on memory from brask_object_new works only if the object was given
    // its virtual table, which zeroed bytes alone would not provide.
    EXPECT_EQ("circle of radius 0", asShape->Describe()->ToUTF8());

    BraskMethod* describe = brask_class_get_method_from_name(Shape::StaticClass(), "Describe", 0);
    // The base method is first resolved against the object's class, and the resolved method is
    // then invoked; both paths must give the circle's text.
    EXPECT_EQ("circle of radius 0",
              Text(brask_runtime_invoke(brask_object_get_virtual_method(o, describe), o, nullptr, nullptr)));
    // The script constructor is a separate method; a class without one is left as allocated.
    BraskObject* exception = o;
    brask_runtime_object_init_exception(o, &exception);
    EXPECT_EQ(nullptr, exception);

    EXPECT_EQ(nullptr, brask_object_new(nullptr));
    // An interface has no instances, so asking for one gives null, just as a null class does.
    EXPECT_EQ(nullptr, brask_object_new(brask::ClassOf<System::Collections::IEnumerator>()));
}

// A stand-in for the engine's object equality over Shapes: m_Sides is the instance id (0: never
// connected) and s_Destroyed holds the shapes whose engine object is gone.
std::vector<const BraskObject*> s_Destroyed;
// The null test comes first because the later ones read the object. The cast is unchecked, so a
// non-null argument must be a Shape or derive from it.
bool CountsAsNull(const BraskObject* o)
{
    return o == nullptr || static_cast<const Shape*>(o)->m_Sides == 0 ||
           std::find(s_Destroyed.begin(), s_Destroyed.end(), o) != s_Destroyed.end();
}
// Two objects that both count as null are equal, and one that does is unequal to one that doesn't;
// ids matter only when both are alive. Two shapes with id 3 are equal, a destroyed shape with id 4
// equals null, and id 3 against null is false.
bool ShapeEquality(BraskObject* lhs, BraskObject* rhs)
{
    if (CountsAsNull(lhs) || CountsAsNull(rhs))
        return CountsAsNull(lhs) && CountsAsNull(rhs);
    return static_cast<Shape*>(lhs)->m_Sides == static_cast<Shape*>(rhs)->m_Sides;
}

TEST_F(BraskInvoke, ReferencesFollowTheEngineEqualityAndRaiseOnlyForNull)
{
    // The hook is set for Shape while the objects below are Circles, so it has to apply to derived
    // classes too. It is shared by the whole runtime and is taken out again near the end.
    brask_set_engine_equality_hook(Shape::StaticClass(), &ShapeEquality);
    auto shape = [](int32_t id) {
        Circle* c = brask::NewObject<Circle>();
        c->m_Sides = id;
        return c;
    };
    Circle* live = shape(3);
    Circle* destroyed = shape(4);
    s_Destroyed = {destroyed};
    struct Row
    {
        const char* what;
        // The static type is the root class, so the comparison has to find the hook from the
        // object itself, not from the type of the reference.
        brask::Ref<brask::Object> ref;
        int group; // rows of one group are equal, all others unequal
        bool null;
    };
    const Row rows[] = {
        {"live", live, 0, false},
        {"twin (another script object of the same id)", shape(3), 0, false},
        {"destroyed", destroyed, 1, true},
        {"never connected", shape(0), 1, true},
        {"null", nullptr, 1, true},
        {"plain script object", brask::String::New("x"), 2, false},
        {"another plain object", brask::String::New("x"), 3, false},
    };
    // Every row is compared with every row, itself included, which covers both operand orders: 7
    // rows give 49 pairs. The two strings hold the same text but sit in different groups, since
    // plain objects compare by identity.
    for (const Row& a : rows)
    {
        SCOPED_TRACE(a.what);
        EXPECT_EQ(a.ref == nullptr, a.null);
        EXPECT_EQ(a.ref != nullptr, !a.null);
        EXPECT_EQ(static_cast<bool>(a.ref), !a.null);
        for (const Row& b : rows)
        {
            SCOPED_TRACE(b.what);
            EXPECT_EQ(a.ref == b.ref, a.group == b.group);
            EXPECT_EQ(a.ref != b.ref, a.group != b.group);
            EXPECT_EQ(a.ref == b.ref.Get(), a.group == b.group) << "a script-object pointer compares the same way";
        }
    }

    // Calling through a reference raises only for null: a destroyed object's fields stay reachable.
    brask::Ref<Shape> dead(destroyed);
    // The reference equals null under the hook, yet access through it tests the pointer alone, so
    // the field is still read.
    EXPECT_EQ(dead->m_Sides, 4);
    dead->m_Sides = 5;
    EXPECT_EQ(destroyed->m_Sides, 5);
    EXPECT_EQ(Text(dead->Describe()), "circle of radius 0") << "methods too: a virtual one reaches the override";
    brask::Ref<Shape> none;
    try
    {
        // The exception is raised before the write, so no memory is touched through the null
        // reference.
        none->m_Sides = 2;
        ADD_FAILURE() << "no exception";
    }
    catch (const brask::ScriptException& e)
    {
        EXPECT_EQ(brask::ClassOf<System::NullReferenceException>(), e.Exception()->GetClass());
        EXPECT_EQ(MessageOf(e.Exception()), "Object reference not set to an instance of an object.");
    }

    // Without the hook every object is alive and only the same object is equal.
    brask_set_engine_equality_hook(nullptr, nullptr);
    // The object is still listed in s_Destroyed, but with no hook installed nobody consults that
    // list, and the reference is non-null again.
    EXPECT_TRUE(dead != nullptr);
    EXPECT_FALSE(brask::Ref<Shape>(live) == brask::Ref<Shape>(shape(3)));
    s_Destroyed.clear();
}

TEST_F(BraskInvoke, InternalCallTable)
{
    static int s_Calls = 0;
    void (*binding)() = [] { ++s_Calls; };
    brask_add_internal_call("KestoEngine.Debug::Log", reinterpret_cast<const void*>(binding));
    // The table stores untyped addresses, so the caller must cast back to the exact function type
    // that was registered; calling through another type is undefined in C++.
    auto found = reinterpret_cast<void (*)()>(const_cast<void*>(brask_lookup_internal_call("KestoEngine.Debug::Log")));
    ASSERT_NE(nullptr, found);
    found();
    EXPECT_EQ(1, s_Calls);
    EXPECT_EQ(nullptr, brask_lookup_internal_call("KestoEngine.Debug::Nope"));
}

TEST_F(BraskInvoke, ExceptionsByName)
{
    BraskObject* e =
        brask_exception_from_name_msg(brask_get_corlib(), "System.Security", "SecurityException", "denied");
    ASSERT_NE(nullptr, e);
    EXPECT_EQ("denied", MessageOf(e));
    // An unknown class name gives null; no more general exception is put in its place.
    EXPECT_EQ(nullptr, brask_exception_from_name_msg(brask_get_corlib(), "System", "NoSuchException", "x"));
    try
    {
        brask_raise_exception(e);
    }
    catch (const brask::ScriptException& caught)
    {
        // The very object that was raised comes back out, not a copy, and what() joins its full
        // class name and message with a colon.
        EXPECT_EQ(e, caught.Exception());
        EXPECT_STREQ("System.Security.SecurityException: denied", caught.what());
    }
}
} // namespace
