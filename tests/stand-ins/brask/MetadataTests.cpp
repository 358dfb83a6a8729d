/*
 * Checks what the runtime reports about registered classes: fields, methods, base classes, images
 * and type objects, all reached through the C interface. Classes become visible by name only after
 * their StaticClass has run, so tests call it before looking a name up. Field offsets are compared
 * with the compiler's own layout, and lists of members are walked with a cursor that must end
 * exactly where the expected table does. The later part defines small classes of its own to test
 * registration itself: refused defaults, a name already taken, a base that names its derived
 * class, and threads asking for one type object together.
 */
#include "tests/stand-ins/brask/TestClasses.h"

#include "Runtime/Utilities/LogAssert.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace Game;

class BraskMetadata : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { brask_init("BRASK Root Domain"); }
    // The member shares its name with the namespace Game. Before a :: C++ looks up only namespaces
    // and types, so Game::Probe still means the namespace inside a test, while Game() calls this
    // function.
    BraskImage* Game()
    {
        return brask_assembly_get_image(brask_domain_assembly_open(brask_domain_get(), "Assembly-CSharp.dll"));
    }
};

// Copies the name before freeing the runtime's buffer; a null name becomes an empty string, so
// comparisons never build a std::string from null.
std::string TypeName(BraskType* t)
{
    char* name = brask_type_get_name(t);
    std::string s = name ? name : "";
    brask_free(name);
    return s;
}

TEST_F(BraskMetadata, ProbeHasBoolIntStringCodesAndCppOffsets)
{
    // Found by name once registered (registration is explicit: a list calls StaticClass).
    Game::Probe::StaticClass();
    BraskClass* probe = brask_class_from_name(Game(), "Game", "Probe");
    ASSERT_NE(nullptr, probe);
    BraskClassField* flag = brask_class_get_field_from_name(probe, "m_Flag");
    BraskClassField* count = brask_class_get_field_from_name(probe, "m_Count");
    BraskClassField* name = brask_class_get_field_from_name(probe, "m_Name");
    EXPECT_EQ(2, brask_type_get_type(brask_field_get_type(flag)));
    EXPECT_EQ(8, brask_type_get_type(brask_field_get_type(count)));
    EXPECT_EQ(14, brask_type_get_type(brask_field_get_type(name)));
    // Offsets count from the start of the object, so no instance field can lie inside the 16-byte
    // header.
    EXPECT_GE(brask_field_get_offset(flag), 16);
    EXPECT_EQ((int32_t)offsetof(Probe, m_Count), brask_field_get_offset(count));
}

