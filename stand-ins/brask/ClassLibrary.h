/*
 * Gives native code the managed types it shares with script code, each registered with the runtime
 * so that both sides see the same heap objects. Calls through a delegate go from InvokeDelegate,
 * which packs typed arguments into an array of pointers, to DynamicInvoke, and the result comes
 * back through UnboxResult. List and Dictionary keep their elements in collected arrays that they
 * replace when they grow, so a pointer into an array is good only until the next growth. Both
 * report misuse through brask::Throw, which builds an exception object of the asked class and
 * raises it. Create these objects with New where it exists, because it runs Ctor after the
 * allocation and the methods rely on what Ctor sets.
 */
#pragma once
// The part of the core library ("mscorlib.dll") the code uses, as script classes in the
// collected heap: exceptions, boxed values, attributes, type objects, delegates, IEnumerator,
// List`1 and Dictionary`2.
#include "stand-ins/brask/Brask.h"

#include <cstdint>

namespace System
{
using Object = brask::Object;
using String = brask::String;
template <class T> using Ref = brask::Ref<T>;

// ---- Exceptions -------------------------------------------------------------------------------
class Exception : public Object
{
    BRASK_CLASS(Exception, Object)
public:
    // Stays null after Ctor; CtorMessage is the constructor that fills it.
    Ref<String> _message;
    Ref<String> _stackTrace;
    Ref<Exception> _innerException;

    void Ctor() {}
    void CtorMessage(String* message) { _message = message; }
    String* get_Message();
    String* get_StackTrace() { return _stackTrace; }
    String* ToString() override;
};

#define BRASK_EXCEPTION_KIND(Type, Parent) \
    class Type : public Parent \
    { \
        BRASK_CLASS(Type, Parent) \
    };
// A kind adds no fields or methods, only a class of its own to throw and catch by. The parent must
// be declared above its children, so ArithmeticException has to stay ahead of OverflowException
// and DivideByZeroException.
BRASK_EXCEPTION_KIND(SystemException, Exception)
BRASK_EXCEPTION_KIND(NullReferenceException, SystemException)
BRASK_EXCEPTION_KIND(ArgumentException, SystemException)
BRASK_EXCEPTION_KIND(ArgumentNullException, ArgumentException)
BRASK_EXCEPTION_KIND(ArgumentOutOfRangeException, ArgumentException)
BRASK_EXCEPTION_KIND(InvalidOperationException, SystemException)
BRASK_EXCEPTION_KIND(IndexOutOfRangeException, SystemException)
BRASK_EXCEPTION_KIND(InvalidCastException, SystemException)
BRASK_EXCEPTION_KIND(NotSupportedException, SystemException)
BRASK_EXCEPTION_KIND(NotImplementedException, SystemException)
BRASK_EXCEPTION_KIND(ArithmeticException, SystemException)
BRASK_EXCEPTION_KIND(OverflowException, ArithmeticException)
BRASK_EXCEPTION_KIND(DivideByZeroException, ArithmeticException)
BRASK_EXCEPTION_KIND(FormatException, SystemException)
BRASK_EXCEPTION_KIND(MissingMethodException, SystemException)
BRASK_EXCEPTION_KIND(OutOfMemoryException, SystemException)
namespace Collections::Generic
{
// Sits in the namespace of Dictionary, whose get_Item names it without a qualifier; the parent
// SystemException is found in the enclosing System namespace.
BRASK_EXCEPTION_KIND(KeyNotFoundException, SystemException)
}
namespace Security
{
BRASK_EXCEPTION_KIND(SecurityException, SystemException)
}

// ---- Attributes and type objects --------------------------------------------------------------
class Attribute : public Object
{
    BRASK_CLASS(Attribute, Object)
};

class Type : public Object
{
    BRASK_CLASS(Type, Object)
};
class RuntimeType : public Type
{
    BRASK_CLASS(RuntimeType, Type)
public:
    // Held as an integer, so reading it as a class takes a cast, as Delegate::Method does for its
    // own pointer.
    intptr_t m_Class; // the BraskClass this type object stands for
};

// ---- Delegates --------------------------------------------------------------------------------
class Delegate : public Object
{
    BRASK_CLASS(Delegate, Object)
public:
    // The object the method runs on. Being a Ref, it makes the delegate a holder of its target.
    Ref<Object> m_target;
    intptr_t method_ptr; // BraskMethod*
    BraskMethod* Method() const { return reinterpret_cast<BraskMethod*>(method_ptr); }
};

class MulticastDelegate : public Delegate
{
    BRASK_CLASS(MulticastDelegate, Delegate)
public:
    // The combined invocation list; null for a delegate of one target.
    Ref<brask::Array<Ref<Delegate>>> delegates;

