// Class registry, images, start-up and the metadata half of the C interface.
#include "stand-ins/brask/BraskInternal.h"

#include "Runtime/Utilities/LogAssert.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brask::detail
{
namespace
{
// Keeps the table of script classes, images, methods and fields, and answers the C interface's
// questions about them. A class is made by NewClass, filled through AddField and AddMethod, and
// enters the registry when FinishClass has checked it, linked it to its bases and mapped its
// interfaces. Lookups by full name go through one keyed map; lookups of methods by name go through
// a separate index built on demand. EnsureInitialized sets up the heap and the corlib before
// either is used, and RegistryMutex guards start-up and most access to the shared registry.
std::atomic<int> g_InitState{0}; // 0 not started, 1 in progress, 2 done
// Null until brask_init has run, and brask_domain_get then returns null too. Later brask_init
// calls keep the first domain, along with its name.
BraskDomain* g_Domain = nullptr;
std::string g_ConfigDir, g_DataDir;
std::vector<std::string> g_CommandLine;
int g_UnhandledPolicy = 0;

// The key starts with the image name, so two images may each hold a class of the same full name:
// class C in namespace N of Game.dll becomes "Game.dll|N|C". The separators stay even when the
// namespace is empty. LookupKey must build exactly the same text, or lookups miss registered
// classes.
std::string Key(const BraskImage* image, const std::string& nameSpace, const std::string& name)
{
    return image->name + "|" + nameSpace + "|" + name;
}

// The same key for a lookup, made in a text the thread keeps: the engine looks classes up by name
// at run time (logging, component checks), and a new key text each time went to the heap.
const std::string& LookupKey(const BraskImage* image, std::string_view nameSpace, std::string_view name)
{
    // The returned reference is to this one text per thread, so it holds until the same thread
    // calls LookupKey again. Use it at once for a find; copy it to keep it.
    thread_local std::string key;
    key.clear();
    key += image->name;
    key += '|';
    key += nameSpace;
    key += '|';
    key += name;
    return key;
}

// Compares name and parameters but not the return type. Parameter types match when they are the
// same object or name the same class, since separate BraskType objects can stand for one class.
// Two null types match; a null and a non-null one do not.
bool SameSignature(const BraskMethod* a, const BraskMethod* b)
{
    return a->name == b->name && a->params.size() == b->params.size() &&
           std::equal(a->params.begin(), a->params.end(), b->params.begin(),
                      [](BraskType* x, BraskType* y) { return x == y || (x && y && x->klass == y->klass); });
}

// Each class's own methods by name, in declaration order, so that a lookup by name (the reply
// handlers are found that way at every delivery) costs the same for a class of ten methods and of
// four hundred. Built on the first lookup and again whenever the class has gained methods.
// Looked up by the caller's name as it is, without a key text made on the heap.
struct NameHash
{
    using is_transparent = void;
    // The standard guarantees that a string and a string_view of the same text hash alike, which
    // lets a view find a std::string key. Together with is_transparent and equal_to<> this allows
    // find without building a string.
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};
struct MethodIndex
{
    // How many methods the class had when byName was built. A difference from the class's present
    // count is the sole sign of staleness, so the index relies on methods being appended, not
    // swapped in place.
    size_t count = 0;
    std::unordered_map<std::string, std::vector<BraskMethod*>, NameHash, std::equal_to<>> byName;
};

// Separate from RegistryMutex: it guards the indexes alone, so a method lookup does not wait for
// class registration.
std::mutex& MethodIndexMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<const BraskClass*, MethodIndex>& MethodIndexes()
{
    // Allocated once and not deleted, so lookups made while static objects are destroyed at exit
    // still find it.
    static auto* indexes = new std::unordered_map<const BraskClass*, MethodIndex>();
    return *indexes;
}

// The methods of `k` itself named `name`; null when it has none. Called under MethodIndexMutex.
const std::vector<BraskMethod*>* OwnMethodsNamed(const BraskClass* k, const char* name)
{
    // Creates an empty entry on first sight of the class. A class without methods then has count 0
    // on both sides, skips the build and simply finds nothing.
    MethodIndex& index = MethodIndexes()[k];
    if (index.count != k->methods.size())
    {
        index.byName.clear();
        for (BraskMethod* m : k->methods)
            index.byName[m->name].push_back(m);
        index.count = k->methods.size();
    }
    auto found = index.byName.find(std::string_view(name));
    // Points into the index itself, which a later rebuild clears, so the caller must finish with
    // the list before releasing the mutex.
    return found != index.byName.end() ? &found->second : nullptr;
}

// A refused class is dropped with everything its registration block added.
BraskClass* Refuse(BraskClass* klass, const std::string& message)
{
    {
        // The indexes are keyed by address. Were the entry left behind, a later class allocated at
        // the same address with the same number of methods would be given pointers to the deleted
        // ones.
        std::lock_guard<std::mutex> lock(MethodIndexMutex());
        MethodIndexes().erase(klass);
    }
    DebugStringToFile(message.c_str(), 0, "", 0, kError);
    for (BraskClassField* f : klass->fields)
        delete f;
    for (BraskMethod* m : klass->methods)
        delete m;
    delete klass;
    return nullptr;
}

// Searches from the class towards its root, so the most derived match wins and an inherited method
// can satisfy an interface. Static methods and methods without an invoker are passed over, which
// leaves out abstract declarations that have nothing to call.
BraskMethod* FindImplementation(BraskClass* klass, BraskMethod* ifaceMethod)
{
    for (BraskClass* c = klass; c; c = c->parent)
        for (BraskMethod* m : c->methods)
            if (!(m->flags & BRASK_METHOD_STATIC) && m->invoker && SameSignature(m, ifaceMethod))
                return m;
    return nullptr;
}
} // namespace

std::recursive_mutex& RegistryMutex()
{
    // Recursive because one thread can take it again while holding it: EnsureInitialized registers
    // the corlib under this lock, and CorlibClass both calls EnsureInitialized and locks.
    static std::recursive_mutex s_Mutex;
    return s_Mutex;
}

Registry& GetRegistry()
{
    // Kept on the heap without a matching delete, so class and image pointers held elsewhere stay
    // usable during process exit.
    static Registry* s_Registry = new Registry();
    return *s_Registry;
}

void EnsureInitialized()
{
    // Fast path without the lock. The acquire pairs with the release store of 2 below, so a thread
    // that reads 2 here also sees the finished heap and corlib. A thread that reads 1 goes on to
    // wait for the lock.
    if (g_InitState.load(std::memory_order_acquire) == 2)
        return;
    std::lock_guard<std::recursive_mutex> lock(RegistryMutex());
    if (g_InitState.load(std::memory_order_relaxed) != 0)
        return; // done, or in progress on this thread
    // Set before any work, so that a nested call made by the registration below returns at once
    // instead of starting over.
    g_InitState.store(1, std::memory_order_relaxed);
    InitHeap();
    RegisterCorlib();
    g_InitState.store(2, std::memory_order_release);
    // The class library's script classes, once the corlib they derive from stands.
    ::System::RegisterClassLibraryClasses();
}

// Finds an image by its exact name and, with `create`, adds it when absent. It takes no lock
// itself; the interface functions here call it while holding RegistryMutex.
BraskImage* GetImage(const std::string& name, bool create)
{
    Registry& r = GetRegistry();
    for (BraskImage* image : r.images)
        if (image->name == name)
            return image;
    if (!create)
        return nullptr;
    BraskImage* image = new BraskImage();
    image->name = name;
    // Drops a trailing ".dll": "Game.dll" has 8 characters and yields "Game". The length test
    // keeps a name that is just ".dll" whole rather than leaving it empty. The comparison is
    // case-sensitive.
    image->assemblyName =
        name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0 ? name.substr(0, name.size() - 4) : name;
    image->assembly = new BraskAssembly{image};
    r.images.push_back(image);
    return image;
}

BraskClass* NewClass()
{
    BraskClass* k = new BraskClass();
    // The embedded type points back at its own class, and &klass->type is handed out as the
    // class's type. The object must therefore stay at this address; a copy would carry a type that
    // names the original.
    k->type.klass = k;
    return k;
}

BraskClassField* AddField(BraskClass* klass, const char* name, uint32_t flags, BraskType* type, int32_t offset)
{
    BraskClassField* f = new BraskClassField();
    f->name = name;
    f->flags = flags;
    f->type = type;
    f->offset = offset;
    f->parent = klass;
    // Stays null until a static field's storage is assigned. Until then brask_field_get_value and
    // brask_field_set_value copy nothing for a static field.
    f->staticAddress = nullptr;
    klass->fields.push_back(f);
    return f;
}

BraskMethod* AddMethod(BraskClass* klass, const char* name, uint32_t flags, BraskType* returnType,
                       std::vector<BraskType*> params, BraskInvoker invoker, const void* function, size_t functionSize)
{
    BraskMethod* m = new BraskMethod();
    m->name = name;
    m->klass = klass;
    m->flags = flags;
    m->params = std::move(params);
    m->returnType = returnType;
    m->invoker = invoker;
    // Cleared first so that the bytes past functionSize have a defined value.
    std::memset(m->function, 0, sizeof m->function);
    if (function)
        std::memcpy(m->function, function, functionSize);
    m->genericDefinition = false;
    // Read from the class at this moment, so valueType must be set before methods are added.
    // Static methods have no self to unbox.
    m->unboxSelf = klass->valueType && !(flags & BRASK_METHOD_STATIC);
    klass->methods.push_back(m);
    return m;
}

// Completes a class whose fields, methods and parent are already in place, and returns it, or null
// when it was refused. Refuse deletes the class, so the caller must not touch its pointer after a
// null. Both refusals come before the class joins the image's and the registry's lists, which is
// why Refuse has nothing to remove from them.
BraskClass* FinishClass(BraskClass* klass, const char* imageName)
{
    Registry& r = GetRegistry();
    klass->image = GetImage(imageName, true);
    const bool isInterface = (klass->flags & BRASK_CLASS_INTERFACE) != 0;
    // A value type without a named parent gets its implicit base. This looks the base up by name,
    // so System.ValueType and System.Enum must be registered first; otherwise the parent stays
    // null.
    if (!klass->parent && klass->valueType)
        klass->parent = CorlibClass("System", klass->isEnum ? "Enum" : "ValueType");

    if (klass->construct && !isInterface && klass->instanceSize > 0)
    {
        // brask_object_new runs no constructor: default-initialising must leave every field zero.
        std::vector<unsigned char> probe((size_t)klass->instanceSize + 16, 0);
        unsigned char* base = probe.data();
        // A value type is constructed as bare fields without an object header. Placing it after
        // the header space makes its bytes line up with the offsets of a boxed instance, so one
        // loop serves both kinds.
        klass->construct(klass->valueType ? base + kBraskObjectHeaderSize : base);
        // Starts past the header, so whatever construct leaves there is ignored. The offset
        // reported in the refusal counts from the start of the object, header included.
        for (int32_t i = kBraskObjectHeaderSize; i < klass->instanceSize; ++i)
        {
            if (base[i] == 0)
                continue;
            return Refuse(klass, "Script class '" + klass->FullName() +
                                     "' refused: default initialisation leaves field memory non-zero at offset " +
                                     std::to_string(i) + " (no default member initializers; use a script constructor)");
        }
    }

    std::string key = Key(klass->image, klass->nameSpace, klass->name);
    // Generic instances and arrays skip the duplicate test and, further down, the name map. They
    // cannot be found by name; they appear in the image's and the registry's class lists.
    if (!klass->isGenericInstance && !klass->isArray && r.byFullName.count(key))
    {
        return Refuse(klass, "Script class '" + klass->FullName() + "' is registered twice in " + klass->image->name);
    }

    // The chain is walked through the parent links rather than copied from the parent's list: a
    // class named inside its base class's registration block finishes before that base does, and
    // the base's own list is still empty then.
    klass->supertypes.clear();
    // Inserting at the front turns the upward walk into a root-first list. For C deriving from B
    // deriving from A, the list grows as [C], [B, C], [A, B, C], so the class itself is always
    // last.
    for (BraskClass* c = klass; c; c = c->parent)
        klass->supertypes.insert(klass->supertypes.begin(), c);
    if (klass->parent)
    {
        // A class's own finalizer wins; otherwise it takes its parent's, which already includes
        // anything the parent inherited if the parent has finished.
        if (!klass->finalizer)
            klass->finalizer = klass->parent->finalizer;
        klass->usesEngineEquality = klass->parent->usesEngineEquality;
    }
    if (r.engineEqualityClass && klass->IsSubclassOf(r.engineEqualityClass))
        klass->usesEngineEquality = true;
    // Classes that finished before this one (their base) pick up what they inherit from it now.
    if (!r.finishedBeforeBase.empty())
    {
        for (BraskClass* early : r.finishedBeforeBase)
        {
            if (early == klass || !early->IsSubclassOf(klass))
                continue;
            // Visits the bases from nearest to root and leaves out the class itself. With [A, B,
            // C], i starts at 2 and the body sees 1 (B), then 0 (A), so the nearest finalizer is
            // taken. The subtraction cannot wrap, because a class on this list has at least itself
            // among its supertypes.
            for (size_t i = early->supertypes.size() - 1; i-- > 0;)
            {
                BraskClass* base = early->supertypes[i];
                if (!early->finalizer)
                    early->finalizer = base->finalizer;
                if (base->usesEngineEquality)
                    early->usesEngineEquality = true;
            }
        }
    }
    for (BraskClass* c = klass->parent; c; c = c->parent)
    {
        // FinishClass sets the image first thing, so a null image marks a base still in its
        // registration block. One entry is enough however many bases are unfinished: the class
        // stays on the list, and each base updates it when it finishes.
        if (c->image == nullptr)
        {
            r.finishedBeforeBase.push_back(klass);
            break;
        }
    }

    // Pairs each interface method with the method that carries it out, here or in a base. A method
    // without an implementation gets no entry, and ResolveVirtual then answers null for it unless
    // a base class's map has one. The interface's methods must be registered by now.
    for (BraskClass::InterfaceImpl& impl : klass->interfaces)
        for (BraskMethod* im : impl.iface->methods)
            if (BraskMethod* m = FindImplementation(klass, im))
                impl.map.emplace_back(im, m);

    klass->image->classes.push_back(klass);
    if (!klass->isGenericInstance && !klass->isArray)
        r.byFullName[key] = klass;
    r.allClasses.push_back(klass);
    return klass;
}

BraskClass* CorlibClass(const char* nameSpace, const char* name)
{
    // Comes before the lock is taken. When called during corlib registration it returns
    // immediately, so a class that has not finished yet is reported as null.
    EnsureInitialized();
    std::lock_guard<std::recursive_mutex> lock(RegistryMutex());
    Registry& r = GetRegistry();
    BraskImage* corlib = GetImage(kCorlibImage, true);
    auto it = r.byFullName.find(LookupKey(corlib, nameSpace, name));
    return it == r.byFullName.end() ? nullptr : it->second;
}

BraskClass* IEnumeratorClass()
{
    return ClassOf<System::Collections::IEnumerator>();
}

// Picks the method that a call on an instance of `klass` should run. An interface method with no
// implementation gives null, while a class method without an override gives the method itself, so
// callers must handle null for interfaces.
BraskMethod* ResolveVirtual(BraskClass* klass, BraskMethod* method)
{
    if (!klass || !method)
        return method;
    if (method->klass->flags & BRASK_CLASS_INTERFACE)
    {
        for (BraskClass* c = klass; c; c = c->parent)
            for (const BraskClass::InterfaceImpl& impl : c->interfaces)
                for (const auto& [im, m] : impl.map)
                    if (im == method)
                        return (m->flags & BRASK_METHOD_VIRTUAL) ? ResolveVirtual(klass, m) : m;
        return nullptr;
    }
    if (!(method->flags & BRASK_METHOD_VIRTUAL))
        return method;
    // Stops at the declaring class, because overrides can only lie below it. Starting from the
    // object's class makes the most derived override win.
    for (BraskClass* c = klass; c && c != method->klass; c = c->parent)
        for (BraskMethod* m : c->methods)
            if ((m->flags & BRASK_METHOD_VIRTUAL) && SameSignature(m, method))
                return m;
    return method;
}

// Appends in place, so nested names need no temporary strings. Arrays recurse on their element,
// giving "N.A[][]" for an array of arrays; a generic instance gives "N.Pair<N.A,N.B>". A null type
// adds nothing, so a null first argument would read "N.Pair<,N.B>".
void AppendTypeName(std::string& text, const BraskType* type)
{
    if (!type || !type->klass)
        return;
    const BraskClass* k = type->klass;
    if (k->isArray)
    {
        AppendTypeName(text, &k->elementClass->type);
        text += "[]";
        return;
    }
    AppendFullName(text, *k);
    if (k->isGenericInstance)
    {
        text += '<';
        for (size_t i = 0; i < k->genericArguments.size(); ++i)
        {
            if (i)
                text += ',';
            AppendTypeName(text, k->genericArguments[i] ? &k->genericArguments[i]->type : nullptr);
        }
        text += '>';
    }
}

std::string TypeName(const BraskType* type)
{
    std::string name;
    AppendTypeName(name, type);
    return name;
}

void AppendFullName(std::string& text, const BraskClass& klass)
{
    if (!klass.nameSpace.empty())
    {
        text += klass.nameSpace;
        text += '.';
    }
    text += klass.name;
}
} // namespace brask::detail

