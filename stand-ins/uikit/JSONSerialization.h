#pragma once
// NSJSONSerialization over the property-list values of Foundation.h: objects become NSDictionary,
// arrays NSArray, texts std::string, whole numbers long long (NSDecimalNumber beyond its range),
// other numbers double, true and false bool, and null NSNull. The JSON library lives in the .cpp
// alone.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "stand-ins/uikit/Foundation.h"

struct NSError; // UIKit.h

// The JSON null value ([NSNull null]).
struct NSNull
{
};

// A whole number beyond long long, kept digit for digit (as the platform's decimal numbers keep
// long ids) and written back as it was read.
struct NSDecimalNumber
{
    std::string digits; // an optional "-", then decimal digits
};

// The parser's error domain and code, as the platform reports a text that is not JSON.
extern const char* const NSCocoaErrorDomain;
constexpr long NSPropertyListReadCorruptError = 3840;

class NSJSONSerialization
{
public:
    // JSONObjectWithData:options:error:: none, with the error set, when the bytes are not one JSON
    // value (an empty body included).
    static std::optional<std::any> JSONObjectWithData(const std::vector<uint8_t>& data, NSError* error);
    static std::optional<std::any> JSONObjectWithString(const std::string& text, NSError* error);
    // dataWithJSONObject:options:0 (compact, UTF-8): none when the value holds something JSON
    // cannot carry.
    static std::optional<std::string> dataWithJSONObject(const std::any& value);
};

// The "%@" text of a value: a text as it is, numbers in decimal, bool as 1 or 0, null as "<null>",
// containers as compact JSON.
std::string NSDescription(const std::any& value);
