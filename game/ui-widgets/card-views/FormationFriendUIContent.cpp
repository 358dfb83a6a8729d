/*
 * Shows a friend's card in a list entry and keeps the hero or friend state in the frame's sprite
 * name alone, with no separate flag.
 */
#include "game/ui-widgets/card-views/FormationFriendUIContent.h"

#include <string>

#include "game/player/InvenCard.h" // the card the setter is given
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// get_IsHero compares against the very name set_IsHero writes, so the frame art and this constant
// have to change together.
constexpr const char* kHeroFrame = "thumbFrame_hero";
constexpr const char* kFriendFrame = "thumbFrame_friend";
} // namespace

void FormationFriendUIContent::set_CardInfo(InvenCard* value)
{
    Start();
    CardListUIContent::set_CardInfo(value);
}

bool FormationFriendUIContent::get_IsHero()
{
    // Without a frame, or with another sprite name, the answer is false, so false does not prove
    // that the friend frame is showing.
    brask::String* name = m_Frame != nullptr ? brask::Ref<zunda::UISprite>(m_Frame)->get_spriteName() : nullptr;
    return name != nullptr && name->ToUTF8() == kHeroFrame;
}

void FormationFriendUIContent::set_IsHero(bool value)
{
    if (m_Frame != nullptr)
        brask::Ref<zunda::UISprite>(m_Frame)->set_spriteName(brask::String::New(value ? kHeroFrame : kFriendFrame));
}

void FormationFriendUIContent::Start()
{
    // set_CardInfo may get here before the regular start does. The flag makes that later call do
    // nothing; otherwise its PrintText would replace the text of a card already drawn.
    if (m_IsStarted)
        return;
    m_IsStarted = true;
    PrintText(brask::String::New(""));
}

void FormationFriendUIContent::Register(brask::ClassBuilder<FormationFriendUIContent>& c)
{
    using Self = FormationFriendUIContent;
    c.Name("", "FormationFriendUIContent")
        .Field("m_Frame", &Self::m_Frame)
        .Field("m_IsStarted", &Self::m_IsStarted, BRASK_FIELD_PRIVATE)
        .Method("set_CardInfo", &Self::set_CardInfo)
        .Method("get_IsHero", &Self::get_IsHero)
        .Method("set_IsHero", &Self::set_IsHero)
        .Method("Start", &Self::Start);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterFormationFriendUIContentClasses()
{
    brask::ClassOf<FormationFriendUIContent>();
}
} // namespace game