using namespace brask;
using namespace brask::detail;

// ---- Start-up ---------------------------------------------------------------------------------
void brask_set_config_dir(const char* folder)
{
    g_ConfigDir = folder ? folder : "";
}
void brask_set_data_dir(const char* folder)
{
    g_DataDir = folder ? folder : "";
}
void brask_set_commandline_arguments(int argc, const char* argv[], const char*)
{
    // Replaces earlier arguments rather than adding to them. The texts are copied, so the caller's
    // array may go away, and a null entry becomes an empty text so that later arguments keep their
    // positions.
    g_CommandLine.clear();
    for (int i = 0; i < argc; ++i)
        g_CommandLine.push_back(argv[i] ? argv[i] : "");
}

BraskDomain* brask_init(const char* rootDomainName)
{
    EnsureInitialized();
    std::lock_guard<std::recursive_mutex> lock(RegistryMutex());
    if (!g_Domain)
        g_Domain = new BraskDomain{rootDomainName ? rootDomainName : ""};
    // Creates both images even if no class has been registered in them, so that
    // brask_domain_assembly_open can find them by name.
    GetImage(kEngineImage, true);
    GetImage(kGameImage, true);
    brask_thread_attach(g_Domain); // the starting thread is the runtime's main thread
    return g_Domain;
}

