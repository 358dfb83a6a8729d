#pragma once
// System.Text.Encoding of the class library, with the two encodings the code uses: UTF-8 (no byte
// order mark) and 7-bit ASCII ('?' for every character above 127).
#include <cstdint>
#include <string_view>

#include "stand-ins/brask/Brask.h"

namespace brask
{
// A new byte array holding a copy of `bytes`.
Array<uint8_t>* NewByteArray(std::string_view bytes);
} // namespace brask

namespace System::Text
{
class Encoding : public brask::Object
{
    BRASK_CLASS(Encoding, brask::Object)
public:
    // The bytes of `s`; a null string raises ArgumentNullException.
    virtual brask::Array<uint8_t>* GetBytes(brask::String* s);
    // The text of `bytes`; a null array raises ArgumentNullException.
    virtual brask::String* GetString(brask::Array<uint8_t>* bytes);
    // The name used in mail and HTTP headers ("utf-8", "us-ascii").
    virtual brask::String* get_HeaderName();

    static Encoding* get_UTF8();
    static Encoding* get_ASCII();
};

class UTF8Encoding : public Encoding
{
    BRASK_CLASS(UTF8Encoding, Encoding)
};

class ASCIIEncoding : public Encoding
{
    BRASK_CLASS(ASCIIEncoding, Encoding)
public:
    brask::Array<uint8_t>* GetBytes(brask::String* s) override;
    brask::String* GetString(brask::Array<uint8_t>* bytes) override;
    brask::String* get_HeaderName() override;
};
} // namespace System::Text
