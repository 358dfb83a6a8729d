/*
 * Turns network messages into byte arrays and back, using the catalogue's MessageType for the
 * packed size and the read and write functions. Writing fills a zeroed array of exactly that size;
 * reading first has ReaderAt check that the range lies within the raw bytes. The two directions
 * fail differently: a write logs the failure and throws it on, while a read logs it and returns
 * null. The tail functions at the end handle the variable part behind the fixed fields and keep to
 * the bounds of the frame they are given.
 */
#include "game/messages/CNetConverter.h"

#include <algorithm>
#include <cstdio>

#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
// A null string becomes an empty one, so the failure log can pass on missing texts unchecked.
std::string TextOf(brask::String* s)
{
    return s ? s->ToUTF8() : std::string();
}

// The failure's message, inner cause and trace, as the runtime would print them.
void FailureLines(const std::exception& e, std::string lines[3])
{
    // A script exception fills all three lines, the second staying empty without an inner cause.
    // Any other exception gives only its what() text and leaves two lines empty.
    if (const auto* script = dynamic_cast<const brask::ScriptException*>(&e))
    {
        if (auto* ex = static_cast<System::Exception*>(script->Exception()))
        {
            lines[0] = TextOf(ex->get_Message());
            lines[1] = ex->_innerException ? TextOf(ex->_innerException->get_Message()) : std::string();
            lines[2] = TextOf(ex->get_StackTrace());
            return;
        }
    }
    lines[0] = e.what();
}
} // namespace

void CNetConverter::Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

void CNetConverter::LogFailure(const std::exception& e)
{
    // Three lines are logged each time, empty ones included, so a failure takes the same space in
    // the log whatever its kind.
    std::string lines[3];
    FailureLines(e, lines);
    for (const std::string& line : lines)
        Log(line);
}

// Shared path of all whole-message writes. The message is checked before size and write are used,
// which lets the caller pass 0 and null for them along with a null message.
ByteArray* CNetConverter::WriteWith(const NetMessage* message, int32_t size,
                                    void (*write)(const NetMessage*, ByteWriter&), ByteArray* reuse)
{
    try
    {
        if (message == nullptr)
            brask::RaiseNullReference();
        // Zero-filled, exactly the packed size (the one allocation, unless the caller's array
        // fits); bytes the write leaves alone stay zero.
        ByteArray* bytes = nullptr;
        // The caller's array is used only if its length matches exactly; a longer one would send
        // extra bytes. It is then overwritten and returned itself, so the caller must be done with
        // its old content.
        if (reuse != nullptr && reuse->Length() == static_cast<uintptr_t>(size))
        {
            std::fill_n(reuse->Data(), reuse->Length(), uint8_t{0});
            bytes = reuse;
        }
        else
            bytes = ByteArray::New(static_cast<uintptr_t>(size));
        ByteWriter w(bytes->Data(), bytes->Length());
        write(message, w);
        return bytes;
    }
    catch (const std::exception& e)
    {
        LogFailure(e);
        // Throws the same exception on, with its type kept, so the caller still has to handle it.
        throw;
    }
}

ByteArray* CNetConverter::ObjectToByteArray(const NetMessage* message)
{
    return ObjectToByteArray(message, nullptr);
}

ByteArray* CNetConverter::ObjectToByteArray(const NetMessage* message, ByteArray* reuse)
{
    const MessageType* type = MessageTypeOf(message);
    // Only a message that exists but is not in the catalogue fails here. A null one goes on to
    // WriteWith, which raises the null reference.
    if (message != nullptr && type == nullptr)
    {
        try
        {
            // Thrown inside its own try block so that it is logged like the failures in WriteWith
            // before it leaves.
            brask::Throw<System::ArgumentException>("The object is no message type of the catalogue.");
        }
        catch (const std::exception& e)
        {
            LogFailure(e);
            throw;
        }
    }
    return WriteWith(message, type ? type->packedSize : 0, type ? type->write : nullptr, reuse);
}

void CNetConverter::WriteFields(ByteWriter& bw, brask::Array<brask::Ref<brask::Object>>* fields)
{
    if (fields == nullptr)
        brask::RaiseNullReference();
    // Fields go out in array order with nothing between them. A null element raises at its place,
    // after the fields before it have been written.
    for (brask::Object* field : *fields)
        WriteField(bw, field);
}

