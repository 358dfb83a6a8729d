#pragma once
// The authoring kit for script classes: the object header, references, strings, arrays, class
// metadata and the one registration block per class.
//
// A script class derives from brask::Object, declares BRASK_CLASS(Type, Parent) in its body and
// defines `static void Register(brask::ClassBuilder<Type>& c)` listing, in declaration order, the
// fields and methods the runtime sees. The collector's rules the kit enforces:
//  - a script class is trivially destructible (fields are references, values, strings, arrays,
//    collections of the class library; never std::string or std::vector): checked at compile time;
//  - default-initialising the class leaves its fields zero (no default member initializers with
//    non-zero values, no constructor that writes fields), because brask_object_new runs no
//    constructor: checked at registration, which refuses the class otherwise;
//  - native memory holds script objects only through GC handles (brask::GCHandle);
//  - threads that touch script objects are attached (brask_thread_attach).
#include "stand-ins/brask/BraskApi.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace brask
{
// ---- Collected heap ---------------------------------------------------------------------------
namespace gc
{
void* Alloc(size_t size);              // scanned, zeroed
void* AllocAtomic(size_t size);        // not scanned, zeroed
void* AllocUncollectable(size_t size); // scanned, never collected, zeroed
void FreeUncollectable(void* p);
} // namespace gc

// ---- Objects ----------------------------------------------------------------------------------
class Object
{
public:
    BraskClass* GetClass() const { return m_Class; }
    virtual String* ToString();
    virtual bool Equals(Object* other);
    virtual int32_t GetHashCode();

protected:
    Object() = default;

private:
    friend void InitHeader(Object*, BraskClass*);
    BraskClass* m_Class; // written by the runtime after the vtable pointer is in place
};
static_assert(sizeof(Object) == kBraskObjectHeaderSize, "the object header is vptr + class");

inline void InitHeader(Object* o, BraskClass* k)
{
    o->m_Class = k;
}

// True for a non-null reference whose engine object (if it is one) still exists.
inline bool IsAlive(const Object* object);
// The equality of script references (Ref<T> ==): the engine's object equality when both sides
// are engine objects or null, the same object otherwise.
inline bool ReferencesEqual(const Object* lhs, const Object* rhs);
namespace detail
{
bool AskEngineEquality(const Object* lhs, const Object* rhs);
}

[[noreturn]] void RaiseNullReference(const char* message = "Object reference not set to an instance of an object.");
[[noreturn]] void RaiseIndexOutOfRange();
[[noreturn]] void Raise(Object* exception);
// Raises a new exception of the named class ("System", "ArgumentException") with a message.
[[noreturn]] void RaiseByName(const char* nameSpace, const char* name, const char* message);

// A pointer-sized script reference, with the rules script code has for references:
//  - `->` and `*` raise NullReferenceException only for a null reference. A reference to a
//    destroyed engine object still reaches the script object: its fields, and members such as
//    GetInstanceID that need no engine object; members that need it raise from their internal
//    call, as the engine's bindings do.
//  - Comparing with null, and the truth test, treat an engine object that is destroyed or was never
//    connected as null.
//  - Two references (or a reference and a script-object pointer) are equal by the engine's object
//    equality when neither side is a plain script object: two script objects of one engine object
//    are equal, and all null-like values are equal. A plain script object equals only itself.
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_Ptr(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>> Ref(const Ref<U>& o) : m_Ptr(o.Get()) {}

    T* operator->() const
    {
        if (m_Ptr == nullptr)
            RaiseNullReference();
        return m_Ptr;
    }
    T& operator*() const { return *operator->(); }
    T* Get() const { return m_Ptr; }
    operator T*() const { return m_Ptr; }
    explicit operator bool() const { return IsAlive(m_Ptr); }
    bool operator==(std::nullptr_t) const { return !IsAlive(m_Ptr); }
    bool operator!=(std::nullptr_t) const { return IsAlive(m_Ptr); }
    template <class U> bool operator==(const Ref<U>& o) const { return ReferencesEqual(m_Ptr, o.Get()); }
    template <class U>
    requires std::is_base_of_v<Object, U>
    bool operator==(U* p) const { return ReferencesEqual(m_Ptr, p); }

private:
    T* m_Ptr = nullptr;
};

namespace detail
{
// Records a static script reference with the function that empties it (StaticRef below).
void RegisterStaticReference(void* reference, void (*release)(void* reference));
} // namespace detail

// A script reference kept in a native static (a singleton's instance). Like every global it keeps
// its object alive; unlike the others the runtime's quit clean-up empties it
// (brask_kesto_release_static_references), as a runtime's statics go with its domain, so that what
// it held can be collected and finalized once the engine's objects are gone. Only for statics: it
// is recorded when made and never forgotten.
template <class T> class StaticRef : public Ref<T>
{
public:
    StaticRef() { detail::RegisterStaticReference(this, &Release); }
    StaticRef(const StaticRef&) = delete;
    StaticRef& operator=(const StaticRef&) = delete;
    StaticRef& operator=(const Ref<T>& value)
    {
        Ref<T>::operator=(value);
        return *this;
    }

private:
    static void Release(void* reference) { *static_cast<Ref<T>*>(static_cast<StaticRef*>(reference)) = nullptr; }
};

// ---- Strings: immutable UTF-16 ----------------------------------------------------------------
class String : public Object
{
public:
    static String* New(std::string_view utf8);
    static String* NewUTF16(const uint16_t* units, int32_t length);
    static String* Empty();
    // A string with the text `utf8`: the one made last for the same text while it is among the
    // few kept (texts up to 1 KB), else a new one, then kept. Strings are immutable, so callers
    // that make the same text again and again (a log line's stack trace from one place) share
    // one instead of filling the collected heap.
    static String* NewShared(std::string_view utf8);
    static String* Concat(String* a, String* b);

    int32_t Length() const { return m_stringLength; }
    const uint16_t* Chars() const { return reinterpret_cast<const uint16_t*>(&m_firstChar); }
    uint16_t* Chars() { return reinterpret_cast<uint16_t*>(&m_firstChar); }
    std::string ToUTF8() const;
    static bool Equal(const String* a, const String* b); // content; null equals only null
    bool Equals(Object* other) override;
    int32_t GetHashCode() override;
    String* ToString() override { return this; }

    int32_t m_stringLength;
    char16_t m_firstChar;
};

// ---- Arrays -----------------------------------------------------------------------------------
class ArrayBase : public Object
{
public:
    uintptr_t Length() const { return m_MaxLength; }
    void* Data() { return reinterpret_cast<char*>(this) + kBraskArrayHeaderSize; }
    const void* Data() const { return reinterpret_cast<const char*>(this) + kBraskArrayHeaderSize; }

    void* m_Bounds;
    uintptr_t m_MaxLength;
};
static_assert(sizeof(ArrayBase) == kBraskArrayHeaderSize, "array header is four pointer-sized words");

template <class T> class Array : public ArrayBase
{
public:
    static Array* New(uintptr_t length); // defined below, needs the class of T
    T* Data() { return static_cast<T*>(ArrayBase::Data()); }
    const T* Data() const { return static_cast<const T*>(ArrayBase::Data()); }
    T& operator[](uintptr_t i)
    {
        if (i >= m_MaxLength)
            RaiseIndexOutOfRange();
        return Data()[i];
    }
    const T& operator[](uintptr_t i) const
    {
        if (i >= m_MaxLength)
            RaiseIndexOutOfRange();
        return Data()[i];
    }
    T* begin() { return Data(); }
    T* end() { return Data() + m_MaxLength; }
};

// ---- GC handle owned by native code -----------------------------------------------------------
class GCHandle
{
public:
    GCHandle() = default;
    explicit GCHandle(Object* o, bool weak = false)
        : m_Handle(o ? (weak ? brask_gchandle_new_weakref(o, false) : brask_gchandle_new(o, false)) : 0)
    {
    }
    GCHandle(const GCHandle&) = delete;
    GCHandle& operator=(const GCHandle&) = delete;
    GCHandle(GCHandle&& o) noexcept : m_Handle(std::exchange(o.m_Handle, 0)) {}
    GCHandle& operator=(GCHandle&& o) noexcept
    {
        if (this != &o)
        {
            Reset();
            m_Handle = std::exchange(o.m_Handle, 0);
        }
        return *this;
    }
    ~GCHandle() { Reset(); }
    void Reset()
    {
        if (m_Handle)
            brask_gchandle_free(m_Handle);
        m_Handle = 0;
    }
    Object* Target() const { return m_Handle ? brask_gchandle_get_target(m_Handle) : nullptr; }
    uint32_t Id() const { return m_Handle; }

private:
    uint32_t m_Handle = 0;
};

// The C++ exception that carries a script exception object. It holds the object through a GC
// handle, because C++ exception storage is not scanned by the collector.
class ScriptException : public std::exception
{
public:
    explicit ScriptException(Object* exception);
    ScriptException(const ScriptException& o);
    ScriptException& operator=(const ScriptException&) = delete;
    ~ScriptException() override;
    Object* Exception() const { return brask_gchandle_get_target(m_Handle); }
    const char* what() const noexcept override { return m_What.c_str(); }

private:
    uint32_t m_Handle;
    std::string m_What;
};
} // namespace brask

