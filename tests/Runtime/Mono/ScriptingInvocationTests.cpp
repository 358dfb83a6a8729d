// Calls into scripts: argument blocks, checks, filtered lookup and exception reports.
#include <gtest/gtest.h>

#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "scripting-api/bindings/EngineServices.h"
#include "tests/Runtime/BaseClasses/ManagersTestSupport.h"
#include "tests/Runtime/Mono/ScriptDoubles.h"

namespace InvocationProbes
{
// The base half of a pair built for method lookup: Ping exists here and again in the derived
// Target, while OnlyBase exists only here, so a search begun at Target finds it only by going on
// to the base class.
class BaseTarget : public brask::Object
{
    BRASK_CLASS(BaseTarget, brask::Object)
public:
    int32_t Ping() { return 7; }
    int32_t OnlyBase() { return 8; }
};
void BaseTarget::Register(brask::ClassBuilder<BaseTarget>& c)
{
    c.Name("", "InvocationBaseTarget").Method("Ping", &BaseTarget::Ping).Method("OnlyBase", &BaseTarget::OnlyBase);
}

// Its methods cover the argument kinds, a raising call and overloads that differ in parameter
// count or in being static, so that each search filter has something to skip.
class Target : public BaseTarget
{
    BRASK_CLASS(Target, BaseTarget)
public:
    // Written only by Add. A new object starts with zero here, which lets a test tell a refused
    // call from one that ran.
    int32_t m_Sum;
    int32_t Add(int32_t a, int32_t b) { return m_Sum = a + b; }
    // Both arguments show in the result: 1.5 with true gives -1.5, but 3.0 if the boolean were
    // lost.
    float Scale(float a, bool negate) { return negate ? -a : a * 2.0f; }
    // Null gives -1 and not 0, so a string that never arrived can't pass for an empty one.
    int32_t Length(brask::String* s) { return s != nullptr ? s->Length() : -1; }
    bool Yes() { return true; }
    // The true after the raise must not reach the caller: Invoke hands back null and Invoke<bool>
    // false.
    bool ThrowThenTrue()
    {
        brask::RaiseByName("System", "Exception", "Boom");
        return true;
    }
    static int32_t Ping(int32_t x) { return x; } // a static overload declared before the instance one
    // Registered before the parameterless overload, so a search with kNoParameters has to go past
    // a match by name to find the right one.
    void Touch(int32_t) {}
    void Touch() {}
    int32_t Ping() { return 1; }
};
void Target::Register(brask::ClassBuilder<Target>& c)
{
    // The order of these calls matters: an unfiltered search for "Ping" gives the static overload
    // because it is registered first, and AllMethodsIn lists the methods in this same order.
    // Moving a line changes what the tests expect.
    c.Name("", "InvocationTarget")
        .Method("Add", &Target::Add)
        .Method("Scale", &Target::Scale)
        .Method("Length", &Target::Length)
        .Method("Yes", &Target::Yes)
        .Method("ThrowThenTrue", &Target::ThrowThenTrue)
        .Method("Ping", brask::Overload<int32_t(int32_t)>(&Target::Ping))
        .Method("Touch", brask::Overload<void(int32_t)>(&Target::Touch))
        .Method("Touch", brask::Overload<void()>(&Target::Touch))
        .Method("Ping", brask::Overload<int32_t()>(&Target::Ping));
}
} // namespace InvocationProbes

namespace
{
ScriptingClass* TargetClass()
{
    return reinterpret_cast<ScriptingClass*>(InvocationProbes::Target::StaticClass());
}

// Gives each test its own script manager and a new Target, so neither m_Sum nor a kept exception
// carries over from one test to the next.
class Invocation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Manager = MakeScriptManager();
        m_Object = reinterpret_cast<ScriptingObject*>(brask::NewObject<InvocationProbes::Target>());
    }
    void TearDown() override { DestroyScriptManager(m_Manager); }

    MonoManager* m_Manager = nullptr;
    ScriptingObject* m_Object = nullptr;
};
} // namespace

