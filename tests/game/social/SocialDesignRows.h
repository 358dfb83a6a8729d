/*
 * Resets the data-table manager and fills it from inline XML, so tests read fixed rows without
 * resource files. Load takes the singleton after the reset and loads five tables, the texts last,
 * built row by row with TextRow. Characters and items hold text ids, not names: item 77 points to
 * it_name_77, whose text row says "Blue Stone". The rows stay in the shared manager until it is
 * reset again.
 */
#pragma once
// The design rows the social message tests read through the data-table manager: a card character
// and a stone item with their names, the texts the lines and boxes fill, two prohibited words and
// three invitation rewards.
#include <string>

#include "game/dbmanager/DBManager.h"

namespace social_rows
{
constexpr int32_t kCharacter = 9001; // fire, value 4, "Kim Star"
constexpr int32_t kItem = 77;        // wind, value 2, "Blue Stone"

// The text goes into the attributes unescaped, so it must hold no double quote, ampersand or
// less-than sign. Both content columns get the same text.
inline std::string TextRow(const std::string& id, const std::string& text)
{
    return "<Text Text_ID=\"" + id + "\" Text_Content=\"" + text + "\" Text_Content_en=\"" + text + "\"/>";
}

inline void Load()
{
    game::DBManager::ResetForTests();
    game::DBManager* db = game::DBManager::get_Instance();
    db->LoadResourceXmlText(
        game::eDB::CHARACTER, "characters",
        R"(<Characters><Character Ch_ID="9001" Ch_Number="9001" Ch_Value="4" Ch_Name_ID="ch_name_9001" Ch_Element="fire"/></Characters>)");
    db->LoadResourceXmlText(
        game::eDB::ITEM, "items",
        R"(<Items><Item It_ID="77" It_na_id="it_name_77" It_Value="2" It_Element="wind"/></Items>)");
    // The two sorts differ in reach: the chat tests filter "darn" but let "boss" through, while a
    // club name holding "boss" is refused.
    db->LoadResourceXmlText(game::eDB::PROHIBIT, "prohibits",
                            R"(<Prohibits><Prohibit Prohibit_ID="1" Prohibit_Word="darn" Prohibit_sort="1"/>
                               <Prohibit Prohibit_ID="2" Prohibit_Word="boss" Prohibit_sort="2"/></Prohibits>)");
    db->LoadResourceXmlText(game::eDB::VEVENT, "vevents",
                            R"(<Vevents><Vevent Index="1" count="1" Content="1" Value="100"/>
                               <Vevent Index="2" count="3" Content="1" Value="300"/>
                               <Vevent Index="3" count="5" Content="1" Value="500"/></Vevents>)");
    const std::string texts =
        "<Texts>" + TextRow("ch_name_9001", "Kim Star") + TextRow("it_name_77", "Blue Stone") +
        TextRow("Gacha_info_grade", "{0}*") + TextRow("ch_chat_gain_12", "{0} scouted {1}!") +
        TextRow("ch_chat_gain_3", "{0} found {1}!") + TextRow("ch_chat_writer_system", "[System]") +
        TextRow("ch_chat_writer_user", "{0}:") + TextRow("ch_chat_writer_club", "[Club] {0}:") +
        TextRow("ch_chat_channel_enter", "Channel {0}") + TextRow("ui_club_chat_enter_success", "Club chat open") +
        TextRow("ui_club_history_join_notice", "{0} joined") + TextRow("ui_club_create_rank", "10") +
        TextRow("ui_club_creation_popup_gold", "50000") + TextRow("ui_forum_input_opinion", "Your opinion") +
        TextRow("ui_club_mandate_success_content", "{0} leads now") + "</Texts>";
    db->LoadResourceXmlText(game::eDB::TEXT, "texts", texts);
}
} // namespace social_rows
