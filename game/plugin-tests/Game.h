#pragma once
// Game: the account test application's game screen. "Back" returns to the member or the guest
// screen; a bound account also reaches the dialog, request and social screens, and sees its
// avatar picture and its country's flag, downloaded over HTTP from the account platform's user and
// image servers (settings "SmeldTestUserServer" and "SmeldTestImageServer"; without one nothing
// is downloaded).
#include "game/plugin-tests/RazurovZedaDurerurod.h"
#include "scripting-api/math/Shapes.h"

namespace KestoEngine
{
class Texture2D;
}

namespace game
{
class Game : public RazurovZedaDurerurod
{
    BRASK_CLASS(Game, RazurovZedaDurerurod)
public:
    static constexpr const char* c_UserServerSetting = "SmeldTestUserServer";
    static constexpr const char* c_ImageServerSetting = "SmeldTestImageServer";

    KestoEngine::Rect backButtonRect;
    KestoEngine::Rect dialogButtonRect;
    KestoEngine::Rect requestButtonRect;
    KestoEngine::Rect socialButtonRect;
    brask::Ref<KestoEngine::Texture2D> avatarTexture;
    brask::Ref<KestoEngine::Texture2D> flagTexture;

    // The two addresses of the bound account's pictures ("" without a server setting).
    static std::string AvatarUrl(const std::string& server, const std::string& uid);
    static std::string FlagUrl(const std::string& server, const std::string& country);

    void Ctor();
    void Start();
    void OnMyGUI() override;

private:
    brask::Enumerator Download(brask::String* url, bool avatar);
};
} // namespace game