// ---- Metadata ---------------------------------------------------------------------------------
struct BraskType
{
    int typeCode;
    BraskClass* klass;
};

struct BraskImage
{
    std::string name;         // "mscorlib.dll"
    std::string assemblyName; // "mscorlib"
    std::vector<BraskClass*> classes;
    BraskAssembly* assembly;
};

struct BraskClassField
{
    std::string name;
    uint32_t flags;
    BraskType* type;
    int32_t offset; // from the object start; 0 for static fields
    BraskClass* parent;
    std::vector<BraskClass*> attributes;
    void* staticAddress; // static fields only
};

struct BraskMethod
{
    std::string name;
    BraskClass* klass;
    uint32_t flags;
    std::vector<BraskType*> params;
    BraskType* returnType;
    std::vector<BraskClass*> attributes;
    BraskInvoker invoker;                   // null for abstract methods
    alignas(16) unsigned char function[16]; // the C++ function or member-function pointer
    bool genericDefinition;
    bool unboxSelf; // an instance method of a value type: the thunk receives the unboxed value
};

struct BraskClass
{
    std::string name;
    std::string nameSpace;
    BraskImage* image = nullptr;
    BraskClass* parent = nullptr;
    uint32_t flags = BRASK_CLASS_PUBLIC;
    bool valueType = false;
    bool isEnum = false;
    bool isGenericInstance = false;
    bool isArray = false;
    bool isPrimitive = false;
    bool pointerFree = false;        // instances hold no collected references: allocate unscanned
    bool usesEngineEquality = false; // references compare by the engine's object equality
    BraskType type{BRASK_TYPE_CLASS, nullptr};
    int32_t instanceSize = 0;           // boxed size for value types (header + value)
    int32_t valueSize = 0;              // size of a value of this class inside arrays or fields
    BraskClass* elementClass = nullptr; // arrays
    BraskClass* enumBase = nullptr;     // enums: the underlying primitive
    std::vector<BraskClass*> genericArguments;
    std::vector<BraskClassField*> fields;
    std::vector<BraskMethod*> methods;
    struct InterfaceImpl
    {
        BraskClass* iface;
        std::vector<std::pair<BraskMethod*, BraskMethod*>> map; // interface method -> implementation
    };
    std::vector<InterfaceImpl> interfaces;
    std::vector<BraskClass*> attributes;
    std::vector<BraskClass*> supertypes;       // root first, this class last
    void (*construct)(void* memory) = nullptr; // default-initialises in place: sets the vptr
    void (*finalizer)(BraskObject* object) = nullptr;
    std::atomic<BraskClass*> arrayClass{nullptr};
    BraskObject* typeObject = nullptr; // uncollectable

