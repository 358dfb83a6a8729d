#include "game/data/ByteStream.h"

#include "Runtime/Utilities/UTF8.h"

namespace System::IO
{
void EndOfStreamException::Register(brask::ClassBuilder<EndOfStreamException>& c)
{
    c.Name("System.IO", "EndOfStreamException", brask::kCorlibImage);
}
} // namespace System::IO

namespace game
{
namespace wire
{
void RaiseWritePastEnd()
{
    brask::Throw<System::NotSupportedException>("Memory stream is not expandable.");
}
void RaiseReadPastEnd()
{
    brask::Throw<System::IO::EndOfStreamException>("Unable to read beyond the end of the stream.");
}
} // namespace wire

uint32_t ByteReader::Read7BitEncodedInt()
{
    uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7)
    {
        const uint8_t b = Read<uint8_t>();
        value |= static_cast<uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0)
            return value;
    }
    brask::Throw<System::FormatException>("Too many bytes in what should have been a 7 bit encoded Int32.");
}

brask::String* ByteReader::ReadString()
{
    const uint32_t count = Read7BitEncodedInt();
    if (count > static_cast<uint32_t>(INT32_MAX))
        brask::Throw<System::IO::EndOfStreamException>("Negative string length.");
    // Take checks the count against what is left before anything is sized from it.
    const uint8_t* bytes = Take(count);
    return DecodeUtf8Lenient(bytes, count);
}

void GrowingByteWriter::Write7BitEncodedInt(uint32_t value)
{
    while (value >= 0x80)
    {
        Write<uint8_t>(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    Write<uint8_t>(static_cast<uint8_t>(value));
}

void GrowingByteWriter::WriteString(brask::String* s)
{
    if (s == nullptr)
        brask::Throw<System::ArgumentNullException>("Value cannot be null.\nParameter name: value");
    const std::string utf8 = EncodeUtf8(s);
    Write7BitEncodedInt(static_cast<uint32_t>(utf8.size()));
    WriteBytes(utf8.data(), utf8.size());
}

brask::String* DecodeUtf8Lenient(const uint8_t* bytes, size_t count)
{
    if (count == 0)
        return brask::String::Empty();
    // A UTF-8 text never has more UTF-16 units than bytes.
    std::vector<UTF16> units(count);
    const UTF8* source = bytes;
    const UTF8* const end = bytes + count;
    UTF16* target = units.data();
    UTF16* const targetEnd = units.data() + units.size();
    while (source < end)
    {
        const ConversionResult r = ConvertUTF8toUTF16(&source, end, &target, targetEnd, lenientConversion);
        if (r == conversionOK)
            break;
        // An ill-formed or cut-off sequence: one replacement character, then resume after its
        // lead byte and any continuation bytes that belong to it.
        *target++ = 0xFFFD;
        ++source;
        while (source < end && (*source & 0xC0) == 0x80)
            ++source;
    }
    return brask::String::NewUTF16(units.data(), static_cast<int32_t>(target - units.data()));
}

std::string EncodeUtf8(const brask::String* s)
{
    if (s == nullptr || s->Length() == 0)
        return {};
    std::string out(static_cast<size_t>(s->Length()) * 4, '\0');
    int written = 0;
    ConvertUTF16toUTF8(s->Chars(), s->Length(), out.data(), written);
    out.resize(static_cast<size_t>(written));
    return out;
}
} // namespace game
