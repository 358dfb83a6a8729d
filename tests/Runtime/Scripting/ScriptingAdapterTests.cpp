// The adapter's method search (arity, base classes, the search-only-this-class bit), strings and
// the script manager's class look-ups.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "stand-ins/brask/Brask.h"
#include "tests/Runtime/BaseClasses/ManagersTestSupport.h"

namespace Probes
{
class BaseProbe : public brask::Object
{
    BRASK_CLASS(BaseProbe, brask::Object)
public:
    int32_t Greet(int32_t a) { return a; }
    int32_t Greet(int32_t a, int32_t b) { return a + b; }
    int32_t OnlyInBase() { return 1; }
};
void BaseProbe::Register(brask::ClassBuilder<BaseProbe>& c)
{
    c.Name("KestoEngine", "BaseProbe", brask::kEngineImage)
        .Method("Greet", brask::Overload<int32_t(int32_t)>(&BaseProbe::Greet))
        .Method("Greet", brask::Overload<int32_t(int32_t, int32_t)>(&BaseProbe::Greet))
        .Method("OnlyInBase", &BaseProbe::OnlyInBase);
}

class DerivedProbe : public BaseProbe
{
    BRASK_CLASS(DerivedProbe, BaseProbe)
public:
    int32_t Own() { return 2; }
};
void DerivedProbe::Register(brask::ClassBuilder<DerivedProbe>& c)
{
    c.Name("KestoEngine", "DerivedProbe", brask::kEngineImage).Method("Own", &DerivedProbe::Own);
}
} // namespace Probes

namespace
{
ScriptingClass* AsScripting(BraskClass* klass)
{
    return reinterpret_cast<ScriptingClass*>(klass);
}

class ScriptingAdapter : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        InitializeScriptingBackend();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        ManagerContextInitializeClasses();
    }
};
} // namespace

TEST_F(ScriptingAdapter, MethodSearchByArityThroughTheParentUnlessBit8)
{
    ScriptingClass* base = AsScripting(Probes::BaseProbe::StaticClass());
    ScriptingClass* derived = AsScripting(Probes::DerivedProbe::StaticClass());

    ScriptingMethod one = scripting_class_get_method_from_name(base, "Greet", 1);
    ScriptingMethod two = scripting_class_get_method_from_name(base, "Greet", 2);
    ASSERT_FALSE(one.IsNull());
    ASSERT_FALSE(two.IsNull());
    EXPECT_EQ(1, scripting_method_get_argument_count(one));
    EXPECT_EQ(2, scripting_method_get_argument_count(two));
    EXPECT_TRUE(scripting_class_get_method_from_name(base, "Greet", 3).IsNull());
    EXPECT_EQ(one, scripting_class_get_method_from_name(base, "Greet", -1)) << "the first of that name";

    EXPECT_EQ(two, scripting_class_get_method_from_name(derived, "Greet", 2)) << "found in the parent";
    EXPECT_TRUE(scripting_class_get_method_from_name_filter(derived, "Greet", 2, 8).IsNull());
    EXPECT_FALSE(scripting_class_get_method_from_name_filter(derived, "Own", 0, 8).IsNull());
    EXPECT_TRUE(scripting_class_get_method_from_name_filter(base, "Greet", -1, 4).IsNull())
        << "bit 4 wants methods without parameters";
    EXPECT_TRUE(scripting_class_get_method_from_name_filter(base, "OnlyInBase", 0, 2).IsNull())
        << "bit 2 wants static methods";
    EXPECT_FALSE(scripting_class_get_method_from_name_filter(base, "OnlyInBase", 0, 1).IsNull());
}

TEST_F(ScriptingAdapter, NullStringsAndArrays)
{
    EXPECT_EQ("", scripting_cpp_string_for(nullptr));
    EXPECT_EQ(0u, GetScriptingArraySize(nullptr));
    ScriptingString* text = reinterpret_cast<ScriptingString*>(brask_string_new_wrapper("Grüße"));
    EXPECT_EQ("Grüße", scripting_cpp_string_for(text));
}

TEST_F(ScriptingAdapter, ScriptManagerFindsClassesInItsAssemblies)
{
    MonoManager* manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    manager->GetAssemblyNames() = {"KestoEngine.dll", "", "NoSuchAssembly.dll"};
    SetManagerPtrInContext(ManagerContext::kMonoManager, manager);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);

    EXPECT_NE(nullptr, manager->GetImageFromAssemblyIndex(0));
    EXPECT_EQ(nullptr, manager->GetImageFromAssemblyIndex(1)) << "empty name";
    EXPECT_EQ(nullptr, manager->GetImageFromAssemblyIndex(2)) << "did not open";
    EXPECT_EQ(0, manager->GetAssemblyIndexFromImage(manager->GetImageFromAssemblyIndex(0)));
    EXPECT_EQ(-1, manager->GetAssemblyIndexFromImage(reinterpret_cast<ScriptingImage*>(manager)));

    EXPECT_EQ(AsScripting(Probes::DerivedProbe::StaticClass()),
              manager->GetScriptingClass("any", "KestoEngine", "DerivedProbe"));
    EXPECT_EQ(nullptr, manager->GetScriptingClass("any", "KestoEngine", "Missing"));

    ReportCapture reports;
    EXPECT_EQ(nullptr, manager->GetBuiltinMonoClass("Missing", true));
    EXPECT_EQ(0, reports.Count("couldn't be found"));
    EXPECT_EQ(nullptr, GetBuiltinScriptingClass("Missing"));
    EXPECT_EQ(1, reports.Count("Mono Class Missing couldn't be found! This might lead to random crashes later on!"));
    EXPECT_EQ(AsScripting(Probes::BaseProbe::StaticClass()), GetBuiltinScriptingClass("BaseProbe"));

    DestroySingleObject(manager);
    EXPECT_FALSE(IsManagerContextAvailable(ManagerContext::kMonoManager));
    EXPECT_EQ(nullptr, GetLogPreprocessor()) << "the preprocessor leaves with the manager";
}

TEST_F(ScriptingAdapter, EmptyAssemblyListFindsNoBuiltinClass)
{
    MonoManager* manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    ReportCapture reports;
    EXPECT_EQ(nullptr, manager->GetBuiltinMonoClass("BaseProbe", false));
    EXPECT_EQ(1, reports.Count("Mono Class BaseProbe couldn't be found!"));
    DestroySingleObject(manager);
}