TEST_F(Invocation, ArgumentsOfEveryPrimitiveKindReachTheMethod)
{
    ScriptingInvocation add(TargetClass(), "Add");
    // Add is an instance method, so the invocation needs its target object besides the arguments.
    add.object = m_Object;
    add.AddInt(40);
    add.AddInt(2);
    ScriptingObject* sum = add.Invoke();
    ASSERT_NE(nullptr, sum);
    // The result of Invoke is a boxed value; unboxing gives a pointer to the integer inside.
    EXPECT_EQ(42, *static_cast<int32_t*>(brask_object_unbox(reinterpret_cast<BraskObject*>(sum))));

    ScriptingInvocation scale(TargetClass(), "Scale");
    scale.object = m_Object;
    scale.AddFloat(1.5f);
    scale.AddBoolean(true);
    ScriptingInvocation copy = scale; // a copy points at its own value slots
    // Emptying the original before the copy is invoked proves the point: had the copy still
    // pointed into the original's slots, 1.5 and true would be gone.
    scale.arguments = ScriptingArguments();
    ScriptingObject* scaled = copy.Invoke();
    ASSERT_NE(nullptr, scaled);
    EXPECT_EQ(-1.5f, *static_cast<float*>(brask_object_unbox(reinterpret_cast<BraskObject*>(scaled))));

    ScriptingInvocation length(TargetClass(), "Length");
    length.object = m_Object;
    // The accented letter takes two bytes in UTF-8, so the text is six bytes long but five
    // characters; the expected 5 shows that it was converted, not copied byte by byte.
    length.AddString("héllo");
    EXPECT_EQ(ScriptingArguments::ARGTYPE_STRING, length.arguments.GetKind(0));
    EXPECT_EQ(5, *static_cast<int32_t*>(brask_object_unbox(reinterpret_cast<BraskObject*>(length.Invoke()))));
}

TEST_F(Invocation, CheckAndAdjustCompareTheCountWithTheMethod)
{
    ScriptingInvocation add(TargetClass(), "Add");
    add.object = m_Object;
    add.AddInt(1);
    EXPECT_FALSE(add.Check());
    EXPECT_EQ(nullptr, add.InvokeChecked());
    EXPECT_EQ(0, reinterpret_cast<InvocationProbes::Target*>(m_Object)->m_Sum) << "not run";
    // Added to the same block, after the 1 that is already there: the count now matches, and the
    // sum becomes 1 + 2 = 3.
    add.AddInt(2);
    EXPECT_TRUE(add.Check());
    EXPECT_NE(nullptr, add.InvokeChecked());
    EXPECT_EQ(3, reinterpret_cast<InvocationProbes::Target*>(m_Object)->m_Sum);

    const struct
    {
        const char* method;
        int added;
        // The smaller of the arguments added and the parameters declared: Length cuts 3 to 1, Yes
        // cuts 2 to 0, and Add stays at 1 although it takes two, since adjusting never fills up
        // missing arguments.
        int expected;
    } cases[] = {{"Length", 3, 1}, {"Add", 1, 1}, {"Yes", 2, 0}};
    for (const auto& c : cases)
    {
        ScriptingInvocation invocation(TargetClass(), c.method);
        for (int i = 0; i < c.added; ++i)
            invocation.AddInt(i);
        invocation.AdjustArgumentsToMatchMethod();
        EXPECT_EQ(c.expected, invocation.arguments.GetCount()) << c.method;
    }
}

