#pragma once
// CNetConverter: between message objects and their bytes, without state.
//   Writing:  ObjectToByteArray (one array of exactly the packed size), WriteFields / WriteField
//             (one value by its run-time type; any other type logs "WriteERROR!!! " + its name and
//             writes nothing).
//   Reading:  ByteArrayToObject by type (null after three log lines on any failure) and
//             ByteArrayToObject<T> (the same three lines, then the failure goes on to the caller);
//             TailReader<T>, which steps through a tail by T's packed size and never past the
//             frame's end.
//   Sizes and utilities: GetSize, ByteCopy, ArrayMemCopy, SByteToByte, LogBytes.
// A failure is a script exception (brask::ScriptException); the three lines are its message, its
// inner cause and its trace. Everything runs on the main thread.
#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>

#include "game/messages/MessageRegistry.h"

namespace game
{
using ByteArray = brask::Array<uint8_t>;

class CNetConverter
{
public:
    // ---- Writing
    // The bytes of a message: a zero-filled array of the type's packed size (the one allocation)
    // written by the type's Write. A null message or a failing write: three lines, then the
    // failure is passed on and no bytes come back.
    static ByteArray* ObjectToByteArray(const NetMessage* message);
    // The same bytes written into `reuse` when it has exactly the packed size (zeroed first, as a
    // new array is), else into a new array: a sender that keeps its last array sends a repeated
    // message without allocating.
    static ByteArray* ObjectToByteArray(const NetMessage* message, ByteArray* reuse);
    template <class T> static ByteArray* ObjectToByteArray(const T* message)
    {
        static_assert(std::is_base_of_v<NetMessage, T>);
        return WriteWith(message, T::kPackedSize,
                         [](const NetMessage* m, ByteWriter& w) { static_cast<const T*>(m)->Write(w); });
    }
    // Writes each boxed value by its run-time type (exact types only): Int32, UInt32, Int64,
    // UInt64, UInt16, Boolean, SByte, Byte, and arrays of Byte, Int32, Int64, UInt64, UInt16.
    // Anything else logs "WriteERROR!!! " + the type's name and writes nothing.
    static void WriteFields(ByteWriter& bw, brask::Array<brask::Ref<brask::Object>>* fields);
    static void WriteField(ByteWriter& bw, brask::Object* field);

    // ---- Reading
    // One message of `type` from raw[start, start + packed size). Null after three lines when the
    // bytes run out, the start lies outside, or the type is unknown.
    static NetMessage* ByteArrayToObject(const uint8_t* raw, size_t rawLength, const MessageType* type, int32_t start);
    static NetMessage* ByteArrayToObject(ByteArray* raw, const MessageType* type, int32_t start);
    // One message (T*) or record (T, by value) at `start`; a failure logs three lines and is
    // passed on.
    template <class T> static auto ByteArrayToObject(const uint8_t* raw, size_t rawLength, int32_t start)
    {
        try
        {
            ByteReader r = ReaderAt(raw, rawLength, start, T::kPackedSize);
            if constexpr (std::is_base_of_v<NetMessage, T>)
                return T::Read(r);
            else
                return T::Parse(r);
        }
        catch (const std::exception& e)
        {
            LogFailure(e);
            throw;
        }
    }

    // ---- Sizes and utilities
    template <class T> static constexpr int32_t GetSize() { return T::kPackedSize; }
    static int32_t GetSize(const MessageType* type) { return type->packedSize; }
    // Copies `size` bytes from the start of src to the start of dst; raises ArgumentException
    // without copying when either is shorter.
    static void ByteCopy(ByteArray* src, ByteArray* dst, int32_t size);
    // Copies element i of src to element i of dst for every index of dst; raises
    // IndexOutOfRangeException at the first index src lacks (the earlier ones are copied).
    template <class M> static void ArrayMemCopy(const brask::Array<M>* src, brask::Array<M>* dst)
    {
        if (src == nullptr || dst == nullptr)
            brask::RaiseNullReference();
        for (uintptr_t i = 0; i < dst->Length(); ++i)
            (*dst)[i] = (*const_cast<brask::Array<M>*>(src))[i];
    }
    static ByteArray* SByteToByte(brask::Array<int8_t>* bytes);
    // One line: size, "/", then bytes[st, size) as two lower-case hex digits each.
    static void LogBytes(const ByteArray* bytes, int32_t st, int32_t size);
    static std::string BytesText(const uint8_t* bytes, size_t length, int32_t st, int32_t size);

    // The three lines of a failure: its message, its inner cause, its trace.
    static void LogFailure(const std::exception& e);
    static void Log(const std::string& line);

private:
    static ByteReader ReaderAt(const uint8_t* raw, size_t rawLength, int32_t start, int32_t size);
    static ByteArray* WriteWith(const NetMessage* message, int32_t size, void (*write)(const NetMessage*, ByteWriter&),
                                ByteArray* reuse = nullptr);
};

// Reads the records of a tail one at a time: from `start` (the frame start + the reply's packed
// size) by T's packed size, at most `count` records, and never past `end` (the frame start + its
// size): the first record that does not fit ends the walk.
template <class T> class TailReader
{
public:
    TailReader(const uint8_t* data, size_t start, size_t end, int64_t count)
        : m_Data(data), m_Offset(start), m_End(end), m_Left(count)
    {
    }
    bool Next(T& out)
    {
        if (m_Left <= 0 || m_Offset > m_End || m_End - m_Offset < static_cast<size_t>(T::kPackedSize))
            return false;
        ByteReader r(m_Data + m_Offset, T::kPackedSize);
        out.Read(r);
        m_Offset += T::kPackedSize;
        --m_Left;
        return true;
    }
    size_t Offset() const { return m_Offset; }

private:
    const uint8_t* m_Data;
    size_t m_Offset;
    size_t m_End;
    int64_t m_Left;
};

// Reads one whole frame's tail by the type's tail form, within [tailStart, frameEnd): every
// record that fits, the texts clipped to what is there. Returns the records and texts read (the
// fuzzer and the frame builder's checks use it; handlers read the tails they need themselves).
int64_t SkimTail(const MessageType& type, const NetMessage* message, const uint8_t* frame, size_t tailStart,
                 size_t frameEnd);
// The text tail of `length` bytes at `start`, cut at the first zero byte, never past `end`.
brask::String* ReadTailText(const uint8_t* frame, size_t start, size_t end, int64_t length);
} // namespace game