namespace
{
template <class T> bool WriteIf(ByteWriter& bw, brask::Object* field)
{
    // Compares the exact class, so a boxed value of another type is never reinterpreted; false
    // lets the caller try the next type.
    if (field->GetClass() != brask::ClassOf<T>())
        return false;
    bw.Write<T>(*static_cast<const T*>(brask_object_unbox(field)));
    return true;
}
template <class T> bool WriteArrayIf(ByteWriter& bw, brask::Object* field)
{
    if (field->GetClass() != brask::ClassOf<brask::Array<T>>())
        return false;
    // The elements are written without a count: an array of three gives three values and nothing
    // more, so the reader must know the length from elsewhere.
    for (T v : *static_cast<brask::Array<T>*>(field))
        bw.Write<T>(v);
    return true;
}
} // namespace

void CNetConverter::WriteField(ByteWriter& bw, brask::Object* field)
{
    if (field == nullptr)
        brask::RaiseNullReference();
    // The chain stops at the first type that matches, so a field is written once. Byte arrays are
    // handled below as one block, also without a length.
    if (WriteIf<int32_t>(bw, field) || WriteIf<uint32_t>(bw, field) || WriteIf<int64_t>(bw, field) ||
        WriteIf<uint64_t>(bw, field) || WriteIf<uint16_t>(bw, field) || WriteIf<bool>(bw, field) ||
        WriteIf<int8_t>(bw, field) || WriteIf<uint8_t>(bw, field) || WriteArrayIf<int32_t>(bw, field) ||
        WriteArrayIf<int64_t>(bw, field) || WriteArrayIf<uint64_t>(bw, field) || WriteArrayIf<uint16_t>(bw, field))
        return;
    if (field->GetClass() == brask::ClassOf<ByteArray>())
    {
        auto* bytes = static_cast<ByteArray*>(field);
        bw.WriteBytes(bytes->Data(), bytes->Length());
        return;
    }
    // Records and headers are written by their own Write in the generated code; a boxed value of
    // any other type is reported and skipped, its bytes of the frame staying zero.
    Log("WriteERROR!!! " + field->GetClass()->FullName());
}

ByteReader CNetConverter::ReaderAt(const uint8_t* raw, size_t rawLength, int32_t start, int32_t size)
{
    if (raw == nullptr)
        brask::RaiseNullReference();
    // The start is checked against the length first, so the subtraction cannot wrap, and no sum is
    // formed that could overflow. With 10 raw bytes, start 8 and size 4, only 2 are left and it
    // throws; start 10 with size 0 passes.
    if (start < 0 || size < 0 || static_cast<size_t>(start) > rawLength ||
        rawLength - static_cast<size_t>(start) < static_cast<size_t>(size))
        brask::Throw<System::ArgumentException>(
            "Offset and length were out of bounds for the array or count is greater than the number of elements "
            "from index to the end of the source collection.");
    return ByteReader(raw + start, static_cast<size_t>(size));
}

NetMessage* CNetConverter::ByteArrayToObject(const uint8_t* raw, size_t rawLength, const MessageType* type,
                                             int32_t start)
{
    try
    {
        // The type is checked first because its packed size is needed for the range.
        if (type == nullptr)
            brask::Throw<System::ArgumentNullException>("Value cannot be null.\nParameter name: type");
        ByteReader r = ReaderAt(raw, rawLength, start, type->packedSize);
        return type->read(r);
    }
    catch (const std::exception& e)
    {
        LogFailure(e);
        // Every failure caught here ends as null, so callers must test the result rather than
        // expect an exception.
        return nullptr;
    }
}

NetMessage* CNetConverter::ByteArrayToObject(ByteArray* raw, const MessageType* type, int32_t start)
{
    // A null array is passed on as a null pointer of length 0; the overload logs that as a failure
    // and returns null.
    return ByteArrayToObject(raw ? raw->Data() : nullptr, raw ? raw->Length() : 0, type, start);
}

void CNetConverter::ByteCopy(ByteArray* src, ByteArray* dst, int32_t size)
{
    if (src == nullptr || dst == nullptr)
        brask::RaiseNullReference();
    if (size < 0 || src->Length() < static_cast<uintptr_t>(size) || dst->Length() < static_cast<uintptr_t>(size))
        brask::Throw<System::ArgumentException>("Destination array was not long enough.");
    std::copy_n(src->Data(), size, dst->Data());
}

