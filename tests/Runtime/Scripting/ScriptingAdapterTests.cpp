// The adapter's method search (arity, base classes, the search-only-this-class bit), strings and
// the script manager's class look-ups.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Scripting/BraskUtility.h"
#include "Runtime/BaseClasses/ManagerContextLoading.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "tools/serialize/SerializedFileWriter.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "tests/Runtime/BaseClasses/ManagersTestSupport.h"
#include "tests/Support/TransferBytes.h"

namespace Probes
{
// Both Greet overloads share a name and differ only in parameter count, so a search has to use the
// arity to tell them apart.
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
    // The one-argument Greet is registered first, and the search with arity -1 expects to get that
    // one, so the order of these calls matters. Overload picks one of the two member functions, as
    // the bare name would be ambiguous.
    c.Name("KestoEngine", "BaseProbe", brask::kEngineImage)
        .Method("Greet", brask::Overload<int32_t(int32_t)>(&BaseProbe::Greet))
        .Method("Greet", brask::Overload<int32_t(int32_t, int32_t)>(&BaseProbe::Greet))
        .Method("OnlyInBase", &BaseProbe::OnlyInBase);
}

// Adds one method and inherits both Greets, so a search with the parent and one without it give
// different answers.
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

// Stands in for the engine library's stack-trace helper.
class StackTraceUtility : public brask::Object
{
    BRASK_CLASS(StackTraceUtility, brask::Object)
public:
    // A fixed text, so the log test can compare whole stacks.
    static brask::String* ExtractStackTrace() { return brask_string_new_wrapper("at Probe.Update()"); }
    // The prefix proves that a text went through this method, and the rest shows exactly which
    // text it was given.
    static brask::String* PostprocessStacktrace(brask::String* text, bool)
    {
        std::string processed = "processed: " + scripting_cpp_string_for(reinterpret_cast<ScriptingString*>(text));
        return brask_string_new_wrapper(processed.c_str());
    }
    static void SetProjectFolder(brask::String*) { ++projectFolderCalls; }
    // Shared by the whole test program and not reset between tests. The log test expects exactly 1
    // after two postprocessings, so another test that triggers a postprocessing would upset that
    // number.
    static inline int projectFolderCalls = 0;
};
void StackTraceUtility::Register(brask::ClassBuilder<StackTraceUtility>& c)
{
    c.Name("KestoEngine", "StackTraceUtility", brask::kEngineImage)
        .Method("ExtractStackTrace", &StackTraceUtility::ExtractStackTrace, BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC)
        .Method("PostprocessStacktrace", &StackTraceUtility::PostprocessStacktrace,
                BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC)
        .Method("SetProjectFolder", &StackTraceUtility::SetProjectFolder, BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC);
}

// The script base class of engine objects: only classes derived from it stand for engine classes.
class EngineObject : public brask::Object
{
    BRASK_CLASS(EngineObject, brask::Object)
};
void EngineObject::Register(brask::ClassBuilder<EngineObject>& c)
{
    // The script name is "Object", not the C++ name: this is the class that the engine's Object is
    // expected to map to.
    c.Name("KestoEngine", "Object", brask::kEngineImage);
}

// The script class standing for the engine's GameManager class.
class GameManager : public EngineObject
{
    // The only script class below EngineObject here. Engine classes deriving from GameManager have
    // none of their own and fall back to this one.
    BRASK_CLASS(GameManager, EngineObject)
};
void GameManager::Register(brask::ClassBuilder<GameManager>& c)
{
    c.Name("KestoEngine", "GameManager", brask::kEngineImage);
}
} // namespace Probes

