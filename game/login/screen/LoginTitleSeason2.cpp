/*
 * Runs a title animation as two independent callback chains set up on each enabling. One waits for
 * the title's fade to finish and then reveals the season neon; the other waits for the tween list
 * to end and then fires the impact with its effects, shake and sound. Textures and sounds are
 * requested by name from the bundle manager up front, and the sounds are later played by the same
 * names. Layout references are checked before use, so a missing one drops its own part and the
 * rest continues.
 */
#include "game/login/screen/LoginTitleSeason2.h"

#include <string>

#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/GameActions.h" // StringAudioClipAction
#include "game/core/Util.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "scripting-api/gameobjects/Component.h" // TypeOf
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
brask::String* S(const char* text)
{
    return brask::String::New(text);
}

// Number n of the background textures.
brask::String* BackgroundName(int n)
{
    // The zero is part of the literal, so 4 gives "title2_bg04" but 10 would give "title2_bg010";
    // numbers must stay single digits.
    return brask::String::New("title2_bg0" + std::to_string(n));
}

// Requests one background for a widget; a null widget is skipped without a load.
void Dress(zunda::UITexture* texture, int n)
{
    brask::Ref<zunda::UITexture> widget = texture;
    if (widget == nullptr)
        return;
    AssetBundleManager::get_Instance()->ExecutePlayTextureAssetLoad(
        widget->get_gameObject(), BackgroundName(n), KestoEngine::TypeOf<zunda::UITexture>(), eASSETSHADER::NONE);
}

// Takes the component base so that sprites and plain transforms share one path. It switches on the
// whole game object, and nothing in this class switches it off again.
void Show(KestoEngine::Component* part)
{
    brask::Ref<KestoEngine::Component> shown = part;
    if (shown != nullptr)
        shown->get_gameObject()->SetActive(true);
}
} // namespace

brask::String* LoginTitleSeason2::VersionText()
{
    brask::Ref<brask::String> version = Util::GetAppVersion();
    // A null version leaves just "v"; "1.2.0" would give "v1.2.0".
    return brask::String::New("v" + (version != nullptr ? version->ToUTF8() : std::string()));
}

void LoginTitleSeason2::OnEnable()
{
    LoadBackgroundImages();
    // Callbacks are bound by method name, and the same string is registered in Register, so a
    // rename must change both. Assigning replaces the previous handler, so enabling again does not
    // stack a second one.
    if (brask::Ref<zunda::TweenAlpha> fade = TwAlphaTitle.Get())
        fade->onFinished = zunda::UITweener::OnFinished::Create(this, "EndAlphaTitle");
    if (brask::Ref<CListTween> list = ListTweenNum2.Get())
        list->EndListTween = CListTween::OnFinished::Create(this, "ActionImpactTime");
    if (brask::Ref<zunda::UILabel> version = LabelVersion.Get())
        version->set_text(VersionText());
    AssetBundleManager* bundles = AssetBundleManager::get_Instance();
    // Both requests share a completion that does nothing, and the impact does not wait for either.
    for (const char* sound : {c_TitleBGM, c_ImpactSound})
        bundles->LoadSoundAssetObject(S(sound), StringAudioClipAction::Create(this, "OnlyLoadSeason2TitleSound"));
}

void LoginTitleSeason2::LoadBackgroundImages()
{
    Dress(TexSky, 1);
    Dress(TexMoon, 2);
    Dress(TexGround, 3);
    Dress(TexStadium_L, 4);
    Dress(TexStadium_R, 4);
}

void LoginTitleSeason2::EndAlphaTitle(zunda::UITweener*)
{
    Show(SprTitleSeasonNeon.Get());
}

void LoginTitleSeason2::ActionImpactTime(CListTween*)
{
    Show(SprEffect0.Get());
    Show(SprEffect1.Get());
    // The new duration stays on the tween, since enabling does not restore the old one.
    if (brask::Ref<zunda::TweenAlpha> prompt = TwAlphaTouchScreen.Get())
        prompt->duration = c_TouchPromptFade;
    Show(SprTitleNeon.Get());
    Show(ParentFragments.Get());
    Show(ParentSmallFragments.Get());
    if (brask::Ref<CCameraShakeLocal> shake = m_Shake.Get())
    {
        shake->set_enabled(true);
        shake->StartShake(c_ImpactShake, false);
    }
    if (CSoundManager* sound = CSoundManager::get_Instance())
    {
        sound->PlaySeason2TitleBGM(S(c_TitleBGM));
        sound->PlaySound(S(c_ImpactSound), true);
    }
}

// The strings here are the names that callbacks use to find methods, so they must match the
// literals in OnEnable.
void LoginTitleSeason2::Register(brask::ClassBuilder<LoginTitleSeason2>& c)
{
    using Self = LoginTitleSeason2;
    c.Name("", "LoginTitleSeason2")
        .Field("m_Shake", &Self::m_Shake)
        .Field("ListTweenNum2", &Self::ListTweenNum2)
        .Field("LabelVersion", &Self::LabelVersion)
        .Field("TexSky", &Self::TexSky)
        .Field("TexMoon", &Self::TexMoon)
        .Field("TexStadium_L", &Self::TexStadium_L)
        .Field("TexStadium_R", &Self::TexStadium_R)
        .Field("TexGround", &Self::TexGround)
        .Field("TwAlphaTitle", &Self::TwAlphaTitle)
        .Field("TwAlphaTouchScreen", &Self::TwAlphaTouchScreen)
        .Field("SprTitleNeon", &Self::SprTitleNeon)
        .Field("SprTitleSeasonNeon", &Self::SprTitleSeasonNeon)
        .Field("SprEffect0", &Self::SprEffect0)
        .Field("SprEffect1", &Self::SprEffect1)
        .Field("ParentFragments", &Self::ParentFragments)
        .Field("ParentSmallFragments", &Self::ParentSmallFragments)
        .Method("OnEnable", &Self::OnEnable)
        .Method("LoadBackgroundImages", &Self::LoadBackgroundImages)
        .Method("EndAlphaTitle", &Self::EndAlphaTitle)
        .Method("ActionImpactTime", &Self::ActionImpactTime)
        .Method("OnlyLoadSeason2TitleSound", &Self::OnlyLoadSeason2TitleSound);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterLoginTitleSeason2Classes()
{
    brask::ClassOf<LoginTitleSeason2>();
}
} // namespace game
