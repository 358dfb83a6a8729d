#include "game/lobby/MainNavigation.h"

#include "game/lobby/MenuMain.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"

namespace game
{
namespace
{
void SetText(KestoEngine::GameObject* obj, const char* text)
{
    if (!brask::IsAlive(obj))
        return;
    if (zunda::UILabel* label = obj->GetComponent<zunda::UILabel>(); brask::IsAlive(label))
        label->set_text(brask::String::New(text));
}

// Local x on screen and off screen; y and z stay.
struct ButtonPlace
{
    brask::Ref<KestoEngine::GameObject> MainNavigation::*button;
    float shownX;
    float hiddenX;
};
constexpr ButtonPlace kPlaces[] = {
    {&MainNavigation::BackButton, -432, -522}, {&MainNavigation::HomeButton, 436, 546},
    {&MainNavigation::CoinIcon, 375, 438},     {&MainNavigation::CoinText, 345, 409},
    {&MainNavigation::ItemIcon, -371, -434},   {&MainNavigation::ItemText, -337, -400},
};
} // namespace

void MainNavigation::Start()
{
    initTexts();
    initGages();
    if (zunda::TweenPosition* tween = GetComponent<zunda::TweenPosition>(); brask::IsAlive(tween))
    {
        tween->Play(true);
        tween->Reset();
    }
}

void MainNavigation::initTexts()
{
    SetText(nameLabel.Get(), "NAME");
    SetText(rankText.Get(), "1");
    SetText(stLabel.Get(), "0/0");
    SetText(spLabel.Get(), "0/0");
    SetText(CoinText.Get(), "0");
    SetText(ItemText.Get(), "0");
}

void MainNavigation::initGages()
{
    if (!brask::IsAlive(rankGage.Get()))
        return;
    if (zunda::UISlider* slider = rankGage->GetComponent<zunda::UISlider>(); brask::IsAlive(slider))
        slider->set_sliderValue(0.5f);
}

void MainNavigation::PlaceButtons(bool shown)
{
    for (const ButtonPlace& place : kPlaces)
    {
        KestoEngine::GameObject* button = (this->*place.button).Get();
        if (!brask::IsAlive(button))
            continue;
        brask::Ref<KestoEngine::Transform> trans = button->get_transform();
        KestoEngine::Vector3 pos = trans->get_localPosition();
        pos.x = shown ? place.shownX : place.hiddenX;
        trans->set_localPosition(pos);
    }
}

void MainNavigation::setShowButtons()
{
    PlaceButtons(true);
}

void MainNavigation::setHideButtons()
{
    StartCoroutine(brask::String::New("hide_buttons"));
}

brask::Enumerator MainNavigation::hide_buttons()
{
    co_yield KestoEngine::WaitForSeconds::New(c_HideDelay);
    PlaceButtons(false);
}

void MainNavigation::onBackButtonPress()
{
    if (MenuMain* menu = MenuMain::instance.Get(); brask::IsAlive(menu))
        menu->onGotoBack();
}

void MainNavigation::onHomeButtonPress()
{
    if (MenuMain* menu = MenuMain::instance.Get(); brask::IsAlive(menu))
        menu->onGoToMain();
}

void MainNavigation::Register(brask::ClassBuilder<MainNavigation>& c)
{
    using Self = MainNavigation;
    c.Name("", "MainNavigation")
        .Field("BackButton", &Self::BackButton)
        .Field("HomeButton", &Self::HomeButton)
        .Field("CoinIcon", &Self::CoinIcon)
        .Field("CoinText", &Self::CoinText)
        .Field("ItemIcon", &Self::ItemIcon)
        .Field("ItemText", &Self::ItemText)
        .Field("rankText", &Self::rankText)
        .Field("nameLabel", &Self::nameLabel)
        .Field("stLabel", &Self::stLabel)
        .Field("spLabel", &Self::spLabel)
        .Field("rankGage", &Self::rankGage)
        .Field("stGage", &Self::stGage)
        .Field("stGageTail", &Self::stGageTail)
        .Field("spGage", &Self::spGage)
        .Field("spGageTail", &Self::spGageTail)
        .Method("Start", &Self::Start)
        .Method("initTexts", &Self::initTexts)
        .Method("initGages", &Self::initGages)
        .Method("setShowButtons", &Self::setShowButtons)
        .Method("setHideButtons", &Self::setHideButtons)
        .Method("hide_buttons", &Self::hide_buttons)
        .Method("onBackButtonPress", &Self::onBackButtonPress)
        .Method("onHomeButtonPress", &Self::onHomeButtonPress);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMainNavigationClasses()
{
    brask::ClassOf<MainNavigation>();
}
} // namespace game