namespace
{
// Only changes the pointer's type, so two results can be compared by address and null stays null.
ScriptingClass* AsScripting(BraskClass* klass)
{
    return reinterpret_cast<ScriptingClass*>(klass);
}

class ScriptingAdapter : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite. The runtime starts before any StaticClass
    // call, and the engine class is registered before the classes are initialised and the manager
    // context is prepared. Nothing is torn down afterwards, so each test has to destroy the
    // managers it makes.
    static void SetUpTestSuite()
    {
        brask_init("BRASK Root Domain");
        RegisterClass_MonoManager(); // the only engine class these tests need
        Object::InitializeAllClasses();
        ManagerContextInitializeClasses();
        // Script classes register on first use. All probe classes are registered before any test,
        // so no check depends on the test order or on whether a registration or a look-up in one
        // expression is evaluated first.
        Probes::BaseProbe::StaticClass();
        Probes::DerivedProbe::StaticClass();
        Probes::StackTraceUtility::StaticClass();
        Probes::EngineObject::StaticClass();
        Probes::GameManager::StaticClass();
    }
};
} // namespace

TEST_F(ScriptingAdapter, MethodSearchByArityThroughTheParentUnlessBit8)
{
    ScriptingClass* base = AsScripting(Probes::BaseProbe::StaticClass());
    ScriptingClass* derived = AsScripting(Probes::DerivedProbe::StaticClass());

    ScriptingMethod one = scripting_class_get_method_from_name(base, "Greet", 1);
    ScriptingMethod two = scripting_class_get_method_from_name(base, "Greet", 2);
    // ASSERT ends the test here, so a null method never reaches the argument counts below.
    ASSERT_FALSE(one.IsNull());
    ASSERT_FALSE(two.IsNull());
    EXPECT_EQ(1, scripting_method_get_argument_count(one));
    EXPECT_EQ(2, scripting_method_get_argument_count(two));
    // No Greet takes three arguments, and the search gives null instead of the nearest overload.
    EXPECT_TRUE(scripting_class_get_method_from_name(base, "Greet", 3).IsNull());
    // An arity of -1 accepts any parameter count, so registration order decides.
    EXPECT_EQ(one, scripting_class_get_method_from_name(base, "Greet", -1)) << "the first of that name";

    // The result equals the handle found through the base class: an inherited method is the same
    // method, not one made for the derived class.
    EXPECT_EQ(two, scripting_class_get_method_from_name(derived, "Greet", 2)) << "found in the parent";
    // Greet with two parameters exists only in the parent, so bit 8 hides it. Own passes the same
    // filter on the next line, which shows that the bit stops the walk to the parent and does not
    // reject everything.
    EXPECT_TRUE(scripting_class_get_method_from_name_filter(derived, "Greet", 2, 8).IsNull());
    EXPECT_FALSE(scripting_class_get_method_from_name_filter(derived, "Own", 0, 8).IsNull());
    // With arity -1 both overloads are candidates, but they take one and two parameters, so none
    // is left.
    EXPECT_TRUE(scripting_class_get_method_from_name_filter(base, "Greet", -1, 4).IsNull())
        << "bit 4 wants methods without parameters";
    EXPECT_TRUE(scripting_class_get_method_from_name_filter(base, "OnlyInBase", 0, 2).IsNull())
        << "bit 2 wants static methods";
    // The same name and arity succeed with filter 1, so the null just above comes from bit 2 and
    // not from the name or the count.
    EXPECT_FALSE(scripting_class_get_method_from_name_filter(base, "OnlyInBase", 0, 1).IsNull());
}

TEST_F(ScriptingAdapter, NullStringsAndArrays)
{
    // A null string reads as empty and a null array as size 0, so callers need no check of their
    // own.
    EXPECT_EQ("", scripting_cpp_string_for(nullptr));
    EXPECT_EQ(0u, GetScriptingArraySize(nullptr));
    // Five letters but seven bytes in UTF-8, as ü and ß take two each. A conversion that handled
    // only single bytes would not bring the text back unchanged.
    ScriptingString* text = reinterpret_cast<ScriptingString*>(brask_string_new_wrapper("Grüße"));
    EXPECT_EQ("Grüße", scripting_cpp_string_for(text));
}