    std::string FullName() const { return nameSpace.empty() ? name : nameSpace + "." + name; }
    bool IsSubclassOf(const BraskClass* base) const
    {
        return supertypes.size() >= base->supertypes.size() && !base->supertypes.empty() &&
               supertypes[base->supertypes.size() - 1] == base;
    }
};

namespace brask
{
inline bool IsAlive(const Object* object)
{
    return object && (!object->GetClass()->usesEngineEquality || !detail::AskEngineEquality(object, nullptr));
}

inline bool ReferencesEqual(const Object* lhs, const Object* rhs)
{
    if (lhs == rhs)
        return true;
    const bool lhsEngine = lhs == nullptr || lhs->GetClass()->usesEngineEquality;
    const bool rhsEngine = rhs == nullptr || rhs->GetClass()->usesEngineEquality;
    return lhsEngine && rhsEngine && detail::AskEngineEquality(lhs, rhs);
}

using Class = BraskClass;
using Method = BraskMethod;
using Field = BraskClassField;
using Type = BraskType;

inline const char* const kCorlibImage = "mscorlib.dll";
inline const char* const kEngineImage = "KestoEngine.dll";
inline const char* const kGameImage = "Assembly-CSharp.dll";

template <class T> class ClassBuilder;

namespace detail
{
std::recursive_mutex& RegistryMutex();
void EnsureInitialized();
BraskClass* NewClass();
// Validates, lays out supertypes and interface maps, and publishes the class in its image.
// Returns null (and reports) when the class breaks a collector rule.
BraskClass* FinishClass(BraskClass* klass, const char* imageName);
BraskClassField* AddField(BraskClass* klass, const char* name, uint32_t flags, BraskType* type, int32_t offset);
BraskMethod* AddMethod(BraskClass* klass, const char* name, uint32_t flags, BraskType* returnType,
                       std::vector<BraskType*> params, BraskInvoker invoker, const void* function, size_t functionSize);
BraskObject* Box(BraskClass* klass, const void* value);
BraskObject* BoxBool(bool value);
BraskClass* ArrayClassOf(BraskClass* element);
BraskClass* CorlibClass(const char* nameSpace, const char* name);
BraskClass* GenericInstance(const char* nameSpace, const char* name, std::vector<BraskClass*> arguments, bool& created);
[[noreturn]] void RaiseInvalidCast();
} // namespace detail

template <class T, class = void> struct ClassTraits
{
    static BraskClass* Get() { return T::StaticClass(); }
};

template <class T> BraskClass* ClassOf()
{
    return ClassTraits<std::remove_cv_t<T>>::Get();
}

// ---- What a C++ type is to the runtime --------------------------------------------------------
template <class T> struct RefTraits
{
    static constexpr bool isRef = false;
    using Target = T;
};
template <class U> struct RefTraits<Ref<U>>
{
    static constexpr bool isRef = true;
    using Target = U;
};
template <class U> struct RefTraits<U*>
{
    static constexpr bool isRef = std::is_base_of_v<Object, U>;
    using Target = U;
};
class Enumerator;
template <> struct RefTraits<Enumerator>; // defined in Coroutine.h

namespace detail
{
BraskClass* IEnumeratorClass();
}

// The class a value of type T has: Ref<Foo>, Foo* -> Foo; int -> System.Int32; S -> S; a
// coroutine (Enumerator) -> System.Collections.IEnumerator.
template <class T> BraskClass* ValueClassOf()
{
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<D, Enumerator>)
        return detail::IEnumeratorClass();
    else if constexpr (RefTraits<D>::isRef)
        return ClassOf<typename RefTraits<D>::Target>();
    else
        return ClassOf<D>();
}
template <class T> BraskType* TypeOf()
{
    BraskClass* k = ValueClassOf<T>();
    return k ? &k->type : nullptr;
}

