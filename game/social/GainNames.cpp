/*
 * Looks up a character's or an item's row and composes its coloured name from the grade text, the
 * row's name and the colour of its element.
 */
#include "game/social/GainNames.h"

#include "game/dbmanager/DBManager.h"
#include "game/resources/ResourceManager.h"
#include "game/social/TypedText.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
std::string Text(brask::String* id)
{
    brask::String* text = id != nullptr ? DBManager::get_Instance()->GetText(id) : nullptr;
    // A missing id or text becomes an empty string, so the link still carries its colour and
    // grade.
    return text != nullptr ? text->ToUTF8() : std::string();
}

GainName Named(int32_t value, brask::String* nameId, eChElement element)
{
    GainName out;
    out.elementColor = ResourceManager::get_Instance()->GetElementColor(element);
    out.color = "[" + zunda::ZundaTools::EncodeColor(out.elementColor)->ToUTF8() + "]";
    const std::string grade = FormatText(TextOf("Gacha_info_grade"), {std::to_string(value)});
    // The colour is the third value but stands first: grade "G3", name "Ann" and colour "[FF0000]"
    // give "[FF0000]G3 Ann[-]".
    out.link = FormatText("{2}{0} {1}[-]", {grade, Text(nameId), out.color});
    return out;
}
} // namespace

bool CharacterGainName(int32_t characterId, GainName& out)
{
    Character* row = DBManager::get_Instance()->GetCharacter(characterId);
    // Without a row `out` is left untouched, so the return value has to be checked before it is
    // used.
    if (row == nullptr)
        return false;
    out = Named(row->get_Ch_Value(), row->get_Ch_Name_ID(), row->get_Ch_Element());
    return true;
}

bool ItemGainName(int32_t itemId, GainName& out)
{
    Item* row = DBManager::get_Instance()->GetItem(itemId);
    if (row == nullptr)
        return false;
    out = Named(row->get_It_Value(), row->get_It_na_id(), row->get_It_Element());
    return true;
}

std::string GainTextId(int32_t path)
{
    return "ch_chat_gain_" + std::to_string(path);
}
} // namespace game
