#pragma once
// The design tables' XML as the world reads it: a plain scan of the elements of one tag and their
// name="value" attributes (the world needs a few columns of a few tables; no schema, no entities).
#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace servers
{
using DesignElement = std::map<std::string, std::string>;

// The attributes of each element `tag` of a design table's XML text, in the text's order.
inline std::vector<DesignElement> DesignElementsOf(const std::string& xml, const std::string& tag)
{
    std::vector<DesignElement> rows;
    const std::string head = "<" + tag + " ";
    for (size_t at = xml.find(head); at != std::string::npos; at = xml.find(head, at))
    {
        at += head.size();
        const size_t close = std::min(xml.find('>', at), xml.size());
        DesignElement& row = rows.emplace_back();
        for (size_t eq = xml.find("=\"", at); eq < close; eq = xml.find("=\"", eq + 2))
        {
            const size_t nameStart = xml.find_last_of(" \t\n", eq) + 1;
            const size_t valueEnd = xml.find('"', eq + 2);
            if (valueEnd == std::string::npos || valueEnd > close)
                break;
            row[xml.substr(nameStart, eq - nameStart)] = xml.substr(eq + 2, valueEnd - eq - 2);
            eq = valueEnd - 1;
        }
        at = close;
    }
    return rows;
}

// An attribute as a whole number: 0 when it is missing or no number.
inline int32_t DesignNumber(const DesignElement& row, const char* name)
{
    const auto it = row.find(name);
    if (it == row.end())
        return 0;
    try
    {
        return std::stoi(it->second);
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

// An attribute as a single-precision number, as the client's tables hold it: 0 when it is missing or no number.
inline float DesignDecimal(const DesignElement& row, const char* name)
{
    const auto it = row.find(name);
    if (it == row.end())
        return 0.0f;
    try
    {
        return std::stof(it->second);
    }
    catch (const std::exception&)
    {
        return 0.0f;
    }
}
} // namespace servers
