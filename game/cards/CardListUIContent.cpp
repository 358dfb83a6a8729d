#include "game/cards/CardListUIContent.h"

#include <string>

#include "game/player/InvenCard.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
void CardListUIContent::PrintText(brask::String* txt)
{
    if (m_TextLabel != nullptr)
        brask::Ref<zunda::UILabel>(m_TextLabel)->set_text(txt);
}

void CardListUIContent::PrintCategory(eSortCategory category)
{
    std::string text;
    if (m_CardInfo != nullptr && category == eSortCategory::LV)
        text = FormatValues(TableHolders::GetText(brask::String::New("ui_ch_level"))->ToUTF8(),
                            int32_t{brask::Ref<InvenCard>(m_CardInfo)->get_Lv()});
    PrintText(brask::String::New(text));
}

void CardListUIContent::Register(brask::ClassBuilder<CardListUIContent>& c)
{
    using Self = CardListUIContent;
    c.Name("", "CardListUIContent")
        .Field("m_ImgSpr", &Self::m_ImgSpr)
        .Field("m_TextLabel", &Self::m_TextLabel)
        .Field("m_CardInfo", &Self::m_CardInfo, BRASK_FIELD_PRIVATE)
        .Field("m_IsUsed", &Self::m_IsUsed, BRASK_FIELD_PRIVATE)
        .Field("m_SelectNum", &Self::m_SelectNum, BRASK_FIELD_PRIVATE)
        .Method("get_CardInfo", &Self::get_CardInfo)
        .Method("set_CardInfo", &Self::set_CardInfo)
        .Method("get_IsUsed", &Self::get_IsUsed)
        .Method("set_IsUsed", &Self::set_IsUsed)
        .Method("get_SelectNum", &Self::get_SelectNum)
        .Method("set_SelectNum", &Self::set_SelectNum)
        .Method("UncheckCost", &Self::UncheckCost)
        .Method("PrintText", &Self::PrintText);
}
BRASK_REGISTER_AT_STARTUP(CardListUIContent)
} // namespace game
