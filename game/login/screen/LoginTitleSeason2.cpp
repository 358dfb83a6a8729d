#include "game/login/screen/LoginTitleSeason2.h"

#include <string>

#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/Util.h"
#include "scripting-api/gameobjects/Component.h" // TypeOf
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
// Number n of the background textures.
brask::String* BackgroundName(int n)
{
    return brask::String::New("title2_bg0" + std::to_string(n));
}

void Dress(zunda::UITexture* texture, int n)
{
    brask::Ref<zunda::UITexture> widget = texture;
    if (widget == nullptr)
        return;
    AssetBundleManager::get_Instance()->ExecutePlayTextureAssetLoad(
        widget->get_gameObject(), BackgroundName(n), KestoEngine::TypeOf<zunda::UITexture>(), eASSETSHADER::NONE);
}
} // namespace

brask::String* LoginTitleSeason2::VersionText()
{
    brask::Ref<brask::String> version = Util::GetAppVersion();
    return brask::String::New("v" + (version != nullptr ? version->ToUTF8() : std::string()));
}

void LoginTitleSeason2::OnEnable()
{
    LoadBackgroundImages();
    if (brask::Ref<zunda::UILabel> version = LabelVersion.Get())
        version->set_text(VersionText());
    if (CSoundManager* sound = CSoundManager::get_Instance())
        sound->PlaySeason2TitleBGM(brask::String::New(c_TitleBGM));
}

void LoginTitleSeason2::LoadBackgroundImages()
{
    Dress(TexSky, 1);
    Dress(TexMoon, 2);
    Dress(TexGround, 3);
    Dress(TexStadium_L, 4);
    Dress(TexStadium_R, 4);
}

void LoginTitleSeason2::Register(brask::ClassBuilder<LoginTitleSeason2>& c)
{
    using Self = LoginTitleSeason2;
    c.Name("", "LoginTitleSeason2")
        .Field("LabelVersion", &Self::LabelVersion)
        .Field("TexSky", &Self::TexSky)
        .Field("TexMoon", &Self::TexMoon)
        .Field("TexStadium_L", &Self::TexStadium_L)
        .Field("TexStadium_R", &Self::TexStadium_R)
        .Field("TexGround", &Self::TexGround)
        .Method("OnEnable", &Self::OnEnable)
        .Method("LoadBackgroundImages", &Self::LoadBackgroundImages);
}
BRASK_REGISTER_AT_STARTUP(LoginTitleSeason2)
} // namespace game