ByteArray* CNetConverter::SByteToByte(brask::Array<int8_t>* bytes)
{
    if (bytes == nullptr)
        brask::RaiseNullReference();
    ByteArray* out = ByteArray::New(bytes->Length());
    // The bits are copied unchanged, so -1 comes out as 255.
    std::copy_n(reinterpret_cast<const uint8_t*>(bytes->Data()), bytes->Length(), out->Data());
    return out;
}

std::string CNetConverter::BytesText(const uint8_t* bytes, size_t length, int32_t st, int32_t size)
{
    std::string line = std::to_string(size) + "/";
    // The loop ends at index size, so size is an end position and not a count from st. With st 2
    // and size 4 the text is "4/" followed by bytes 2 and 3. A negative st starts at 0, and the
    // array's length also ends the loop.
    for (int64_t i = std::max<int64_t>(st, 0); i < size && static_cast<size_t>(i) < length; ++i)
    {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        line += hex;
    }
    return line;
}

void CNetConverter::LogBytes(const ByteArray* bytes, int32_t st, int32_t size)
{
    if (bytes == nullptr)
        brask::RaiseNullReference();
    Log(BytesText(static_cast<const uint8_t*>(bytes->Data()), bytes->Length(), st, size));
}

// ---- Tails
brask::String* ReadTailText(const uint8_t* frame, size_t start, size_t end, int64_t length)
{
    // No length or no room left gives the empty string, which also keeps the subtraction below
    // from wrapping.
    if (length <= 0 || start >= end)
        return brask::String::Empty();
    // The declared length is cut to what the frame holds. With start 100, end 110 and length 20,
    // 10 bytes are looked at; a zero byte at the fifth of them leaves 4 to decode.
    const size_t n = std::min<size_t>(static_cast<size_t>(std::min<int64_t>(length, INT32_MAX)), end - start);
    const uint8_t* text = frame + start;
    const void* zero = std::memchr(text, 0, n);
    return DecodeUtf8Lenient(text, zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - text) : n);
}

int64_t SkimTail(const MessageType& type, const NetMessage* message, const uint8_t* frame, size_t tailStart,
                 size_t frameEnd)
{
    // Reads through the tail and drops the values; only the number of records or texts read is
    // returned.
    const TailInfo& tail = type.tail;
    if (tailStart > frameEnd)
        return 0;
    auto records = [&](void (*read)(ByteReader&), int32_t size, int64_t count) {
        int64_t read_ = 0;
        // Only whole records are read, so a count from the message cannot lead past the frame.
        // With 30 bytes left, a size of 12 and a count of 5, two records are read and the last 6
        // bytes are left alone.
        for (size_t at = tailStart; read_ < count && at <= frameEnd && frameEnd - at >= static_cast<size_t>(size);
             at += static_cast<size_t>(size), ++read_)
        {
            ByteReader r(frame + at, static_cast<size_t>(size));
            read(r);
        }
        return read_;
    };
    switch (tail.kind)
    {
        case eTailKind::None:
        case eTailKind::Opaque: return 0;
        case eTailKind::Records: return records(tail.readRecord, tail.recordSize, tail.first(message));
        case eTailKind::RecordIfZero:
            return tail.first(message) == 0 ? records(tail.readRecord, tail.recordSize, 1) : 0;
        // One record is expected either way; the message's first value only chooses which of the
        // two layouts and sizes applies.
        case eTailKind::CardOrItem:
            return tail.first(message) != 0 ? records(tail.readRecord, tail.recordSize, 1)
                                            : records(tail.readOtherRecord, tail.otherRecordSize, 1);
        case eTailKind::Text: return ReadTailText(frame, tailStart, frameEnd, tail.first(message)) ? 1 : 0;
        case eTailKind::Texts:
        {
            // The second text starts after the declared length of the first, not after its zero
            // byte. With the tail from 40 to 60, a first length of 8 puts the second at 48; a
            // length of 50 is held at 60, which leaves the second empty. A negative first length
            // counts as 0.
            const int64_t first = std::max<int64_t>(tail.first(message), 0);
            ReadTailText(frame, tailStart, frameEnd, first);
            const size_t second =
                tailStart + static_cast<size_t>(std::min<int64_t>(first, static_cast<int64_t>(frameEnd - tailStart)));
            ReadTailText(frame, second, frameEnd, tail.second(message));
            return 2;
        }
    }
    return 0;
}
} // namespace game
