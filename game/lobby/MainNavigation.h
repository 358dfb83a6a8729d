#pragma once
// MainNavigation: a navigation bar with back and home buttons, the currency icons and the player's
// gauges. Its button handlers reach the lobby controller's back and home operations; the six
// buttons and icons move on and off screen along x.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class MainNavigation : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MainNavigation, KestoEngine::ZedaDurerurod)
public:
    // How long setHideButtons waits before the buttons leave the screen.
    static constexpr float c_HideDelay = 0.1f;

    brask::Ref<KestoEngine::GameObject> BackButton;
    brask::Ref<KestoEngine::GameObject> HomeButton;
    brask::Ref<KestoEngine::GameObject> CoinIcon;
    brask::Ref<KestoEngine::GameObject> CoinText;
    brask::Ref<KestoEngine::GameObject> ItemIcon;
    brask::Ref<KestoEngine::GameObject> ItemText;
    brask::Ref<KestoEngine::GameObject> rankText;
    brask::Ref<KestoEngine::GameObject> nameLabel;
    brask::Ref<KestoEngine::GameObject> stLabel;
    brask::Ref<KestoEngine::GameObject> spLabel;
    brask::Ref<KestoEngine::GameObject> rankGage;
    brask::Ref<KestoEngine::GameObject> stGage;
    brask::Ref<KestoEngine::GameObject> stGageTail;
    brask::Ref<KestoEngine::GameObject> spGage;
    brask::Ref<KestoEngine::GameObject> spGageTail;

    void Start();
    void initTexts();
    void initGages();
    void setShowButtons();
    void setHideButtons();
    brask::Enumerator hide_buttons();
    void onBackButtonPress();
    void onHomeButtonPress();

private:
    void PlaceButtons(bool shown);
};
} // namespace game