TEST_F(Invocation, SearchFiltersSkipWhatTheyExclude)
{
    using namespace ScriptingMethodFiltering;
    ScriptingClass* klass = TargetClass();
    ScriptingClass* base = reinterpret_cast<ScriptingClass*>(InvocationProbes::BaseTarget::StaticClass());
    const struct
    {
        const char* name;
        int filter;
        bool found;
        // Together with `instance` this tells the overloads apart: for Ping, 1 is the static one
        // and 0 the instance one. The last three fields are not read when `found` is false.
        int parameters;
        bool instance;
        ScriptingClass* owner;
    } cases[] = {
        {"Ping", 0, true, 1, false, klass},                   // the first of that name
        {"Ping", kInstanceMethodsOnly, true, 0, true, klass}, // the static one is skipped
        {"Ping", kStaticMethodsOnly, true, 1, false, klass},
        {"Touch", kNoParameters, true, 0, true, klass}, // the later, parameterless overload
        {"Add", kNoParameters, false, 0, false, nullptr},
        {"Ping", kSearchOnlyThisClass | kInstanceMethodsOnly, true, 0, true, klass},
        {"Missing", 0, false, 0, false, nullptr},
    };
    for (const auto& c : cases)
    {
        ScriptingMethod m = Scripting::GetMethodWithSearchOptions(klass, c.name, c.filter);
        // An assertion that ends the test, because the queries below need a method that is not
        // null.
        ASSERT_EQ(c.found, !m.IsNull()) << c.name << " filter " << c.filter;
        if (!c.found)
            continue;
        EXPECT_EQ(c.parameters, scripting_method_get_argument_count(m)) << c.name << " filter " << c.filter;
        EXPECT_EQ(c.instance, scripting_method_is_instance(m)) << c.name << " filter " << c.filter;
        EXPECT_EQ(c.owner, scripting_method_get_class(m)) << c.name << " filter " << c.filter;
    }
    EXPECT_EQ(base, scripting_method_get_class(Scripting::GetMethodWithSearchOptions(klass, "OnlyBase", 0)));
    EXPECT_TRUE(Scripting::GetMethodWithSearchOptions(klass, "OnlyBase", kSearchOnlyThisClass).IsNull());
    EXPECT_TRUE(Scripting::GetMethodWithSearchOptions(nullptr, "Ping", 0).IsNull());

    std::vector<ScriptingMethod> all;
    // The two filters combine: Add, Scale and Length drop out for their parameters, as does the
    // first Touch, and the static Ping for being static.
    GetScriptingMethodRegistry().AllMethodsIn(klass, all, kInstanceMethodsOnly | kNoParameters);
    std::vector<std::string> names;
    for (ScriptingMethod m : all)
        names.push_back(scripting_method_get_name(m));
    // Further base classes may add names after these six, so only the front is compared. Without
    // this check, resize would pad a shorter list with empty strings.
    ASSERT_GE(names.size(), 6u);
    names.resize(6);
    EXPECT_EQ((std::vector<std::string>{"Yes", "ThrowThenTrue", "Touch", "Ping", "Ping", "OnlyBase"}), names)
        << "own methods first, then the base's";
}

TEST_F(Invocation, AnExceptionIsKeptAndReportedOnce)
{
    for (bool log : {true, false})
    {
        ReportCapture reports;
        ScriptingInvocation call(TargetClass(), "ThrowThenTrue");
        call.object = m_Object;
        call.logException = log;
        call.logContext = 1234;
        // Starts as a value that is no exception; the comparison with call.exception below then
        // shows that Invoke has overwritten it.
        ScriptingException* exception = reinterpret_cast<ScriptingException*>(1);
        EXPECT_EQ(nullptr, call.Invoke(&exception));
        EXPECT_NE(nullptr, exception);
        EXPECT_EQ(exception, call.exception);
        // Counted before the next call, which raises "Boom" again and could add a report of its
        // own.
        EXPECT_EQ(log ? 1 : 0, reports.Count("Boom")) << reports.All();

        ScriptingException* second = nullptr;
        EXPECT_FALSE(call.Invoke<bool>(&second)) << "returns true, but raised first";
        // The same invocation is pointed at a method that raises nothing, so what call.exception
        // holds afterwards can only come from the earlier calls.
        call.method = Scripting::GetMethodWithSearchOptions(TargetClass(), "Yes", 0);
        EXPECT_TRUE(call.Invoke<bool>());
        EXPECT_NE(nullptr, call.exception) << "a call that raises none keeps the last exception";
    }
}

TEST_F(Invocation, LogExceptionPutsThePrefixInFrontOfTheCondition)
{
    ScriptingInvocation call(TargetClass(), "ThrowThenTrue");
    call.object = m_Object;
    // The call itself must stay silent: the exception is only fetched here, to be reported by hand
    // below.
    call.logException = false;
    ScriptingException* exception = nullptr;
    call.Invoke(&exception);
    ASSERT_NE(nullptr, exception);

    ReportCapture reports;
    Scripting::LogException(exception, 0, "While calling Update: ");
    Scripting::LogException(exception, 0);
    ASSERT_EQ(2u, ReportCapture::Lines().size()) << reports.All();
    EXPECT_EQ(1, reports.Count("While calling Update: Exception: Boom"));
    // The second report was made without a prefix, so it must hold the condition alone and nothing
    // left over from the first.
    EXPECT_NE(std::string::npos, ReportCapture::Lines()[1].find("Exception: Boom"));
    EXPECT_EQ(std::string::npos, ReportCapture::Lines()[1].find("While")) << ReportCapture::Lines()[1];

    // The bindings' reports go the same way once the script manager is awake.
    Scripting::LogException(reinterpret_cast<BraskObject*>(exception), 0, "bound: ");
    EXPECT_EQ(1, reports.Count("bound: Exception: Boom"));
}
