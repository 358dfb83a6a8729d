/*
 * Converts between JSON text and property-list values held in std::any. Reading feeds nlohmann's
 * event parser into ValueBuilder, which nests containers on a stack and leaves the finished root
 * in m_Result. Writing goes the other way through the recursive ToJSON, which tests the held type
 * branch by branch and gives up on the first it does not know. NSDescription shares that writer
 * for whatever it does not word itself.
 */
#include "stand-ins/uikit/JSONSerialization.h"

#include <climits>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "stand-ins/uikit/UIKit.h" // NSError

const char* const NSCocoaErrorDomain = "NSCocoaErrorDomain";

namespace
{
// Accepts an optional "-" followed by at least one digit, so "-" and "" fail, as do "1.0" and
// "1e3".
bool IsWholeNumberText(const std::string& text)
{
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// Builds the property-list values as the parser reads them, so a whole number too long for
// long long keeps its digits instead of passing through a double.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json>
{
public:
    bool null() override { return Put(NSNull{}); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(static_cast<long long>(value)); }
    bool number_unsigned(number_unsigned_t value) override
    {
        // Values from 9223372036854775808 up to the unsigned maximum still arrive here exactly and
        // are kept as digits.
        if (value > static_cast<number_unsigned_t>(LLONG_MAX))
            return Put(NSDecimalNumber{std::to_string(value)});
        return Put(static_cast<long long>(value));
    }
    bool number_float(number_float_t value, const string_t& text) override
    {
        // The parser also reports integers beyond 64 bits as floats; 18446744073709551617 arrives
        // here, and its source text keeps the digits the double would lose.
        if (IsWholeNumberText(text))
            return Put(NSDecimalNumber{text});
        return Put(static_cast<double>(value));
    }
    bool string(string_t& value) override { return Put(value); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override
    {
        m_Open.push_back(Open{NSDictionary{}, {}});
        return true;
    }
    bool key(string_t& name) override
    {
        m_Open.back().key = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override
    {
        m_Open.push_back(Open{NSArray{}, {}});
        return true;
    }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    std::any Result() { return std::move(m_Result); }

private:
    struct Open
    {
        std::any container; // NSDictionary or NSArray
        std::string key;    // the member being read
    };
    // Files a finished value in the innermost open container, or as the result when none is open.
    // A repeated member name overwrites the earlier value.
    bool Put(std::any value)
    {
        if (m_Open.empty())
            m_Result = std::move(value);
        else if (auto* d = std::any_cast<NSDictionary>(&m_Open.back().container))
            (*d)[m_Open.back().key] = std::move(value);
        else
            std::any_cast<NSArray>(&m_Open.back().container)->push_back(std::move(value));
        return true;
    }
    bool Close()
    {
        // The container is moved out and its level popped before Put, so that it lands in its
        // parent. For {"a":[1]} the array level is popped holding [1], then stored under the key
        // "a" that the object level still remembers.
        std::any done = std::move(m_Open.back().container);
        m_Open.pop_back();
        return Put(std::move(done));
    }

    std::vector<Open> m_Open;
    std::any m_Result;
};

std::string Quoted(const std::string& text)
{
    // Non-ASCII text stays as UTF-8, and invalid bytes become the replacement character instead of
    // making dump throw.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Compact JSON, members in key order; false when the value holds something JSON cannot carry.
bool ToJSON(const std::any& v, std::string& out)
{
    // any_cast matches the exact type and never converts, so int, long and long long each need a
    // branch, and a float or an unsigned value ends in the final refusal.
    if (auto* s = std::any_cast<std::string>(&v))
        out += Quoted(*s);
    else if (auto* c = std::any_cast<const char*>(&v))
        out += Quoted(std::string(*c ? *c : ""));
    else if (auto* b = std::any_cast<bool>(&v))
        out += *b ? "true" : "false";
    else if (auto* i = std::any_cast<long long>(&v))
        out += std::to_string(*i);
    else if (auto* n = std::any_cast<int>(&v))
        out += std::to_string(*n);
    else if (auto* l = std::any_cast<long>(&v))
        out += std::to_string(*l);
    else if (auto* big = std::any_cast<NSDecimalNumber>(&v))
    {
        if (!IsWholeNumberText(big->digits))
            return false;
        out += big->digits;
    }
    else if (auto* d = std::any_cast<double>(&v))
    {
        // A whole number that a property list keeps as a double is written as one.
        if (*d == static_cast<double>(static_cast<long long>(*d)) && std::abs(*d) < 9.0e15)
            out += std::to_string(static_cast<long long>(*d));
        else
            out += nlohmann::json(*d).dump();
    }
    else if (std::any_cast<NSNull>(&v) != nullptr || !v.has_value())
        out += "null";
    else if (auto* a = std::any_cast<NSArray>(&v))
    {
        out += '[';
        for (size_t k = 0; k < a->size(); ++k)
        {
            if (k > 0)
                out += ',';
            if (!ToJSON((*a)[k], out))
                return false;
        }
        out += ']';
    }
    else if (auto* m = std::any_cast<NSDictionary>(&v))
    {
        out += '{';
        bool first = true;
        for (const auto& [key, e] : *m)
        {
            if (!first)
                out += ',';
            first = false;
            out += Quoted(key) + ':';
            if (!ToJSON(e, out))
                return false;
        }
        out += '}';
    }
    else
        return false;
    return true;
}
} // namespace

std::optional<std::any> NSJSONSerialization::JSONObjectWithString(const std::string& text, NSError* error)
{
    ValueBuilder builder;
    // Parsing is strict: further text after the first value fails too.
    if (!nlohmann::json::sax_parse(text, &builder))
    {
        if (error != nullptr)
        {
            error->domain = NSCocoaErrorDomain;
            error->code = NSPropertyListReadCorruptError;
            error->userInfo.clear();
            error->userInfo["NSLocalizedDescription"] =
                std::string("The data couldn\u2019t be read because it isn\u2019t in the correct format.");
        }
        return std::nullopt;
    }
    // A JSON null answers an optional that holds NSNull, so it differs from the empty optional of
    // a failure.
    return builder.Result();
}

std::optional<std::any> NSJSONSerialization::JSONObjectWithData(const std::vector<uint8_t>& data, NSError* error)
{
    return JSONObjectWithString(std::string(data.begin(), data.end()), error);
}

std::optional<std::string> NSJSONSerialization::dataWithJSONObject(const std::any& value)
{
    std::string text;
    // A refusal deep inside a container leaves partial output behind, so the text is discarded.
    if (!ToJSON(value, text))
        return std::nullopt;
    return text;
}

std::string NSDescription(const std::any& value)
{
    if (auto* s = std::any_cast<std::string>(&value))
        return *s;
    // Only a bool at the top level reads 1 or 0; inside a container ToJSON writes true or false.
    if (auto* b = std::any_cast<bool>(&value))
        return *b ? "1" : "0";
    if (std::any_cast<NSNull>(&value) != nullptr)
        return "<null>";
    std::string text;
    if (!ToJSON(value, text))
        return {};
    return text;
}
