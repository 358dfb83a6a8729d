#pragma once
// LoginTitleSeason2: the second season's title on the login screen's root ParentSeason2, in its
// least form. Each enabling dresses the sky, moon, ground and both stadium halves with the bundle
// textures "title2_bg01" to "title2_bg04" (the two halves share number 4), shows the version and
// starts the season's title music. The fragments, neon, shake and tween list come with the title's
// full art.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UILabel;
class UITexture;
} // namespace zunda

namespace game
{
class LoginTitleSeason2 : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LoginTitleSeason2, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* c_TitleBGM = "Season2Title_bgm_0";

    brask::Ref<zunda::UILabel> LabelVersion;
    brask::Ref<zunda::UITexture> TexSky;
    brask::Ref<zunda::UITexture> TexMoon;
    brask::Ref<zunda::UITexture> TexStadium_L;
    brask::Ref<zunda::UITexture> TexStadium_R;
    brask::Ref<zunda::UITexture> TexGround;

    // "v" and the app's version, as the title and the login screen show it.
    static brask::String* VersionText();

    void OnEnable();
    void LoadBackgroundImages();
};
} // namespace game