void brask_runtime_unhandled_exception_policy_set(int policy)
{
    g_UnhandledPolicy = policy;
}

void brask_add_internal_call(const char* name, const void* function)
{
    if (!name)
        return;
    std::lock_guard<std::recursive_mutex> lock(RegistryMutex());
    // Registering a name again replaces the earlier function.
    GetRegistry().internalCalls[name] = function;
}

const void* brask_lookup_internal_call(const char* name)
{
    if (!name)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(RegistryMutex());
    auto& calls = GetRegistry().internalCalls;
    auto it = calls.find(name);
    return it == calls.end() ? nullptr : it->second;
}

// Releases text the interface handed over as its own allocation, such as that of
// brask_type_get_name, which comes from strdup. Names returned as const char* belong to their
// class, method, field or image and must not be passed here.
void brask_free(void* text)
{
    std::free(text);
}

// ---- Domain and images ------------------------------------------------------------------------
BraskDomain* brask_domain_get()
{
    return g_Domain;
}

// Loads nothing: it finds an image that already exists. The folder is cut off at the last slash of
// either kind, then the name is tried as given and with ".dll" added. "Managed/Game" is looked up
// as "Game" and then as "Game.dll".
BraskAssembly* brask_domain_assembly_open(BraskDomain*, const char* name)
{
    if (!name || !*name)
        return nullptr;
    EnsureInitialized();
    std::string file = name;
    size_t slash = file.find_last_of("/\\");
    if (slash != std::string::npos)
        file = file.substr(slash + 1);
    std::lock_guard<std::recursive_mutex> lock(RegistryMutex());
    BraskImage* image = GetImage(file, false);
    if (!image)
        image = GetImage(file + ".dll", false);
    return image ? image->assembly : nullptr;
}

