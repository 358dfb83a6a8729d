/*
 * Builds the gacha screen as a tree of plain objects in code and hands back pointers to the parts
 * the tests drive. Small helpers make one ball, one card place or one effect each, and
 * BuildGachaScreenTree hangs them under a panel and a separate performance page. The fields are
 * linked by hand, so each Awake called here comes after the fields it may read are set, and the
 * panel's comes last of all. Panel, page and popup are handed over inactive; the tests switch the
 * panel on, and the draw brings up the rest. The durations are short and fixed, and the waiting
 * times in the tests depend on them.
 */
#include "tests/game/shop/GachaScreenTree.h"

#include <string>

#include "game/cards/CardListUIContent.h"
#include "game/cards/SealedCardBehaviour.h"
#include "game/shop/GachaFinishPopupBehaviour.h"
#include "game/shop/GachaPerformPage.h"
#include "game/shop/GachaScenePanel.h"
#include "game/shop/GachaSceneTab.h"
#include "game/shop/RareGacha1Layout.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenColor.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenTransform.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace gachatest
{
using namespace game;
using GO = KestoEngine::GameObject;

namespace
{
// Returned switched off, so the effect stays hidden until the ball's code turns it on.
UISpriteAnimationInstant* Anim(GO* parent, const char* name)
{
    GO* go = TreeObject(name, parent);
    go->AddComponent<zunda::UISprite>();
    auto* anim = go->AddComponent<UISpriteAnimationInstant>();
    go->SetActive(false);
    return anim;
}
// Makes one ball with its flight, its three sprites and its effects. It is inactive from the
// start, which is how the tests tell a ball in use from an idle one.
GachaShipBehaviour* Ship(GO* parent, int i)
{
    GO* go = TreeObject(("Ship" + std::to_string(i)).c_str(), parent);
    go->SetActive(false);
    // A flight of 0.2 s, which together with the take-off delay fits easily into the 2 s that the
    // tests allow for landing.
    auto* flight = StoppedTween<zunda::TweenTransform>(go, 0.2f);
    (void)flight;
    auto* ship = go->AddComponent<GachaShipBehaviour>();
    ship->m_TwTrans = flight;
    // No star burst: the ball takes off 0.4 s after it is made.
    ship->m_FlyBallNormal = TreeObject("FlyNormal", go)->AddComponent<zunda::UISprite>();
    ship->m_FlyBallSpecial = TreeObject("FlySpecial", go)->AddComponent<zunda::UISprite>();
    ship->m_StopBallSpr = TreeObject("Stop", go)->AddComponent<zunda::UISprite>();
    ship->m_ShockEff = Anim(go, "Shock");
    ship->m_SteamEff = Anim(go, "Steam");
    ship->m_WindowEff = Anim(go, "Window");
    ship->m_FullbodyEff = Anim(go, "Fullbody");
    GO* gp = TreeObject("Gp", go);
    // Two tweens share this object, one moving and one fading it, and the ball keeps a pointer to
    // the fade only.
    StoppedTween<zunda::TweenPosition>(gp, 0.1f);
    ship->m_GpEff = StoppedTween<zunda::TweenAlpha>(gp, 0.1f);
    gp->SetActive(false);
    // Called only now, when every sprite, effect and tween is in its field.
    ship->Awake();
    return ship;
}
// Makes one card place: the back that disappears when the card turns, the fading cover, and the
// card entry with its new badge.
SealedCardBehaviour* Place(GO* parent, const char* name)
{
    GO* go = TreeObject(name, parent);
    StoppedTween<zunda::TweenTransform>(go, 0.1f);
    auto* place = go->AddComponent<SealedCardBehaviour>();
    place->m_Back = TreeObject("Back", go)->AddComponent<zunda::UISprite>();
    GO* cover = TreeObject("Cover", go);
    StoppedTween<zunda::TweenAlpha>(cover, 0.1f);
    place->m_CoverTexture = cover->AddComponent<zunda::UITexture>();
    GO* entryObj = TreeObject("Card", go);
    auto* entry = entryObj->AddComponent<CardListUIContent>();
    entry->m_ImgSpr = TreeObject("Thumbnail", entryObj)->AddComponent<zunda::UISprite>();
    GO* badge = TreeObject("New", entryObj);
    // The tests read this tween to see whether the badge's fade has played, so it has to sit on
    // the same object as m_IsNewObj.
    StoppedTween<zunda::TweenAlpha>(badge, 0.1f);
    entry->m_IsNewObj = badge;
    place->m_CardContent = entry;
    go->SetActive(false);
    return place;
}
} // namespace

KestoEngine::GameObject* TreeObject(const char* name, KestoEngine::GameObject* parent)
{
    // Without a parent the object stays at the top level, as the panel and the page do.
    GO* go = GO::New(brask::String::New(name));
    if (parent != nullptr)
        go->get_transform()->set_parent(parent->get_transform());
    return go;
}

GachaScreenTree BuildGachaScreenTree()
{
    GachaScreenTree tree;
    // References into tree, so assigning to these names fills the struct that is returned.
    GachaScenePanel*& panel = tree.panel;
    GachaPerformPage*& page = tree.page;
    GachaFinishPopupBehaviour*& popup = tree.popup;
    GO* root = TreeObject("GachaPanel");
    // Switched off before the panel component is added, so that nothing below it counts as active
    // while the tree is half built.
    root->SetActive(false);
    panel = root->AddComponent<GachaScenePanel>();
    panel->m_PatPatObj = TreeObject("PatPat", root);
    panel->m_PatPatSlider = panel->m_PatPatObj->AddComponent<zunda::UISlider>();
    panel->m_PatPatFulleff = StoppedTween<zunda::TweenColor>(panel->m_PatPatObj.Get(), 0.5f);
    // The order of the three lights matters, since the gauge lights them by index.
    for (int i = 0; i < 3; ++i)
        panel->m_PatPatFullObj->Add(TreeObject(("Lit" + std::to_string(i)).c_str(), panel->m_PatPatObj.Get()));
    panel->m_PatPatInfoPopup = TreeObject("PatPatHelp", root);
    // Type 0 becomes the rare tab and 1 the friend tab. The page in this loop is the tab's object
    // and hides the outer page, which is still unset here.
    for (int tabType : {0, 1})
    {
        GO* page = TreeObject(tabType == 0 ? "RareTab" : "FriendTab", root);
        page->SetActive(false);
        auto* tabPage = page->AddComponent<TabPageBehaviour>();
        auto* tab = page->AddComponent<GachaSceneTab>();
        tab->m_TabType = tabType;
        tab->m_TabColor = kTabColour;
        tab->m_BtnsTw = StoppedTween<zunda::TweenPosition>(page, 0.3f);
        tab->m_Gacha1 = TreeObject("Go1", page)->AddComponent<RareGacha1Layout>();
        tab->m_Gacha1->m_ValueLabel =
            TreeObject("Price", tab->m_Gacha1->get_gameObject())->AddComponent<zunda::UILabel>();
        tab->m_Gacha10 = TreeObject("Go10", page)->AddComponent<RareGacha10Layout>();
        tab->m_Gacha10->m_ValueLabel =
            TreeObject("Price", tab->m_Gacha10->get_gameObject())->AddComponent<zunda::UILabel>();
        // The buttons and the tween must be in place before this call.
        tab->Awake();
        auto* box = TreeObject(tabType == 0 ? "RareSwitch" : "FriendSwitch", root)->AddComponent<zunda::UICheckbox>();
        // Both switches name the same root, which makes them one radio group where turning one on
        // turns the other off.
        box->radioButtonRoot = root->get_transform();
        if (tabType == 0)
        {
            panel->m_RareGachaTab = tabPage;
            panel->m_RareGachaRadioBtn = box;
            tree.rare = tab;
        }
        else
        {
            panel->m_FriendGachaTab = tabPage;
            panel->m_FriendGachaRadioBtn = box;
            tree.friends = tab;
        }
    }
    // The page is the screen's sibling: the screen hides while the page plays.
    GO* pageObj = TreeObject("PerformPage");
    pageObj->SetActive(false);
    page = pageObj->AddComponent<GachaPerformPage>();
    pageObj->AddComponent<CCameraShakeLocal>()->set_enabled(false);
    for (int i = 0; i < kPlaces; ++i)
    {
        // The three lists grow together, so one index gives a start, a landing point and a ball.
        page->m_StartPointList->Add(TreeObject("Start", pageObj)->get_transform());
        GO* landing = TreeObject("Landing", pageObj);
        // The landing points stand 10 apart in a row, so place 3 lies at x = 30.
        landing->get_transform()->set_localPosition(KestoEngine::Vector3(10.0f * i, -100, 0));
        page->m_LandingPointList->Add(landing->get_transform());
        page->m_ShipList->Add(Ship(pageObj, i));
    }
    page->m_TouchScreenEffObj = TreeObject("Prompt", pageObj);
    // The prompt has two tweens of the same class on one object, and their style is what tells
    // them apart: the fade plays once in 0.2 s, the flicker loops.
    auto* fadeIn = StoppedTween<TweenAlphaGroup>(page->m_TouchScreenEffObj.Get(), 0.2f);
    fadeIn->style = zunda::UITweener::Style::Once;
    auto* flicker = StoppedTween<TweenAlphaGroup>(page->m_TouchScreenEffObj.Get(), 0.5f);
    flicker->style = zunda::UITweener::Style::Loop;
    page->m_TouchScreenCountLabel = TreeObject("Count", pageObj)->AddComponent<zunda::UILabel>();
    GO* popupObj = TreeObject("FinishPopup", pageObj);
    popup = popupObj->AddComponent<GachaFinishPopupBehaviour>();
    // The single card has a place of its own, apart from the kPlaces places in the list.
    popup->m_SingleCard = Place(popupObj, "Single");
    for (int i = 0; i < kPlaces; ++i)
        popup->m_CardList->Add(Place(popupObj, "Place"));
    // Runs once all card places are linked, and before the popup is hidden.
    popup->Awake();
    popupObj->SetActive(false);
    page->m_GachaFinishPopup = popup;
    panel->m_PerformPage = page;
    // Comes last because by now the panel has its gauge, both tabs with their switches, and the
    // page.
    panel->Awake();
    return tree;
}
} // namespace gachatest
