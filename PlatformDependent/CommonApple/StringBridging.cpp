/*
 * Converts text between std::string and NSString, with an empty string standing in wherever a
 * conversion yields null.
 */
#include "PlatformDependent/CommonApple/StringBridging.h"

std::string MakeString(const NSString* string)
{
    // The bytes need their own null test, because building a std::string from a null pointer is
    // undefined.
    const char* bytes = string != nullptr ? string->UTF8String() : nullptr;
    return bytes != nullptr ? std::string(bytes) : std::string();
}

std::shared_ptr<NSString> MakeNSString(const char* text)
{
    std::shared_ptr<NSString> string = NSString::stringWithUTF8String(text);
    return string != nullptr ? string : NSString::string();
}

std::shared_ptr<NSString> MakeNSString(const std::string& text)
{
    std::shared_ptr<NSString> string = NSString::stringWithUTF8Bytes(text.data(), text.size());
    return string != nullptr ? string : NSString::string();
}