BraskImage* brask_assembly_get_image(BraskAssembly* assembly)
{
    return assembly ? assembly->image : nullptr;
}

BraskImage* brask_get_corlib()
{
    EnsureInitialized();
    std::lock_guard<std::recursive_mutex> lock(RegistryMutex());
    return GetImage(kCorlibImage, true);
}

const char* brask_image_get_name(BraskImage* image)
{
    // Gives the name without ".dll", whereas the registry's keys use the full image name.
    return image ? image->assemblyName.c_str() : nullptr;
}

// ---- Classes ----------------------------------------------------------------------------------
BraskClass* brask_class_from_name(BraskImage* image, const char* nameSpace, const char* name)
{
    if (!image || !name)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(RegistryMutex());
    Registry& r = GetRegistry();
    // A null namespace counts as the empty one, matching classes registered outside any namespace.
    auto it = r.byFullName.find(LookupKey(image, nameSpace ? nameSpace : "", name));
    return it == r.byFullName.end() ? nullptr : it->second;
}

const char* brask_class_get_name(BraskClass* k)
{
    return k ? k->name.c_str() : nullptr;
}
const char* brask_class_get_namespace(BraskClass* k)
{
    return k ? k->nameSpace.c_str() : nullptr;
}
const char* brask_class_get_assemblyname(BraskClass* k)
{
    return k && k->image ? k->image->assemblyName.c_str() : nullptr;
}
BraskClass* brask_class_get_parent(BraskClass* k)
{
    return k ? k->parent : nullptr;
}
BraskImage* brask_class_get_image(BraskClass* k)
{
    return k ? k->image : nullptr;
}
uint32_t brask_class_get_flags(BraskClass* k)
{
    return k ? k->flags : 0;
}
bool brask_class_is_valuetype(BraskClass* k)
{
    return k && k->valueType;
}
bool brask_class_is_enum(BraskClass* k)
{
    return k && k->isEnum;
}
bool brask_class_is_abstract(BraskClass* k)
{
    return k && (k->flags & BRASK_CLASS_ABSTRACT);
}
bool brask_class_is_interface(BraskClass* k)
{
    return k && (k->flags & BRASK_CLASS_INTERFACE);
}
bool brask_class_is_generic(BraskClass* k)
{
    return k && (k->isGenericInstance || k->type.typeCode == BRASK_TYPE_GENERICINST);
}