TEST_F(ScriptingAdapter, ScriptManagerFindsClassesInItsAssemblies)
{
    MonoManager* manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    // Set before the awakening, which opens the assemblies by these names. An entry that gives no
    // image still keeps its place: the third name stays at index 2 and does not move up to 1.
    manager->GetAssemblyNames() = {"KestoEngine.dll", "", "NoSuchAssembly.dll"};
    SetManagerPtrInContext(ManagerContext::kMonoManager, manager);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);

    EXPECT_NE(nullptr, manager->GetImageFromAssemblyIndex(0));
    EXPECT_EQ(nullptr, manager->GetImageFromAssemblyIndex(1)) << "empty name";
    EXPECT_EQ(nullptr, manager->GetImageFromAssemblyIndex(2)) << "did not open";
    EXPECT_EQ(0, manager->GetAssemblyIndexFromImage(manager->GetImageFromAssemblyIndex(0)));
    // The manager's own address serves as a pointer that is no image; -1 means not found.
    EXPECT_EQ(-1, manager->GetAssemblyIndexFromImage(reinterpret_cast<ScriptingImage*>(manager)));

    // The first argument names none of the listed assemblies, yet the class is found by its
    // namespace and name.
    EXPECT_EQ(AsScripting(Probes::DerivedProbe::StaticClass()),
              manager->GetScriptingClass("any", "KestoEngine", "DerivedProbe"));
    EXPECT_EQ(nullptr, manager->GetScriptingClass("any", "KestoEngine", "Missing"));

    ReportCapture reports;
    // Passing true keeps a miss silent, so the count stays 0. The free function on the following
    // lines reports the same miss, and the count becomes 1.
    EXPECT_EQ(nullptr, manager->GetBuiltinMonoClass("Missing", true));
    EXPECT_EQ(0, reports.Count("couldn't be found"));
    EXPECT_EQ(nullptr, GetBuiltinScriptingClass("Missing"));
    EXPECT_EQ(1, reports.Count("Mono Class Missing couldn't be found! This might lead to random crashes later on!"));
    EXPECT_EQ(AsScripting(Probes::BaseProbe::StaticClass()), GetBuiltinScriptingClass("BaseProbe"));

    // Destroying the manager must also empty its slot and remove the log preprocessor, or both
    // would outlive the object they depend on.
    DestroySingleObject(manager);
    EXPECT_FALSE(IsManagerContextAvailable(ManagerContext::kMonoManager));
    EXPECT_EQ(nullptr, GetLogPreprocessor()) << "the preprocessor leaves with the manager";
}

TEST_F(ScriptingAdapter, EmptyAssemblyListFindsNoBuiltinClass)
{
    // Gets no assembly names and is never awakened. BaseProbe is registered with the runtime, so
    // the null below comes from the empty list and not from a missing class.
    MonoManager* manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    ReportCapture reports;
    EXPECT_EQ(nullptr, manager->GetBuiltinMonoClass("BaseProbe", false));
    // Passing false for the second argument makes the miss a report, and it appears once.
    EXPECT_EQ(1, reports.Count("Mono Class BaseProbe couldn't be found!"));
    DestroySingleObject(manager);
}

TEST_F(ScriptingAdapter, LogStackTracesComeFromTheScriptStack)
{
    Probes::StackTraceUtility::StaticClass();
    MonoManager* manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    manager->GetAssemblyNames() = {"KestoEngine.dll"};
    SetManagerPtrInContext(ManagerContext::kMonoManager, manager);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The awakening installs the hook; the test then calls the function directly instead of
    // logging through it.
    EXPECT_EQ(&ExtractStacktrace, GetLogPreprocessor());

    const struct
    {
        int mode;
        const char* stack;
    } cases[] = {
        {kLog | kMayIgnoreLineNumber, "at Probe.Update()"},
        {kLog, "at Probe.Update()\n[Probe.cs line 12]"},
    };
    for (const auto& c : cases)
    {
        // Declared inside the loop, so text left by the first case cannot satisfy the second.
        std::string processed, stack, file = "Probe.cs";
        int line = 12;
        ExtractStacktrace("message", processed, stack, 0, file, &line, c.mode, 0);
        EXPECT_EQ(c.stack, stack) << "mode " << c.mode;
        // Postprocessing receives the finished stack, with any appended line included, so the
        // prefix stands before all of it.
        EXPECT_EQ(std::string("processed: ") + c.stack, processed) << "mode " << c.mode;
    }
    EXPECT_EQ(1, Probes::StackTraceUtility::projectFolderCalls) << "set once, on the first postprocessing";

    std::string processed, stack, file;
    int line = 0;
    // The flag suppresses the script stack, and with no file name given the result stays empty.
    ExtractStacktrace("message", processed, stack, 0, file, &line, kLog | kDontExtractStacktrace, 0);
    EXPECT_EQ("", stack);
    DestroySingleObject(manager);
}

