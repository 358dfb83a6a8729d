#pragma once
// UILocalizeSprite: a sprite whose image has a variant per language. The screen or prefab names the
// base sprite; the widget shows the player's language's variant (UIUtil.ConvertToLocalizeSpriteName)
// at start, on every "OnLocalize" broadcast and when enabled again.
#include "zunda/UISprite.h"

namespace game
{
class UILocalizeSprite : public zunda::UISprite
{
    BRASK_CLASS(UILocalizeSprite, zunda::UISprite)
public:
    bool fullLocalize;
    bool makePixelPerfect;
    // The base (unlocalized) name; none until first known.
    brask::Ref<brask::String> mOrgSpriteName;

    void Ctor();
    bool get_isFullLocalize() { return fullLocalize; }
    void set_isFullLocalize(bool value) { fullLocalize = value; }
    bool get_ismakePixelPerfect() { return makePixelPerfect; }
    void set_ismakePixelPerfect(bool value) { makePixelPerfect = value; }

    void OnEnable() override;
    void OnStart() override;
    // The name shown: the localized one.
    brask::String* get_spriteName() override { return UISprite::get_spriteName(); }
    // Keeps `value` as the base name and shows its variant while the game runs.
    void set_spriteName(brask::String* value) override;

    void Localize();
    void OnLocalize() { Localize(); }
};
} // namespace game