// A class counts as a subclass of itself. Interfaces are considered only on request, and the
// parents are walked because each class lists just the interfaces it names itself.
bool brask_class_is_subclass_of(BraskClass* klass, BraskClass* base, bool checkInterfaces)
{
    if (!klass || !base)
        return false;
    if (klass == base || klass->IsSubclassOf(base))
        return true;
    if (checkInterfaces && (base->flags & BRASK_CLASS_INTERFACE))
        for (BraskClass* c = klass; c; c = c->parent)
            for (const BraskClass::InterfaceImpl& impl : c->interfaces)
                if (impl.iface == base)
                    return true;
    return false;
}

int32_t brask_class_instance_size(BraskClass* k)
{
    return k ? k->instanceSize : 0;
}
BraskType* brask_class_enum_basetype(BraskClass* k)
{
    return k && k->enumBase ? &k->enumBase->type : nullptr;
}
// Takes the element's class and gives the space one value of it fills in an array;
// brask_array_element_size below takes the array's class instead.
int32_t brask_class_array_element_size(BraskClass* k)
{
    return k ? k->valueSize : 0;
}
int32_t brask_array_element_size(BraskClass* arrayClass)
{
    return arrayClass && arrayClass->elementClass ? arrayClass->elementClass->valueSize : 0;
}
BraskType* brask_class_get_type(BraskClass* k)
{
    return k ? &k->type : nullptr;
}
BraskClass* brask_class_from_type(BraskType* t)
{
    return t ? t->klass : nullptr;
}