TEST_F(BraskMetadata, FieldTableInDeclaredOrder)
{
    // One expected field. Type code and type name are both needed: Game.Kind and Game.Vec3 share
    // code 17, and only the name separates them.
    struct Row
    {
        const char* name;
        uint32_t flags;
        int typeCode;
        const char* typeName;
        int32_t offset; // -1: static
    };
    // Offsets come from offsetof, so the table follows the compiler's layout of Probe. Row order
    // matters, because the loop below pairs row n with the n-th field returned; adding or moving a
    // field in the registration means changing the same place here.
    const Row rows[] = {
        {"m_Flag", 6, 2, "System.Boolean", (int32_t)offsetof(Probe, m_Flag)},
        {"m_Count", 6, 8, "System.Int32", (int32_t)offsetof(Probe, m_Count)},
        {"m_Name", 6, 14, "System.String", (int32_t)offsetof(Probe, m_Name)},
        {"m_Numbers", 6, 21, "System.Collections.Generic.List`1<System.Int32>", (int32_t)offsetof(Probe, m_Numbers)},
        {"m_Values", 6, 29, "System.Single[]", (int32_t)offsetof(Probe, m_Values)},
        {"m_Kind", 6, 17, "Game.Kind", (int32_t)offsetof(Probe, m_Kind)},
        {"m_Next", 6, 18, "Game.Probe", (int32_t)offsetof(Probe, m_Next)},
        {"s_Instances", 0x16, 8, "System.Int32", -1},
        {"m_ReadOnly", 0x26, 8, "System.Int32", (int32_t)offsetof(Probe, m_ReadOnly)},
        {"m_Cache", 0x81, 8, "System.Int32", (int32_t)offsetof(Probe, m_Cache)},
        {"m_Position", 6, 17, "Game.Vec3", (int32_t)offsetof(Probe, m_Position)},
    };
    BraskClass* probe = Probe::StaticClass();
    // The cursor has to start as null and belongs to the iteration; each call moves it on by one
    // field.
    void* iter = nullptr;
    for (const Row& row : rows)
    {
        BraskClassField* f = brask_class_get_fields(probe, &iter);
        ASSERT_NE(nullptr, f) << row.name;
        EXPECT_STREQ(row.name, brask_field_get_name(f));
        EXPECT_EQ(row.flags, brask_field_get_flags(f)) << row.name;
        EXPECT_EQ(row.typeCode, brask_type_get_type(brask_field_get_type(f))) << row.name;
        EXPECT_EQ(row.typeName, TypeName(brask_field_get_type(f))) << row.name;
        // A static field has no place in the instance, so its offset is not compared.
        if (row.offset >= 0)
        {
            EXPECT_EQ(row.offset, brask_field_get_offset(f)) << row.name;
        }
        EXPECT_EQ(probe, brask_field_get_parent(f)) << row.name;
    }
    // One more call after the last row must give null, which catches a registered field that the
    // table doesn't list.
    EXPECT_EQ(nullptr, brask_class_get_fields(probe, &iter));

    // Element class of the array, base type of the enum, self-typed reference, attribute.
    BraskType* values = brask_field_get_type(brask_class_get_field_from_name(probe, "m_Values"));
    // For an array type this returns the class of the elements, Single, and not the array class.
    EXPECT_STREQ("Single", brask_class_get_name(brask_type_get_class_or_element_class(values)));
    BraskClass* kind = brask_class_from_type(brask_field_get_type(brask_class_get_field_from_name(probe, "m_Kind")));
    EXPECT_TRUE(brask_class_is_enum(kind));
    EXPECT_TRUE(brask_class_is_valuetype(kind));
    // The field itself reports code 17 as a value type; the base type behind the enum reports its
    // own code, 6.
    EXPECT_EQ(6, brask_type_get_type(brask_class_enum_basetype(kind)));
    // m_Next has the type of the class that declares it, so its type must lead back to the same
    // class pointer and not to a second description of Probe.
    EXPECT_EQ(probe, brask_type_get_class_or_element_class(
                         brask_field_get_type(brask_class_get_field_from_name(probe, "m_Next"))));
    EXPECT_TRUE(brask_field_has_attribute(brask_class_get_field_from_name(probe, "m_Cache"),
                                          KestoEngine::SerializeField::StaticClass()));
    EXPECT_FALSE(brask_field_has_attribute(brask_class_get_field_from_name(probe, "m_Count"),
                                           KestoEngine::SerializeField::StaticClass()));
    // Masked, so that other class flags may be set without breaking the check.
    EXPECT_EQ(BRASK_CLASS_SERIALIZABLE, brask_class_get_flags(probe) & BRASK_CLASS_SERIALIZABLE);

    // Struct fields count the header of the boxed struct.
    BraskClass* vec = Vec3::StaticClass();
    // A struct inside an object has no header, but its field offsets are given as if it were
    // boxed: y lies 4 bytes into Vec3, so 20 is reported. Code working on an unboxed struct has to
    // subtract the 16.
    EXPECT_EQ(16 + (int32_t)offsetof(Vec3, y), brask_field_get_offset(brask_class_get_field_from_name(vec, "y")));
    EXPECT_EQ(12, brask_class_array_element_size(vec));
    // Boxed size is header plus data, 16 + 12 = 28, whereas an array packs the elements at 12
    // bytes each.
    EXPECT_EQ(28, brask_class_instance_size(vec));
}