    // A delegate of `delegateClass` calling `method` on `target` (null for static methods).
    static MulticastDelegate* Create(BraskClass* delegateClass, Object* target, BraskMethod* method);
    // a then b; either may be null.
    static MulticastDelegate* Combine(MulticastDelegate* a, MulticastDelegate* b);
    // Removes the last occurrence of b's invocation list from a; null when nothing is left.
    static MulticastDelegate* Remove(MulticastDelegate* a, MulticastDelegate* b);
    int InvocationCount() const;
    // Calls every target in order with the packed arguments; returns the last result.
    // Exceptions propagate to the caller.
    Object* DynamicInvoke(void** args);
};

class Action : public MulticastDelegate
{
    BRASK_CLASS(Action, MulticastDelegate)
public:
    // An Action takes no arguments and returns nothing, so there is no argument array to pass and
    // the result of the last target is dropped.
    void Invoke() { DynamicInvoke(nullptr); }
};

// ---- IEnumerator ------------------------------------------------------------------------------
namespace Collections
{
// Carries no C++ methods. CoroutineEnumerator derives straight from Object, not from this class,
// so a static_cast between the two does not compile; call MoveNext and its companions on
// CoroutineEnumerator itself.
class IEnumerator : public Object
{
    BRASK_CLASS(IEnumerator, Object)
};
class IDisposable : public Object
{
    BRASK_CLASS(IDisposable, Object)
};
} // namespace Collections

// ---- DateTime and TimeSpan --------------------------------------------------------------------
enum class DayOfWeek : int32_t
{
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6,
};

// A length of time in 100-nanosecond ticks.
struct TimeSpan
{
    // The tick count is the whole value, so comparing, copying and boxing a TimeSpan all come down
    // to one 64-bit integer. It may be negative, as when a later DateTime is subtracted from an
    // earlier one.
    BRASK_STRUCT(TimeSpan)
    int64_t m_Ticks;

    static TimeSpan FromTicks(int64_t ticks)
    {
        TimeSpan t;
        t.m_Ticks = ticks;
        return t;
    }
    int64_t get_Ticks() const { return m_Ticks; }
    // The Total getters give the whole span in one unit with its fraction, not a clock field: 36
    // hours are 1296000000000 ticks, which gives 1.5 days here and 36.0 from get_TotalHours.
    double get_TotalDays() const { return static_cast<double>(m_Ticks) / 864000000000.0; }
    double get_TotalHours() const { return static_cast<double>(m_Ticks) / 36000000000.0; }
    double get_TotalMinutes() const { return static_cast<double>(m_Ticks) / 600000000.0; }
    double get_TotalSeconds() const { return static_cast<double>(m_Ticks) / 10000000.0; }
    friend bool operator==(TimeSpan a, TimeSpan b) { return a.m_Ticks == b.m_Ticks; }
    friend bool operator<(TimeSpan a, TimeSpan b) { return a.m_Ticks < b.m_Ticks; }
};

// A point in time as 100-nanosecond ticks since 0001-01-01 00:00 (local time for Now).
struct DateTime
{
    BRASK_STRUCT(DateTime)
    static constexpr int64_t kTicksPerSecond = 10000000;
    static constexpr int64_t kTicksPerMillisecond = 10000;
    // Ticks of 1970-01-01 00:00.
    static constexpr int64_t kUnixEpochTicks = 621355968000000000;

    int64_t m_Ticks;