BraskObject* brask_type_get_object(BraskDomain*, BraskType* type)
{
    if (!type || !type->klass)
        return nullptr;
    BraskClass* k = type->klass;
    // Made once per class and never replaced: after the first call (typeof in every GetComponent<T>,
    // often each frame) the object is read without the registry's lock.
    if (BraskObject* made = __atomic_load_n(&k->typeObject, __ATOMIC_ACQUIRE))
        return made;
    std::lock_guard<std::recursive_mutex> lock(RegistryMutex());
    // Checked again under the lock, since another thread may have made the object after the
    // unlocked read above.
    if (!k->typeObject)
    {
        BraskClass* rt = ClassOf<System::RuntimeType>();
        void* memory = gc::AllocUncollectable((size_t)rt->instanceSize);
        rt->construct(memory);
        auto* t = static_cast<System::RuntimeType*>(memory);
        // Follows construct, so nothing construct writes over the header bytes remains.
        InitHeader(t, rt);
        t->m_Class = reinterpret_cast<intptr_t>(k);
        // Published last: the release makes the header and m_Class visible to any thread whose
        // unlocked read finds the pointer.
        __atomic_store_n(&k->typeObject, static_cast<BraskObject*>(t), __ATOMIC_RELEASE);
    }
    return k->typeObject;
}

BraskClass* brask_class_from_system_type(BraskObject* typeObject)
{
    if (!typeObject)
        return nullptr;
    // Every type object the runtime makes is a RuntimeType itself: that answers without the class
    // chain (GetComponent(Type) asks this each call).
    BraskClass* runtimeType = ClassOf<System::RuntimeType>();
    BraskClass* klass = typeObject->GetClass();
    if (klass != runtimeType && !klass->IsSubclassOf(runtimeType))
        return nullptr;
    // Reverses the cast made in brask_type_get_object, where m_Class holds the class pointer as an
    // integer.
    return reinterpret_cast<BraskClass*>(static_cast<System::RuntimeType*>(typeObject)->m_Class);
}