TEST_F(BraskMetadata, ListLayoutHasItemsSecondThenCountThenVersion)
{
    BraskClass* list = brask::ClassOf<List<int32_t>>();
    EXPECT_STREQ("List`1", brask_class_get_name(list));
    EXPECT_EQ(brask_get_corlib(), brask_class_get_image(list));
    void* iter = nullptr;
    // The first field is stepped over and its result dropped; the three that follow are the ones
    // whose places are checked.
    brask_class_get_fields(list, &iter);
    BraskClassField* items = brask_class_get_fields(list, &iter);
    BraskClassField* size = brask_class_get_fields(list, &iter);
    BraskClassField* version = brask_class_get_fields(list, &iter);
    EXPECT_STREQ("_items", brask_field_get_name(items));
    EXPECT_EQ(29, brask_type_get_type(brask_field_get_type(items)));
    // The items field is a reference of 8 bytes with the count directly behind it, and the version
    // follows 4 bytes later. Code reading a list by raw offset depends on this spacing.
    EXPECT_EQ(brask_field_get_offset(items) + 8, brask_field_get_offset(size));
    EXPECT_EQ(brask_field_get_offset(size) + 4, brask_field_get_offset(version));
    // One class per instantiation.
    EXPECT_NE(list, brask::ClassOf<List<float>>());
    EXPECT_EQ(list, brask::ClassOf<List<int32_t>>());
}

TEST_F(BraskMetadata, MethodsInDeclaredOrderWithOverloads)
{
    BraskClass* shape = Shape::StaticClass();
    std::vector<std::string> names;
    void* iter = nullptr;
    while (BraskMethod* m = brask_class_get_methods(shape, &iter))
        names.push_back(brask_method_get_name(m));
    // Overloads are listed separately and keep their declared positions, so a name may repeat. The
    // positions are relied on further down to pick out one overload.
    const std::vector<std::string> expected = {"Describe", "Add",          "Add",          "Add",
                                               "Twice",    "Mix",          "Fail",         "Classify",
                                               "Scaled",   "GetComponent", "GetComponent", "Area"};
    EXPECT_EQ(expected, names);

    struct Lookup
    {
        const char* name;
        int count;
        int firstParamCode; // 0: no parameter
    };
    // A count of -1 accepts any number of parameters. It still has to give an Add whose first
    // parameter is an Int32.
    const Lookup lookups[] = {{"Add", -1, 8}, {"Add", 2, 8}, {"Add", 1, 8}, {"Twice", 1, 8}};
    for (const Lookup& l : lookups)
    {
        BraskMethod* m = brask_class_get_method_from_name(shape, l.name, l.count);
        ASSERT_NE(nullptr, m) << l.name << " " << l.count;
        EXPECT_EQ(l.firstParamCode, brask_type_get_type(brask_method_get_param(m, 0))) << l.name;
        // For -1 there is no fixed number to compare with.
        if (l.count >= 0)
        {
            EXPECT_EQ(l.count, brask_method_get_param_count(m));
        }
    }
    // The float overload is third in order.
    iter = nullptr;
    // Three calls pass over Describe and the first two Adds, so the fourth returns the third Add.
    // The cursor was set back to null first; otherwise it would go on from the end of the list.
    brask_class_get_methods(shape, &iter);
    brask_class_get_methods(shape, &iter);
    brask_class_get_methods(shape, &iter);
    BraskMethod* floatAdd = brask_class_get_methods(shape, &iter);
    // Parameters are counted from 0, so this is the second one.
    EXPECT_EQ(12, brask_type_get_type(brask_method_get_param(floatAdd, 1)));
    EXPECT_EQ(12, brask_type_get_type(brask_method_get_return_type(floatAdd)));

    EXPECT_FALSE(brask_method_is_instance(brask_class_get_method_from_name(shape, "Twice", 1)));
    EXPECT_TRUE(brask_method_is_instance(brask_class_get_method_from_name(shape, "Describe", 0)));
    EXPECT_TRUE(brask_method_get_flags(brask_class_get_method_from_name(shape, "Describe", 0)) & BRASK_METHOD_VIRTUAL);
    EXPECT_FALSE(brask_method_get_flags(brask_class_get_method_from_name(shape, "Twice", 1)) & BRASK_METHOD_VIRTUAL);
    // The open generic definition is skipped; the plain method of the same name is found.
    BraskMethod* get = brask_class_get_method_from_name(shape, "GetComponent", -1);
    ASSERT_NE(nullptr, get);
    EXPECT_FALSE(brask_method_is_generic_definition(get));
    EXPECT_EQ(1, brask_method_get_param_count(get));
}

