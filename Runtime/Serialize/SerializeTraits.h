/*
 * Maps a C++ type, at compile time, to its type-tree name, its way through a transfer and a few
 * constants that transfer code can branch on. Basic values end in TransferBasicData, containers
 * hand themselves to the array, set or map call of the transfer function, and structures run their
 * own Transfer. Direction and format lie in the TransferFunction argument, so one description of a
 * type serves different kinds of transfer. The traits hold no state; the order of the calls fixes
 * the order of the fields.
 */
#pragma once
// How each kind of value is transferred. A structure declares
//     static const char* GetTypeString() { return "Vector3f"; }   (optional, for type trees)
//     template<class TransferFunction> void Transfer(TransferFunction& transfer);
// and names its fields in order. Basic values, strings, containers and pairs have traits here;
// references (PPtr, ImmediatePtr) have theirs in SerializeTraitsPPtr.h.
#include <list>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Runtime/Serialize/SerializationMetaFlags.h"
#include "Runtime/Utilities/dynamic_array.h"
#include "Runtime/Serialize/SerializeTypes.h"

// Declares the type name and the templated Transfer member of a serializable structure.
#define DECLARE_SERIALIZE(x) \
    static const char* GetTypeString() \
    { \
        return #x; \
    } \
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

// Generic structure: runs its own Transfer.
template <class T, class Enable = void> struct SerializeTraits
{
    static const char* GetTypeString(const T*)
    {
        // A structure need not name itself; without its own GetTypeString it goes by a common
        // name.
        if constexpr (requires { T::GetTypeString(); })
            return T::GetTypeString();
        else
            return "Generic";
    }
    static constexpr bool IsBasicType() { return false; }
    // Arrays of this type may be moved as one block of bytes.
    static constexpr bool AllowTransferOptimization() { return false; }
    // The reference visitor skips types that cannot hold references.
    static constexpr bool MightContainPPtr()
    {
        // True is the cautious default: a structure that holds references but does not say so is
        // still visited.
        if constexpr (requires { T::MightContainPPtr(); })
            return T::MightContainPPtr();
        else
            return true;
    }
    // The fewest bytes one value occupies in a stream; bounds element counts read from files.
    static constexpr size_t MinimumStreamedSize() { return 0; }
    // A type with neither a Transfer member nor a specialization fails to compile here.
    template <class TransferFunction> static void Transfer(T& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};

// Specializes the traits for one plain type. Its stream size is sizeof(TYPE), so 12 remaining
// bytes can hold at most 3 floats.
#define KESTO_BASIC_SERIALIZE_TRAITS(TYPE, NAME) \
    template <> struct SerializeTraits<TYPE> \
    { \
        static const char* GetTypeString(const TYPE*) { return NAME; } \
        static constexpr bool IsBasicType() { return true; } \
        static constexpr bool AllowTransferOptimization() { return true; } \
        static constexpr bool MightContainPPtr() { return false; } \
        static constexpr size_t MinimumStreamedSize() { return sizeof(TYPE); } \
        template <class TransferFunction> static void Transfer(TYPE& data, TransferFunction& transfer) \
        { \
            transfer.TransferBasicData(data); \
        } \
    };

// Specializations go by type, not by name: char, SInt8 and UInt8 are three distinct types and need
// a line each. A scalar missing here, an enum for example, falls to the generic template and does
// not compile there.
KESTO_BASIC_SERIALIZE_TRAITS(bool, "bool")
KESTO_BASIC_SERIALIZE_TRAITS(char, "char")
KESTO_BASIC_SERIALIZE_TRAITS(SInt8, "SInt8")
KESTO_BASIC_SERIALIZE_TRAITS(UInt8, "UInt8")
KESTO_BASIC_SERIALIZE_TRAITS(SInt16, "SInt16")
KESTO_BASIC_SERIALIZE_TRAITS(UInt16, "UInt16")
KESTO_BASIC_SERIALIZE_TRAITS(SInt32, "int")
KESTO_BASIC_SERIALIZE_TRAITS(UInt32, "unsigned int")
KESTO_BASIC_SERIALIZE_TRAITS(SInt64, "SInt64")
KESTO_BASIC_SERIALIZE_TRAITS(UInt64, "UInt64")
KESTO_BASIC_SERIALIZE_TRAITS(float, "float")
KESTO_BASIC_SERIALIZE_TRAITS(double, "double")
#undef KESTO_BASIC_SERIALIZE_TRAITS

// Containers share one shape: an "Array" of "size" and "data" elements.
template <class Container> struct SerializeTraitsArrayBase
{
    typedef typename Container::value_type value_type;
    static constexpr bool IsBasicType() { return false; }
    static constexpr bool AllowTransferOptimization() { return false; }
    // The elements decide: a vector of int gives false, a vector of PPtr true.
    static constexpr bool MightContainPPtr() { return SerializeTraits<value_type>::MightContainPPtr(); }
    // Even an empty container has its 4-byte element count in the stream.
    static constexpr size_t MinimumStreamedSize() { return 4; }
};

template <> struct SerializeTraits<std::string> : SerializeTraitsArrayBase<std::string>
{
    static const char* GetTypeString(const std::string*) { return "string"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> static void Transfer(std::string& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data, kHideInEditorMask);
        // Padding brings the next field back to a multiple of 4: the string abc takes 4 bytes of
        // count, 3 characters and 1 byte of padding, 8 in all when it starts on such a boundary.
        transfer.Align();
    }
};

template <class T, class A> struct SerializeTraits<std::vector<T, A>> : SerializeTraitsArrayBase<std::vector<T, A>>
{
    static const char* GetTypeString(const std::vector<T, A>*) { return "vector"; }
    template <class TransferFunction> static void Transfer(std::vector<T, A>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
    }
};

template <class T, size_t Align>
struct SerializeTraits<dynamic_array<T, Align>> : SerializeTraitsArrayBase<dynamic_array<T, Align>>
{
    // Shares its name with std::vector and std::list, so a field can switch between the three and
    // keep its type name.
    static const char* GetTypeString(const dynamic_array<T, Align>*) { return "vector"; }
    template <class TransferFunction> static void Transfer(dynamic_array<T, Align>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
    }
};

// The engine's byte arrays: the one container kind whose bytes may live in a resource image.
template <class T> struct IsDynamicByteArray : std::false_type
{
};
template <size_t Align> struct IsDynamicByteArray<dynamic_array<UInt8, Align>> : std::true_type
{
};

template <class T, class A> struct SerializeTraits<std::list<T, A>> : SerializeTraitsArrayBase<std::list<T, A>>
{
    static const char* GetTypeString(const std::list<T, A>*) { return "vector"; }
    template <class TransferFunction> static void Transfer(std::list<T, A>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
    }
};

template <class T, class C, class A>
struct SerializeTraits<std::set<T, C, A>> : SerializeTraitsArrayBase<std::set<T, C, A>>
{
    static const char* GetTypeString(const std::set<T, C, A>*) { return "set"; }
    template <class TransferFunction> static void Transfer(std::set<T, C, A>& data, TransferFunction& transfer)
    {
        // Elements of a set cannot be changed in place, so sets take a call of their own instead
        // of the array one.
        transfer.TransferSTLStyleSet(data);
    }
};

template <class F, class S> struct SerializeTraits<std::pair<F, S>>
{
    static const char* GetTypeString(const std::pair<F, S>*) { return "pair"; }
    static constexpr bool IsBasicType() { return false; }
    static constexpr bool AllowTransferOptimization() { return false; }
    static constexpr bool MightContainPPtr()
    {
        // One side that can hold references is enough. The const is removed because the
        // specializations exist for plain types: SerializeTraits<const int> would pick the generic
        // template.
        return SerializeTraits<std::remove_const_t<F>>::MightContainPPtr() || SerializeTraits<S>::MightContainPPtr();
    }
    static constexpr size_t MinimumStreamedSize()
    {
        // The parts add up: an int with a string needs at least 4 + 4 = 8 bytes.
        return SerializeTraits<std::remove_const_t<F>>::MinimumStreamedSize() +
               SerializeTraits<S>::MinimumStreamedSize();
    }
    template <class TransferFunction> static void Transfer(std::pair<F, S>& data, TransferFunction& transfer)
    {
        // In a map's own elements the key is const; the cast lets them share this Transfer with
        // plain pairs.
        transfer.Transfer(const_cast<std::remove_const_t<F>&>(data.first), "first");
        transfer.Transfer(data.second, "second");
    }
};

template <class K, class V, class C, class A> struct SerializeTraits<std::map<K, V, C, A>>
{
    // The map's own value_type has a const key. This one has a plain key, so an element can be
    // filled before it goes into the map.
    typedef std::pair<K, V> value_type;
    static const char* GetTypeString(const std::map<K, V, C, A>*) { return "map"; }
    static constexpr bool IsBasicType() { return false; }
    static constexpr bool AllowTransferOptimization() { return false; }
    static constexpr bool MightContainPPtr() { return SerializeTraits<value_type>::MightContainPPtr(); }
    static constexpr size_t MinimumStreamedSize() { return 4; }
    template <class TransferFunction> static void Transfer(std::map<K, V, C, A>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleMap(data);
    }
};

template <class K, class V, class C, class A> struct SerializeTraits<std::multimap<K, V, C, A>>
{
    typedef std::pair<K, V> value_type;
    static const char* GetTypeString(const std::multimap<K, V, C, A>*) { return "map"; }
    static constexpr bool IsBasicType() { return false; }
    static constexpr bool AllowTransferOptimization() { return false; }
    static constexpr bool MightContainPPtr() { return SerializeTraits<value_type>::MightContainPPtr(); }
    static constexpr size_t MinimumStreamedSize() { return 4; }
    template <class TransferFunction> static void Transfer(std::multimap<K, V, C, A>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleMap(data);
    }
};

// Element type of a container as the element transfer sees it (map keys without const).
template <class Container> struct NonConstContainerValueType
{
    typedef typename Container::value_type type;
};
template <class K, class V, class C, class A> struct NonConstContainerValueType<std::map<K, V, C, A>>
{
    typedef std::pair<K, V> type;
};
template <class K, class V, class C, class A> struct NonConstContainerValueType<std::multimap<K, V, C, A>>
{
    typedef std::pair<K, V> type;
};

// A container whose elements can be moved as one block (arrays of plain values).
template <class Container> constexpr bool IsMemcpyArray()
{
    typedef typename Container::value_type T;
    // Arrays of bool go element by element, even where the container has data().
    if constexpr (std::is_same_v<T, bool>)
        return false;
    else if constexpr (requires(Container c) {
                           // The container must offer data() and resize(), and the element type
                           // must allow block moves in its traits and be trivially copyable. A
                           // vector of float passes, a list of float has no data(), and a vector
                           // of strings fails on the traits.
                           c.data();
                           c.resize(size_t(0));
                       })
        return SerializeTraits<T>::AllowTransferOptimization() && std::is_trivially_copyable_v<T>;
    else
        return false;
}
