/*
 * A sprite that shows the language variant of the image name it is given. The name as given is
 * kept in mOrgSpriteName, while the base class holds the converted one; Localize converts again
 * from the kept name whenever the variant may have changed. Conversion on start, on enable and on
 * setting a name takes place only while the application is playing.
 */
#include "game/ui-widgets/controls/UILocalizeSprite.h"

#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/services/Application.h"

namespace game
{
void UILocalizeSprite::Ctor()
{
    UISprite::Ctor();
    makePixelPerfect = true;
}

void UILocalizeSprite::set_spriteName(brask::String* value)
{
    // The unconverted name is kept because each later conversion starts from it; converting a name
    // that was already converted would not start from the original.
    mOrgSpriteName = value;
    if (KestoEngine::Application::get_isPlaying())
        UISprite::set_spriteName(UIUtil::ConvertToLocalizeSpriteName(value, fullLocalize));
    else
        UISprite::set_spriteName(value);
}

void UILocalizeSprite::Localize()
{
    // Without a name set from code, the one held by the base class is taken as the original, once,
    // before the next line overwrites it.
    if (mOrgSpriteName == nullptr)
        mOrgSpriteName = UISprite::get_spriteName();
    // Calls the base setter on purpose: this class's own setter would store the converted name as
    // the original.
    UISprite::set_spriteName(UIUtil::ConvertToLocalizeSpriteName(mOrgSpriteName.Get(), fullLocalize));
    if (makePixelPerfect)
        MakePixelPerfect();
}

void UILocalizeSprite::OnStart()
{
    UISprite::OnStart();
    if (!KestoEngine::Application::get_isPlaying())
        return;
    if (mOrgSpriteName == nullptr)
        mOrgSpriteName = UISprite::get_spriteName();
    Localize();
}

// On a first enable ahead of OnStart, mOrgSpriteName is still null unless a name was set from
// code; OnStart then does the first conversion.
void UILocalizeSprite::OnEnable()
{
    UISprite::OnEnable();
    // A sprite enabled again after a language change shows the new variant.
    if (KestoEngine::Application::get_isPlaying() && mOrgSpriteName != nullptr)
        Localize();
}

void UILocalizeSprite::Register(brask::ClassBuilder<UILocalizeSprite>& c)
{
    using Self = UILocalizeSprite;
    c.Name("", "UILocalizeSprite")
        .Field("fullLocalize", &Self::fullLocalize)
        .Field("makePixelPerfect", &Self::makePixelPerfect)
        .Field("mOrgSpriteName", &Self::mOrgSpriteName, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_isFullLocalize", &Self::get_isFullLocalize)
        .Method("set_isFullLocalize", &Self::set_isFullLocalize)
        .Method("get_ismakePixelPerfect", &Self::get_ismakePixelPerfect)
        .Method("set_ismakePixelPerfect", &Self::set_ismakePixelPerfect)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnStart", &Self::OnStart)
        .Method("get_spriteName", &Self::get_spriteName)
        .Method("set_spriteName", &Self::set_spriteName)
        .Method("Localize", &Self::Localize)
        .Method("OnLocalize", &Self::OnLocalize);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterUILocalizeSpriteClasses()
{
    brask::ClassOf<UILocalizeSprite>();
}
} // namespace game
