// Registration of the core library: built-in classes, exceptions, delegates, coroutines.
#include "stand-ins/brask/BraskInternal.h"
#include "stand-ins/brask/Coroutine.h"
#include "stand-ins/brask/DateTimeNow.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib> // getenv
#include <cstring> // memset
#include <ctime>
#include <mutex>

namespace brask::detail
{
namespace
{
// Sets up the script runtime's core classes and gives native behaviour to exceptions, delegates,
// coroutines, dates and a hash table. RegisterCorlib fills in the root, value, string and array
// classes by hand, parents first, then uses ClassOf for classes that describe themselves in a
// Register function; RegisterClassLibraryClasses does the same for three more. Combining or
// removing delegates leaves the operands untouched. A coroutine frame is driven by a
// CoroutineEnumerator until it finishes, throws or is disposed, and may then be pooled for reuse.
// Dates count 100-nanosecond ticks from 0001-01-01, and the current time comes from an installed
// source, else the device clock.
class PlainObject final : public Object
{
};
// The construct functions run placement new on memory the caller already holds, so they allocate
// nothing. Each matches the signature of BraskClass::construct.
void ConstructPlain(void* memory)
{
    ::new (memory) PlainObject;
}
void ConstructValue(void*) {} // a primitive's value has nothing to construct; boxes get a plain header
void ConstructString(void* memory)
{
    ::new (memory) String;
}
void ConstructArray(void* memory)
{
    ::new (memory) ArrayBase;
}

// Fills a class record completely before FinishClass receives it, and adds the public flag to
// whatever flags are passed. For the reference types valueSize is the size of a pointer, since a
// variable of such a type holds a reference; instanceSize is the size of the object itself. A null
// construct is passed for classes that have no instances of their own, such as ValueType and Void.
BraskClass* Builtin(const char* nameSpace, const char* name, BraskClass* parent, uint32_t flags, int typeCode,
                    int32_t instanceSize, int32_t valueSize, void (*construct)(void*))
{
    BraskClass* k = NewClass();
    k->nameSpace = nameSpace;
    k->name = name;
    k->parent = parent;
    k->flags = BRASK_CLASS_PUBLIC | flags;
    k->type.typeCode = typeCode;
    k->instanceSize = instanceSize;
    k->valueSize = valueSize;
    k->construct = construct;
    return FinishClass(k, kCorlibImage);
}
} // namespace

// The order matters: each parent pointer must exist before a child is built, so Object comes
// first, then ValueType, then Enum and the primitives. The string's fields take their types from
// the Int32 and Char classes, so the string follows the primitives.
void RegisterCorlib()
{
    BraskClass* object = Builtin("System", "Object", nullptr, BRASK_CLASS_SERIALIZABLE, BRASK_TYPE_OBJECT,
                                 kBraskObjectHeaderSize, sizeof(void*), &ConstructPlain);
    BraskClass* valueType = Builtin("System", "ValueType", object, BRASK_CLASS_ABSTRACT | BRASK_CLASS_SERIALIZABLE,
                                    BRASK_TYPE_CLASS, kBraskObjectHeaderSize, sizeof(void*), nullptr);
    Builtin("System", "Enum", valueType, BRASK_CLASS_ABSTRACT | BRASK_CLASS_SERIALIZABLE, BRASK_TYPE_CLASS,
            kBraskObjectHeaderSize, sizeof(void*), nullptr);

    // One table row for each primitive; size is the bytes of the raw value, without any object
    // header.
    struct Primitive
    {
        const char* name;
        int typeCode;
        int32_t size;
    };
    const Primitive primitives[] = {
        {"Boolean", BRASK_TYPE_BOOLEAN, 1}, {"Char", BRASK_TYPE_CHAR, 2}, {"SByte", BRASK_TYPE_I1, 1},
        {"Byte", BRASK_TYPE_U1, 1},         {"Int16", BRASK_TYPE_I2, 2},  {"UInt16", BRASK_TYPE_U2, 2},
        {"Int32", BRASK_TYPE_I4, 4},        {"UInt32", BRASK_TYPE_U4, 4}, {"Int64", BRASK_TYPE_I8, 8},
        {"UInt64", BRASK_TYPE_U8, 8},       {"Single", BRASK_TYPE_R4, 4}, {"Double", BRASK_TYPE_R8, 8},
        {"IntPtr", BRASK_TYPE_I, 8},        {"UIntPtr", BRASK_TYPE_U, 8},
    };
    for (const Primitive& p : primitives)
    {
        // Primitives bypass Builtin because valueType, isPrimitive and pointerFree have to be set
        // before FinishClass sees the record.
        BraskClass* k = NewClass();
        k->nameSpace = "System";
        k->name = p.name;
        k->parent = valueType;
        k->flags = BRASK_CLASS_PUBLIC | BRASK_CLASS_SEALED | BRASK_CLASS_SERIALIZABLE;
        k->valueType = true;
        k->isPrimitive = true;
        k->pointerFree = true;
        k->type.typeCode = p.typeCode;
        // A boxed primitive is the header followed by the raw value: an Int32 has valueSize 4 and
        // instanceSize kBraskObjectHeaderSize + 4.
        k->instanceSize = kBraskObjectHeaderSize + p.size;
        k->valueSize = p.size;
        k->construct = &ConstructValue;
        FinishClass(k, kCorlibImage);
    }
    // Void has no storage, hence both sizes are 0 and there is no construct function. Builtin does
    // not set valueType, so it is set on the class it returns.
    BraskClass* voidClass = Builtin("System", "Void", valueType, BRASK_CLASS_SEALED, BRASK_TYPE_VOID, 0, 0, nullptr);
    voidClass->valueType = true;

    BraskClass* string = Builtin("System", "String", object, BRASK_CLASS_SEALED | BRASK_CLASS_SERIALIZABLE,
                                 BRASK_TYPE_STRING, (int32_t)sizeof(String), sizeof(void*), &ConstructString);
    // A string holds characters and no references, so the collector has nothing to follow inside
    // one.
    string->pointerFree = true;
    // The offsets describe the native layout of String: a 4-byte length at 16, and the characters
    // directly after it at 20. They must change together with that layout.
    AddField(string, "m_stringLength", BRASK_FIELD_PRIVATE, &ClassOf<int32_t>()->type, 16);
    AddField(string, "m_firstChar", BRASK_FIELD_PRIVATE, &ClassOf<char16_t>()->type, 20);
    Builtin("System", "Array", object, BRASK_CLASS_ABSTRACT | BRASK_CLASS_SERIALIZABLE, BRASK_TYPE_CLASS,
            kBraskArrayHeaderSize, sizeof(void*), &ConstructArray);

    // Open generic definitions, found by name; their instantiations are registered per use.
    for (const char* name : {"List`1", "Dictionary`2"})
    {
        // Only the name and kind of the open definition are recorded. It gets no sizes and no
        // construct function, because an object is made from an instantiation and not from the
        // definition.
        BraskClass* k = NewClass();
        k->nameSpace = "System.Collections.Generic";
        k->name = name;
        k->parent = object;
        k->flags = BRASK_CLASS_PUBLIC | BRASK_CLASS_SERIALIZABLE;
        k->type.typeCode = BRASK_TYPE_GENERICINST;
        FinishClass(k, kCorlibImage);
    }

    // These calls are made for their effect: ClassOf registers a class through its Register
    // function, and the returned pointer is not needed here.
    ClassOf<System::Exception>();
    ClassOf<System::SystemException>();
    ClassOf<System::NullReferenceException>();
    ClassOf<System::ArgumentException>();
    ClassOf<System::ArgumentNullException>();
    ClassOf<System::ArgumentOutOfRangeException>();
    ClassOf<System::InvalidOperationException>();
    ClassOf<System::IndexOutOfRangeException>();
    ClassOf<System::InvalidCastException>();
    ClassOf<System::NotSupportedException>();
    ClassOf<System::NotImplementedException>();
    ClassOf<System::ArithmeticException>();
    ClassOf<System::OverflowException>();
    ClassOf<System::DivideByZeroException>();
    ClassOf<System::FormatException>();
    ClassOf<System::MissingMethodException>();
    ClassOf<System::OutOfMemoryException>();
    ClassOf<System::Collections::Generic::KeyNotFoundException>();
    ClassOf<System::Security::SecurityException>();
    ClassOf<System::Attribute>();
    ClassOf<System::RuntimeType>();
    ClassOf<System::Action>();
    ClassOf<System::Collections::IEnumerator>();
    ClassOf<System::Collections::IDisposable>();
    ClassOf<CoroutineEnumerator>();
}
} // namespace brask::detail