TEST_F(BraskMetadata, BaseClassSearchAndVirtualResolution)
{
    BraskClass* circle = Circle::StaticClass();
    BraskClass* shape = Shape::StaticClass();
    EXPECT_EQ(shape, brask_class_get_parent(circle));
    // Circle doesn't declare Twice, so the search climbs to the base class, and the method found
    // still names Shape as its class. Describe is overridden, so the search stops at Circle.
    BraskMethod* twice = brask_class_get_method_from_name(circle, "Twice", 1);
    ASSERT_NE(nullptr, twice);
    EXPECT_EQ(shape, brask_method_get_class(twice));
    EXPECT_EQ(circle, brask_method_get_class(brask_class_get_method_from_name(circle, "Describe", 0)));

    BraskObject* c = brask_object_new(circle);
    BraskMethod* resolved = brask_object_get_virtual_method(c, brask_class_get_method_from_name(shape, "Describe", 0));
    EXPECT_EQ(circle, brask_method_get_class(resolved));
    EXPECT_TRUE(brask_class_is_subclass_of(circle, shape, false));
    // A class counts as a subclass of itself, so a caller who wants a strict relation must compare
    // the two classes as well.
    EXPECT_TRUE(brask_class_is_subclass_of(circle, circle, false));
    EXPECT_FALSE(brask_class_is_subclass_of(shape, circle, false));
    EXPECT_TRUE(
        brask_class_is_subclass_of(circle, brask_class_from_name(brask_get_corlib(), "System", "Object"), false));
}

TEST_F(BraskMetadata, UnknownNamesGiveNull)
{
    BraskClass* shape = Shape::StaticClass();
    EXPECT_EQ(nullptr, brask_class_from_name(Game(), "Game", "Nope"));
    // The lookup is limited to the image it is given: Probe lives in the game assembly, so the
    // core library doesn't know it even under its full name.
    EXPECT_EQ(nullptr, brask_class_from_name(brask_get_corlib(), "Game", "Probe"));
    EXPECT_EQ(nullptr, brask_class_get_field_from_name(shape, "m_Nope"));
    EXPECT_EQ(nullptr, brask_class_get_method_from_name(shape, "Nope", -1));
    // Add exists, but no overload takes five parameters; the count has to match and the nearest
    // overload is not substituted.
    EXPECT_EQ(nullptr, brask_class_get_method_from_name(shape, "Add", 5));
    EXPECT_EQ(nullptr, brask_domain_assembly_open(brask_domain_get(), "Missing.dll"));
    EXPECT_EQ(nullptr, brask_domain_assembly_open(brask_domain_get(), ""));
    EXPECT_EQ(nullptr, brask_class_get_name(nullptr));
    // A null array has length 0, so a loop over it simply does nothing.
    EXPECT_EQ(0, brask_array_length(nullptr));
}

TEST_F(BraskMetadata, ImagesAndTypeObjects)
{
    BraskAssembly* engine = brask_domain_assembly_open(brask_domain_get(), "KestoEngine.dll");
    ASSERT_NE(nullptr, engine);
    // May be null or not, depending on which tests ran earlier in the same process; both cases
    // have to lead to the same class below.
    BraskClass* wait = brask_class_from_name(brask_assembly_get_image(engine), "KestoEngine", "WaitForSeconds");
    // WaitForSeconds was only ever referenced through code not yet run: register it now.
    if (!wait)
    {
        KestoEngine::WaitForSeconds::StaticClass();
        wait = brask_class_from_name(brask_assembly_get_image(engine), "KestoEngine", "WaitForSeconds");
    }
    ASSERT_NE(nullptr, wait);
    EXPECT_STREQ("KestoEngine", brask_class_get_assemblyname(wait));
    EXPECT_STREQ("mscorlib", brask_image_get_name(brask_get_corlib()));
    // The folder in front of the file name plays no part in finding the assembly.
    EXPECT_EQ(brask_get_corlib(),
              brask_assembly_get_image(brask_domain_assembly_open(brask_domain_get(), "/some/folder/mscorlib.dll")));

    BraskObject* type = brask_type_get_object(brask_domain_get(), brask_class_get_type(wait));
    ASSERT_NE(nullptr, type);
    // Asking twice gives the same object, so type objects can be compared by pointer.
    EXPECT_EQ(type, brask_type_get_object(brask_domain_get(), brask_class_get_type(wait)));
    EXPECT_EQ(wait, brask_class_from_system_type(type));
    EXPECT_EQ(nullptr, brask_class_from_system_type(nullptr));
    // An ordinary object is recognised as not being a type object and gives null, so it isn't
    // misread as one.
    EXPECT_EQ(nullptr, brask_class_from_system_type(brask_object_new(wait)));

    BraskClass* intArray = brask_array_class_get(brask::ClassOf<int32_t>(), 1);
    EXPECT_EQ(29, brask_type_get_type(brask_class_get_type(intArray)));
    EXPECT_EQ(4, brask_array_element_size(intArray));
    // The array class is made once for an element class and then reused. Rank 1 is supported; rank
    // 2 gives null.
    EXPECT_EQ(intArray, brask_array_class_get(brask::ClassOf<int32_t>(), 1));
    EXPECT_EQ(nullptr, brask_array_class_get(brask::ClassOf<int32_t>(), 2));
}