    int64_t get_Ticks() const { return m_Ticks; }
    // Takes the ticks as they are, with no range check, unlike New and the Add methods.
    static DateTime FromTicks(int64_t ticks)
    {
        DateTime d;
        d.m_Ticks = ticks;
        return d;
    }
    // Each constant builds on the one before, so their order matters. The int64_t in
    // kTicksPerSecond makes the products 64-bit; a day is 864000000000 ticks, far beyond a 32-bit
    // int.
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    // The current local date and time: the installed source's ticks, else the system clock.
    static DateTime get_Now();
    // new DateTime(year, month, day[, hour, minute, second]) of the proleptic Gregorian calendar;
    // a field out of its range raises ArgumentOutOfRangeException.
    static DateTime New(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                        int32_t second = 0);
    int32_t get_Year() const;
    int32_t get_Month() const;
    int32_t get_Day() const;
    // Division drops everything below an hour and the remainder drops the whole days: 1 day and
    // 5.5 hours is 29 whole hours, and 29 % 24 gives 5. Minutes and seconds work the same way with
    // 60.
    int32_t get_Hour() const { return static_cast<int32_t>(m_Ticks / kTicksPerHour % 24); }
    int32_t get_Minute() const { return static_cast<int32_t>(m_Ticks / kTicksPerMinute % 60); }
    int32_t get_Second() const { return static_cast<int32_t>(m_Ticks / kTicksPerSecond % 60); }
    // Day 0 of the count, 0001-01-01, is a Monday, hence the + 1 to match the enum. For
    // kUnixEpochTicks the division gives 719162 days, and 719163 % 7 is 4, Thursday.
    DayOfWeek get_DayOfWeek() const { return static_cast<DayOfWeek>((m_Ticks / kTicksPerDay + 1) % 7); }
    // Taking off the remainder of a day leaves midnight of the same date.
    DateTime get_Date() const { return FromTicks(m_Ticks - m_Ticks % kTicksPerDay); }
    // Adding moves the ticks; a result before year 1 or after year 9999 raises
    // ArgumentOutOfRangeException.
    DateTime Add(TimeSpan value) const;
    DateTime AddDays(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddSeconds(double value) const;
    friend bool operator==(DateTime a, DateTime b) { return a.m_Ticks == b.m_Ticks; }
    friend bool operator<(DateTime a, DateTime b) { return a.m_Ticks < b.m_Ticks; }
    // Gives a - b, so the span is negative when a is the earlier time.
    friend TimeSpan operator-(DateTime a, DateTime b);
};
// Replaces the clock behind DateTime.Now (null: the system clock in local time).
typedef int64_t (*DateTimeNowSource)();
// The source is a bare function pointer without a context argument, so whatever state it needs
// must be reachable globally. DateTimeNow.h repeats the typedef, which C++ accepts only while both
// declarations name the same type.
void SetDateTimeNowSource(DateTimeNowSource source);
} // namespace System

namespace brask
{
namespace detail
{
// Only builds the object; the caller raises it, as Throw does below.
System::Exception* NewException(BraskClass* klass, const char* message);
// Resolves virtual and interface methods on the target and calls; exceptions propagate.
Object* InvokeOrThrow(BraskMethod* method, Object* target, void** args);
template <class A> void* PackArg(A& value)
{
    using D = std::remove_cvref_t<A>;
    // A reference argument is packed as the object pointer itself, a value argument as the address
    // of its storage. The value's storage must therefore outlive the call, and a callee that
    // writes through the pointer changes that storage.
    if constexpr (RefTraits<D>::isRef)
        return static_cast<Object*>(static_cast<typename RefTraits<D>::Target*>(value));
    else
        return const_cast<D*>(&value);
}
template <class R> R UnboxResult(Object* result)
{
    // For a void call the result is ignored, whatever the last target returned. A reference result
    // may be null and passes through with a cast that checks nothing, so R must match what the
    // method really returns.
    if constexpr (std::is_void_v<R>)
        return;
    else if constexpr (RefTraits<R>::isRef)
        return R(static_cast<typename RefTraits<R>::Target*>(result));
    else
    {
        // A value type has no null form, so a missing box raises instead of being read. The copy
        // below reads the bytes as R without any conversion, so asking for int from a boxed float
        // gives its bit pattern.
        if (!result)
            RaiseNullReference();
        return *static_cast<R*>(brask_object_unbox(result));
    }
}
} // namespace detail

// Calls a delegate with typed arguments: InvokeDelegate<int>(d, 1, name).
template <class R = void, class... A> R InvokeDelegate(System::MulticastDelegate* d, A... args)
{
    // Calling a null delegate raises in the caller, as it does in script code, before any argument
    // is packed.
    if (!d)
        RaiseNullReference();
    // The arguments were taken by value, so the packed addresses point at this function's own
    // parameters, which live until it returns. The extra element keeps the array from having zero
    // length when there are no arguments, and is null.
    void* packed[sizeof...(A) + 1] = {detail::PackArg(args)...};
    return detail::UnboxResult<R>(d->DynamicInvoke(packed));
}

// Raises a new exception of class E with a UTF-8 message.
template <class E> [[noreturn]] void Throw(const char* message)
{
    // The message has to be UTF-8. Raise must not return, since this function is declared noreturn
    // and callers rely on it: get_Item in Dictionary goes on to index with the value it has just
    // rejected.
    Raise(detail::NewException(ClassOf<E>(), message));
}

// Runs pending finalizers (objects found unreachable by earlier collections); returns how many.
int RunPendingFinalizers();
} // namespace brask

// ---- Collections ------------------------------------------------------------------------------
namespace System::Collections::Generic
{
template <class T> class List : public Object
{
    BRASK_CLASS(List, Object)
public:
    static constexpr int32_t _defaultCapacity = 4;
    // Slots from _size up to the capacity hold default values, because RemoveAt and Clear reset
    // what they vacate.
    Ref<brask::Array<T>> _items;
    int32_t _size;
    // Steps on a change of the contents. Growing, setting the capacity or appending an empty list
    // leaves it alone.
    int32_t _version;
    Ref<Object> _syncRoot;

    static List* New()
    {
        List* l = brask::NewObject<List>();
        l->Ctor();
        return l;
    }
    // An empty array instead of null lets methods call Data() on a new list. Its capacity of 0
    // makes the first Add allocate room for four.
    void Ctor() { _items = brask::Array<T>::New(0); }
    int32_t get_Count() const { return _size; }
    int32_t get_Capacity() const { return _items ? (int32_t)_items.Get()->Length() : 0; }
    // A capacity below the count is refused as the class library refuses it.
    void set_Capacity(int32_t value)
    {
        // Since _size is never negative, this also turns away negative values before the cast to
        // an unsigned length below.
        if (value < _size)
            brask::Throw<ArgumentOutOfRangeException>("capacity was less than the current size.");
        if (value == get_Capacity())
            return;
        brask::Array<T>* resized = brask::Array<T>::New((uintptr_t)value);
        for (int32_t i = 0; i < _size; ++i)
            resized->Data()[i] = _items->Data()[i];
        // The old array is left as it was, so a pointer or iterator taken earlier still reads the
        // old items and no longer sees changes to the list.
        _items = resized;
    }
    T get_Item(int32_t index)
    {
        CheckIndex(index);
        return _items->Data()[index];
    }
    void set_Item(int32_t index, T value)
    {
        CheckIndex(index);
        _items->Data()[index] = value;
        ++_version;
    }
    void Add(T value)
    {
        // Must run before _items is read on the next line, as it may replace the array.
        EnsureCapacity(_size + 1);
        _items->Data()[_size++] = value;
        ++_version;
    }
    // The items of `other` appended in order, one capacity check and one version step for all, as
    // the class library's AddRange does given a list (`other` may be this list).
    void AddRange(List* other)
    {
        if (other == nullptr)
            brask::Throw<ArgumentNullException>("collection");
        // Read before anything grows, so that a list appended to itself copies only the items it
        // had at the start.
        const int32_t count = other->_size;
        if (count == 0)
            return;
        // Both pointers below are taken after this call. If `other` is this list, [1, 2, 3] with
        // capacity 4 needs 6 and grows to 8; `from` then points at the start of the new array and
        // `to` three further, giving 1, 2, 3, 1, 2, 3.
        EnsureCapacity(_size + count);
        T* to = _items->Data() + _size;
        const T* from = other->_items->Data();
        for (int32_t i = 0; i < count; ++i)
            to[i] = from[i];
        _size += count;
        ++_version;
    }
    void Insert(int32_t index, T value)
    {
        // The unsigned comparison rejects negative indices too, as -1 becomes 4294967295. An index
        // equal to _size is allowed and appends.
        if ((uint32_t)index > (uint32_t)_size)
            brask::Throw<ArgumentOutOfRangeException>("index");
        EnsureCapacity(_size + 1);
        T* d = _items->Data();
        // Moves from the back, so that each item is copied before its slot is overwritten.
        for (int32_t i = _size; i > index; --i)
            d[i] = d[i - 1];
        d[index] = value;
        ++_size;
        ++_version;
    }
    int32_t IndexOf(T value)
    {
        // A linear search that returns the first match, so Remove takes out only the first of
        // several equal items.
        for (int32_t i = 0; i < _size; ++i)
            if (Same(_items->Data()[i], value))
                return i;
        return -1;
    }
    bool Contains(T value) { return IndexOf(value) >= 0; }
    void RemoveAt(int32_t index)
    {
        CheckIndex(index);
        T* d = _items->Data();
        for (int32_t i = index; i + 1 < _size; ++i)
            d[i] = d[i + 1];
        // The last slot now holds a duplicate or the removed item itself. Resetting it keeps the
        // array from holding a reference that is no longer in the list.
        d[--_size] = T();
        ++_version;
    }
    bool Remove(T value)
    {
        int32_t i = IndexOf(value);
        if (i < 0)
            return false;
        RemoveAt(i);
        return true;
    }
    void Clear()
    {
        // Resets the used slots so their objects can be collected; the array stays, so filling the
        // list again up to the same size allocates nothing.
        for (int32_t i = 0; i < _size; ++i)
            _items->Data()[i] = T();
        _size = 0;
        ++_version;
    }
    // Together with end() this supports range-based for; a list without an array gives two null
    // pointers, an empty range. The pointers are raw: an Add inside the loop that grows the list
    // leaves the loop on the old array.
    T* begin() { return _items ? _items->Data() : nullptr; }
    T* end() { return _items ? _items->Data() + _size : nullptr; }

private:
    void CheckIndex(int32_t index) const
    {
        // One unsigned comparison covers both ends: a negative index turns into a huge number.
        // Unlike in Insert, an index equal to _size is refused.
        if ((uint32_t)index >= (uint32_t)_size)
            brask::Throw<ArgumentOutOfRangeException>("Index was out of range.");
    }
    void EnsureCapacity(int32_t needed)
    {
        int32_t capacity = get_Capacity();
        if (needed <= capacity)
            return;
        // Doubling keeps repeated Adds cheap: 0, 4, 8, 16. When that is not enough the exact need
        // is used, so a list with capacity 4 that needs 11 goes to 11, not 8.
        int32_t grown = capacity == 0 ? _defaultCapacity : capacity * 2;
        if (grown < needed)
            grown = needed;
        brask::Array<T>* bigger = brask::Array<T>::New((uintptr_t)grown);
        for (int32_t i = 0; i < _size; ++i)
            bigger->Data()[i] = _items->Data()[i];
        _items = bigger;
    }
    static bool Same(const T& a, const T& b)
    {
        // References count as the same when they are one object or when the first one's virtual
        // Equals says so. A null matches only another null, and Equals is never called on null.
        // Other types need an operator==.
        if constexpr (brask::RefTraits<T>::isRef)
        {
            Object* x = static_cast<Object*>(static_cast<typename brask::RefTraits<T>::Target*>(a));
            Object* y = static_cast<Object*>(static_cast<typename brask::RefTraits<T>::Target*>(b));
            return x == y || (x && x->Equals(y));
        }
        else
            return a == b;
    }
};

template <class T> void List<T>::Register(brask::ClassBuilder<List>& c)
{
    // The names are plain strings, so the compiler does not notice when one no longer fits its
    // member. _defaultCapacity is registered by the address of a constexpr object with its const
    // cast away; it must never be written through that pointer.
    c.Name("System.Collections.Generic", "List`1", brask::kCorlibImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .GenericArgument(brask::ValueClassOf<T>())
        .StaticField("_defaultCapacity", const_cast<int32_t*>(&_defaultCapacity),
                     BRASK_FIELD_PRIVATE | BRASK_FIELD_LITERAL)
        .Field("_items", &List::_items, BRASK_FIELD_PRIVATE)
        .Field("_size", &List::_size, BRASK_FIELD_PRIVATE)
        .Field("_version", &List::_version, BRASK_FIELD_PRIVATE)
        .Field("_syncRoot", &List::_syncRoot, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Constructor(&List::Ctor)
        .Method("get_Count", &List::get_Count)
        .Method("get_Capacity", &List::get_Capacity)
        .Method("get_Item", &List::get_Item)
        .Method("set_Item", &List::set_Item)
        .Method("Add", &List::Add)
        .Method("Insert", &List::Insert)
        .Method("IndexOf", &List::IndexOf)
        .Method("Contains", &List::Contains)
        .Method("RemoveAt", &List::RemoveAt)
        .Method("Remove", &List::Remove)
        .Method("Clear", &List::Clear);
}

namespace detail
{
// Must agree with KeysEqual: lookups compare hashes first, so equal keys with different hashes
// would never be found. For the same reason an object's hash must not change while it is a key.
template <class K> int32_t HashKey(const K& k)
{
    if constexpr (brask::RefTraits<K>::isRef)
    {
        Object* o = static_cast<Object*>(static_cast<typename brask::RefTraits<K>::Target*>(k));
        return o ? o->GetHashCode() : 0;
    }
    else if constexpr (std::is_enum_v<K>)
        return (int32_t)k;
    else if constexpr (std::is_integral_v<K>)
        return (int32_t)((uint64_t)k ^ ((uint64_t)k >> 32));
    else
    {
        static_assert(std::is_floating_point_v<K>, "dictionary keys: references, integers, enums, floats");
        // Must start at zero, because a float fills only four of the eight bytes.
        uint64_t bits = 0;
        std::memcpy(&bits, &k, sizeof k);
        return (int32_t)(bits ^ (bits >> 32));
    }
}
template <class K> bool KeysEqual(const K& a, const K& b)
{
    if constexpr (brask::RefTraits<K>::isRef)
    {
        Object* x = static_cast<Object*>(static_cast<typename brask::RefTraits<K>::Target*>(a));
        Object* y = static_cast<Object*>(static_cast<typename brask::RefTraits<K>::Target*>(b));
        return x == y || (x && x->Equals(y));
    }
    else
        return a == b;
}
} // namespace detail

// A hash map whose entries sit in insertion order in one array; a removed entry's slot is reused
// by the next insertion, so enumeration follows insertion order only while nothing was removed.
template <class K, class V> class Dictionary : public Object
{
    BRASK_CLASS(Dictionary, Object)
public:
    Ref<brask::Array<int32_t>> _buckets; // 1-based entry index per bucket, 0 = empty
    Ref<brask::Array<int32_t>> _next;    // next entry in the chain, -1 at the end
    Ref<brask::Array<int32_t>> _hashes;  // non-negative hash, -1 for a free entry
    Ref<brask::Array<K>> _keys;
    Ref<brask::Array<V>> _values;
    // Entries at or beyond this index hold nothing valid, even if _hashes still contains old
    // numbers there.
    int32_t _count; // entries used, free ones included
    int32_t _version;
    // Index of the first free entry, -1 when there is none. Further free entries are linked
    // through _next, the last one removed being the first reused.
    int32_t _freeList;
    int32_t _freeCount;

    static Dictionary* New()
    {
        Dictionary* d = brask::NewObject<Dictionary>();
        d->Ctor();
        return d;
    }
    // Entry 0 is a valid index, so an empty free list needs -1. The other fields are expected to
    // be zero or null from the allocation, and the arrays are made by the first insertion.
    void Ctor() { _freeList = -1; }
    int32_t get_Count() const { return _count - _freeCount; }

    void Add(K key, V value)
    {
        // Insert changes nothing when the key exists, so the stored value is intact when this
        // raises.
        if (!Insert(key, value, true))
            brask::Throw<ArgumentException>("An element with the same key already exists in the dictionary.");
    }
    void set_Item(K key, V value) { Insert(key, value, false); }
    V get_Item(K key)
    {
        int32_t i = FindEntry(key);
        if (i < 0)
            brask::Throw<KeyNotFoundException>("The given key was not present in the dictionary.");
        return _values->Data()[i];
    }
    bool TryGetValue(K key, V& value)
    {
        int32_t i = FindEntry(key);
        // A miss overwrites `value` with the type's default, so a fallback placed there beforehand
        // is lost.
        value = i >= 0 ? _values->Data()[i] : V();
        return i >= 0;
    }
    bool ContainsKey(K key) { return FindEntry(key) >= 0; }
    bool Remove(K key)
    {
        if (!_buckets)
            return false;
        const int32_t hash = Hash(key);
        // A reference to the bucket itself, so that unlinking the first entry of a chain can
        // update it in place.
        int32_t& head = _buckets->Data()[hash % (int32_t)_buckets.Get()->Length()];
        int32_t prev = -1;
        for (int32_t i = head - 1; i >= 0; prev = i, i = _next->Data()[i])
        {
            // `continue` still runs the loop's step, which moves prev along with i; prev must stay
            // the entry just before i for the unlinking below.
            if (_hashes->Data()[i] != hash || !detail::KeysEqual(_keys->Data()[i], key))
                continue;
            // The first entry is named by the bucket, which is 1-based: a next of -1 becomes 0, an
            // empty bucket. Later entries are unlinked through _next, which is 0-based.
            if (prev < 0)
                head = _next->Data()[i] + 1;
            else
                _next->Data()[prev] = _next->Data()[i];
            _hashes->Data()[i] = -1;
            // Overwrites the chain link, so the entry has to be unlinked first.
            _next->Data()[i] = _freeList;
            _keys->Data()[i] = K();
            _values->Data()[i] = V();
            _freeList = i;
            ++_freeCount;
            ++_version;
            return true;
        }
        return false;
    }
    // Keeps the arrays, as the class library does, so a dictionary emptied every frame and filled
    // again allocates nothing; the entries are reset so that they hold no references.
    void Clear()
    {
        // Also covers a dictionary whose arrays do not exist yet. After removing every entry
        // _count is still above 0, so the free list is then dropped and the slots are used from 0
        // again.
        if (_count == 0)
            return;
        const int32_t size = (int32_t)_buckets.Get()->Length();
        for (int32_t i = 0; i < size; ++i)
            _buckets->Data()[i] = 0;
        for (int32_t i = 0; i < _count; ++i)
        {
            _keys->Data()[i] = K();
            _values->Data()[i] = V();
        }
        // The old numbers in _hashes and _next may stay: ForEach stops at _count, and Insert
        // writes both for an entry before linking it.
        _count = _freeCount = 0;
        _freeList = -1;
        ++_version;
    }
    // Visits the entries in the runtime's enumeration order.
    template <class F> void ForEach(F&& f)
    {
        // f receives references into the arrays and may change a value in place. If it inserts and
        // the arrays grow, the references it holds still point into the old ones, so a later write
        // through them is lost.
        for (int32_t i = 0; i < _count; ++i)
            if (_hashes->Data()[i] >= 0)
                f(_keys->Data()[i], _values->Data()[i]);
    }

private:
    static int32_t Hash(const K& key)
    {
        if constexpr (brask::RefTraits<K>::isRef)
            if (!static_cast<typename brask::RefTraits<K>::Target*>(key))
                brask::Throw<ArgumentNullException>("key");
        // Clearing the sign bit keeps the bucket index non-negative and leaves -1 free to mark
        // removed entries.
        return detail::HashKey(key) & 0x7FFFFFFF;
    }
    int32_t FindEntry(const K& key)
    {
        if (!_buckets)
            return -1;
        const int32_t hash = Hash(key);
        // Comparing the stored hash first spares the key comparison, possibly a virtual Equals,
        // for most keys that merely share the bucket.
        for (int32_t i = _buckets->Data()[hash % (int32_t)_buckets.Get()->Length()] - 1; i >= 0; i = _next->Data()[i])
            if (_hashes->Data()[i] == hash && detail::KeysEqual(_keys->Data()[i], key))
                return i;
        return -1;
    }
    bool Insert(const K& key, const V& value, bool add)
    {
        // Computed first, so a null key raises before anything is changed.
        const int32_t hash = Hash(key);
        int32_t found = FindEntry(key);
        if (found >= 0)
        {
            if (add)
                return false;
            _values->Data()[found] = value;
            ++_version;
            return true;
        }
        int32_t index;
        if (_freeCount > 0)
        {
            // Free entries are used up before the arrays may grow. Their link must be read here,
            // since it is overwritten below when the entry joins its chain.
            index = _freeList;
            _freeList = _next->Data()[index];
            --_freeCount;
        }
        else
        {
            // Has to come before `head` is taken, because Resize replaces the bucket array and
            // changes the bucket a hash falls in.
            if (!_buckets || _count == (int32_t)_keys.Get()->Length())
                Resize();
            index = _count++;
        }
        int32_t& head = _buckets->Data()[hash % (int32_t)_buckets.Get()->Length()];
        _hashes->Data()[index] = hash;
        // The new entry goes to the front of the chain. With 3 buckets, hashes 7 and 10 both fall
        // in bucket 1: entry 0 gets next -1 and head 1, then entry 1 gets next 0 and head 2, so
        // the chain runs 1, 0, end.
        _next->Data()[index] = head - 1;
        _keys->Data()[index] = key;
        _values->Data()[index] = value;
        head = index + 1;
        ++_version;
        return true;
    }
    void Resize()
    {
        // Capacities run 3, 6, 12 and so on, with as many buckets as entries. No bucket is cleared
        // here, so the code counts on Array::New returning zeros, which mean empty.
        const int32_t size = _buckets ? (int32_t)_keys.Get()->Length() * 2 : 3;
        auto* buckets = brask::Array<int32_t>::New(size);
        auto* next = brask::Array<int32_t>::New(size);
        auto* hashes = brask::Array<int32_t>::New(size);
        auto* keys = brask::Array<K>::New(size);
        auto* values = brask::Array<V>::New(size);
        for (int32_t i = 0; i < _count; ++i)
        {
            hashes->Data()[i] = _hashes->Data()[i];
            keys->Data()[i] = _keys->Data()[i];
            values->Data()[i] = _values->Data()[i];
            if (hashes->Data()[i] < 0)
                continue;
            // The bucket depends on the size, so chains are rebuilt while entries keep their
            // indices: hash 7 moves from bucket 1 of 3 to bucket 1 of 6, hash 10 to bucket 4.
            int32_t& head = buckets->Data()[hashes->Data()[i] % size];
            next->Data()[i] = head - 1;
            head = i + 1;
        }
        // Entries on the free list keep their chain through _next.
        for (int32_t i = 0; i < _count; ++i)
            if (hashes->Data()[i] < 0)
                next->Data()[i] = _next->Data()[i];
        // The fields are switched only after everything is copied, so an exception from an
        // allocation above leaves the dictionary as it was.
        _buckets = buckets;
        _next = next;
        _hashes = hashes;
        _keys = keys;
        _values = values;
    }
};

template <class K, class V> void Dictionary<K, V>::Register(brask::ClassBuilder<Dictionary>& c)
{
    c.Name("System.Collections.Generic", "Dictionary`2", brask::kCorlibImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .GenericArgument(brask::ValueClassOf<K>())
        .GenericArgument(brask::ValueClassOf<V>())
        .Field("_buckets", &Dictionary::_buckets, BRASK_FIELD_PRIVATE)
        .Field("_next", &Dictionary::_next, BRASK_FIELD_PRIVATE)
        .Field("_hashes", &Dictionary::_hashes, BRASK_FIELD_PRIVATE)
        .Field("_keys", &Dictionary::_keys, BRASK_FIELD_PRIVATE)
        .Field("_values", &Dictionary::_values, BRASK_FIELD_PRIVATE)
        .Field("_count", &Dictionary::_count, BRASK_FIELD_PRIVATE)
        .Field("_version", &Dictionary::_version, BRASK_FIELD_PRIVATE)
        .Field("_freeList", &Dictionary::_freeList, BRASK_FIELD_PRIVATE)
        .Field("_freeCount", &Dictionary::_freeCount, BRASK_FIELD_PRIVATE)
        .Constructor(&Dictionary::Ctor)
        .Method("get_Count", &Dictionary::get_Count)
        .Method("Add", &Dictionary::Add)
        .Method("get_Item", &Dictionary::get_Item)
        .Method("set_Item", &Dictionary::set_Item)
        .Method("ContainsKey", &Dictionary::ContainsKey)
        .Method("Remove", &Dictionary::Remove)
        .Method("Clear", &Dictionary::Clear);
}
} // namespace System::Collections::Generic

namespace System::Collections
{
// The untyped hash table: object keys (never null) to object values (null allowed); reading a key
// that is absent gives null. Entries enumerate in the order of the typed dictionary beneath.
class Hashtable : public Object
{
    BRASK_CLASS(Hashtable, Object)
public:
    using Table = Generic::Dictionary<Ref<Object>, Ref<Object>>;
    // The methods here use it without a null check, so Ctor has to run before them; New takes care
    // of that.
    Ref<Table> _table;

    static Hashtable* New();
    void Ctor();
    int32_t get_Count() { return _table->get_Count(); }
    // A key already present raises ArgumentException; a null key ArgumentNullException.
    void Add(Object* key, Object* value);
    Object* get_Item(Object* key);
    // A null key raises ArgumentNullException here too, from the table's Hash. An existing key
    // gets the new value.
    void set_Item(Object* key, Object* value) { _table->set_Item(key, value); }
    bool ContainsKey(Object* key) { return _table->ContainsKey(key); }
    // Drops the table's answer, so removing an absent key does nothing and reports nothing.
    void Remove(Object* key) { _table->Remove(key); }
    void Clear() { _table->Clear(); }
    template <class F> void ForEach(F&& f) { _table->ForEach(std::forward<F>(f)); }
};
} // namespace System::Collections
