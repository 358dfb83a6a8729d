#include "tools/content/OptionPopupTree.h"

#include <string>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "game/lobby/OptionInfoPopup.h"
#include "game/lobby/OptionItem.h"
#include "tools/content/PanelTree.h"
#include "tools/content/SceneObjects.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UICheckboxControlledObject.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UISprite.h"

namespace content
{
namespace
{
using KestoEngine::Color;

// In front of the lobby (its pages stand at 0), behind the message boxes (-100), so that the
// restart box the popup opens covers it.
constexpr float kPopupInFront = -80;
constexpr int kBackDepth = 20;
constexpr int kControlDepth = 21;
constexpr int kTextDepth = 22;
constexpr float kBodyWidth = 900;
constexpr float kBodyHeight = 470;
constexpr float kControlWidth = 150;
constexpr float kControlHeight = 50;
constexpr float kSwitchWidth = 100;
const Color kBody(0.16f, 0.2f, 0.3f, 1);
const Color kControl(0.35f, 0.42f, 0.55f, 1);
// The title's band, darker than the controls so that the close button standing on it reads as one.
const Color kTitleBand(0.1f, 0.13f, 0.2f, 1);
const Color kMark(0.3f, 0.85f, 0.45f, 1);
// The shade behind the popup: wider and taller than any device's screen at the root's height.
constexpr float kShadeWidth = 2048;
constexpr float kShadeHeight = 720;
const Color kShade(0.03f, 0.04f, 0.08f, 0.8f);

class Tree : public PanelTree
{
public:
    Tree(SceneObjects& scene, const PatchScreen& screen) : PanelTree(scene, screen, kTextDepth) {}