// A class whose type object nobody has asked for before the race below.
struct TypeRaced : public brask::Object
{
    BRASK_CLASS(TypeRaced, brask::Object)
public:
    int32_t m_Value;
};
void TypeRaced::Register(brask::ClassBuilder<TypeRaced>& c)
{
    c.Name("Game", "TypeRaced").Field("m_Value", &TypeRaced::m_Value);
}

// The type object is read without a lock once made: threads asking for it first at the same time
// still all get the one object, whole (its class set), and later reads give it again.
TEST_F(BraskMetadata, TypeObjectIsMadeOnceWhenThreadsAskAtOnce)
{
    // Registration is done here on the main thread, so the threads race only for the type object
    // and not for the class itself.
    BraskType* type = brask_class_get_type(TypeRaced::StaticClass());
    constexpr int kThreads = 8;
    // Both vectors get their full size before a thread starts, and each thread writes only its own
    // element, so no lock is needed.
    std::vector<BraskObject*> seen(kThreads, nullptr);
    std::vector<BraskClass*> classes(kThreads, nullptr);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    // The index is captured by value because the loop changes it while the threads run; the rest
    // is captured by reference and stays alive until the joins below.
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            // Each thread attaches to the domain before it touches the runtime and detaches when
            // it has finished.
            BraskThread* thread = brask_thread_attach(brask_domain_get());
            ++ready;
            // Nobody goes on until all eight have arrived, which brings the first requests as
            // close together as possible. Without the wait, an early thread could make the object
            // before the others had even started.
            while (ready.load() < kThreads)
                std::this_thread::yield();
            seen[i] = brask_type_get_object(brask_domain_get(), type);
            // Read back at once on the same thread, so an object handed out before its class was
            // set would be noticed here.
            classes[i] = brask_class_from_system_type(seen[i]);
            brask_thread_detach(thread);
        });
    // Joining comes before the results are read; it makes each thread's writes visible to this
    // one.
    for (std::thread& thread : threads)
        thread.join();
    // Without this, eight null results would all be equal and pass the loop.
    ASSERT_NE(nullptr, seen[0]);
    for (int i = 0; i < kThreads; ++i)
    {
        EXPECT_EQ(seen[0], seen[i]) << "thread " << i;
        EXPECT_EQ(TypeRaced::StaticClass(), classes[i]) << "thread " << i;
    }
    EXPECT_EQ(seen[0], brask_type_get_object(brask_domain_get(), type));
    EXPECT_EQ(nullptr, brask_type_get_object(brask_domain_get(), nullptr));
}

struct Initialised : public brask::Object
{
    BRASK_CLASS(Initialised, brask::Object)
public:
    int32_t m_Lives = 3; // brask_object_new would leave this 0, not 3
};
void Initialised::Register(brask::ClassBuilder<Initialised>& c)
{
    c.Name("Game", "Initialised").Field("m_Lives", &Initialised::m_Lives);
}

// Counterpart to the class above: its initialisers give just what zeroed memory already holds, so
// registration accepts it.
struct ZeroInitialised : public brask::Object
{
    BRASK_CLASS(ZeroInitialised, brask::Object)
public:
    brask::Ref<brask::String> m_Name; // null by default: matches zeroed memory
    int32_t m_Count = 0;
};
void ZeroInitialised::Register(brask::ClassBuilder<ZeroInitialised>& c)
{
    c.Name("Game", "ZeroInitialised");
}