namespace System
{
void Exception::Register(brask::ClassBuilder<Exception>& c)
{
    c.Name("System", "Exception", brask::kCorlibImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("_message", &Exception::_message, BRASK_FIELD_PRIVATE)
        .Field("_stackTrace", &Exception::_stackTrace, BRASK_FIELD_PRIVATE)
        .Field("_innerException", &Exception::_innerException, BRASK_FIELD_PRIVATE)
        .Constructor(&Exception::Ctor)
        .Constructor(&Exception::CtorMessage)
        .Method("get_Message", &Exception::get_Message, BRASK_METHOD_PUBLIC | BRASK_METHOD_VIRTUAL)
        .Method("get_StackTrace", &Exception::get_StackTrace)
        .Method("ToString", &Exception::ToString);
}

// A stored message is returned as it is, even when empty. Only a null one is replaced by a text
// naming the object's actual class, and that text is built anew on each call, not stored.
String* Exception::get_Message()
{
    if (_message.Get())
        return _message;
    return String::New("Exception of type '" + GetClass()->FullName() + "' was thrown.");
}

// Gives "System.FormatException: bad input", followed by a line break and the stack trace if there
// is one. An empty message leaves out the colon as well, so the text is then just the class name
// and any trace.
String* Exception::ToString()
{
    String* message = get_Message();
    std::string text = GetClass()->FullName();
    if (message && message->Length())
        text += ": " + message->ToUTF8();
    if (_stackTrace.Get())
        text += "\n" + _stackTrace.Get()->ToUTF8();
    return String::New(text);
}

// Defines Type::Register with the class name taken from the C++ identifier, so renaming the C++
// type renames the script class. The definition is unqualified, so the macro must be used inside
// the namespace that declares the type; the NameSpace string sets only the name scripts see.
#define BRASK_REGISTER_EXCEPTION(Type, NameSpace) \
    void Type::Register(brask::ClassBuilder<Type>& c) \
    { \
        c.Name(NameSpace, #Type, brask::kCorlibImage).Flags(BRASK_CLASS_SERIALIZABLE); \
    }
BRASK_REGISTER_EXCEPTION(SystemException, "System")
BRASK_REGISTER_EXCEPTION(NullReferenceException, "System")
BRASK_REGISTER_EXCEPTION(ArgumentException, "System")
BRASK_REGISTER_EXCEPTION(ArgumentNullException, "System")
BRASK_REGISTER_EXCEPTION(ArgumentOutOfRangeException, "System")
BRASK_REGISTER_EXCEPTION(InvalidOperationException, "System")
BRASK_REGISTER_EXCEPTION(IndexOutOfRangeException, "System")
BRASK_REGISTER_EXCEPTION(InvalidCastException, "System")
BRASK_REGISTER_EXCEPTION(NotSupportedException, "System")
BRASK_REGISTER_EXCEPTION(NotImplementedException, "System")
BRASK_REGISTER_EXCEPTION(ArithmeticException, "System")
BRASK_REGISTER_EXCEPTION(OverflowException, "System")
BRASK_REGISTER_EXCEPTION(DivideByZeroException, "System")
BRASK_REGISTER_EXCEPTION(FormatException, "System")
BRASK_REGISTER_EXCEPTION(MissingMethodException, "System")
BRASK_REGISTER_EXCEPTION(OutOfMemoryException, "System")
namespace Collections::Generic
{
BRASK_REGISTER_EXCEPTION(KeyNotFoundException, "System.Collections.Generic")
}
namespace Security
{
BRASK_REGISTER_EXCEPTION(SecurityException, "System.Security")
}

void Attribute::Register(brask::ClassBuilder<Attribute>& c)
{
    c.Name("System", "Attribute", brask::kCorlibImage).Flags(BRASK_CLASS_ABSTRACT | BRASK_CLASS_SERIALIZABLE);
}
void Type::Register(brask::ClassBuilder<Type>& c)
{
    c.Name("System", "Type", brask::kCorlibImage).Flags(BRASK_CLASS_ABSTRACT | BRASK_CLASS_SERIALIZABLE);
}
void RuntimeType::Register(brask::ClassBuilder<RuntimeType>& c)
{
    c.Name("System", "RuntimeType", brask::kCorlibImage).Field("m_Class", &RuntimeType::m_Class, BRASK_FIELD_PRIVATE);
}

// ---- Delegates --------------------------------------------------------------------------------
void Delegate::Register(brask::ClassBuilder<Delegate>& c)
{
    c.Name("System", "Delegate", brask::kCorlibImage)
        .Flags(BRASK_CLASS_ABSTRACT | BRASK_CLASS_SERIALIZABLE)
        .Field("m_target", &Delegate::m_target, BRASK_FIELD_PRIVATE)
        .Field("method_ptr", &Delegate::method_ptr, BRASK_FIELD_PRIVATE);
}

void MulticastDelegate::Register(brask::ClassBuilder<MulticastDelegate>& c)
{
    c.Name("System", "MulticastDelegate", brask::kCorlibImage)
        .Flags(BRASK_CLASS_ABSTRACT | BRASK_CLASS_SERIALIZABLE)
        .Field("delegates", &MulticastDelegate::delegates, BRASK_FIELD_PRIVATE);
}

void Action::Register(brask::ClassBuilder<Action>& c)
{
    c.Name("System", "Action", brask::kCorlibImage).Flags(BRASK_CLASS_SEALED).Method("Invoke", &Action::Invoke);
}

namespace
{
using DelegateList = brask::Array<Ref<Delegate>>;

// The invocation list of d as single-target delegates.
std::vector<Delegate*> Entries(MulticastDelegate* d)
{
    // Null gives an empty list, and a delegate without a list counts as its own single entry.
    // Combine and Remove can therefore treat single and combined delegates alike.
    std::vector<Delegate*> out;
    if (!d)
        return out;
    if (DelegateList* list = d->delegates.Get())
        for (Ref<Delegate>& e : *list)
            out.push_back(e.Get());
    else
        out.push_back(d);
    return out;
}

// Delegates match by target object and method, not by their own identity, so a delegate created a
// second time for the same pair can still remove the first.
bool SameTarget(Delegate* a, Delegate* b)
{
    return a->m_target.Get() == b->m_target.Get() && a->method_ptr == b->method_ptr;
}

// The opposite of Entries. No entries become null and one entry is returned as the existing
// object, so a list is built here only for two or more. Callers must not assume that the result is
// a new object.
MulticastDelegate* FromEntries(BraskClass* klass, const std::vector<Delegate*>& entries)
{
    if (entries.empty())
        return nullptr;
    if (entries.size() == 1)
        return static_cast<MulticastDelegate*>(entries[0]);
    auto* d = static_cast<MulticastDelegate*>(brask_object_new(klass));
    Delegate* last = entries.back();
    // The combined delegate also carries the target and method of its last entry, so code that
    // reads these two fields sees the last one. DynamicInvoke uses the list whenever there is one
    // and does not call this pair in addition.
    d->m_target = last->m_target;
    d->method_ptr = last->method_ptr;
    DelegateList* list = DelegateList::New(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        list->Data()[i] = entries[i];
    d->delegates = list;
    return d;
}
} // namespace

// Rejects unusable input before allocating: a class that is not a multicast delegate, a null
// method, or an instance method without a target. A static method is accepted with or without a
// target.
MulticastDelegate* MulticastDelegate::Create(BraskClass* delegateClass, Object* target, BraskMethod* method)
{
    if (!delegateClass || !delegateClass->IsSubclassOf(brask::ClassOf<MulticastDelegate>()))
        brask::Throw<ArgumentException>("not a delegate class");
    if (!method)
        brask::Throw<ArgumentNullException>("method");
    if (!(method->flags & BRASK_METHOD_STATIC) && !target)
        brask::Throw<ArgumentException>("Delegate to an instance method cannot have null 'this'.");
    auto* d = static_cast<MulticastDelegate*>(brask_object_new(delegateClass));
    d->m_target = target;
    // The field holds the address of the BraskMethod record as an integer, not the address of
    // native code.
    d->method_ptr = reinterpret_cast<intptr_t>(method);
    return d;
}

// Entries of a come before those of b, which fixes the call order. With one side null the other is
// returned unchanged, and null with null gives null. Both sides must have exactly the same class,
// which the new delegate takes over.
MulticastDelegate* MulticastDelegate::Combine(MulticastDelegate* a, MulticastDelegate* b)
{
    if (!a)
        return b;
    if (!b)
        return a;
    if (a->GetClass() != b->GetClass())
        brask::Throw<ArgumentException>("Delegates must be of the same type.");
    std::vector<Delegate*> entries = Entries(a);
    for (Delegate* e : Entries(b))
        entries.push_back(e);
    return FromEntries(a->GetClass(), entries);
}

// Removes the last place where b's entries appear in a as one unbroken run. With a = [A, B, A, B]
// and b = [A, B] the result is [A, B]; with b = [B, B] nothing matches and a itself is returned.
// Removing every entry gives null.
MulticastDelegate* MulticastDelegate::Remove(MulticastDelegate* a, MulticastDelegate* b)
{
    if (!a || !b)
        return a;
    std::vector<Delegate*> entries = Entries(a), removed = Entries(b);
    if (removed.size() > entries.size())
        return a;
    // Walks from the last possible start down to 0. With 4 entries and 2 to remove, start begins
    // at 3 and the body first sees 2. The test comes before the decrement, so index 0 is still
    // tried and the unsigned counter never wraps inside the body.
    for (size_t start = entries.size() - removed.size() + 1; start-- > 0;)
    {
        bool match = true;
        for (size_t i = 0; i < removed.size() && match; ++i)
            match = SameTarget(entries[start + i], removed[i]);
        if (!match)
            continue;
        entries.erase(entries.begin() + (std::ptrdiff_t)start,
                      entries.begin() + (std::ptrdiff_t)(start + removed.size()));
        return FromEntries(a->GetClass(), entries);
    }
    return a;
}

// A delegate without a list stands for one call, so the count is never 0 for it.
int MulticastDelegate::InvocationCount() const
{
    return delegates.Get() ? (int)delegates.Get()->Length() : 1;
}

// Every entry gets the same args array, in list order, and the caller gets the result of the last
// one. An exception from one entry leaves the loop, so the entries after it are not called.
Object* MulticastDelegate::DynamicInvoke(void** args)
{
    // An invocation list never changes once made (combining makes a new delegate), so it is
    // walked in place: a call copies nothing.
    DelegateList* list = delegates.Get();
    if (list == nullptr)
        return brask::detail::InvokeOrThrow(Method(), m_target.Get(), args);
    Object* result = nullptr;
    for (Ref<Delegate>& e : *list)
        result = brask::detail::InvokeOrThrow(e->Method(), e->m_target.Get(), args);
    return result;
}

namespace Collections
{
void IEnumerator::Register(brask::ClassBuilder<IEnumerator>& c)
{
    c.Name("System.Collections", "IEnumerator", brask::kCorlibImage)
        .Interface()
        .Abstract<bool()>("MoveNext")
        .Abstract<Object*()>("get_Current")
        .Abstract<void()>("Reset");
}
void IDisposable::Register(brask::ClassBuilder<IDisposable>& c)
{
    // The C++ type sits in the Collections namespace, but scripts find this interface under
    // System.
    c.Name("System", "IDisposable", brask::kCorlibImage).Interface().Abstract<void()>("Dispose");
}
} // namespace Collections
} // namespace System

// ---- Coroutines -------------------------------------------------------------------------------
namespace brask
{
using Handle = std::coroutine_handle<Enumerator::promise_type>;

namespace
{
// Destroyed coroutine frames, by size in steps of 16 bytes up to 512, at most 32 of each size:
// a frame is allocated at its size rounded up to the step, so any kept frame of a step fits every
// coroutine of that step. A kept frame is cleared (it holds no stale references) and its first
// word links it to the next of its size; the heads sit in static storage, which the collector
// scans, so the kept frames stay allocated.
struct FramePool
{
    static constexpr size_t kStep = 16, kSizes = 32, kMostPerSize = 32;
    // Guards heads and counts together, since coroutines may be created and destroyed on different
    // threads.
    std::mutex lock;
    void* heads[kSizes] = {};
    uint32_t counts[kSizes] = {};

    // Maps a size to its slot: 1 to 16 bytes give 0, 17 gives 1 and 512 gives 31. A size of 513
    // gives 32, which equals kSizes and so means "not pooled".
    static size_t Index(size_t size) { return (size + kStep - 1) / kStep - 1; }
};
FramePool g_FramePool;
} // namespace

// Takes a kept frame of the right step if there is one, otherwise allocates from the collector.
// Sizes above 512 go to the collector unrounded; smaller ones are rounded up, so 40 bytes are
// allocated as 48.
void* Enumerator::promise_type::operator new(size_t size)
{
    const size_t index = FramePool::Index(size);
    if (index >= FramePool::kSizes)
        return gc::Alloc(size);
    {
        std::lock_guard<std::mutex> hold(g_FramePool.lock);
        if (void* frame = g_FramePool.heads[index])
        {
            // The frame's first word is its link to the next kept one. It moves to the head and is
            // then cleared, so the frame leaves the pool entirely zero.
            g_FramePool.heads[index] = *static_cast<void**>(frame);
            --g_FramePool.counts[index];
            *static_cast<void**>(frame) = nullptr;
            return frame;
        }
    }
    return gc::Alloc((index + 1) * FramePool::kStep);
}

// Must compute the same slot as operator new, as the rounded size is what gets cleared. Frames
// that are not kept need no explicit free.
void Enumerator::promise_type::operator delete(void* frame, size_t size) noexcept
{
    const size_t index = FramePool::Index(size);
    if (frame == nullptr || index >= FramePool::kSizes)
        return; // the collector reclaims it
    // Clearing comes before linking, because the link is written into the first word of this same
    // memory. It is done outside the lock, as no other thread can reach the frame yet.
    std::memset(frame, 0, (index + 1) * FramePool::kStep);
    std::lock_guard<std::mutex> hold(g_FramePool.lock);
    if (g_FramePool.counts[index] >= FramePool::kMostPerSize)
        return;
    *static_cast<void**>(frame) = g_FramePool.heads[index];
    g_FramePool.heads[index] = frame;
    ++g_FramePool.counts[index];
}

// Runs when the coroutine is called: the enumerator object made here stores the frame's address,
// and is from then on what resumes and destroys the frame.
Enumerator Enumerator::promise_type::get_return_object()
{
    CoroutineEnumerator* e = NewObject<CoroutineEnumerator>();
    e->m_Frame = Handle::from_promise(*this).address();
    return Enumerator(e);
}

// The language calls this inside a catch block, which ExceptionFromCurrent requires. The exception
// is kept in the promise instead of leaving resume, so MoveNext can clean up before raising it.
void Enumerator::promise_type::unhandled_exception() noexcept
{
    exception = detail::ExceptionFromCurrent();
}

void CoroutineEnumerator::Register(ClassBuilder<CoroutineEnumerator>& c)
{
    c.Name("", "<Coroutine>", kCorlibImage)
        .Flags(BRASK_CLASS_SEALED)
        .Implements(ClassOf<System::Collections::IEnumerator>())
        .Implements(ClassOf<System::Collections::IDisposable>())
        .Method("MoveNext", &CoroutineEnumerator::MoveNext)
        .Method("get_Current", &CoroutineEnumerator::get_Current)
        .Method("Reset", &CoroutineEnumerator::Reset)
        .Method("Dispose", &CoroutineEnumerator::Dispose);
}

// Resumes the body up to its next yield and returns true with the yielded value in m_Current.
// Returns false once the body has ended, and on each later call, since Dispose clears m_Frame.
bool CoroutineEnumerator::MoveNext()
{
    if (!m_Frame)
        return false;
    // A body that advances its own enumerator would resume a coroutine that is not suspended,
    // which is undefined in C++.
    if (m_Running)
        Throw<System::InvalidOperationException>("The coroutine is already running.");
    Handle h = Handle::from_address(m_Frame);
    m_Running = true;
    h.resume();
    // Must be reset before the Dispose below, which does nothing while m_Running is set and would
    // leave the finished frame undestroyed.
    m_Running = false;
    Enumerator::promise_type& p = h.promise();
    if (p.exception || h.done())
    {
        // The promise is part of the frame, so the exception is copied out before Dispose destroys
        // both. Raising comes last, so a caller that catches it finds an enumerator that is
        // already finished.
        Object* raised = p.exception;
        Dispose();
        if (raised)
            Raise(raised);
        return false;
    }
    m_Current = p.current;
    return true;
}

void CoroutineEnumerator::Reset()
{
    Throw<System::NotSupportedException>("Specified method is not supported.");
}

// Safe to repeat: a second call finds m_Frame null. A call from within the running body is
// ignored, because only a suspended coroutine may be destroyed.
void CoroutineEnumerator::Dispose()
{
    if (!m_Frame || m_Running)
        return;
    Handle h = Handle::from_address(m_Frame);
    // Cleared before destroy, which runs the destructors of the body's locals; if one of them gets
    // back to this enumerator, it finds it already finished.
    m_Frame = nullptr;
    m_Current = nullptr;
    h.destroy();
}
} // namespace brask

namespace System
{
namespace
{
// Null means that no source is installed and the device clock is used.
std::atomic<DateTimeNowSource> gDateTimeNowSource{nullptr};

// Local time, not UTC. Nanoseconds since the Unix epoch are divided by 100 to give ticks, then the
// epoch's own tick count and the zone offset are added. The offset is looked up for this very
// moment, so daylight saving is included; at UTC+2 it is 7200 seconds. If the lookup fails, the
// offset is 0 and the result is UTC.
int64_t SystemLocalTicks()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    const std::time_t seconds = static_cast<std::time_t>(ticks / DateTime::kTicksPerSecond);
    std::tm local{};
    const long offset = ::localtime_r(&seconds, &local) != nullptr ? local.tm_gmtoff : 0;
    return DateTime::kUnixEpochTicks + ticks + static_cast<int64_t>(offset) * DateTime::kTicksPerSecond;
}
// The device's clock: the system's, or the moment a setting gives (below).
int64_t DeviceLocalTicks();
} // namespace

// Passing null goes back to the device clock. The release store pairs with the acquire loads
// below, so data prepared before a source is installed is visible to the thread that calls it.
void SetDateTimeNowSource(DateTimeNowSource source)
{
    gDateTimeNowSource.store(source, std::memory_order_release);
}

DateTimeNowSource GetDateTimeNowSource()
{
    return gDateTimeNowSource.load(std::memory_order_acquire);
}

DateTime DateTime::get_Now()
{
    // Loaded once into a local, so the pointer tested is the one called even if another thread
    // replaces the source in between.
    const DateTimeNowSource source = gDateTimeNowSource.load(std::memory_order_acquire);
    return FromTicks(source != nullptr ? source() : DeviceLocalTicks());
}

namespace
{
// The last tick before year 10000: 3652059 days of 864000000000 ticks each, less 1.
constexpr int64_t kMaxDateTicks = 3155378975999999999; // 9999-12-31 23:59:59.9999999

// Days since 0001-01-01 of a proleptic Gregorian date (March-based years, so the leap day ends
// a year).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    // January and February count as months 10 and 11 of the previous year. For 0001-01-01, y
    // becomes 0 and doy 306, and the final -306 gives day 0.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = y / 400;
    const int64_t yoe = y - era * 400;
    // (153 * n + 2) / 5 is the number of days before the n-th month counted from March: 0, 31, 61,
    // 92 and so on. It works without a table because February, the irregular month, comes last.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    // A year of the 400-year era has 365 days, plus one for every fourth year, less one for every
    // hundredth. The leap day of the 400th year falls at the very end of the era, which is why an
    // era has 146097 days.
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306; // 0000-03-01 is day -306 of 0001-01-01
}

struct Civil
{
    int32_t year, month, day;
};
// The inverse of DaysFromCivil, for days from 0 up. Day 0 gives z = 306, yoe = 0, doy = 306 and mp
// = 10, which is January 1; as the month is at most 2, the year goes up from 0 to 1.
Civil CivilFromDays(int64_t days)
{
    const int64_t z = days + 306;
    const int64_t era = z / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: for doe = 146096 it brings the dividend to 145999 and the year to 399, where 146000
    // would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    return Civil{static_cast<int32_t>(yoe + era * 400 + (m <= 2 ? 1 : 0)), static_cast<int32_t>(m),
                 static_cast<int32_t>(d)};
}

DateTime CheckedTicks(int64_t ticks)
{
    if (ticks < 0 || ticks > kMaxDateTicks)
        brask::RaiseByName("System", "ArgumentOutOfRangeException",
                           "The added or subtracted value results in an un-representable DateTime.");
    return DateTime::FromTicks(ticks);
}

// Adds value units of scale ticks each. Adding 1.5 seconds gives 1500 milliseconds, or 15000000
// ticks; adding 0.0004 seconds rounds to nothing.
DateTime AddScaled(int64_t ticks, double value, int64_t scale)
{
    const double moved = value * static_cast<double>(scale);
    // Written as a negated "in range" test so that NaN, which fails every comparison, is rejected
    // too. The bound also keeps the conversion to int64_t and the later sum within 64 bits;
    // CheckedTicks then checks the sum itself.
    if (!(moved > -static_cast<double>(kMaxDateTicks) - 1.0 && moved < static_cast<double>(kMaxDateTicks) + 1.0))
        brask::RaiseByName("System", "ArgumentOutOfRangeException", "Value to add was out of range.");
    // Rounded to whole milliseconds first, as the class library does.
    const double millis = value * static_cast<double>(scale / DateTime::kTicksPerMillisecond);
    // The cast cuts towards zero, so half is added with the sign of the value: 2.5 becomes 3 and
    // -2.5 becomes -3.
    const int64_t rounded = static_cast<int64_t>(millis + (millis >= 0 ? 0.5 : -0.5));
    return CheckedTicks(ticks + rounded * DateTime::kTicksPerMillisecond);
}
} // namespace

namespace
{
bool IsDate(int32_t year, int32_t month, int32_t day)
{
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it is used as an index into kMonthDays.
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        return false;
    // 2000 and 2024 are leap years, 1900 is not: it divides by 100 but not by 400.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day >= 1 && day <= kMonthDays[month - 1] + (month == 2 && leap ? 1 : 0);
}
bool IsTimeOfDay(int32_t hour, int32_t minute, int32_t second)
{
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}
// Expects values that IsDate and IsTimeOfDay have accepted, and checks nothing itself: February 30
// of 2023 would quietly become March 2.
int64_t CivilTicks(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second)
{
    return DaysFromCivil(year, month, day) * DateTime::kTicksPerDay + hour * DateTime::kTicksPerHour +
           minute * DateTime::kTicksPerMinute + second * DateTime::kTicksPerSecond;
}

// The device's clock as a person may set it: KESTO_DEVICE_CLOCK ("YYYY-MM-DD HH:MM:SS", the
// device's local time) is the moment the clock reads when the process first asks, and it moves on
// in real time from there. Tests set it so that nothing they check depends on the day or hour
// they run on. Unset, the clock is the system's; a text that is no such moment is reported once
// and the system's clock kept.
struct DeviceClock
{
    bool set = false;
    // Local ticks at the moment start was taken; both have a meaning only when set is true.
    int64_t startTicks = 0;
    std::chrono::steady_clock::time_point start;
};
const DeviceClock& TheDeviceClock()
{
    // A function-local static is initialised once, even when threads race for it, so the variable
    // is read, the clock started and a bad text reported a single time.
    static const DeviceClock clock = [] {
        DeviceClock made;
        const char* text = std::getenv("KESTO_DEVICE_CLOCK");
        if (text == nullptr || *text == '\0')
            return made;
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, end = 0;
        // %n stores how many characters were read and is not counted in the 6. The check that the
        // text ends there rejects trailing characters, and is reached only when all six numbers
        // were read. "2024-02-30 10:00:00" passes the scan but fails IsDate.
        if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &end) != 6 ||
            text[end] != '\0' || !IsDate(year, month, day) || !IsTimeOfDay(hour, minute, second))
        {
            std::fprintf(stderr,
                         "KESTO_DEVICE_CLOCK \"%s\" is no moment \"YYYY-MM-DD HH:MM:SS\": the system clock is used\n",
                         text);
            return made;
        }
        made.set = true;
        made.startTicks = CivilTicks(year, month, day, hour, minute, second);
        // The steady clock measures the time since then, so later changes to the system clock do
        // not move a clock set this way.
        made.start = std::chrono::steady_clock::now();
        return made;
    }();
    return clock;
}