TEST_F(ScriptingAdapter, ArrayElementsFollowTheFourWordHeader)
{
    BraskArray* array = brask_array_new(Probes::BaseProbe::StaticClass(), 3);
    ScriptingArray* handle = reinterpret_cast<ScriptingArray*>(array);
    EXPECT_EQ(3u, GetScriptingArraySize(handle));
    // The adapter's address must agree with the runtime's own. With a header of four 8-byte words,
    // element 2 begins at 32 + 2 * 8 = 48 bytes.
    EXPECT_EQ(static_cast<void*>(brask_array_addr_with_size(array, sizeof(void*), 2)),
              scripting_array_element_ptr(handle, 2, sizeof(void*)));
    // A DerivedProbe may be stored in an array of BaseProbe, as it derives from the element class.
    ScriptingObject* probe = scripting_object_new(AsScripting(Probes::DerivedProbe::StaticClass()));
    Scripting::SetScriptingArrayObjectElementImpl(handle, 1, probe);
    EXPECT_EQ(probe, Scripting::GetScriptingArrayObjectElementNoRefImpl(handle, 1));
    // Element 0 was never set and reads as null, so the write to index 1 did not touch its
    // neighbour.
    EXPECT_EQ(nullptr, Scripting::GetScriptingArrayObjectElementNoRefImpl(handle, 0));
}

TEST_F(ScriptingAdapter, GenericListIsRecognisedWithItsBackingArray)
{
    ScriptingClass* list = AsScripting(brask::ClassOf<System::Collections::Generic::List<int32_t>>());
    ASSERT_NE(nullptr, list);
    EXPECT_TRUE(Scripting::IsSystemCollectionsGenericList(list));
    // Found by looking at the list's class, so no list object is needed.
    ScriptingField* items = Scripting::BackingArrayFieldForListOfT(list);
    ASSERT_NE(nullptr, items);
    EXPECT_STREQ("_items", scripting_field_get_name(items));
    EXPECT_FALSE(Scripting::IsSystemCollectionsGenericList(AsScripting(Probes::BaseProbe::StaticClass())));
    // A class that is no list gives null, so the result needs checking before use.
    EXPECT_EQ(nullptr, Scripting::BackingArrayFieldForListOfT(AsScripting(Probes::BaseProbe::StaticClass())));
}

TEST_F(ScriptingAdapter, ClassTableGivesEachEngineClassItsNearestScriptClass)
{
    Probes::GameManager::StaticClass();
    MonoManager* manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    manager->GetAssemblyNames() = {"KestoEngine.dll"};
    SetManagerPtrInContext(ManagerContext::kMonoManager, manager);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_EQ(manager, GetScriptingManager());

    ScriptingClass* own = AsScripting(Probes::GameManager::StaticClass());
    // MonoManager and GlobalGameManager have no script class of their own, so the table climbs
    // their engine bases to GameManager and gives all three the same class.
    EXPECT_EQ(own, manager->ClassIDToScriptingClass(ClassID(GameManager)));
    EXPECT_EQ(own, manager->ClassIDToScriptingClass(ClassID(GlobalGameManager))) << "inherited";
    EXPECT_EQ(own, manager->ClassIDToScriptingClass(ClassID(MonoManager))) << "inherited";
    EXPECT_EQ(AsScripting(Probes::EngineObject::StaticClass()), manager->ClassIDToScriptingClass(ClassID(Object)));
    // An engine class that is not registered gets null; it does not fall back to the script class
    // of Object.
    EXPECT_EQ(nullptr, manager->ClassIDToScriptingClass(ClassID(Transform))) << "not registered here";
    EXPECT_FALSE(manager->GetCommonClasses().postprocessStacktrace.IsNull());
    DestroySingleObject(manager);
}