// Claims the name Game.Probe, which belongs to another class, with a field of its own so the two
// can't be mistaken for each other.
struct SecondProbe : public brask::Object
{
    BRASK_CLASS(SecondProbe, brask::Object)
public:
    int32_t m_Other;
};
void SecondProbe::Register(brask::ClassBuilder<SecondProbe>& c)
{
    c.Name("Game", "Probe").Field("m_Other", &SecondProbe::m_Other);
}

TEST_F(BraskMetadata, RegistrationRefusesNonZeroDefaultInitialisation)
{
    // Static so that the handler, a lambda without captures, can reach it. Text is appended, so an
    // entry isn't lost when another follows.
    static std::string s_Logged;
    SetLogEntryHandler([](LogType, const char* format, va_list args) {
        char buffer[1024];
        // The handler receives a format and its arguments, so the text must be formatted before a
        // class name can be searched in it. Text longer than the buffer is cut off, not overrun.
        vsnprintf(buffer, sizeof buffer, format, args);
        s_Logged += buffer;
        return false; // keeps the line off the console
    });
    // Objects from brask_object_new start as zeroed memory, so a default of 3 would silently be
    // lost. The class is refused, the log names it, and the name lookup below finds nothing.
    EXPECT_EQ(nullptr, Initialised::StaticClass());
    EXPECT_NE(std::string::npos, s_Logged.find("Game.Initialised")) << s_Logged;
    EXPECT_EQ(nullptr, brask_class_from_name(Game(), "Game", "Initialised"));
    EXPECT_NE(nullptr, ZeroInitialised::StaticClass());
    // A second class under a name already taken is refused; the first keeps the name. The
    // first is registered here, whatever ran before.
    BraskClass* first = Probe::StaticClass();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(nullptr, SecondProbe::StaticClass());
    EXPECT_EQ(first, brask_class_from_name(Game(), "Game", "Probe"));
    SetLogEntryHandler(nullptr);
}
// A base class whose registration block names a class derived from it: the derived class
// finishes while its base is still registering.
struct NamedLeaf;
struct NamingBase : public brask::Object
{
    BRASK_CLASS(NamingBase, brask::Object)
public:
    int32_t m_Value;
    // The return type is what matters here: registering this method needs the class of NamedLeaf,
    // which pulls the derived class in. The body is never run by the test.
    NamedLeaf* Leaf() { return nullptr; }
    void Finalize() {}
};
struct NamedLeaf : public NamingBase
{
    BRASK_CLASS(NamedLeaf, NamingBase)
};
void NamingBase::Register(brask::ClassBuilder<NamingBase>& c)
{
    // The order is the point of the test: Leaf comes first, so the derived class is finished
    // before the finalizer is set. Swapped, the finalizer would already be there to inherit and
    // the late case would go untested.
    c.Name("Game", "NamingBase").Method("Leaf", &NamingBase::Leaf).Finalizer(&NamingBase::Finalize);
}
void NamedLeaf::Register(brask::ClassBuilder<NamedLeaf>& c)
{
    // Sets no finalizer itself, so the one found on it later can only have come from the base.
    c.Name("Game", "NamedLeaf");
}

TEST_F(BraskMetadata, ClassNamedInsideItsBaseRegistrationKnowsItsWholeChain)
{
    // The base is asked for first, so that the derived class is registered from inside it; the
    // second call then finds that class already made.
    BraskClass* base = NamingBase::StaticClass();
    BraskClass* leaf = NamedLeaf::StaticClass();
    ASSERT_NE(nullptr, base);
    ASSERT_NE(nullptr, leaf);
    BraskClass* object = brask_class_from_name(brask_get_corlib(), "System", "Object");
    EXPECT_TRUE(brask_class_is_subclass_of(leaf, base, false));
    // Goes one step further than the direct base: the chain must be complete up to System.Object,
    // though the base was unfinished when the leaf was built.
    EXPECT_TRUE(brask_class_is_subclass_of(leaf, object, false));
    EXPECT_EQ(base, brask_class_get_parent(leaf));

    // The base's finalizer, set after the leaf finished, is inherited by the leaf as well.
    ASSERT_NE(nullptr, base->finalizer);
    EXPECT_EQ(base->finalizer, leaf->finalizer);
}
} // namespace
