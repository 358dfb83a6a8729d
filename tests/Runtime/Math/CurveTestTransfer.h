/*
 * Turns an object into bytes and back by way of the object's own Transfer method. Both classes
 * choose a branch at compile time from the field's type: copy an arithmetic value, loop over a
 * dynamic_array, or call the field's Transfer, which comes back here for its parts. The reader
 * ignores names and follows only its position, so fields must be visited with the same types and
 * order as when written.
 */
#pragma once
// A minimal byte-stream transfer pair for tests of the curve and gradient layouts: scalars are
// written little-endian at their natural size, growable arrays as a 32-bit count and elements,
// structures through their own Transfer. The writer also records each field name.
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

template <class T> struct IsTestDynamicArray : std::false_type
{
};
template <class T, size_t A> struct IsTestDynamicArray<dynamic_array<T, A>> : std::true_type
{
};

class TestWriteTransfer
{
public:
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> names;

    bool IsReading() const { return false; }
    bool IsWriting() const { return true; }
    void SetVersion(int) {}
    void Align()
    {
        // Pads with zeros to a multiple of 4: 66 bytes become 68.
        while (bytes.size() % 4)
            bytes.push_back(0);
    }
    template <class T> void Transfer(T& v, const char* name, unsigned = 0)
    {
        // Recorded before branching, so an array's name comes ahead of its "size" and "data"
        // entries.
        names.push_back(name);
        if constexpr (std::is_arithmetic_v<T>)
        {
            const std::uint8_t* p = reinterpret_cast<const std::uint8_t*>(&v);
            bytes.insert(bytes.end(), p, p + sizeof(T));
        }
        else if constexpr (IsTestDynamicArray<T>::value)
        {
            std::int32_t n = (std::int32_t)v.size();
            Transfer(n, "size");
            for (size_t i = 0; i < v.size(); ++i)
                Transfer(v[i], "data");
        }
        else
            v.Transfer(*this);
    }
};

class TestReadTransfer
{
public:
    explicit TestReadTransfer(const std::vector<std::uint8_t>& b) : bytes(b) {}
    // A reference, not a copy: the vector must outlive the reader.
    const std::vector<std::uint8_t>& bytes;
    size_t pos = 0;

    bool IsReading() const { return true; }
    bool IsWriting() const { return false; }
    void SetVersion(int) {}
    // Skips the writer's padding: 66 + 3 = 69, cut down to 68.
    void Align() { pos = (pos + 3) & ~size_t(3); }
    template <class T> void Transfer(T& v, const char*, unsigned = 0)
    {
        if constexpr (std::is_arithmetic_v<T>)
        {
            std::memcpy(&v, bytes.data() + pos, sizeof(T));
            pos += sizeof(T);
        }
        else if constexpr (IsTestDynamicArray<T>::value)
        {
            std::int32_t n = 0;
            Transfer(n, "size");
            v.resize_initialized(n, typename T::value_type());
            for (size_t i = 0; i < v.size(); ++i)
                Transfer(v[i], "data");
        }
        else
            v.Transfer(*this);
    }
};