// The caller's `*iter` is not a pointer but the next index, and must start as null. Over three
// items the calls return items 0, 1 and 2 and leave 1, 2 and 3 behind; the fourth returns null and
// leaves it at 3.
template <class T> static T* Iterate(const std::vector<T*>& items, void** iter)
{
    if (!iter)
        return nullptr;
    size_t next = reinterpret_cast<size_t>(*iter);
    if (next >= items.size())
        return nullptr;
    *iter = reinterpret_cast<void*>(next + 1);
    return items[next];
}

BraskMethod* brask_class_get_methods(BraskClass* k, void** iter)
{
    return k ? Iterate(k->methods, iter) : nullptr;
}
BraskClassField* brask_class_get_fields(BraskClass* k, void** iter)
{
    return k ? Iterate(k->fields, iter) : nullptr;
}
// Counts in the same way as Iterate, which cannot serve here because the list holds InterfaceImpl
// values rather than pointers.
BraskClass* brask_class_get_interfaces(BraskClass* k, void** iter)
{
    if (!k || !iter)
        return nullptr;
    size_t next = reinterpret_cast<size_t>(*iter);
    if (next >= k->interfaces.size())
        return nullptr;
    *iter = reinterpret_cast<void*>(next + 1);
    return k->interfaces[next].iface;
}

// Own fields come before inherited ones, so a field hides one of the same name in a base class.
BraskClassField* brask_class_get_field_from_name(BraskClass* k, const char* name)
{
    if (!name)
        return nullptr;
    for (; k; k = k->parent)
        for (BraskClassField* f : k->fields)
            if (f->name == name)
                return f;
    return nullptr;
}

// A negative paramCount accepts any number of parameters and returns the first method declared
// under that name. With a count, the search goes past non-matching overloads into the bases:
// asking for Run with 0 parameters skips Run(x) in the class and finds Run() in its parent.
// Generic definitions are skipped.
BraskMethod* brask_class_get_method_from_name(BraskClass* k, const char* name, int paramCount)
{
    if (!name)
        return nullptr;
    std::lock_guard<std::mutex> lock(MethodIndexMutex());
    for (; k; k = k->parent)
        if (const std::vector<BraskMethod*>* named = OwnMethodsNamed(k, name))
            for (BraskMethod* m : *named)
                if (!m->genericDefinition && (paramCount < 0 || (size_t)paramCount == m->params.size()))
                    return m;
    return nullptr;
}

static bool HasAttribute(const std::vector<BraskClass*>& attributes, BraskClass* attribute)
{
    if (!attribute)
        return false;
    // An attribute class derived from the requested one also matches, so asking for a base
    // attribute finds its specialisations.
    for (BraskClass* a : attributes)
        if (a == attribute || a->IsSubclassOf(attribute))
            return true;
    return false;
}

bool brask_class_has_attribute(BraskClass* k, BraskClass* attribute)
{
    return k && HasAttribute(k->attributes, attribute);
}
BraskClass* brask_class_get_generic_argument(BraskClass* k, int index)
{
    return k && index >= 0 && (size_t)index < k->genericArguments.size() ? k->genericArguments[index] : nullptr;
}

// ---- Methods ----------------------------------------------------------------------------------
const char* brask_method_get_name(BraskMethod* m)
{
    return m ? m->name.c_str() : nullptr;
}
BraskClass* brask_method_get_class(BraskMethod* m)
{
    return m ? m->klass : nullptr;
}
BraskType* brask_method_get_return_type(BraskMethod* m)
{
    if (!m)
        return nullptr;
    // A null returnType means the method returns nothing. It is answered with one shared void type
    // whose class is null, so brask_class_from_type on it gives null.
    if (m->returnType)
        return m->returnType;
    static BraskType s_Void{BRASK_TYPE_VOID, nullptr};
    return &s_Void;
}
int brask_method_get_param_count(BraskMethod* m)
{
    return m ? (int)m->params.size() : 0;
}
BraskType* brask_method_get_param(BraskMethod* m, int index)
{
    return m && index >= 0 && (size_t)index < m->params.size() ? m->params[index] : nullptr;
}
uint32_t brask_method_get_flags(BraskMethod* m)
{
    return m ? m->flags : 0;
}
bool brask_method_is_instance(BraskMethod* m)
{
    return m && !(m->flags & BRASK_METHOD_STATIC);
}
bool brask_method_is_generic_definition(BraskMethod* m)
{
    return m && m->genericDefinition;
}
bool brask_method_has_attribute(BraskMethod* m, BraskClass* attribute)
{
    return m && HasAttribute(m->attributes, attribute);
}

