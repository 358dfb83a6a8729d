#pragma once
// LoginTitleSeason2: the second season's title on the login screen's root ParentSeason2. Each
// enabling dresses the sky, moon, ground and both stadium halves with the bundle textures
// "title2_bg01" to "title2_bg04" (the two halves share number 4), chains the title's fade to its
// season neon and the end of its tween list to the impact, shows the version and preloads the
// season's two sounds. At the impact the effects, the neon and both fragment layers appear, the
// touch prompt's fade quickens, the screen shakes and the season music starts.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class AudioClip;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class TweenAlpha;
class UILabel;
class UISprite;
class UITexture;
class UITweener;
} // namespace zunda

namespace game
{
class CCameraShakeLocal;
class CListTween;

class LoginTitleSeason2 : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LoginTitleSeason2, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* c_TitleBGM = "Season2Title_bgm_0";
    static constexpr const char* c_ImpactSound = "Season2Title_Eff_1";
    // The impact's shake, kept on its object afterwards.
    static constexpr float c_ImpactShake = 36.0f;
    // The touch prompt's fade from the impact on.
    static constexpr float c_TouchPromptFade = 0.04f;

    brask::Ref<CCameraShakeLocal> m_Shake;
    brask::Ref<CListTween> ListTweenNum2;
    brask::Ref<zunda::UILabel> LabelVersion;
    brask::Ref<zunda::UITexture> TexSky;
    brask::Ref<zunda::UITexture> TexMoon;
    brask::Ref<zunda::UITexture> TexStadium_L;
    brask::Ref<zunda::UITexture> TexStadium_R;
    brask::Ref<zunda::UITexture> TexGround;
    brask::Ref<zunda::TweenAlpha> TwAlphaTitle;
    brask::Ref<zunda::TweenAlpha> TwAlphaTouchScreen;
    brask::Ref<zunda::UISprite> SprTitleNeon;
    brask::Ref<zunda::UISprite> SprTitleSeasonNeon;
    brask::Ref<zunda::UISprite> SprEffect0;
    brask::Ref<zunda::UISprite> SprEffect1;
    brask::Ref<KestoEngine::Transform> ParentFragments;
    brask::Ref<KestoEngine::Transform> ParentSmallFragments;

    // "v" and the app's version, as the title and the login screen show it.
    static brask::String* VersionText();

    void OnEnable();
    void LoadBackgroundImages();
    void EndAlphaTitle(zunda::UITweener* tween);
    void ActionImpactTime(CListTween* listtween);
    // The preload's completion: the sounds wait in the bundle manager until they play.
    void OnlyLoadSeason2TitleSound(brask::String* filename, KestoEngine::AudioClip* clip) {}
};
} // namespace game