    // A control with its panel and caption whose click sends `handler` to `receiver`.
    GameObject* Button(GameObject* parent, const char* name, const char* caption, float x, float y,
                       GameObject* receiver, const char* handler, zunda::UILabel** label = nullptr,
                       float width = kControlWidth)
    {
        GameObject* go = Obj(name, parent, x, y);
        Panel(go, "Background", width, kControlHeight, kControlDepth, kControl);
        zunda::UILabel* text = Label(go, "Label", caption, 0, 0, 20);
        if (label != nullptr)
            *label = text;
        Tap(go, width, kControlHeight, receiver, handler);
        return go;
    }
    // A checkbox of the radio group under `group`, its check mark a bright panel behind its
    // caption, reporting to `receiver`'s `handler` when it changes (none: no report).
    GameObject* Radio(GameObject* group, const char* name, const char* caption, float x, float y, GameObject* receiver,
                      const char* handler, zunda::UICheckbox** checkbox = nullptr)
    {
        GameObject* go = Obj(name, group, x, y);
        Panel(go, "Background", kControlWidth, kControlHeight, kControlDepth, kControl);
        Label(go, "Label", caption, 0, 0, 20);
        Touch(go, kControlWidth, kControlHeight);
        auto* box = m_Scene.Behaviour<zunda::UICheckbox>(go);
        box->startsChecked = false;
        box->checkSprite =
            AddSprite(m_Scene, m_Art, m_Scene.Object("Checkmark", true, go), "panel",
                      Vector3f(0, -kControlHeight / 2 + 4, 0), Vector3f(kControlWidth, 8, 1), kControlDepth + 1, kMark);
        box->radioButtonRoot = SceneObjects::Handle<KestoEngine::Transform>(group->GetTransformPtr());
        // Without a handler of the popup's, the change goes to the checkbox's own object, whose
        // controlled-object switch shows its page.
        box->eventReceiver = SceneObjects::Handle<KestoEngine::GameObject>(handler != nullptr ? receiver : go);
        box->functionName = brask::String::New(handler != nullptr ? handler : "OnActivate");
        if (checkbox != nullptr)
            *checkbox = box;
        return go;
    }
    // One switch row: its title, and the "on" and "off" controls, each with the look that shows
    // while the switch stands so.
    game::OptionItem* Row(GameObject* page, int index, float x, float y)
    {
        GameObject* row = Obj(("Item" + std::to_string(index)).c_str(), page, x, y);
        auto* item = m_Scene.Behaviour<game::OptionItem>(row);
        item->LabelTitle = Label(row, "LabelTitle", "", -150, 0);
        GameObject* looks[2] = {};
        const char* names[] = {"BtnOn", "BtnOff"};
        const char* captions[] = {"<@ui_option_on>", "<@ui_option_off>"};
        const char* handlers[] = {"OnClickItem", "OffClickItem"};
        for (int i = 0; i < 2; ++i)
        {
            GameObject* control =
                Button(row, names[i], captions[i], 20 + 110 * i, 0, row, handlers[i], nullptr, kSwitchWidth);
            looks[i] = m_Scene.Object(i == 0 ? "On" : "Off", true, control);
            AddSprite(m_Scene, m_Art, looks[i], "panel", Vector3f(0, -kControlHeight / 2 + 4, 0),
                      Vector3f(kSwitchWidth, 8, 1), kControlDepth + 1, kMark);
        }
        item->OnObject = SceneObjects::Handle<KestoEngine::GameObject>(looks[0]);
        item->OffObject = SceneObjects::Handle<KestoEngine::GameObject>(looks[1]);
        return item;
    }
};
} // namespace

game::OptionInfoPopup* BuildOptionInfoPopup(SceneObjects& scene, const PatchScreen& screen)
{
    Tree t(scene, screen);
    GameObject* root = scene.Object("OptionInfoPopup", false, screen.root);
    Place(root, Vector3f(0, 0, kPopupInFront), Vector3f(1, 1, 1));
    scene.Behaviour<zunda::UIPanel>(root);
    // Taps that miss the popup's controls stop here rather than reach the lobby behind, and a
    // shade over the whole screen keeps the lobby's texts from mixing with the popup's.
    t.Touch(root, 1136, 640, 1);
    t.Panel(root, "Shade", kShadeWidth, kShadeHeight, kBackDepth - 1, kShade);

    GameObject* title = t.Obj("Title", root, 0, 280);
    t.Panel(title, "Background", kBodyWidth, 60, kBackDepth, kTitleBand);
    t.Label(title, "Label", "<@ui_option_title>", 0, 0, 28);
    zunda::TweenPosition* titleSlide = t.Slide(title, Vector3f(0, 420, 0), Vector3f(0, 280, 0), 0.25f);

    GameObject* body = t.Obj("Popup", root, 0, -20);
    t.Panel(body, "Background", kBodyWidth, kBodyHeight, kBackDepth, kBody);
    zunda::TweenPosition* bodySlide = t.Slide(body, Vector3f(0, -720, 0), Vector3f(0, -20, 0), 0.25f);
    t.Label(body, "LabelVersion", "", 300, -205, 18);

    GameObject* tabs = t.Obj("Tabs", body, 0, 195);
    GameObject* pages[3] = {t.Obj("TabBasic", body), t.Obj("TabLanguage", body, 0, 0, false),
                            t.Obj("TabServer", body, 0, 0, false)};
    const char* tabNames[] = {"BtnBasic", "BtnLanguage", "BtnServer"};
    const char* tabCaptions[] = {"<@ui_option_tab_basic>", "<@ui_option_tab_language>", "<@ui_option_tab_server>"};
    zunda::UICheckbox* tabButtons[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        GameObject* tab =
            t.Radio(tabs, tabNames[i], tabCaptions[i], -200 + 200 * i, 0, nullptr, nullptr, &tabButtons[i]);
        tabButtons[i]->startsChecked = i == 0;
        scene.Behaviour<zunda::UICheckboxControlledObject>(tab)->target =
            SceneObjects::Handle<KestoEngine::GameObject>(pages[i]);
    }
    t.Button(root, "BtnClose", "<@ui_option_close>", 370, 280, root, "OnClickCloseBtn");

    auto* popup = scene.Behaviour<game::OptionInfoPopup>(root);
    popup->m_Parent = SceneObjects::Handle<KestoEngine::GameObject>(root);
    popup->m_TabBasic = SceneObjects::Handle<KestoEngine::GameObject>(pages[0]);
    popup->m_TabLanguage = SceneObjects::Handle<KestoEngine::GameObject>(pages[1]);
    popup->m_TabServer = SceneObjects::Handle<KestoEngine::GameObject>(pages[2]);
    popup->m_BasicOptBtn = tabButtons[0];
    popup->m_LanguageBtn = tabButtons[1];
    popup->m_ServerBtn = tabButtons[2];
    popup->m_TwPosTitle = titleSlide;
    popup->m_TwPosPopup = bodySlide;
    popup->ItemList = game::OptionInfoPopup::Items::New(game::OptionInfoPopup::c_ItemCount);
    popup->langs = game::OptionInfoPopup::OfferedLanguages();
    popup->LangItemList = game::OptionInfoPopup::Objects::New(game::OptionInfoPopup::c_LangCount);
    popup->ServerList = game::OptionInfoPopup::Objects::New(game::OptionInfoPopup::c_ServerCount);

    // The basic page: six rows in two columns, the links below them.
    for (int i = 0; i < game::OptionInfoPopup::c_ItemCount; ++i)
        (*popup->ItemList)[i] = t.Row(pages[0], i, i < 3 ? -200 : 250, 110 - 70 * (i % 3));
    zunda::UILabel* community = nullptr;
    zunda::UILabel* terms = nullptr;
    t.Button(pages[0], "BtnCommunity", "", -330, -110, root, "CommunityBtnClick", &community);
    t.Button(pages[0], "BtnAgreeTerms", "", -165, -110, root, "AgreeTermsBtnClick", &terms);
    t.Button(pages[0], "BtnInquiry", "<@ui_option_inquiry>", 0, -110, root, "InquiryBtnClick");
    GameObject* guest =
        t.Button(pages[0], "BtnGuestBind", "<@ui_option_account>", 165, -110, root, "OnClickShowDovraDialog");
    t.Button(pages[0], "BtnMovie", "<@ui_option_movie>", 330, -110, root, "OnClickPlayMovieBtn");
    popup->m_BtnCommunity = community;
    popup->m_BtnAgreeTerms = terms;
    popup->m_GuestBind = SceneObjects::Handle<KestoEngine::GameObject>(guest);

    // The language page: seven entries of one radio group, in the popup's language order.
    GameObject* languages = t.Obj("Languages", pages[1]);
    for (int i = 0; i < game::OptionInfoPopup::c_LangCount; ++i)
    {
        GameObject* entry = t.Radio(languages, ("Lang" + std::to_string(i)).c_str(), "", -330 + 220 * (i % 4),
                                    100 - 90 * (i / 4), root, "OnActivateLang");
        (*popup->LangItemList)[i] = SceneObjects::Handle<KestoEngine::GameObject>(entry);
    }

    // The server page: the line naming the server in force over six entries of one radio group.
    popup->m_CurServer = t.Label(pages[2], "LabelCurServer", "", 0, 120);
    GameObject* servers = t.Obj("Servers", pages[2]);
    for (int j = 0; j < game::OptionInfoPopup::c_ServerCount; ++j)
    {
        GameObject* entry = t.Radio(servers, ("Server" + std::to_string(j)).c_str(), "", -220 + 220 * (j % 3),
                                    40 - 90 * (j / 3), root, "OnActivateServer");
        (*popup->ServerList)[j] = SceneObjects::Handle<KestoEngine::GameObject>(entry);
    }
    return popup;
}
} // namespace content