#define BRASK_PRIMITIVE_CLASS(T, NAME) \
    template <> struct ClassTraits<T> \
    { \
        static BraskClass* Get() \
        { \
            static BraskClass* k = detail::CorlibClass("System", NAME); \
            return k; \
        } \
    };
BRASK_PRIMITIVE_CLASS(bool, "Boolean")
BRASK_PRIMITIVE_CLASS(char16_t, "Char")
BRASK_PRIMITIVE_CLASS(int8_t, "SByte")
BRASK_PRIMITIVE_CLASS(uint8_t, "Byte")
BRASK_PRIMITIVE_CLASS(int16_t, "Int16")
BRASK_PRIMITIVE_CLASS(uint16_t, "UInt16")
BRASK_PRIMITIVE_CLASS(int32_t, "Int32")
BRASK_PRIMITIVE_CLASS(uint32_t, "UInt32")
BRASK_PRIMITIVE_CLASS(int64_t, "Int64")
BRASK_PRIMITIVE_CLASS(uint64_t, "UInt64")
BRASK_PRIMITIVE_CLASS(float, "Single")
BRASK_PRIMITIVE_CLASS(double, "Double")
BRASK_PRIMITIVE_CLASS(Object, "Object")
BRASK_PRIMITIVE_CLASS(String, "String")
BRASK_PRIMITIVE_CLASS(ArrayBase, "Array")
#undef BRASK_PRIMITIVE_CLASS

template <class E> struct ClassTraits<Array<E>>
{
    static BraskClass* Get()
    {
        static BraskClass* k = detail::ArrayClassOf(ValueClassOf<E>());
        return k;
    }
};