int64_t DeviceLocalTicks()
{
    const DeviceClock& clock = TheDeviceClock();
    if (!clock.set)
        return SystemLocalTicks();
    const auto since = std::chrono::steady_clock::now() - clock.start;
    return clock.startTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}
} // namespace

DateTime DateTime::New(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second)
{
    if (!IsDate(year, month, day))
        brask::RaiseByName("System", "ArgumentOutOfRangeException",
                           "Year, Month, and Day parameters describe an un-representable DateTime.");
    if (!IsTimeOfDay(hour, minute, second))
        brask::RaiseByName("System", "ArgumentOutOfRangeException",
                           "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    return FromTicks(CivilTicks(year, month, day, hour, minute, second));
}

int32_t DateTime::get_Year() const
{
    // The division drops the time of day and leaves whole days since 0001-01-01, as CivilFromDays
    // expects. Month and day are found in the same way.
    return CivilFromDays(m_Ticks / kTicksPerDay).year;
}
int32_t DateTime::get_Month() const
{
    return CivilFromDays(m_Ticks / kTicksPerDay).month;
}
int32_t DateTime::get_Day() const
{
    return CivilFromDays(m_Ticks / kTicksPerDay).day;
}

DateTime DateTime::Add(TimeSpan value) const
{
    // Compares against the room that is left instead of testing the sum, so a large positive span
    // cannot overflow first. With m_Ticks = 5, a span of -6 is refused and -5 gives tick 0.
    if ((value.m_Ticks > 0 && m_Ticks > kMaxDateTicks - value.m_Ticks) ||
        (value.m_Ticks < 0 && m_Ticks < -value.m_Ticks))
        brask::RaiseByName("System", "ArgumentOutOfRangeException",
                           "The added or subtracted value results in an un-representable DateTime.");
    return FromTicks(m_Ticks + value.m_Ticks);
}
DateTime DateTime::AddDays(double value) const
{
    return AddScaled(m_Ticks, value, kTicksPerDay);
}
DateTime DateTime::AddHours(double value) const
{
    return AddScaled(m_Ticks, value, kTicksPerHour);
}
DateTime DateTime::AddMinutes(double value) const
{
    return AddScaled(m_Ticks, value, kTicksPerMinute);
}
DateTime DateTime::AddSeconds(double value) const
{
    return AddScaled(m_Ticks, value, kTicksPerSecond);
}
// Negative when a is the earlier of the two.
TimeSpan operator-(DateTime a, DateTime b)
{
    return TimeSpan::FromTicks(a.m_Ticks - b.m_Ticks);
}

namespace Collections
{
Hashtable* Hashtable::New()
{
    Hashtable* table = brask::NewObject<Hashtable>();
    // The table is made in Ctor, and the methods here use it without a null check, so Ctor must
    // run before any of them.
    table->Ctor();
    return table;
}
void Hashtable::Ctor()
{
    _table = Table::New();
}
void Hashtable::Add(Object* key, Object* value)
{
    // A key that is present is refused and its old value kept.
    if (_table->ContainsKey(key))
        brask::Throw<ArgumentException>("Item has already been added.");
    _table->set_Item(key, value);
}
// A missing key gives null, not an exception. A key stored with a null value looks the same, so
// ContainsKey is needed to tell them apart.
Object* Hashtable::get_Item(Object* key)
{
    Ref<Object> value;
    return _table->TryGetValue(key, value) ? value.Get() : nullptr;
}
void Hashtable::Register(brask::ClassBuilder<Hashtable>& c)
{
    c.Name("System.Collections", "Hashtable", brask::kCorlibImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("_table", &Hashtable::_table, BRASK_FIELD_PRIVATE)
        .Constructor(&Hashtable::Ctor)
        .Method("get_Count", &Hashtable::get_Count)
        .Method("Add", &Hashtable::Add)
        .Method("get_Item", &Hashtable::get_Item)
        .Method("set_Item", &Hashtable::set_Item)
        .Method("ContainsKey", &Hashtable::ContainsKey)
        .Method("Remove", &Hashtable::Remove)
        .Method("Clear", &Hashtable::Clear);
}
} // namespace Collections

void TimeSpan::Register(brask::ClassBuilder<TimeSpan>& c)
{
    c.Name("System", "TimeSpan", brask::kCorlibImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("_ticks", &TimeSpan::m_Ticks, BRASK_FIELD_PRIVATE);
}

void DateTime::Register(brask::ClassBuilder<DateTime>& c)
{
    c.Name("System", "DateTime", brask::kCorlibImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("m_Ticks", &DateTime::m_Ticks, BRASK_FIELD_PRIVATE)
        .Method("get_Now", &DateTime::get_Now, BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC);
}
} // namespace System

namespace System
{
// The classes of this file, for the library's registration list.
void RegisterClassLibraryClasses()
{
    // RegisterCorlib does not name these three, so this is where they are registered without
    // waiting for a first use.
    brask::ClassOf<Collections::Hashtable>();
    brask::ClassOf<TimeSpan>();
    brask::ClassOf<DateTime>();
}
} // namespace System
