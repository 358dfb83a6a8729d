#pragma once
// A text row of the design data, as the club tests load them into the data-table manager.
#include <string>

namespace clubtest
{
inline std::string TextRow(const std::string& id, const std::string& text)
{
    return "<Text Text_ID=\"" + id + "\" Text_Content=\"" + text + "\" Text_Content_en=\"" + text + "\"/>";
}
} // namespace clubtest