template <class T> Array<T>* Array<T>::New(uintptr_t length)
{
    auto* a = static_cast<Array<T>*>(brask_array_new(ValueClassOf<T>(), length));
    if (!a)
        RaiseByName("System", "OverflowException", "Array dimensions exceeded supported range.");
    return a;
}

// Allocates a zeroed object of T's class without running a script constructor.
template <class T> T* NewObject()
{
    return static_cast<T*>(brask_object_new(ClassOf<T>()));
}

// Checked downcast: null stays null; a wrong class raises InvalidCastException.
template <class T> T* Cast(Object* o)
{
    if (!o)
        return nullptr;
    if (!brask_class_is_subclass_of(o->GetClass(), ClassOf<T>(), true))
        detail::RaiseInvalidCast();
    return static_cast<T*>(o);
}

// ---- Invocation thunks ------------------------------------------------------------------------
namespace detail
{
template <class A> decltype(auto) ArgFrom(void* p)
{
    using D = std::remove_cvref_t<A>;
    if constexpr (RefTraits<D>::isRef)
        return D(static_cast<typename RefTraits<D>::Target*>(static_cast<Object*>(p)));
    else
        return static_cast<const D&>(*static_cast<D*>(p));
}

template <class R> BraskObject* ReturnToObject(const BraskMethod* m, R&& value)
{
    using D = std::remove_cvref_t<R>;
    if constexpr (RefTraits<D>::isRef)
        return static_cast<Object*>(static_cast<typename RefTraits<D>::Target*>(value));
    else if constexpr (std::is_same_v<D, bool>)
        return BoxBool(value);
    else
        return Box(m->returnType->klass, &value);
}

template <class R, class Call> BraskObject* CallAndBox(const BraskMethod* m, Call&& call)
{
    if constexpr (std::is_void_v<R>)
    {
        call();
        return nullptr;
    }
    else
        return ReturnToObject<R>(m, call());
}

template <class C, class F, class R, class... A, size_t... I>
BraskObject* InvokeMemberImpl(const BraskMethod* m, void* self, void** args, std::index_sequence<I...>)
{
    F f;
    std::memcpy(&f, m->function, sizeof f);
    C* obj = static_cast<C*>(self);
    return CallAndBox<R>(m, [&]() -> R { return (obj->*f)(ArgFrom<A>(args[I])...); });
}
template <class C, class F, class R, class... A>
BraskObject* InvokeMember(const BraskMethod* m, void* self, void** args)
{
    return InvokeMemberImpl<C, F, R, A...>(m, self, args, std::index_sequence_for<A...>{});
}
template <class R, class... A, size_t... I>
BraskObject* InvokeStaticImpl(const BraskMethod* m, void** args, std::index_sequence<I...>)
{
    R (*f)(A...);
    std::memcpy(&f, m->function, sizeof f);
    return CallAndBox<R>(m, [&]() -> R { return f(ArgFrom<A>(args[I])...); });
}
template <class R, class... A> BraskObject* InvokeStatic(const BraskMethod* m, void*, void** args)
{
    return InvokeStaticImpl<R, A...>(m, args, std::index_sequence_for<A...>{});
}

template <class R> BraskType* ReturnTypeOf()
{
    if constexpr (std::is_void_v<R>)
        return nullptr;
    else
        return TypeOf<R>();
}

// The Itanium C++ ABI marks a pointer to a virtual member function by an odd first word.
template <class F> bool IsVirtualMemberPointer(F f)
{
    uintptr_t words[2];
    static_assert(sizeof(F) == sizeof(words));
    std::memcpy(words, &f, sizeof f);
    return (words[0] & 1) != 0;
}

template <class T> void Construct(void* memory)
{
    ::new (memory) T;
}
} // namespace detail

// Picks one overload by its signature: Overload<int(int, float)>(&Foo::Bar).
template <class Sig, class C> auto Overload(Sig C::*f)
{
    return f;
}
template <class Sig> auto Overload(Sig* f)
{
    return f;
}

