/*
 * Fills one list row from a Justenc record: SetData shows or hides the row, hands the element id
 * to ShowMaterialThumbnail for the picture, and writes the amount and the level into their labels.
 * The constructor builds the accent colours that SetData picks from by index, so it has to run
 * first. Register publishes the fields and SetData under string names.
 */
#include "game/ui-widgets/card-views/DefiniteEnchantItem.h"

#include <string>

#include "game/core/NeighbourServices.h" // DBManager.GetText
#include "game/player/InvenCard.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/StonesRows.gen.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
brask::String* S(const std::string& text)
{
    return brask::String::New(text.c_str());
}
} // namespace

void DefiniteEnchantItem::Ctor()
{
    // SetData takes the length of this array as the upper limit of its index, so a fourth entry
    // would make colorInd 3 valid as well.
    m_EvolColor = Colors::New(3);
    m_EvolColor->Data()[0] = KestoEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    m_EvolColor->Data()[1] = KestoEngine::Color(255 / 255.0f, 244 / 255.0f, 127 / 255.0f, 1.0f);
    m_EvolColor->Data()[2] = KestoEngine::Color(255 / 255.0f, 161 / 255.0f, 85 / 255.0f, 1.0f);
    m_EvolColor_o = KestoEngine::Color(97 / 255.0f, 66 / 255.0f, 32 / 255.0f, 1.0f);
}

void DefiniteEnchantItem::SetData(Justenc* enc, int32_t colorInd)
{
    if (enc == nullptr)
    {
        get_gameObject()->SetActive(false);
        return;
    }
    // Undoes the hiding of an earlier call with null, so the same row can be filled again.
    get_gameObject()->SetActive(true);
    brask::Ref<Justenc> row = enc;
    // The picture, the amount and the level are each optional: a widget left null is skipped and
    // the others are still filled.
    if (m_CharIcon != nullptr)
        ShowMaterialThumbnail(m_CharIcon.Get(), row->get_Je_element_id());
    // A material number of 5 is shown as "*5".
    if (m_CntLabel != nullptr)
        brask::Ref<zunda::UILabel>(m_CntLabel)->set_text(S(FormatValues("*{0}", row->get_Je_material_number())));
    if (m_EvolveCnt == nullptr)
        return;
    brask::Ref<zunda::UILabel> level = m_EvolveCnt;
    // Without the design texts the key stands for its text.
    brask::Ref<brask::String> format = services::GetText(S("ui_item_justenc_level"));
    level->set_text(S(FormatValues(format != nullptr ? format->ToUTF8() : std::string("ui_item_justenc_level"),
                                   row->get_Je_state_result())));
    // The accents are entries 1 and 2; entry 0, the plain white, is never applied.
    if (colorInd > 0 && colorInd < static_cast<int32_t>(m_EvolColor->Length()))
    {
        level->set_effectColor(m_EvolColor_o);
        level->set_color(m_EvolColor->Data()[colorInd]);
    }
}

void DefiniteEnchantItem::ShowMaterialThumbnail(zunda::UISprite* sprite, int32_t characterId)
{
    if (!brask::IsAlive(sprite))
        return;
    // The sprite call takes a card and not an id, so a temporary card is built from the character
    // id; this method keeps no reference to it afterwards.
    brask::Ref<InvenCard> material =
        InvenCard::New(0, characterId, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    ResourceManager::get_Instance()->SetCharThumbnailImgSpr(sprite, material.Get(), true, nullptr);
}

void DefiniteEnchantItem::Register(brask::ClassBuilder<DefiniteEnchantItem>& c)
{
    using Self = DefiniteEnchantItem;
    c.Name("", "DefiniteEnchantItem")
        .Constructor(&Self::Ctor)
        .Field("m_CharIcon", &Self::m_CharIcon)
        .Field("m_CntLabel", &Self::m_CntLabel)
        .Field("m_EvolveCnt", &Self::m_EvolveCnt)
        .Field("m_EvolColor", &Self::m_EvolColor, BRASK_FIELD_PRIVATE)
        .Field("m_EvolColor_o", &Self::m_EvolColor_o, BRASK_FIELD_PRIVATE)
        .Method("SetData", &Self::SetData);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterDefiniteEnchantItemClasses()
{
    brask::ClassOf<DefiniteEnchantItem>();
}
} // namespace game
