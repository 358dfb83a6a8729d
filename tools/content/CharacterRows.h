#pragma once
// The opening every design-data character row shares, for the builders of the character table's
// rows (the design data's own and the match fixture's).
#include <string>

namespace content
{
// A character row up to its name key: its id and number, and its picture id, the id itself, so
// that each character has its own thumbnail and pictures ("<id>_CI", "<id>_CS", "<id>_CO"). Only
// the collection book's placeholder is written without one (picture 0).
// A later form of an evolution line names the line's first (`number`) as its number.
inline std::string CharacterRowHead(int id, int number)
{
    const std::string n = std::to_string(id);
    return "  <Character Ch_ID=\"" + n + "\" Ch_Number=\"" + std::to_string(number) + "\" Ch_Image_ID=\"" + n +
           "\" Ch_Name_ID=\"tx_ch_" + n + "\"";
}
inline std::string CharacterRowHead(int id)
{
    return CharacterRowHead(id, id);
}
} // namespace content