// ---- The registration block -------------------------------------------------------------------
template <class T> class ClassBuilder
{
public:
    // Script objects carry the header; value types (structs, enums) are laid out bare and get
    // the header only when boxed, so their field offsets count it in.
    static constexpr bool kIsObject = std::is_base_of_v<Object, T>;
    static constexpr int32_t kBias = kIsObject ? 0 : kBraskObjectHeaderSize;
    // Enums have no members; the member-pointer forms below name this stand-in for them.
    struct NoMembers
    {
    };
    using Owner = std::conditional_t<std::is_class_v<T>, T, NoMembers>;

    explicit ClassBuilder(BraskClass* k) : m_Class(k)
    {
        static_assert(std::is_trivially_destructible_v<T>,
                      "script classes hold only trivially destructible fields (collector rule 2)");
        k->construct = &detail::Construct<T>;
        if constexpr (kIsObject)
        {
            if constexpr (!std::is_same_v<T, Object>)
                k->parent = ClassOf<typename T::Super>();
            k->instanceSize = (int32_t)sizeof(T);
            k->valueSize = (int32_t)sizeof(void*);
        }
        else
        {
            k->valueType = true;
            k->type.typeCode = BRASK_TYPE_VALUETYPE;
            k->instanceSize = (int32_t)sizeof(T) + kBraskObjectHeaderSize;
            k->valueSize = (int32_t)sizeof(T);
        }
    }

    ClassBuilder& Name(const char* nameSpace, const char* name, const char* image = kGameImage)
    {
        m_Class->nameSpace = nameSpace;
        m_Class->name = name;
        m_Image = image;
        return *this;
    }
    // An interface: no instances, no parent; its methods are declared with Abstract<>().
    ClassBuilder& Interface()
    {
        m_Class->flags |= BRASK_CLASS_INTERFACE | BRASK_CLASS_ABSTRACT;
        m_Class->parent = nullptr;
        m_Class->construct = nullptr;
        m_Class->instanceSize = 0;
        return *this;
    }
    ClassBuilder& Flags(uint32_t flags)
    {
        m_Class->flags |= flags;
        return *this;
    }
    ClassBuilder& Parent(BraskClass* parent)
    {
        m_Class->parent = parent;
        return *this;
    }
    // Applies to the member added last, or to the class before any member.
    ClassBuilder& Attribute(BraskClass* attribute)
    {
        if (m_LastField)
            m_LastField->attributes.push_back(attribute);
        else if (m_LastMethod)
            m_LastMethod->attributes.push_back(attribute);
        else
            m_Class->attributes.push_back(attribute);
        return *this;
    }
    ClassBuilder& Implements(BraskClass* iface)
    {
        if (iface)
            m_Class->interfaces.push_back({iface, {}});
        return *this;
    }
    ClassBuilder& GenericArgument(BraskClass* argument)
    {
        m_Class->isGenericInstance = true;
        m_Class->type.typeCode = BRASK_TYPE_GENERICINST;
        m_Class->genericArguments.push_back(argument);
        return *this;
    }
    // An enum over the primitive U; its one instance field is "value__".
    template <class U> ClassBuilder& EnumOf()
    {
        m_Class->isEnum = true;
        m_Class->enumBase = ClassOf<U>();
        m_Class->pointerFree = true;
        detail::AddField(m_Class, "value__",
                         BRASK_FIELD_PUBLIC | BRASK_FIELD_SPECIAL_NAME | BRASK_FIELD_RT_SPECIAL_NAME, TypeOf<U>(),
                         kBraskObjectHeaderSize);
        return *this;
    }

    template <class M> ClassBuilder& Field(const char* name, M Owner::*member, uint32_t flags = BRASK_FIELD_PUBLIC)
    {
        static_assert(std::is_trivially_destructible_v<M>,
                      "script fields are trivially destructible (collector rule 2)");
        alignas(T) unsigned char probe[sizeof(T)];
        T* p = reinterpret_cast<T*>(probe);
        const int32_t offset = (int32_t)(reinterpret_cast<unsigned char*>(&(p->*member)) - probe) + kBias;
        Added(detail::AddField(m_Class, name, flags, TypeOf<M>(), offset), nullptr);
        if constexpr (!kIsObject)
            NoteValueMember<M>((size_t)(offset - kBias));
        return *this;
    }
    template <class M> ClassBuilder& StaticField(const char* name, M* address, uint32_t flags = BRASK_FIELD_PUBLIC)
    {
        BraskClassField* f = detail::AddField(m_Class, name, flags | BRASK_FIELD_STATIC, TypeOf<M>(), 0);
        f->staticAddress = address;
        Added(f, nullptr);
        return *this;
    }

    // Instance methods (member function pointers) and static methods (free functions).
    template <class C, class R, class... A>
    ClassBuilder& Method(const char* name, R (C::*f)(A...), uint32_t flags = BRASK_METHOD_PUBLIC)
    {
        return AddMember<C, R (C::*)(A...), R, A...>(name, f, flags);
    }
    template <class C, class R, class... A>
    ClassBuilder& Method(const char* name, R (C::*f)(A...) const, uint32_t flags = BRASK_METHOD_PUBLIC)
    {
        return AddMember<C, R (C::*)(A...) const, R, A...>(name, f, flags);
    }
    template <class R, class... A>
    ClassBuilder& Method(const char* name, R (*f)(A...), uint32_t flags = BRASK_METHOD_PUBLIC)
    {
        Added(nullptr, detail::AddMethod(m_Class, name, flags | BRASK_METHOD_STATIC, detail::ReturnTypeOf<R>(),
                                         {TypeOf<A>()...}, &detail::InvokeStatic<R, A...>, (const void*)&f, sizeof f));
        return *this;
    }
    // The script constructor: a separate method ".ctor", never run by brask_object_new.
    template <class F> ClassBuilder& Constructor(F f)
    {
        return Method(".ctor", f, BRASK_METHOD_PUBLIC | BRASK_METHOD_SPECIAL_NAME);
    }
    // A method without a body (interfaces, abstract classes): Abstract<bool()>("MoveNext").
    template <class Sig> ClassBuilder& Abstract(const char* name) { return AbstractImpl(name, (Sig*)nullptr); }
    // An open generic method definition: listed, never found by lookups that skip them.
    ClassBuilder& GenericDefinition(const char* name, int paramCount)
    {
        std::vector<BraskType*> params((size_t)paramCount, &ClassOf<Object>()->type);
        BraskMethod* m = detail::AddMethod(m_Class, name, BRASK_METHOD_PUBLIC, nullptr, params, nullptr, nullptr, 0);
        m->genericDefinition = true;
        Added(nullptr, m);
        return *this;
    }
    // Runs when the collector finds the object unreachable, at the next RunPendingFinalizers().
    ClassBuilder& Finalizer(void (Owner::*f)())
    {
        static void (Owner::*s_Finalize)() = f;
        m_Class->finalizer = [](BraskObject* o) { (static_cast<Owner*>(o)->*s_Finalize)(); };
        return *this;
    }

    BraskClass* Finish()
    {
        if constexpr (!kIsObject)
            if (!m_Class->isEnum)
                m_Class->pointerFree = ValueHoldsNoReference();
        return detail::FinishClass(m_Class, m_Image ? m_Image : kGameImage);
    }

    BraskClass* Class() const { return m_Class; }

private:
    template <class C, class F, class R, class... A> ClassBuilder& AddMember(const char* name, F f, uint32_t flags)
    {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "method of another class");
        if (detail::IsVirtualMemberPointer(f))
            flags |= BRASK_METHOD_VIRTUAL;
        Added(nullptr, detail::AddMethod(m_Class, name, flags, detail::ReturnTypeOf<R>(), {TypeOf<A>()...},
                                         &detail::InvokeMember<C, F, R, A...>, (const void*)&f, sizeof f));
        return *this;
    }
    template <class R, class... A> ClassBuilder& AbstractImpl(const char* name, R (*)(A...))
    {
        Added(nullptr,
              detail::AddMethod(m_Class, name, BRASK_METHOD_PUBLIC | BRASK_METHOD_VIRTUAL | BRASK_METHOD_ABSTRACT,
                                detail::ReturnTypeOf<R>(), {TypeOf<A>()...}, nullptr, nullptr, 0));
        return *this;
    }
    void Added(BraskClassField* f, BraskMethod* m)
    {
        m_LastField = f;
        m_LastMethod = m;
    }

    // A structure's values are allocated unscanned (its arrays, its boxes) when it holds no
    // reference: each registered member is a value of a pointer-free value type, and the members
    // leave no word of the structure unnamed. A reference is a pointer-aligned word, so a word
    // with none of its bytes inside a registered member could be a reference the registration
    // does not name; then the structure stays scanned, as any class the runtime cannot see into.
    template <class M> void NoteValueMember(size_t offset)
    {
        using D = std::remove_cvref_t<M>;
        bool value = false;
        if constexpr (!RefTraits<D>::isRef && !std::is_pointer_v<D> && !std::is_same_v<D, Enumerator>)
        {
            const BraskClass* k = ClassOf<D>();
            value = k != nullptr && k->valueType && k->pointerFree;
        }
        if (!value)
            m_ValueHoldsReference = true;
        m_NamedWords.resize(sizeof(T) / sizeof(void*), false);
        for (size_t byte = offset; byte < offset + sizeof(D); ++byte)
            if (byte / sizeof(void*) < m_NamedWords.size())
                m_NamedWords[byte / sizeof(void*)] = true;
    }
    bool ValueHoldsNoReference() const
    {
        if (m_ValueHoldsReference)
            return false;
        const size_t words = sizeof(T) / sizeof(void*);
        for (size_t i = 0; i < words; ++i)
            if (i >= m_NamedWords.size() || !m_NamedWords[i])
                return false;
        return true;
    }

    BraskClass* m_Class;
    const char* m_Image = nullptr;
    BraskClassField* m_LastField = nullptr;
    BraskMethod* m_LastMethod = nullptr;
    // A structure's words that a registered member covers, and whether one member is a reference.
    std::vector<bool> m_NamedWords;
    bool m_ValueHoldsReference = false;
};