// Loading awakes a manager before it is put into its slot: its tables must still be filled from
// its own assemblies, and the lookups go back to the slot afterwards.
TEST_F(ScriptingAdapter, ScriptManagerFillsItsTablesBeforeItHasASlot)
{
    Probes::GameManager::StaticClass();
    Probes::StackTraceUtility::StaticClass();
    // Empties the slot, so no earlier manager can answer the look-ups made while this one awakes.
    SetManagerPtrInContext(ManagerContext::kMonoManager, nullptr);
    MonoManager* manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    manager->GetAssemblyNames() = {"KestoEngine.dll"};
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    // If the manager was reachable for its own look-ups during the awakening, that has ended: the
    // slot is as empty as before.
    EXPECT_EQ(nullptr, GetMonoManagerPtr()) << "the awakening ended";

    const CommonScriptingClasses& common = manager->GetCommonClasses();
    // This is the engine's script Object, a different class from systemObject, which comes from
    // the class library.
    EXPECT_EQ(AsScripting(Probes::EngineObject::StaticClass()), common.monoObject);
    EXPECT_NE(nullptr, common.systemObject) << "the class library is searched first";
    EXPECT_FALSE(common.postprocessStacktrace.IsNull());
    EXPECT_EQ(AsScripting(Probes::GameManager::StaticClass()), manager->ClassIDToScriptingClass(ClassID(GameManager)));
    DestroySingleObject(manager);
}

TEST_F(ScriptingAdapter, ScriptManagerSettingsRoundTrip)
{
    MonoManager* source = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    source->GetAssemblyNames() = {"KestoEngine.dll", "Assembly-CSharp.dll"};
    source->GetScriptInstanceIDs() = {20, 40};
    std::vector<UInt8> bytes = WriteToBytes(*source);
    // Taken before the 64 zero bytes are added, so the reader's range ends where the written data
    // ends and the padding is never part of it.
    const size_t size = bytes.size();
    bytes.resize(size + 64, 0);
    // Taken after the resize, which may move the buffer and leave an older pointer dangling.
    UInt8* block = bytes.data();
    MemoryCacherReadBlocks blocks(&block, bytes.size(), bytes.size());
    StreamedBinaryRead<false> read;
    CachedReader& reader = read.Init(0);
    reader.InitRead(blocks, 0, size);
    MonoManager* copy = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    // Fills the copy from the bytes alone. Neither manager is awakened or put into a slot, so the
    // comparison covers the stored settings only.
    copy->VirtualRedirectTransfer(read);
    EXPECT_EQ(source->GetAssemblyNames(), copy->GetAssemblyNames());
    EXPECT_EQ(source->GetScriptInstanceIDs(), copy->GetScriptInstanceIDs());
    DestroySingleObject(source);
    DestroySingleObject(copy);
}

// Only the script manager's class is registered here: every other slot's class id is -1.
TEST_F(ScriptingAdapter, UnregisteredManagerClassesLeaveTheirSlotsEmptyAndSilent)
{
    EXPECT_EQ(-1, GetManagerContext().m_ManagerClassIDs[ManagerContext::kTimeManager]);
    // Not put into the slot by hand: the reset below has to find the loaded manager and place it
    // there.
    MonoManager* manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    ReportCapture reports;
    EXPECT_EQ("", ResetManagerContextFromLoaded());
    EXPECT_EQ(manager, GetManagerPtrFromContext(ManagerContext::kMonoManager));
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        if (slot != ManagerContext::kMonoManager)
        {
            EXPECT_FALSE(IsManagerContextAvailable(slot)) << "slot " << slot;
        }
    AwakeFromLoadQueue queue(kMemTempAlloc);
    // Nothing was queued, so this must keep the manager already in its slot and leave the others
    // empty.
    LoadManagers(queue);
    EXPECT_EQ(manager, GetManagerPtrFromContext(ManagerContext::kMonoManager));
    EXPECT_FALSE(IsManagerContextAvailable(ManagerContext::kTimeManager));
    // Covers both steps, the reset and the loading: a slot without a registered class is no reason
    // for a message.
    EXPECT_EQ("", reports.All());
    DestroySingleObject(manager);
}
