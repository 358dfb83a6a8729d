/*
 * Opens and closes a popup by switching its own object on and off. Open turns the enum value into
 * a single text key, from which the three labels get their texts, and asks a hook of the card
 * screens for the icon; no state is kept between openings.
 */
#include "game/cards/CharacterTypeInfoPopupBehaviour.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "game/cards/CardScreenServices.h"
#include "game/core/NeighbourServices.h" // DBManager.GetText
#include "game/tables/CharactersRows.gen.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// A label that is unassigned or destroyed is skipped, so the rest of the popup still fills in.
void ShowText(zunda::UILabel* label, const std::string& key)
{
    if (brask::IsAlive(label))
        label->set_text(services::GetText(brask::String::New(key)));
}
} // namespace

void CharacterTypeInfoPopupBehaviour::Open(eChType chType)
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    const char* name = EnumName(chType);
    // A value without a name falls back to its number: 7 would give "ui_character_type_info_7".
    std::string word = name != nullptr ? name : std::to_string(static_cast<int32_t>(chType));
    // The lambda takes an unsigned char because std::tolower is undefined for negative char values
    // other than EOF.
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char ch) { return std::tolower(ch); });
    const std::string key = "ui_character_type_info_" + word;
    ShowText(m_TitleLabel.Get(), key);
    ShowText(m_SubTitleLabel.Get(), key + "_spec");
    ShowText(m_DescLabel.Get(), key + "_expl");
    // When the hook is unset the icon keeps the sprite it had.
    if (brask::IsAlive(m_Icon.Get()) && CardScreens().charTypeIcon != nullptr)
        m_Icon->set_spriteName(CardScreens().charTypeIcon(chType));
}

void CharacterTypeInfoPopupBehaviour::Close()
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
}

void CharacterTypeInfoPopupBehaviour::Register(brask::ClassBuilder<CharacterTypeInfoPopupBehaviour>& c)
{
    using Self = CharacterTypeInfoPopupBehaviour;
    // The registered names are plain strings, so renaming a C++ member does not rename them here.
    c.Name("", "CharacterTypeInfoPopupBehaviour")
        .Field("m_TitleLabel", &Self::m_TitleLabel)
        .Field("m_SubTitleLabel", &Self::m_SubTitleLabel)
        .Field("m_DescLabel", &Self::m_DescLabel)
        .Field("m_Icon", &Self::m_Icon)
        .Method("Open", &Self::Open)
        .Method("Close", &Self::Close)
        .Method("OnClickCacelBtn", &Self::OnClickCacelBtn);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCharacterTypeInfoPopupBehaviourClasses()
{
    brask::ClassOf<CharacterTypeInfoPopupBehaviour>();
}
} // namespace game