namespace detail
{
// Registers T on first use. The class pointer is visible to T's own registration block (for
// self-typed fields) while it runs; other threads wait for the finished class.
template <class T, class Registrar = T> BraskClass* RegisterClass()
{
    static std::atomic<BraskClass*> s_Ready{nullptr};
    static BraskClass* s_InProgress = nullptr;
    static bool s_Done = false;
    if (BraskClass* k = s_Ready.load(std::memory_order_acquire))
        return k;
    EnsureInitialized();
    std::lock_guard<std::recursive_mutex> lock(RegistryMutex());
    if (s_Done)
        return s_Ready.load(std::memory_order_relaxed);
    if (s_InProgress)
        return s_InProgress;
    BraskClass* klass = NewClass();
    s_InProgress = klass;
    ClassBuilder<T> builder(klass);
    Registrar::Register(builder);
    BraskClass* finished = builder.Finish();
    s_Done = true;
    s_InProgress = nullptr;
    s_Ready.store(finished, std::memory_order_release);
    return finished;
}
} // namespace detail
} // namespace brask

// StaticClass (and an enum's Get) is a template with the class as its only, default argument, and
// is called as before (`Probe::StaticClass()`, `&Probe::StaticClass` for a `BraskClass* (*)()`).
// As a plain inline function its body named RegisterClass<Probe>, which made every translation
// unit that includes a class's header instantiate the registration (the builder, its type checks,
// the class's statics) of every class it sees, about 1,800 in a test of the game, whether or not
// it uses them; as a template it is instantiated only where something asks for the class.
// In the body of a script class: `BRASK_CLASS(Probe, brask::Object)`.
#define BRASK_CLASS(Type, ParentType) \
public: \
    using Super = ParentType; \
    template <class Self = Type> static BraskClass* StaticClass() \
    { \
        return ::brask::detail::RegisterClass<Self>(); \
    } \
    static void Register(::brask::ClassBuilder<Type>& c); \
\
private:

// In the body of a value type (struct): `BRASK_STRUCT(Vector2)`.
#define BRASK_STRUCT(Type) \
    template <class Self = Type> static BraskClass* StaticClass() \
    { \
        return ::brask::detail::RegisterClass<Self>(); \
    } \
    static void Register(::brask::ClassBuilder<Type>& c);

// At namespace scope for an enum: declares its class; define the block with BRASK_ENUM_REGISTER.
#define BRASK_ENUM(Enum) \
    template <> struct brask::ClassTraits<Enum> \
    { \
        static void Register(::brask::ClassBuilder<Enum>& c); \
        template <class Self = Enum> static BraskClass* StaticClass() \
        { \
            return ::brask::detail::RegisterClass<Self, ClassTraits<Self>>(); \
        } \
        template <class Self = Enum> static BraskClass* Get() { return StaticClass<Self>(); } \
    };

// In a .cpp: opens the registration block of an enum declared with BRASK_ENUM.
#define BRASK_ENUM_REGISTER(Enum) void brask::ClassTraits<Enum>::Register(::brask::ClassBuilder<Enum>& c)