BraskMethod* brask_object_get_virtual_method(BraskObject* object, BraskMethod* method)
{
    if (!object || !method)
        return nullptr;
    return ResolveVirtual(object->GetClass(), method);
}

// ---- Fields -----------------------------------------------------------------------------------
const char* brask_field_get_name(BraskClassField* f)
{
    return f ? f->name.c_str() : nullptr;
}
uint32_t brask_field_get_flags(BraskClassField* f)
{
    return f ? f->flags : 0;
}
BraskClass* brask_field_get_parent(BraskClassField* f)
{
    return f ? f->parent : nullptr;
}
int32_t brask_field_get_offset(BraskClassField* f)
{
    return f ? f->offset : 0;
}
BraskType* brask_field_get_type(BraskClassField* f)
{
    return f ? f->type : nullptr;
}
bool brask_field_has_attribute(BraskClassField* f, BraskClass* attribute)
{
    return f && HasAttribute(f->attributes, attribute);
}
void* brask_field_static_address(BraskClassField* f)
{
    return f ? f->staticAddress : nullptr;
}

static size_t FieldSize(const BraskClassField* f)
{
    // Falls back to the size of a pointer when the field's class is unknown.
    return f->type && f->type->klass ? (size_t)f->type->klass->valueSize : sizeof(void*);
}

// `value` must have room for the whole field. For a static field `object` is ignored; for an
// instance field with a null object nothing is copied and `value` keeps its former content. The
// offset counts from the start of the object.
void brask_field_get_value(BraskObject* object, BraskClassField* f, void* value)
{
    if (!f || !value)
        return;
    const void* source = (f->flags & BRASK_FIELD_STATIC) ? f->staticAddress
                         : object                        ? reinterpret_cast<char*>(object) + f->offset
                                                         : nullptr;
    if (source)
        std::memcpy(value, source, FieldSize(f));
}

void brask_field_set_value(BraskObject* object, BraskClassField* f, const void* value)
{
    // Literal fields are constants and are left unchanged. `value` is the address of the new
    // content, also for a field that holds a reference.
    if (!f || !value || (f->flags & BRASK_FIELD_LITERAL))
        return;
    void* target = (f->flags & BRASK_FIELD_STATIC) ? f->staticAddress
                   : object                        ? reinterpret_cast<char*>(object) + f->offset
                                                   : nullptr;
    if (target)
        std::memcpy(target, value, FieldSize(f));
}

// ---- Types ------------------------------------------------------------------------------------
int brask_type_get_type(BraskType* t)
{
    return t ? t->typeCode : 0;
}

char* brask_type_get_name(BraskType* t)
{
    if (!t)
        return nullptr;
    std::string name = TypeName(t);
    // Copied out of the local string, so the caller owns the result and releases it with
    // brask_free.
    return strdup(name.c_str());
}

BraskClass* brask_type_get_class_or_element_class(BraskType* t)
{
    if (!t || !t->klass)
        return nullptr;
    // Unwraps one array level only: for an array of arrays the answer is the inner array's class.
    return t->klass->isArray ? t->klass->elementClass : t->klass;
}

// ---- Engine-object equality -------------------------------------------------------------------
void brask_set_engine_equality_hook(BraskClass* baseClass, BraskEngineEqualityHook equals)
{
    std::lock_guard<std::recursive_mutex> lock(RegistryMutex());
    Registry& r = GetRegistry();
    r.engineEqualityClass = equals ? baseClass : nullptr;
    r.engineEquality = equals;
    // Recomputes the flag for classes already registered; FinishClass sets it for those that come
    // later. Passing a null hook clears the base class too, which turns the flag off everywhere.
    for (BraskClass* k : r.allClasses)
        k->usesEngineEquality = r.engineEqualityClass && k->IsSubclassOf(r.engineEqualityClass);
}

bool brask::detail::AskEngineEquality(const Object* lhs, const Object* rhs)
{
    BraskEngineEqualityHook hook = GetRegistry().engineEquality;
    // Without a hook every object is alive and only the same object is equal.
    return hook ? hook(const_cast<Object*>(lhs), const_cast<Object*>(rhs)) : lhs == rhs;
}
