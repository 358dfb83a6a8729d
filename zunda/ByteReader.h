#pragma once
// ByteReader: reads a language file (or any UTF-8 text asset) line by line, and into a dictionary
// of "key = value" lines: control bytes before a line are skipped (so empty lines vanish), lines
// end at a line feed or a carriage return, "//" starts a comment line, a value's "\n" becomes a
// line feed and a later line of the same key wins. A UTF-8 byte-order mark before the first key
// is dropped.
#include <cstdint>

#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class TextAsset;
}

namespace zunda
{
class ByteReader : public brask::Object
{
    BRASK_CLASS(ByteReader, brask::Object)
public:
    using ByteArray = brask::Array<uint8_t>;
    using StringMap = System::Collections::Generic::Dictionary<brask::Ref<brask::String>, brask::Ref<brask::String>>;

    brask::Ref<ByteArray> mBuffer;
    int32_t mOffset;

    void Ctor(ByteArray* bytes) { mBuffer = bytes; }
    void Ctor(KestoEngine::TextAsset* asset);
    static ByteReader* New(ByteArray* bytes);
    static ByteReader* New(KestoEngine::TextAsset* asset);

    bool get_canRead();
    // The next line without its end, or null when only control bytes remain.
    brask::String* ReadLine();
    // UTF-8 decoding of count bytes from start.
    static brask::String* ReadLine(ByteArray* buffer, int32_t start, int32_t count);
    StringMap* ReadDictionary();
};
} // namespace zunda
