#include "stand-ins/uikit/JSONSerialization.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "stand-ins/uikit/UIKit.h" // NSError

const char* const NSCocoaErrorDomain = "NSCocoaErrorDomain";

namespace
{
std::any FromJSON(const nlohmann::json& j)
{
    switch (j.type())
    {
        case nlohmann::json::value_t::object:
        {
            NSDictionary d;
            for (auto it = j.begin(); it != j.end(); ++it)
                d[it.key()] = FromJSON(it.value());
            return d;
        }
        case nlohmann::json::value_t::array:
        {
            NSArray a;
            a.reserve(j.size());
            for (const nlohmann::json& v : j)
                a.push_back(FromJSON(v));
            return a;
        }
        case nlohmann::json::value_t::string: return j.get<std::string>();
        case nlohmann::json::value_t::boolean: return j.get<bool>();
        case nlohmann::json::value_t::number_integer: return j.get<long long>();
        case nlohmann::json::value_t::number_unsigned: return static_cast<long long>(j.get<unsigned long long>());
        case nlohmann::json::value_t::number_float: return j.get<double>();
        default: return NSNull{};
    }
}

bool ToJSON(const std::any& v, nlohmann::json& out)
{
    if (auto* s = std::any_cast<std::string>(&v))
        out = *s;
    else if (auto* c = std::any_cast<const char*>(&v))
        out = std::string(*c ? *c : "");
    else if (auto* b = std::any_cast<bool>(&v))
        out = *b;
    else if (auto* i = std::any_cast<long long>(&v))
        out = *i;
    else if (auto* n = std::any_cast<int>(&v))
        out = *n;
    else if (auto* l = std::any_cast<long>(&v))
        out = *l;
    else if (auto* d = std::any_cast<double>(&v))
    {
        // A whole number that a property list keeps as a double is written as one.
        if (*d == static_cast<double>(static_cast<long long>(*d)) && std::abs(*d) < 9.0e15)
            out = static_cast<long long>(*d);
        else
            out = *d;
    }
    else if (std::any_cast<NSNull>(&v) != nullptr || !v.has_value())
        out = nullptr;
    else if (auto* a = std::any_cast<NSArray>(&v))
    {
        out = nlohmann::json::array();
        for (const std::any& e : *a)
        {
            nlohmann::json item;
            if (!ToJSON(e, item))
                return false;
            out.push_back(std::move(item));
        }
    }
    else if (auto* m = std::any_cast<NSDictionary>(&v))
    {
        out = nlohmann::json::object();
        for (const auto& [key, e] : *m)
        {
            nlohmann::json item;
            if (!ToJSON(e, item))
                return false;
            out[key] = std::move(item);
        }
    }
    else
        return false;
    return true;
}
} // namespace

std::optional<std::any> NSJSONSerialization::JSONObjectWithString(const std::string& text, NSError* error)
{
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded())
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
    return FromJSON(parsed);
}

std::optional<std::any> NSJSONSerialization::JSONObjectWithData(const std::vector<uint8_t>& data, NSError* error)
{
    return JSONObjectWithString(std::string(data.begin(), data.end()), error);
}

std::optional<std::string> NSJSONSerialization::dataWithJSONObject(const std::any& value)
{
    nlohmann::json j;
    if (!ToJSON(value, j))
        return std::nullopt;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string NSDescription(const std::any& value)
{
    if (auto* s = std::any_cast<std::string>(&value))
        return *s;
    if (auto* b = std::any_cast<bool>(&value))
        return *b ? "1" : "0";
    if (std::any_cast<NSNull>(&value) != nullptr)
        return "<null>";
    nlohmann::json j;
    if (!ToJSON(value, j))
        return {};
    return j.dump();
}
