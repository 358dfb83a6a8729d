// The legibility check on small screens built in code, one per case, on the toolkit's event camera
// (one pixel per world unit over a 1024 x 768 screen): each fault of a rule is caught and named by
// its rule and its object's path, and the same screen without the fault passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "game/core/NeighbourServices.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Texture.h"
#include "tests/Support/TestAtlas.h"
#include "tests/zunda/TestFonts.h"
#include "tests/zunda/TouchWorld.h"
#include "tools/screencheck/ScreenCheck.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIEventListener.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIPauseSpriteAnimation.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"
#include "zunda/UIScreenCover.h"
#include "zunda/UITexture.h"
#include "zunda/ZundaTools.h"

namespace zundatest
{
namespace
{
using KestoEngine::Color32;
using KestoEngine::GameObject;
using KestoEngine::Rect;
using KestoEngine::Vector3;

// Texts stand this far in front of the pictures of their panel, so the camera draws them after.
constexpr float kTextLift = -1.0f;

class Screen
{
public:
    Screen(zunda::UIFont* font, zunda::UIAtlas* atlas) : m_Font(font), m_Atlas(atlas) {}

    // A panel on a new root object (z: how far from the camera it stands; nearer is drawn later).
    GameObject* Panel(const char* name, float z = 0.0f)
    {
        GameObject* go = KestoEngine::GameObject::New(brask::String::New(name));
        go->get_transform()->set_position(Vector3(0, 0, z));
        go->AddComponent<zunda::UIPanel>();
        return go;
    }
    // The box font's text: glyphs 8 x 16 pixels, one every 10, centred on (x, y).
    zunda::UILabel* Label(GameObject* parent, const char* name, const char* text, float x, float y, int depth = 10)
    {
        GameObject* go = Child(parent, name, x, y, kTextLift);
        auto* label = go->AddComponent<zunda::UILabel>();
        go->get_transform()->set_localScale(Vector3(20, 20, 1));
        label->set_font(m_Font);
        label->set_text(brask::String::New(text));
        label->set_depth(depth);
        return label;
    }
    zunda::UISprite* Sprite(GameObject* parent, const char* name, const char* sprite, float x, float y, float w,
                            float h, int depth = 1, float alpha = 1.0f, float z = 0.0f)
    {
        GameObject* go = Child(parent, name, x, y, z);
        auto* widget = go->AddComponent<zunda::UISprite>();
        go->get_transform()->set_localScale(Vector3(w, h, 1));
        widget->set_atlas(m_Atlas);
        widget->set_spriteName(brask::String::New(sprite));
        widget->set_depth(depth);
        widget->set_alpha(alpha);
        return widget;
    }
    // A tappable button: a touch box that sends "OnClick", with its background picture.
    GameObject* Button(GameObject* parent, const char* name, float x, float y, float w = 160, float h = 56)
    {
        GameObject* go = Bare(parent, name, x, y, w, h);
        Sprite(go, "Background", "panel", 0, 0, w, h);
        return go;
    }
    // The same touch box with no picture of its own.
    static GameObject* Bare(GameObject* parent, const char* name, float x, float y, float w = 160, float h = 56)
    {
        GameObject* go = Child(parent, name, x, y, 0.0f);
        auto* box = go->AddComponent<KestoEngine::BoxCollider>();
        box->set_size(Vector3(w, h, 0.0f));
        box->set_isTrigger(true);
        auto* message = go->AddComponent<zunda::UIButtonMessage>();
        message->target = go;
        message->functionName = brask::String::New("OnClick");
        return go;
    }
    // A sliced sprite of the "frame" picture (8 pixels of border on each side).
    zunda::UISprite* Sliced(GameObject* parent, const char* name, float x, float y, float w, float h, int depth = 1)
    {
        zunda::UISprite* sprite = Sprite(parent, name, "frame", x, y, w, h, depth);
        sprite->set_type(zunda::UISprite::Type::Sliced);
        return sprite;
    }

    // A filter box: a radio button reporting its change to `receiver`, on its background and
    // its check mark (two flat boxes), with no message of its own.
    GameObject* CheckBox(GameObject* parent, const char* name, float x, float y, brask::Object* receiver)
    {
        GameObject* go = Child(parent, name, x, y, 0.0f);
        auto* box = go->AddComponent<KestoEngine::BoxCollider>();
        box->set_size(Vector3(40, 40, 0.0f));
        box->set_isTrigger(true);
        Sprite(go, "Background", "panel", 0, 0, 40, 40);
        auto* check = go->AddComponent<zunda::UICheckbox>();
        check->checkSprite = Sprite(go, "Check", "white", 0, 0, 40, 40, 2);
        check->onStateChange = zunda::UICheckbox::OnStateChange::Create(receiver, "set_isChecked");
        return go;
    }

    // A texture widget drawing the whole of `material`'s texture, w x h at (x, y), `z` behind its
    // parent (farther is drawn earlier).
    zunda::UITexture* Texture(GameObject* parent, const char* name, KestoEngine::Material* material, float x, float y,
                              float w, float h, int depth = 1, float z = 0.0f)
    {
        GameObject* go = Child(parent, name, x, y, z);
        auto* widget = go->AddComponent<zunda::UITexture>();
        go->get_transform()->set_localScale(Vector3(w, h, 1));
        widget->set_material(material);
        widget->set_depth(depth);
        return widget;
    }

    // A panel of its own under `parent` (a list inside a window).
    GameObject* SubPanel(GameObject* parent, const char* name, float x, float y)
    {
        GameObject* go = Child(parent, name, x, y, 0.0f);
        go->AddComponent<zunda::UIPanel>();
        return go;
    }

    // An object of no widget under `parent`, holding others.
    static GameObject* Group(GameObject* parent, const char* name, float x, float y)
    {
        return Child(parent, name, x, y, 0.0f);
    }

private:
    static GameObject* Child(GameObject* parent, const char* name, float x, float y, float z)
    {
        GameObject* go = KestoEngine::GameObject::New(brask::String::New(name));
        go->get_transform()->set_parent(parent->get_transform());
        go->get_transform()->set_localPosition(Vector3(x, y, z));
        return go;
    }
    zunda::UIFont* m_Font;
    zunda::UIAtlas* m_Atlas;
};

// The widgets' updates and the panels' late updates of a frame: every widget's geometry filled.
void FillPanels()
{
    auto* widgets = zunda::ZundaTools::FindActive<zunda::UIWidget>();
    for (uintptr_t i = 0; widgets != nullptr && i < widgets->Length(); ++i)
        widgets->Data()[i]->Update();
    auto* panels = zunda::ZundaTools::FindActive<zunda::UIPanel>();
    for (uintptr_t i = 0; panels != nullptr && i < panels->Length(); ++i)
        panels->Data()[i]->LateUpdate();
}

struct Case
{
    const char* name;
    std::function<void(Screen&)> build;
    // "rule path" of every finding, in any order.
    std::vector<std::string> findings;
};

class ScreenCheck : public TouchWorld, public ::testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        TouchWorld::SetUp();
        // Back from the screens, so that its touch rays meet their boxes.
        NewEventCamera("Camera", 0)->get_transform()->set_position(Vector3(0, 0, -500));
        font = MakeBoxFont(u"abcdefghijklmnopqrstuvwxyz_GNP0123456789+");
        // "panel" and "white" are flat; "icon" shows two colours; "glyph" a shape of one colour on
        // a clear cell; "empty" is an unpainted cell; "frame" has a border of 8 pixels on each
        // side; "dot" is one white pixel.
        atlas = testatlas::MakeAtlas("Atlas", 128, 64,
                                     {{"panel", Rect(0, 0, 16, 16), Rect(0, 0, 16, 16), Color32(60, 90, 160, 255)},
                                      {"white", Rect(16, 0, 16, 16), Rect(16, 0, 16, 16), Color32(255, 255, 255, 255)},
                                      {"icon", Rect(32, 0, 32, 16), Rect(32, 0, 32, 16), Color32(250, 200, 40, 255)},
                                      {"iconhalf", Rect(48, 0, 16, 16), Rect(48, 0, 16, 16), Color32(20, 20, 20, 255)},
                                      {"glyph", Rect(80, 0, 16, 16), Rect(80, 0, 16, 16), Color32(0, 0, 0, 0)},
                                      {"glyphdot", Rect(84, 4, 8, 8), Rect(84, 4, 8, 8), Color32(255, 255, 255, 255)},
                                      {"empty", Rect(64, 32, 16, 16), Rect(64, 32, 16, 16), Color32(0, 0, 0, 0)},
                                      {"frame", Rect(96, 0, 32, 32), Rect(104, 8, 16, 16), Color32(200, 160, 60, 255)},
                                      // A 1x1 placeholder, inside the white cell.
                                      {"dot", Rect(23, 7, 1, 1), Rect(23, 7, 1, 1), Color32(255, 255, 255, 255)}});
    }
    void TearDown() override
    {
        game::services::SetTextLookup(nullptr);
        TouchWorld::TearDown();
    }

    // A frame's updates and the panels' late updates: every widget's geometry as it is drawn.
    static void Draw()
    {
        for (int pass = 0; pass < 2; ++pass)
        {
            FillPanels();
            EndOfFrame();
        }
    }

    static std::vector<std::string> Lines(const std::vector<screencheck::Finding>& findings)
    {
        std::vector<std::string> lines;
        for (const screencheck::Finding& f : findings)
            lines.push_back(f.rule + " " + f.path);
        std::sort(lines.begin(), lines.end());
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        return lines;
    }

    zunda::UIFont* font = nullptr;
    zunda::UIAtlas* atlas = nullptr;
};

// A card's portrait: a texture of two colours (a face over a shirt), its atlas's material.
KestoEngine::Material* Portrait()
{
    return testatlas::MakeAtlas("Portrait", 32, 32,
                                {{"face", Rect(0, 0, 32, 16), Rect(0, 0, 32, 16), Color32(230, 190, 150, 255)},
                                 {"shirt", Rect(0, 16, 32, 16), Rect(0, 16, 32, 16), Color32(40, 90, 200, 255)}})
        ->get_spriteMaterial();
}

// Every pixel of the material's texture set to `colour`, and uploaded.
void Paint(KestoEngine::Material* material, const KestoEngine::Color& colour)
{
    auto* texture = static_cast<KestoEngine::Texture2D*>(material->get_mainTexture());
    for (int32_t y = 0; y < texture->get_height(); ++y)
        for (int32_t x = 0; x < texture->get_width(); ++x)
            texture->SetPixel(x, y, colour);
    texture->Apply();
}

// A touch box over the whole screen under `holder`, a unit behind its buttons, sending nothing.
KestoEngine::BoxCollider* BackdropTouch(GameObject* holder)
{
    GameObject* guard = KestoEngine::GameObject::New(brask::String::New("BackdropTouch"));
    guard->get_transform()->set_parent(holder->get_transform());
    guard->get_transform()->set_localPosition(Vector3(0, 0, 1));
    auto* box = guard->AddComponent<KestoEngine::BoxCollider>();
    box->set_size(Vector3(1024, 768, 0.0f));
    box->set_isTrigger(true);
    return box;
}

// A popup's box and its title over the screen's texts, drawn in front of the screen; its backdrop,
// where it has one, takes the touches beside the box.
GameObject* Popup(Screen& s, bool backdrop)
{
    GameObject* popup = s.Panel("Popup", -100);
    if (backdrop)
    {
        s.Sprite(popup, "Cover", "white", 0, 0, 1024, 768, 0, 0.6f);
        BackdropTouch(popup);
    }
    s.Sprite(popup, "Box", "panel", 0, 0, 400, 240, 1);
    s.Label(popup, "Title", "notice", 0, 60);
    return popup;
}

// A lobby's button under a page of its own root drawn over the whole screen from an opaque
// background, with the page's button on it; `touch`: a touch box over the whole screen where the
// background stands, sending nothing, given back (null without it).
KestoEngine::BoxCollider* PageOverLobby(Screen& s, bool touch)
{
    GameObject* lobby = s.Panel("Lobby");
    s.Label(s.Button(lobby, "BtnCards", -300, -200), "Label", "cards", 0, 0);
    GameObject* page = s.Panel("Page", -100);
    s.Sprite(page, "Background", "white", 0, 0, 1024, 768, 0)->set_color(KestoEngine::Color(0.1f, 0.1f, 0.15f, 1));
    s.Label(s.Button(page, "BtnClose", 300, 200, 120, 40), "Label", "close", 0, 0);
    return touch ? BackdropTouch(page) : nullptr;
}

// The same lobby button under a popup's box on a see-through shade of `alpha` over the whole
// screen, the box's button on it; `touch` as above, where the shade stands; the shade's object
// named `shade`, its popup's panel `popupName`.
void ShadeOverLobby(Screen& s, float alpha, bool touch, const char* shade = "Shade", const char* popupName = "Popup")
{
    GameObject* lobby = s.Panel("Lobby");
    s.Label(s.Button(lobby, "BtnCards", -300, -200), "Label", "cards", 0, 0);
    GameObject* popup = s.Panel(popupName, -100);
    s.Sprite(popup, shade, "white", 0, 0, 1024, 768, 0)->set_color(KestoEngine::Color(0, 0, 0, alpha));
    s.Sprite(popup, "Box", "panel", 0, 0, 400, 240, 1)->set_color(KestoEngine::Color(0.85f, 0.85f, 0.9f, 1));
    s.Label(s.Button(popup, "BtnOk", 0, -60, 120, 40), "Label", "ok", 0, 0);
    if (touch)
        BackdropTouch(popup);
}

// A screen of light texts, one on a dark plate and one on no plate (the frame's black), and in
// front of it a popup (its box, its title) on a black shade of `alpha` over the whole screen.
GameObject* ShadedPopup(Screen& s, float alpha)
{
    GameObject* screen = s.Panel("Screen");
    s.Sprite(screen, "Plate", "white", -300, 250, 300, 80)->set_color(KestoEngine::Color(0.1f, 0.1f, 0.15f, 1));
    s.Label(screen, "Name", "kesto", -300, 250);
    s.Label(s.Panel("Screen2"), "Note", "under", 300, -250);
    GameObject* popup = s.Panel("Popup", -100);
    s.Sprite(popup, "Cover", "white", 0, 0, 1024, 768, 0)->set_color(KestoEngine::Color(0, 0, 0, alpha));
    s.Sprite(popup, "Box", "panel", 0, 0, 400, 240, 1);
    s.Label(popup, "Title", "notice", 0, 60);
    return popup;
}

// A page's two mode tiles with their captions, and in front of them a menu of nine small captioned
// buttons (none of them a box on its own, together as much of the screen as one) over the tiles,
// with or without a shade over the page behind it.
void MenuOverPage(Screen& s, bool backdrop)
{
    GameObject* page = s.Panel("Page");
    for (float x : {100.0f, 320.0f})
    {
        s.Sprite(page, "Tile", "panel", x, 0, 200, 260)->set_color(KestoEngine::Color(0.4f, 0.4f, 0.5f, 1));
        s.Label(page, "Caption", "lock", x, -100);
    }
    GameObject* menu = s.Panel("Menu", -100);
    if (backdrop)
        s.Sprite(menu, "Shade", "white", 0, 0, 1024, 768, 0, 0.6f);
    for (int at = 0; at < 9; ++at)
    {
        GameObject* button = s.Button(menu, "Btn", 120.0f + 110.0f * static_cast<float>(at % 3),
                                      -100.0f + 110.0f * static_cast<float>(at / 3), 100, 60);
        s.Label(button, "Label", "gold", 0, 0);
    }
}

// The match's head-up display: its score box with the sides' names, and the "auto" button.
GameObject* MatchHud(Screen& s)
{
    GameObject* hud = s.Panel("Hud");
    s.Sprite(hud, "ScoreBox", "panel", 0, 340, 400, 50);
    s.Label(hud, "Home", "kesto", -120, 340);
    s.Label(hud, "Away", "rival", 120, 340);
    GameObject* auto_ = s.Button(hud, "BtnAuto", 400, 340, 100, 50);
    s.Label(auto_, "Label", "auto", 0, 0);
    return hud;
}

// A row of three tabs (radio buttons of one root, each with its icon), the one at `chosen`
// chosen (none when -1).
GameObject* TabRow(Screen& s, const char* name, float y, int chosen)
{
    auto* list = s.Panel("List")->AddComponent<zunda::UICheckbox>();
    GameObject* tabs = s.Panel(name);
    const char* names[] = {"Stats", "Skills", "Story"};
    for (int i = 0; i < 3; ++i)
    {
        GameObject* tab = s.CheckBox(tabs, names[i], -60.0f + 60.0f * static_cast<float>(i), y, list);
        s.Sprite(tab, "Icon", "icon", 0, 0, 28, 28, 3);
        auto* box = tab->GetComponent<zunda::UICheckbox>();
        box->radioButtonRoot = tabs->get_transform();
        box->set_isChecked(i == chosen);
    }
    return tabs;
}

// A captioned button of the given width whose face is tinted `face`.
GameObject* Captioned(Screen& s, GameObject* parent, const char* name, const char* caption, float x, float y, float w,
                      const KestoEngine::Color& face = KestoEngine::Color(1, 1, 1, 1))
{
    GameObject* button = s.Button(parent, name, x, y, w, 56);
    button->get_transform()->Find(brask::String::New("Background"))->GetComponent<zunda::UISprite>()->set_color(face);
    s.Label(button, "Label", caption, 0, 0);
    return button;
}

// The clean screen: a title on its bar, a captioned button and an icon button.
void CleanScreen(Screen& s, GameObject* panel)
{
    s.Sprite(panel, "Bar", "panel", 0, 300, 1024, 80);
    s.Label(panel, "Title", "lobby", 0, 300);
    GameObject* play = s.Button(panel, "BtnPlay", 0, 0);
    s.Label(play, "Label", "play", 0, 0);
    GameObject* close = s.Button(panel, "BtnClose", 300, 0, 60, 60);
    s.Sprite(close, "Icon", "icon", 0, 0, 40, 40, 2);
}

const Case kCases[] = {
    {"CleanScreen", [](Screen& s) { CleanScreen(s, s.Panel("Screen")); }, {}},
    // The glyphs of two texts meet: named by the later one.
    {"TwoTextsOverlap",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Label(panel, "Battle", "battle", 0, 100);
         s.Label(panel, "Count", "twelve", 20, 104, 11);
     },
     {"text-overlap Screen/Count"}},
    // Texts stacked wholly below the screen (cards waiting to slide in) are not seen, nor is the
    // part of an overlap past the screen's edge.
    {"OverlapOffScreen",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Label(panel, "Waiting", "battle", 0, -500);
         s.Label(panel, "Stacked", "twelve", 20, -496, 11);
     },
     {}},
    // Two texts whose label boxes would touch but whose glyphs stand apart are no overlap.
    {"NeighboursApart",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Label(panel, "Upper", "lock", 0, 100);
         s.Label(panel, "Lower", "bronze", 0, 82);
     },
     {}},
    // A text wider than the bar it sits on, and one past the screen's right edge; one wholly off the
    // screen (a page slid away) is not seen.
    {"TextTooLongForItsBox",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Sprite(panel, "Bar", "panel", 0, 0, 60, 40);
         s.Label(panel, "Caption", "abcdefghij", 0, 0);
         s.Label(panel, "Edge", "abcdefgh", 490, -200);
         s.Label(panel, "Away", "abcdefgh", 900, -200);
     },
     {"text-off-screen Screen/Edge", "text-outside-widget Screen/Caption"}},
    // Captions of six glyphs (58 pixels): one whose ends meet its button's sides, one that passes
    // them by two pixels each (within the slack a line has above and below), and one with room on
    // both sides.
    {"CaptionFillsItsButton",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Label(s.Button(panel, "BtnFilled", -300, 0, 58), "Label", "abcdef", 0, 0);
         s.Label(s.Button(panel, "BtnPast", 0, 0, 54), "Label", "abcdef", 0, 0);
         s.Label(s.Button(panel, "BtnRoomy", 300, 0, 70), "Label", "abcdef", 0, 0);
     },
     {"text-outside-widget Screen/BtnFilled/Label", "text-outside-widget Screen/BtnPast/Label"}},
    // A list panel clips its rows: a row half out of the list is cut where the list ends.
    {"ClippedListRow",
     [](Screen& s) {
         GameObject* panel = s.Panel("List");
         auto* list = panel->GetComponent<zunda::UIPanel>();
         list->set_clipping(zunda::UIPanel::Clipping::HardClip);
         list->set_clipRange(KestoEngine::Vector4(0, 0, 300, 100));
         s.Label(panel, "Row", "abcdefghijklmnopqrstuvwxyzabcdefghij", 0, 0);
         s.Label(panel, "Hidden", "abc", 0, 400);
     },
     {}},
    // Keys shown untranslated: one of the text table, two in a key's shape, a static label's
    // reference printed by a plain label, and "undefined"; a player's name with an underscore and a
    // text with an angle bracket of its own are none.
    {"RawKeys",
     [](Screen& s) {
         game::services::SetTextLookup(
             [](brask::String* key) { return key->ToUTF8() == "btnstart" ? brask::String::New("Start") : key; });
         GameObject* panel = s.Panel("Screen");
         s.Label(panel, "Known", "btnstart", 0, 200);
         s.Label(panel, "Shaped", "ui_ch_match_steal", 0, 100);
         s.Label(panel, "Capitals", "Gacha_info_Notice3", 0, 150);
         s.Label(panel, "Name", "Player_12", -300, 150);
         s.Label(panel, "Nothing", "undefined", 0, 0);
         s.Label(panel, "Word", "lobby", 0, -100);
         s.Label(panel, "Markup", "<@ui_cardinfo_no_ace>", 0, -200);
         s.Label(panel, "Arrow", "Next <@>", -300, -200);
     },
     {"raw-key Screen/Capitals", "raw-key Screen/Known", "raw-key Screen/Markup", "raw-key Screen/Shaped",
      "undefined Screen/Nothing"}},
    // Buttons with only their background, with a flat picture, with an empty cell, with an empty
    // caption; the one with an icon font's glyph (one colour on a clear cell) shows an icon.
    {"BlankButtons",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Button(panel, "BtnPlain", -300, 0);
         GameObject* flat = s.Button(panel, "BtnFlat", 0, 0);
         s.Sprite(flat, "Icon", "white", 0, 0, 40, 40, 2);
         GameObject* empty = s.Button(panel, "BtnEmptyCell", 300, 0);
         s.Sprite(empty, "Icon", "empty", 0, 0, 40, 40, 2);
         GameObject* caption = s.Button(panel, "BtnCaption", 0, -200);
         s.Label(caption, "Label", "", 0, 0);
         GameObject* glyph = s.Button(panel, "BtnGlyph", 300, -200);
         s.Sprite(glyph, "Icon", "glyph", 0, 0, 40, 40, 2);
         // Two chat lines, each with a link over its writer's name: the one whose thin line runs
         // under the name shows the name; the other shows nothing of its own.
         GameObject* chat = s.Panel("Chat");
         s.Label(chat, "Line", "kesto says hello to everyone here", 0, -300);
         s.Sprite(Screen::Bare(chat, "Link", -150, -300, 200, 28), "Underline", "white", 0, -9, 60, 2);
         s.Label(chat, "Line2", "rival says good luck this season", 0, -360);
         Screen::Bare(chat, "LinkBare", -150, -360, 200, 28);
     },
     {"blank-button Chat/LinkBare", "blank-button Screen/BtnEmptyCell", "blank-button Screen/BtnFlat",
      "blank-button Screen/BtnPlain", "empty-caption Screen/BtnCaption/Label"}},
    // Filter boxes (check boxes reporting their change, no message of their own) showing only
    // their background and check mark are blank; one with its element's mark, and one that
    // reports to nobody (a mark, not a button), are not.
    {"BlankCheckBoxes",
     [](Screen& s) {
         // The list the boxes report to.
         auto* list = s.Panel("List")->AddComponent<zunda::UICheckbox>();
         GameObject* filters = s.Panel("Filters");
         s.CheckBox(filters, "All", -120, 0, list);
         GameObject* fire = s.CheckBox(filters, "Fire", -60, 0, list);
         s.Sprite(fire, "Icon", "icon", 0, 0, 28, 28, 3);
         GameObject* mark = s.CheckBox(filters, "Mark", 0, 0, list);
         mark->GetComponent<zunda::UICheckbox>()->onStateChange = nullptr;
     },
     {"blank-button Filters/All"}},
    // Buttons whose caption is drawn in their face's own grey (a button shown disabled tints its
    // face and dims its caption to the same grey) show nothing, tappable or shown disabled; one
    // whose caption is dimmed to a lighter grey, and one disabled that carries no button, read.
    {"CaptionsInTheirFacesColour",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         const KestoEngine::Color grey(0.5f, 0.5f, 0.5f, 1.0f);
         const struct
         {
             const char* name;
             bool button;
             bool enabled;
             KestoEngine::Color ink;
         } buttons[] = {{"BtnGrey", true, true, grey},
                        {"BtnOff", true, false, grey},
                        {"BtnDimmed", true, false, KestoEngine::Color(0.8f, 0.8f, 0.8f, 1.0f)},
                        {"Plain", false, false, grey}};
         float x = -360;
         for (const auto& b : buttons)
         {
             GameObject* go = s.Button(panel, b.name, x, 0);
             x += 240;
             if (b.button)
                 go->AddComponent<zunda::UIButton>();
             go->GetComponent<KestoEngine::BoxCollider>()->set_enabled(b.enabled);
             zunda::UISprite* face =
                 go->get_transform()->Find(brask::String::New("Background"))->GetComponent<zunda::UISprite>();
             face->set_spriteName(brask::String::New("white"));
             face->set_color(grey);
             s.Label(go, "Label", "next", 0, 0)->set_color(b.ink);
         }
     },
     {"blank-button Screen/BtnGrey", "blank-button Screen/BtnOff"}},
    // A picture of the panel drawn over a text that its depth puts above the picture.
    {"CoveredText",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Label(panel, "Stats", "power", 0, 0, 10);
         // A step in front of the text, the atlas's batch is drawn after the font's.
         s.Sprite(panel, "Illustration", "panel", 0, 0, 200, 100, 3, 1.0f, 2 * kTextLift);
     },
     {"covered-text Screen/Stats"}},
    // A tab's mark at its caption's own depth, over the caption: drawn after it (a step in front)
    // it hides the text, drawn before it (a step behind) the frame's draw order alone keeps the text
    // on top. Both are caught; a mark a depth under the caption and drawn before it is the tab's
    // picture, one beside the caption covers nothing, and a shade over the whole screen at the
    // texts' depth drawn before them is a backdrop.
    {"PictureAtTheTextsDepth",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Sprite(panel, "Shade", "white", 0, 0, 1024, 768, 10, 0.6f, 0.0f);
         s.Label(panel, "Stats", "stats", -300, 0, 10);
         s.Sprite(panel, "CheckOver", "white", -300, 0, 64, 64, 10, 1.0f, 2 * kTextLift);
         s.Label(panel, "Skills", "skills", 0, 0, 10);
         s.Sprite(panel, "CheckUnder", "white", 0, 0, 64, 64, 10, 1.0f, 0.0f);
         s.Label(panel, "Story", "story", 300, 0, 10);
         s.Sprite(panel, "Tab", "white", 300, 0, 64, 64, 9, 1.0f, 0.0f);
         s.Label(panel, "Voice", "voice", 300, -200, 10);
         s.Sprite(panel, "Mark", "white", 300, -260, 64, 8, 10, 1.0f, 2 * kTextLift);
     },
     {"covered-text Screen/Skills", "covered-text Screen/Stats"}},
    {"PopupWithoutBackdrop",
     [](Screen& s) {
         CleanScreen(s, s.Panel("Screen"));
         s.Label(s.Panel("Screen2"), "Note", "under", 0, 30);
         Popup(s, false);
     },
     {"no-backdrop Popup"}},
    // Sprites naming a picture their atlas lacks, and one naming a picture with no atlas: each a
    // finding; the same missing name hidden (its object inactive, or faded out) is not seen.
    {"MissingSprites",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Sprite(panel, "Weather", "weatherCon_0", -300, 0, 40, 40);
         GameObject* frame = s.Button(panel, "BtnCard", 0, 0);
         s.Label(frame, "Label", "card", 0, 0);
         s.Sprite(frame, "Frame", "cardFrame_goalKeeper_red", 0, 0, 160, 56, 2);
         s.Sprite(panel, "Plate", "bar", 300, 0, 100, 100)->set_atlas(nullptr);
         s.Sprite(panel, "Hidden", "weatherCon_1", 0, -200, 40, 40)->get_gameObject()->SetActive(false);
         s.Sprite(panel, "FadedOut", "weatherCon_2", 0, 200, 40, 40, 1, 0.0f);
         s.Sprite(panel, "Found", "icon", 300, 200, 40, 40);
     },
     {"missing-sprite Screen/BtnCard/Frame", "missing-sprite Screen/Plate", "missing-sprite Screen/Weather"}},
    // Flip-books of both kinds without a name prefix on shown sprites step through every picture of
    // the atlas: each a finding; one with its prefix, and one whose sprite is switched off (an
    // arrow between two plays), are not.
    {"FlipbooksWithoutPrefix",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Sprite(panel, "Arrow", "icon", -300, 0, 40, 40)
             ->get_gameObject()
             ->AddComponent<zunda::UIPauseSpriteAnimation>();
         s.Sprite(panel, "Spin", "icon", -100, 0, 40, 40)->get_gameObject()->AddComponent<zunda::UISpriteAnimation>();
         zunda::UISprite* own = s.Sprite(panel, "OwnFrames", "icon", 100, 0, 40, 40);
         own->get_gameObject()->AddComponent<zunda::UIPauseSpriteAnimation>()->mPrefix = brask::String::New("icon");
         zunda::UISprite* between = s.Sprite(panel, "Between", "icon", 300, 0, 40, 40);
         between->get_gameObject()->AddComponent<zunda::UIPauseSpriteAnimation>();
         between->set_enabled(false);
     },
     {"whole-atlas-flipbook Screen/Arrow", "whole-atlas-flipbook Screen/Spin"}},
    // A row's touch area shrunk to no width (a row of buff icons with none in it) is no blank button.
    {"TouchAreaOfNoWidth",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Button(panel, "Line0", 0, 0, 0, 48);
         s.Label(panel, "Caption", "buffs", 150, 0);
         s.Label(panel, "Count", "0", 200, 0);
     },
     {}},
    // A gain alone on its plate, and two numbers side by side, say nothing of what they count; a
    // count beside its icon, a value at the end of the row its caption starts and a level under
    // its caption do.
    {"NumbersWithoutCaptions",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Sprite(panel, "Plate", "panel", 0, 200, 400, 60);
         s.Label(panel, "Gain", "+120", 0, 200);
         s.Label(panel, "Score", "2", 300, -300);
         s.Label(panel, "Against", "1", 330, -300);
         s.Sprite(panel, "GoldIcon", "glyph", -60, -200, 32, 32, 2);
         s.Label(panel, "Gold", "1200", 0, -200);
         s.Sprite(panel, "Row", "panel", 0, 0, 600, 40);
         s.Label(panel, "Name", "power", -250, 0);
         s.Label(panel, "Value", "85", 250, 0);
         s.Label(panel, "Title", "level", -300, -172);
         s.Label(panel, "Level", "12", -300, -190);
     },
     {"number-without-caption Screen/Against", "number-without-caption Screen/Gain",
      "number-without-caption Screen/Score"}},
    // Across a panel's whole plate, what stands on a number's line far from it says nothing of it
    // when it is a button's caption (the panel's back button along its title bar) or a text with a
    // figure of its own (a list's "0pts" beside a column of values); a word on the line still
    // captions its value.
    {"NumbersAcrossAPanel",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Sprite(panel, "Backdrop", "panel", 0, 0, 1000, 600)->set_color(KestoEngine::Color(0.4f, 0.4f, 0.5f, 1));
         GameObject* back = s.Button(panel, "BtnBack", -400, 250, 100, 40);
         s.Label(back, "Label", "back", 0, 0);
         s.Label(panel, "Crystals", "1000", 100, 250);
         s.Label(panel, "Points", "0pts", -100, 0);
         s.Label(panel, "Run", "0", 300, 0);
         s.Label(panel, "BestCaption", "best", 150, -100);
         s.Label(panel, "Best", "0", 300, -100);
     },
     {"number-without-caption Screen/Crystals", "number-without-caption Screen/Run"}},
    // A sum just above the button that spends it, with the button's caption its only neighbour, says
    // nothing of what it counts; the same sum with its own caption beside it does, and so does a
    // count on a badge over a button's corner (the requests waiting behind "requests").
    {"NumbersBesideButtons",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         Captioned(s, panel, "BtnSell", "sell", -200, 0, 120);
         s.Label(panel, "Sum", "0", -200, 38);
         Captioned(s, panel, "BtnBuy", "buy", 200, 0, 120);
         s.Label(panel, "PriceCaption", "price", 170, 38);
         s.Label(panel, "Price", "0", 220, 38);
         Captioned(s, panel, "BtnRequests", "requests", 0, -200, 160);
         s.Label(panel, "Badge", "2", 60, -180);
     },
     {"number-without-caption Screen/Sum"}},
    // A button whose plate is the pitch's green, laid on the pitch, cannot be told from it; one on
    // a plate of another colour, and one whose plate stands on nothing, can.
    {"PlatesOfTheGroundsColour",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         const KestoEngine::Color green(0.2f, 0.6f, 0.25f, 1), blue(0.2f, 0.3f, 0.8f, 1);
         s.Sprite(panel, "Pitch", "panel", 0, -200, 1000, 300, 0)->set_color(green);
         Captioned(s, panel, "BtnTackle", "tackle", -200, -200, 160, KestoEngine::Color(0.22f, 0.62f, 0.27f, 1));
         Captioned(s, panel, "BtnPass", "pass", 200, -200, 160, blue);
         Captioned(s, panel, "BtnShoot", "shoot", 0, 200, 160, green);
     },
     {"plate-like-ground Screen/BtnTackle"}},
    // A place just before a name says whose place it is, though the name ends in a figure ("match
    // 2"); a number after a heading with its number, or before a value with its unit, is still
    // alone.
    {"PlacesBeforeNames",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Label(panel, "Place", "3", -300, 0);
         s.Label(panel, "Rival", "match 2", -240, 0);
         s.Label(panel, "Heading", "round 1", 100, 0);
         s.Label(panel, "AfterHeading", "3", 160, 0);
         s.Label(panel, "BeforeValue", "4", -300, -200);
         s.Label(panel, "Value", "0pts", -250, -200);
     },
     {"number-without-caption Screen/AfterHeading", "number-without-caption Screen/BeforeValue"}},
    // A page's title printed on the top bar, another panel's plate; a list's row on the box of the
    // window holding the list, and a popup's text over the screen's plate with its backdrop
    // between, are not.
    {"TextOnAnotherPanelsPlate",
     [](Screen& s) {
         GameObject* bar = s.Panel("TopBar");
         s.Sprite(bar, "Bar", "panel", 0, 340, 1024, 60);
         s.Label(bar, "Gold", "gold", -400, 340);
         s.Label(s.Panel("Page", -10), "Title", "cards", 0, 340);
         GameObject* window = s.Panel("Window", -20);
         s.Sprite(window, "Box", "panel", 0, 0, 400, 300);
         s.Label(s.SubPanel(window, "List", 0, 0), "Row", "abc", 0, 0);
         GameObject* popup = s.Panel("Popup", -100);
         s.Sprite(popup, "Cover", "white", 0, 0, 1024, 768, 0, 0.4f);
         s.Label(popup, "Note", "hello", 300, 340);
     },
     {"text-over-other-plate Page/Title"}},
    // An opaque plate of one flat colour drawn over the match's score box, with nothing on it.
    {"BlankPlateOverTheHud",
     [](Screen& s) {
         MatchHud(s);
         s.Sprite(s.Panel("Cover", -100), "Plate", "white", 0, 340, 420, 60);
     },
     {"blank-picture Cover/Plate"}},
    // The same display under a plate that holds its own text, an icon laid on the score box and a
    // thin bar across it: each shows what it is, nothing is blank.
    {"PlatesOverTheHudThatShowSomething",
     [](Screen& s) {
         MatchHud(s);
         GameObject* cover = s.Panel("Cover", -100);
         s.Sprite(cover, "Plate", "white", 400, 340, 100, 50);
         s.Label(cover, "Goal", "goal", 400, 340);
         s.Sprite(cover, "Icon", "icon", -120, 340, 40, 40);
         s.Sprite(cover, "Bar", "white", 0, 316, 400, 4);
     },
     {}},
    // Two tabs whose plates overlap and two sort buttons whose plates meet edge to edge read as
    // one plate each: named by the later button of each pair.
    {"ButtonPlatesThatMerge",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         Captioned(s, panel, "SellTab", "sell", 0, 0, 160);
         Captioned(s, panel, "CombineTab", "combine", 150, 0, 160);
         Captioned(s, panel, "SortBtn", "sort", -200, -200, 90);
         Captioned(s, panel, "OrderBtn", "up", -110, -200, 90);
     },
     {"merged-plates Screen/CombineTab", "merged-plates Screen/OrderBtn"}},
    // Plates a little apart, plates of two colours side by side and a small button laid on a
    // card's plate are told apart.
    {"ButtonPlatesApart",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         Captioned(s, panel, "SellTab", "sell", -200, 0, 160);
         Captioned(s, panel, "CombineTab", "combine", -30, 0, 160);
         Captioned(s, panel, "RedTab", "red", 200, 0, 160, KestoEngine::Color(0.9f, 0.2f, 0.2f, 1));
         Captioned(s, panel, "BlueTab", "blue", 360, 0, 160);
         GameObject* card = s.Button(panel, "BtnCard", 0, -200, 160, 160);
         s.Label(card, "Label", "card", 0, 0);
         GameObject* heart = s.Button(panel, "BtnFavourite", 50, -150, 40, 40);
         s.Sprite(heart, "Icon", "icon", 0, 0, 28, 28, 3);
     },
     {}},
    // Tabs shown with none of them chosen; a row with its second tab chosen, and a row with none
    // chosen that stands off the screen, are not.
    {"TabsWithNoneChosen", [](Screen& s) { TabRow(s, "Tabs", 0, -1); }, {"none-chosen Tabs"}},
    {"TabsWithOneChosen",
     [](Screen& s) {
         TabRow(s, "Tabs", 0, 1);
         TabRow(s, "Away", -900, -1);
     },
     {}},
    // A portrait drawn from a 1x1 white cell, and a white cell blown up to a picture with nothing
    // on it: placeholders where an image is expected.
    {"PlaceholderPictures",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Sprite(panel, "Portrait", "dot", -200, 0, 100, 120);
         s.Sprite(panel, "Illustration", "white", 100, 0, 200, 200);
     },
     {"placeholder-picture Screen/Illustration", "placeholder-picture Screen/Portrait"}},
    // A white plate that holds its text, a 1x1 cell tinted as a coloured box and an icon drawn
    // near its size are what they show.
    {"PicturesThatAreNoPlaceholders",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Sprite(panel, "Note", "white", 100, 0, 200, 200);
         s.Label(panel, "Text", "story", 100, 0)->set_color(KestoEngine::Color(0, 0, 0, 1));
         s.Sprite(panel, "Box", "dot", -200, 0, 100, 120)->set_color(KestoEngine::Color(0.2f, 0.3f, 0.6f, 1));
         s.Sprite(panel, "Icon", "icon", -200, -200, 40, 40);
     },
     {}},
    // A reward box's thumbnail with plain white squares where its magnifier and its "new" badge
    // belong (the badge on a panel of its own lifted in front): small marks, each a placeholder.
    {"WhiteMarksOnAThumbnail",
     [](Screen& s) {
         GameObject* box = s.Panel("Box");
         s.Sprite(box, "Picture", "icon", 0, 0, 90, 90, 2);
         s.Sprite(box, "Magnifier", "white", 36, -36, 20, 20, 3);
         GameObject* isNew = s.SubPanel(box, "IsNew", -30, 40);
         isNew->get_transform()->set_localPosition(Vector3(-30, 40, -4));
         s.Sprite(isNew, "Mark", "white", 0, 0, 40, 16, 3);
     },
     {"placeholder-picture Box/IsNew/Mark", "placeholder-picture Box/Magnifier"}},
    // The same thumbnail with its icon, a red badge and a white one holding its text, and a white
    // square on a plain box beside it: each is what it shows.
    {"MarksOnAThumbnail",
     [](Screen& s) {
         GameObject* box = s.Panel("Box");
         s.Sprite(box, "Picture", "icon", 0, 0, 90, 90, 2);
         s.Sprite(box, "Magnifier", "glyph", 33, -33, 24, 24, 3);
         s.Sprite(box, "Badge", "white", -24, 36, 48, 24, 3)->set_color(KestoEngine::Color(0.9f, 0.15f, 0.2f, 1));
         s.Sprite(box, "Plate", "white", 24, 36, 40, 16, 3);
         s.Label(box, "Caption", "new", 24, 36, 4)->set_color(KestoEngine::Color(0, 0, 0, 1));
         s.Sprite(box, "Back", "panel", 300, 0, 100, 100, 2);
         s.Sprite(box, "Dot", "white", 300, 0, 20, 20, 3);
     },
     {}},
    // A card's picture left at its unit size, and one drawn before the card's back of its own
    // panel, which covers all of it (an empty plate where the picture belongs); one in a panel
    // of its own under the card's panel is covered the same (and that back, a flat plate over
    // another panel's picture, is blank), and so is a sprite of a part with a panel of its own
    // (a price's badge) under the card's cover, whose draw call goes after the part's.
    {"PicturesNoOneSees",
     [](Screen& s) {
         KestoEngine::Material* portrait = Portrait();
         GameObject* card = s.Panel("Card");
         s.Texture(card, "Unit", portrait, -300, 0, 1, 1);
         s.Sprite(card, "Back", "panel", 0, 0, 240, 320, 1);
         s.Texture(card, "Img", portrait, 0, 0, 220, 300, 2, 1.0f);
         GameObject* inner = s.SubPanel(card, "Inner", 300, 0);
         s.Sprite(card, "InnerBack", "white", 300, 0, 200, 200, 1);
         s.Texture(inner, "Img", portrait, 0, 0, 180, 180, 2, 1.0f);
         GameObject* part = s.SubPanel(card, "Part", -300, -250);
         s.Sprite(card, "Cover", "white", -300, -250, 120, 80, 1);
         s.Sprite(part, "Badge", "icon", 0, 0, 40, 40, 2);
     },
     {"blank-picture Card/Cover", "blank-picture Card/InnerBack", "hidden-picture Card/Img",
      "hidden-picture Card/Inner/Img", "hidden-picture Card/Part/Badge", "hidden-picture Card/Unit"}},
    // The picture drawn over the card's back, one under a hollow sliced frame (a window over it),
    // and one under another panel's popup box: each is seen, or hidden on purpose.
    {"PicturesOverTheirPlates",
     [](Screen& s) {
         KestoEngine::Material* portrait = Portrait();
         GameObject* card = s.Panel("Card");
         s.Sprite(card, "Back", "panel", 0, 0, 240, 320, 1);
         s.Texture(card, "Img", portrait, 0, 0, 220, 300, 2, -1.0f);
         GameObject* framed = s.Panel("Framed", 5);
         s.Texture(framed, "Img", portrait, -300, 0, 160, 200, 1, 1.0f);
         zunda::UISprite* frame = s.Sprite(framed, "Frame", "panel", -300, 0, 180, 220, 2);
         frame->set_type(zunda::UISprite::Type::Sliced);
         frame->set_fillCenter(false);
         GameObject* popup = s.Panel("Popup", -100);
         s.Sprite(popup, "Cover", "white", 0, 0, 1024, 768, 0, 0.6f);
         s.Sprite(popup, "Box", "panel", 300, 0, 300, 300, 1);
         s.Label(popup, "Title", "notice", 300, 60);
         s.Texture(s.Panel("Under", 10), "Img", portrait, 300, 0, 180, 180);
     },
     {}},
    // Sliced plates over a list's thumbnails: one whose centre is filled hides the thumbnail under
    // it in full; a hollow frame is a window over its thumbnail, a thumbnail drawn on the filled
    // plate is seen, and a popup's box laid over a thumbnail of the screen beside it in the same
    // panel hides it on purpose.
    {"ThumbnailsAndSlicedPlates",
     [](Screen& s) {
         KestoEngine::Material* portrait = Portrait();
         const auto plate = [&s](GameObject* panel, const char* name, int depth, bool filled) {
             zunda::UISprite* sprite = s.Sprite(panel, name, "panel", 0, 0, 200, 200, depth);
             sprite->set_type(zunda::UISprite::Type::Sliced);
             sprite->set_fillCenter(filled);
         };
         GameObject* list = s.SubPanel(s.Panel("List"), "Row", -300, 0);
         s.Texture(list, "Thumb", portrait, 0, 0, 160, 160, 1, 1.0f);
         plate(list, "Plate", 2, true);
         GameObject* framed = s.SubPanel(s.Panel("Framed"), "Row", 0, 0);
         s.Texture(framed, "Thumb", portrait, 0, 0, 160, 160, 1, 1.0f);
         plate(framed, "Frame", 2, false);
         GameObject* shelf = s.SubPanel(s.Panel("Shelf"), "Row", 300, 0);
         plate(shelf, "Back", 1, true);
         s.Texture(shelf, "Thumb", portrait, 0, 0, 160, 160, 2, -1.0f);
         GameObject* screen = s.SubPanel(s.Panel("Screen"), "Row", 0, -250);
         s.Texture(screen, "Thumb", portrait, 0, 0, 120, 48, 1, 1.0f);
         plate(Screen::Group(screen, "Popup", 0, 0), "Box", 2, true);
     },
     {"hidden-picture List/Row/Thumb"}},
    // Captions on no plate: a bare caption among plated buttons of its panel reads as a label. A
    // caption on a slot laid under it, a name under its button's plate that holds its price, a
    // strip of bare tabs, an underlined link, a picture to tap with its caption (its own icon or
    // box beside its caption, or one laid on its touch box), an arrow's sign and a panel whose
    // buttons all stand bare (a chat's names) are the design's own.
    {"BareCaptions",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Label(s.Button(panel, "BtnPlay", -300, 200), "Label", "play", 0, 0);
         s.Label(Screen::Bare(panel, "BtnMore", 0, 200), "Label", "more", 0, 0);
         // A picture of the page behind, under the box a bare close stands on, is none of its own.
         s.Sprite(panel, "Behind", "icon", 40, 200, 40, 40, 0);
         s.Sprite(panel, "Box", "panel", 40, 200, 60, 60, 1);
         s.Sprite(panel, "Slot", "panel", 300, 200, 180, 70);
         s.Label(Screen::Bare(panel, "BtnOnSlot", 300, 200), "Label", "shop", 0, 0, 10);
         GameObject* gift = Screen::Bare(panel, "BtnGift", -300, 0, 80, 80);
         s.Sprite(gift, "Icon", "icon", 0, 10, 40, 40, 2);
         s.Label(gift, "Label", "gift", 0, -30);
         s.Label(Screen::Bare(panel, "BtnNext", 300, 0, 40, 40), "Label", "+", 0, 0);
         GameObject* medal = Screen::Bare(panel, "BtnMedal", 400, -90, 80, 100);
         s.Sprite(medal, "Disc", "white", 0, 15, 40, 40, 2)->set_color(KestoEngine::Color(1, 0.8f, 0.2f, 1));
         s.Label(medal, "Label", "medal", 0, -30);
         GameObject* pack = Screen::Bare(panel, "BtnPack", 150, -90, 120, 110);
         s.Sprite(pack, "Plate", "panel", 0, 10, 120, 60);
         s.Label(pack, "Name", "monthly", 0, -40);
         s.Label(pack, "Price", "nine", 0, 10);
         s.Label(Screen::Bare(panel, "BtnDay", -150, -90, 80, 100), "Label", "mon", 0, 35);
         s.Sprite(panel, "DayFace", "icon", -150, -100, 60, 60, 2);
         GameObject* link = Screen::Bare(panel, "BtnTerms", 0, 0, 60, 30);
         s.Label(link, "Label", "terms", 0, 0);
         s.Sprite(link, "Underline", "white", 0, -9, 50, 2);
         auto* list = s.Panel("List")->AddComponent<zunda::UICheckbox>();
         for (int i = 0; i < 2; ++i)
         {
             GameObject* tab = Screen::Bare(panel, i == 0 ? "TabAll" : "TabNew", -100.0f + 200.0f * i, -200, 100, 40);
             s.Label(tab, "Label", i == 0 ? "all" : "new", 0, 0);
             auto* box = tab->AddComponent<zunda::UICheckbox>();
             box->radioButtonRoot = panel->get_transform();
             box->onStateChange = zunda::UICheckbox::OnStateChange::Create(list, "set_isChecked");
             box->set_isChecked(i == 0);
         }
         GameObject* chat = s.Panel("Chat");
         s.Label(Screen::Bare(chat, "Name", -300, -300, 100, 30), "Label", "kesto", 0, 0);
         s.Label(Screen::Bare(chat, "Name2", 300, -300, 100, 30), "Label", "rival", 0, 0);
     },
     {"bare-caption Screen/BtnMore"}},
    // Dark boxes where pictures belong: a portrait of one flat dark colour, an icon from a flat
    // dark cell, an image with no texture. A shade over most of a portrait, a silhouette (a dark shape on
    // a clear cell) and a dark plate holding its text are no such box.
    {"DarkPictures",
     [](Screen& s) {
         KestoEngine::Material* dark = Portrait();
         Paint(dark, KestoEngine::Color(0.1f, 0.1f, 0.12f, 1));
         KestoEngine::Material* none = KestoEngine::Material::New(Portrait());
         none->set_mainTexture(nullptr);
         GameObject* card = s.Panel("Card");
         s.Sprite(card, "Frame", "panel", -250, 0, 220, 280);
         s.Texture(card, "Portrait", dark, -250, 20, 160, 160, 2, -0.5f);
         s.Sprite(card, "Icon", "iconhalf", -250, -100, 40, 40, 3);
         s.Texture(s.Panel("Other"), "Missing", none, 0, 200, 120, 120);
         GameObject* locked = s.Panel("Locked");
         s.Texture(locked, "Portrait", Portrait(), 250, 0, 160, 160, 1);
         s.Sprite(locked, "Shade", "iconhalf", 250, -30, 160, 100, 2, 0.7f);
         s.Sprite(locked, "Silhouette", "glyph", 250, -150, 60, 60, 3)->set_color(KestoEngine::Color(0, 0, 0, 1));
         s.Sprite(locked, "Plate", "iconhalf", 0, -200, 100, 80, 1);
         s.Label(locked, "Name", "lock", 0, -200);
     },
     {"dark-picture Card/Icon", "dark-picture Card/Portrait", "dark-picture Other/Missing"}},
    // Sliced sprites whose borders (16 pixels together) take more room than their widget: drawn
    // past it, a filled plate and a hollow frame the same. One exactly its borders' size, one of
    // room enough, and one whose spill its panel's clip cuts away stand within their widgets.
    {"SlicedSpritesPastTheirWidgets",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Sliced(panel, "Tight", -300, 0, 10, 10);
         s.Sliced(panel, "TightFrame", -200, 0, 40, 10)->set_fillCenter(false);
         s.Sliced(panel, "Exact", -100, 0, 16, 16);
         s.Sliced(panel, "Roomy", 0, 0, 120, 60);
         GameObject* clip = s.SubPanel(s.Panel("List"), "Clip", 300, 0);
         auto* list = clip->GetComponent<zunda::UIPanel>();
         list->set_clipping(zunda::UIPanel::Clipping::HardClip);
         list->set_clipRange(KestoEngine::Vector4(0, 0, 10, 10));
         s.Sliced(clip, "Cut", 0, 0, 10, 10);
     },
     {"sprite-past-widget Screen/Tight", "sprite-past-widget Screen/TightFrame"}},
    // A menu of small buttons over the texts of a page is a popup: without a shade over the page
    // its buttons mix with the page's texts; with one, the page stands behind it.
    {"MenuWithoutBackdrop", [](Screen& s) { MenuOverPage(s, false); }, {"no-backdrop Menu"}},
    {"MenuWithBackdrop", [](Screen& s) { MenuOverPage(s, true); }, {}},
    {"PopupWithBackdrop",
     [](Screen& s) {
         CleanScreen(s, s.Panel("Screen"));
         s.Label(s.Panel("Screen2"), "Note", "under", 0, 30);
         Popup(s, true);
     },
     {}},
    // A popup's shade must dim the screen behind it: a thin one leaves its texts as plain as
    // before (white on the dark plate 8.9:1 under a 0.3 black shade); a popup on a 0.8 shade, or
    // on a half shade that shows the screen behind dimmed (5.3:1 at most, white on black), passes.
    // The popup's own list, a panel of its own drawn in front of the shade, is the popup's.
    {"ThinBackdrop", [](Screen& s) { ShadedPopup(s, 0.3f); }, {"thin-backdrop Popup/Cover"}},
    {"DimmedPopup",
     [](Screen& s) {
         GameObject* list = s.SubPanel(ShadedPopup(s, 0.8f), "List", 0, -60);
         list->get_transform()->set_localPosition(Vector3(0, -60, -10));
         s.Sprite(list, "Row", "icon", 0, 0, 300, 40, 2);
         s.Label(list, "Member", "rival", 0, 0, 3);
     },
     {}},
    {"ScreenShownDimmed", [](Screen& s) { ShadedPopup(s, 0.5f); }, {}},
    // Buttons shown disabled (their touch boxes off) are still seen: one that is only its plate
    // says nothing of what it does; one with its caption or its icon does, and a plate whose
    // touch box is off and that carries no button is none.
    {"DisabledButtons",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         const auto disabled = [&s, panel](const char* name, float x, bool button) {
             GameObject* go = s.Button(panel, name, x, 0);
             if (button)
                 go->AddComponent<zunda::UIButton>();
             go->GetComponent<KestoEngine::BoxCollider>()->set_enabled(false);
             return go;
         };
         disabled("BtnOffPlain", -360, true);
         s.Label(disabled("BtnOffCaption", -120, true), "Label", "next", 0, 0);
         s.Sprite(disabled("BtnOffIcon", 120, true), "Icon", "icon", 0, 0, 40, 40, 2);
         disabled("Plate", 360, false);
     },
     {"blank-button Screen/BtnOffPlain"}},
    // A tappable button of another panel over part of a card's name: drawn after the name it
    // hides the letters under it, drawn before it the letters run onto it. The same buttons beside
    // the names, and a count on its badge over a button's corner, hide nothing.
    {"ButtonOverAnotherPanelsText",
     [](Screen& s) {
         GameObject* card = s.Panel("Card");
         s.Sprite(card, "Face", "panel", -300, 0, 200, 260)->set_color(KestoEngine::Color(0.4f, 0.4f, 0.5f, 1));
         s.Label(card, "Name", "rin", -300, -100);
         s.Label(card, "Level", "level", 300, -100);
         GameObject* commands = s.Panel("Commands", -100);
         s.Label(s.Button(commands, "BtnShoot", -300, -80, 120, 40), "Label", "shoot", 0, 0);
         s.Label(s.Button(commands, "BtnPass", 300, -40, 120, 40), "Label", "pass", 0, 0);
         GameObject* behind = s.Panel("Behind", 100);
         s.Label(s.Button(behind, "BtnSkill", 100, 200, 120, 40), "Label", "skill", 0, 0);
         s.Label(s.Button(behind, "BtnMenu", 100, -250, 120, 40), "Label", "menu", 0, 0);
         GameObject* names = s.Panel("Names", -50);
         s.Label(names, "Keeper", "hana", 170, 200);
         s.Sprite(names, "Badge", "panel", 150, -235, 30, 30)->set_color(KestoEngine::Color(0.8f, 0.1f, 0.1f, 1));
         s.Label(names, "Count", "2", 150, -235);
     },
     {"covered-text Card/Name", "text-over-other-plate Names/Keeper"}},
    // A texture widget drawn from a clear texture of a pixel (the stand-in until its image has
    // loaded) where a picture is expected shows nothing; the loaded portrait, and a clear texture
    // of a picture's own size (a drawn shape's clear part), are seen as they are.
    {"ClearPixelTexture",
     [](Screen& s) {
         KestoEngine::Material* clear =
             testatlas::MakeAtlas("Clear", 1, 1, {{"pixel", Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), Color32(0, 0, 0, 0)}})
                 ->get_spriteMaterial();
         KestoEngine::Material* glass =
             testatlas::MakeAtlas("Glass", 32, 32,
                                  {{"all", Rect(0, 0, 32, 32), Rect(0, 0, 32, 32), Color32(0, 0, 0, 0)}})
                 ->get_spriteMaterial();
         GameObject* card = s.Panel("Card");
         s.Texture(card, "Portrait", clear, -300, 0, 160, 160, 2);
         s.Label(card, "Name", "rin", -300, -120);
         s.Texture(card, "Loaded", Portrait(), 0, 0, 160, 160, 2);
         s.Texture(card, "Glass", glass, 300, 0, 40, 40, 2);
     },
     {"hidden-picture Card/Portrait"}},
    // A picture of the screen behind drawn in front of the popup's shade, over the popup's title,
    // stands out of the dimmed screen: a fault. A second popup on a shade of its own over the first
    // is drawn in front of the first one's shade on purpose.
    {"PictureOverBackdrop",
     [](Screen& s) {
         ShadedPopup(s, 0.8f);
         s.Sprite(s.Panel("Badges", -200), "Badge", "icon", 0, 60, 64, 64);
     },
     {"over-backdrop Badges/Badge"}},
    // A page over the whole screen on an opaque background of its own (a screen built as its own
    // level, nothing of the screen behind drawn under it), and a picture of the screen behind (the
    // top bar's icon) drawn in front of that background: a fault. A screen's own background, a
    // panel holding nothing else, with the screen's page in front of it, is no page's backdrop.
    {"PictureOverFullPage",
     [](Screen& s) {
         GameObject* page = s.Panel("Page", -100);
         s.Sprite(page, "Background", "panel", 0, 0, 1024, 768, 0);
         s.Label(page, "Title", "team", 0, 200);
         s.Sprite(s.Panel("TopBar", -200), "Stamina", "icon", 300, 200, 40, 40);
     },
     {"over-backdrop TopBar/Stamina"}},
    // A page over the whole screen on an opaque background of its own over a lobby's buttons: with
    // no touch box where its background stands, a tap on an empty spot of the page reaches the
    // lobby's button hidden under it (a fault); with one behind the page's own buttons, in front of
    // the lobby's, the lobby answers no tap and the page's button still takes its own.
    {"OpaquePageTakingNoTouch", [](Screen& s) { PageOverLobby(s, false); }, {"tap-through Page/Background"}},
    {"OpaquePageTakingTouches", [](Screen& s) { PageOverLobby(s, true); }, {}},
    // A popup on a see-through shade over the whole screen is as modal: the dimmed lobby button
    // under the shade still answering a tap is a fault, one the shade's touch box takes is none. A
    // faint tint (under a backdrop's least alpha) is no shade of a popup.
    {"ShadeTakingNoTouch", [](Screen& s) { ShadeOverLobby(s, 0.6f, false); }, {"tap-through Popup/Shade"}},
    {"ShadeTakingTouches", [](Screen& s) { ShadeOverLobby(s, 0.6f, true); }, {}},
    {"FaintTintTakingNoTouch", [](Screen& s) { ShadeOverLobby(s, 0.1f, false); }, {}},
    // A menu's shade marked as leaving the lobby live (its object named "LiveShade") takes no touch
    // by design: the lobby's button under it answering is no fault. The mark is the shade's own
    // object's name: a shade named otherwise under an object of that name is still caught.
    {"LiveShadeTakingNoTouch", [](Screen& s) { ShadeOverLobby(s, 0.6f, false, "LiveShade"); }, {}},
    {"ShadeUnderALiveShadeNamedObject",
     [](Screen& s) { ShadeOverLobby(s, 0.6f, false, "Shade", "LiveShade"); },
     {"tap-through LiveShade/Shade"}},
    {"ScreensOwnBackground",
     [](Screen& s) {
         s.Sprite(s.Panel("Background"), "Picture", "panel", 0, 0, 1024, 768, 0);
         GameObject* page = s.Panel("Page", -100);
         s.Label(page, "Title", "team", 0, 200);
         s.Sprite(page, "Badge", "icon", 300, 200, 40, 40);
     },
     {}},
    {"StackedPopups",
     [](Screen& s) {
         ShadedPopup(s, 0.8f);
         GameObject* question = s.Panel("Question", -200);
         s.Sprite(question, "Cover", "white", 0, 0, 1024, 768, 0)->set_color(KestoEngine::Color(0, 0, 0, 0.6f));
         s.Sprite(question, "Box", "panel", 0, 40, 300, 120, 1);
         s.Label(question, "Ask", "sure", 0, 40);
     },
     {}},
};

TEST_P(ScreenCheck, NamesEachFaultByRuleAndPath)
{
    Screen screen(font, atlas);
    GetParam().build(screen);
    Draw();
    screencheck::Seen seen;
    const std::vector<screencheck::Finding> findings = screencheck::CheckUnder("fixture", nullptr, &seen);
    std::vector<std::string> expected = GetParam().findings;
    std::sort(expected.begin(), expected.end());
    std::string all;
    for (const screencheck::Finding& f : findings)
    {
        EXPECT_EQ(f.screen, "fixture");
        all += screencheck::Describe(f) + "\n";
    }
    EXPECT_EQ(Lines(findings), expected) << all;
    EXPECT_GT(seen.widgets, 0);
}

INSTANTIATE_TEST_SUITE_P(Rules, ScreenCheck, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Every finding of a check as it reads, in its order.
std::vector<std::string> Described(const std::vector<screencheck::Finding>& findings)
{
    std::vector<std::string> lines;
    for (const screencheck::Finding& f : findings)
        lines.push_back(screencheck::Describe(f));
    return lines;
}

// A check that takes the findings of the check before where nothing changed, and one that tests
// every widget anew, find the same on the screen as it stands; each check after the one before,
// as a frame after the other does.
void ExpectTheSameAsAWholeCheck(const char* after)
{
    SCOPED_TRACE(after);
    const std::vector<std::string> taken = Described(screencheck::CheckScreen("fixture"));
    EXPECT_EQ(Described(screencheck::CheckScreen("fixture")), taken);
    EXPECT_EQ(Described(screencheck::CheckUnder("fixture", nullptr, nullptr, true)), taken);
}

class ScreenCheckChanging : public ScreenCheck
{
};

// Each fixture's widgets moved one at a time, each onto and off what stands beside it, then faded
// under the alpha that hides what lies under it and back: a check after each change finds what a
// whole check finds.
TEST_P(ScreenCheckChanging, FindsWhatAWholeCheckFinds)
{
    Screen screen(font, atlas);
    GetParam().build(screen);
    Draw();
    ExpectTheSameAsAWholeCheck("built");
    std::vector<zunda::UIWidget*> widgets;
    auto* found = zunda::ZundaTools::FindActive<zunda::UIWidget>();
    for (uintptr_t i = 0; found != nullptr && i < found->Length(); ++i)
        widgets.push_back(found->Data()[i].Get());
    // Steps of a few pixels to a third of the screen, each way, as a widget slides by its
    // neighbours.
    const Vector3 steps[] = {Vector3(6, 0, 0), Vector3(0, -14, 0), Vector3(-90, 40, 0), Vector3(260, -180, 0)};
    for (size_t w = 0; w < widgets.size(); ++w)
    {
        KestoEngine::Transform* at = widgets[w]->get_transform();
        const std::string name = at->get_name()->ToUTF8();
        const Vector3 stood = at->get_localPosition();
        for (const Vector3& step : steps)
        {
            at->set_localPosition(stood + step);
            Draw();
            ExpectTheSameAsAWholeCheck((name + " moved").c_str());
        }
        at->set_localPosition(stood);
        Draw();
        ExpectTheSameAsAWholeCheck((name + " back").c_str());
        const float alpha = widgets[w]->get_alpha();
        widgets[w]->set_alpha(0.3f);
        Draw();
        ExpectTheSameAsAWholeCheck((name + " faded").c_str());
        widgets[w]->set_alpha(alpha);
        Draw();
        ExpectTheSameAsAWholeCheck((name + " shown").c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, ScreenCheckChanging, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A change made to a screen after a check, and what the next check finds: a check takes what it
// read of a widget from the check before while the widget and its transform did not change, so
// each change of what a check reads must reach it.
struct Change
{
    const char* name;
    // Builds the screen and gives back the change to make to it.
    std::function<std::function<void()>(Screen&)> build;
    std::vector<std::string> before, after;
};

// The engine's camera the screens are drawn by.
::Camera* ScreenCamera()
{
    return static_cast<::Camera*>(Scripting::GetCachedPtrFromScriptingWrapper(
        KestoEngine::GameObject::Find(brask::String::New("Camera"))->GetComponent<KestoEngine::Camera>()));
}

KestoEngine::Transform* At(GameObject* go, const char* path)
{
    return go->get_transform()->Find(brask::String::New(path));
}

// The event cameras the fixtures make (TouchWorld's), for the rows of changes that add one.
struct EventCameras : TouchWorld
{
    using TouchWorld::NewEventCamera;
};

void SetLayerUnder(KestoEngine::Transform* t, int32_t layer)
{
    brask::Ref<GameObject>(t->get_gameObject())->set_layer(layer);
    for (int32_t i = 0; i < t->get_childCount(); ++i)
        SetLayerUnder(t->GetChild(i), layer);
}

// A lobby under a package box's opaque backdrop, the screen cover (UIScreenCover), with a touch
// box over the whole screen behind the box: the lobby's text, picture and button stand wholly
// behind the cover; the box's title reads like a key, so the check before has a finding to give.
struct CoveredLobby
{
    zunda::UILabel* text;
    zunda::UISprite* picture;
    GameObject* button;
    zunda::UISprite* cover;
};
CoveredLobby CoverLobby(Screen& s, const std::function<void(GameObject*)>& more = {})
{
    GameObject* lobby = s.Panel("Lobby");
    CoveredLobby covered{};
    covered.text = s.Label(lobby, "Key", "ui_ch_level", -200, 150);
    covered.picture = s.Sprite(lobby, "Plate", "panel", 200, 150, 200, 80);
    covered.button = s.Button(lobby, "BtnNotice", -200, -200);
    s.Label(covered.button, "Label", "notice", 0, 0);
    if (more)
        more(lobby);
    GameObject* box = s.Panel("Box", -100);
    covered.cover = s.Sprite(box, "Cover", "panel", 0, 0, 1200, 900, 0);
    covered.cover->get_gameObject()->AddComponent<zunda::UIScreenCover>();
    GameObject* guard = Screen::Group(box, "CoverTouch", 0, 0);
    guard->get_transform()->set_localPosition(Vector3(0, 0, 1));
    auto* touch = guard->AddComponent<KestoEngine::BoxCollider>();
    touch->set_size(Vector3(1200, 900, 0.0f));
    touch->set_isTrigger(true);
    s.Sprite(box, "Frame", "white", 0, 0, 400, 240, 1)->set_color(KestoEngine::Color(0.1f, 0.1f, 0.15f, 1));
    s.Label(box, "Title", "ui_ch_box", 0, 60);
    // The lobby's draw calls filled again after a change, as on a lobby that has stood a while
    // (each has made both of its meshes).
    FillPanels();
    for (const float step : {1.0f, -1.0f})
    {
        for (KestoEngine::Transform* at :
             {covered.text->get_transform(), covered.picture->get_transform(), covered.cover->get_transform()})
            at->set_localPosition(at->get_localPosition() + Vector3(step, 0, 0));
        FillPanels();
    }
    return covered;
}

const Change kChanges[] = {
    {"LabelText",
     [](Screen& s) {
         zunda::UILabel* title = s.Label(s.Panel("Screen"), "Title", "lobby", 0, 100);
         return [title] { title->set_text(brask::String::New("ui_ch_level")); };
     },
     {},
     {"raw-key Screen/Title"}},
    {"LabelTextMended",
     [](Screen& s) {
         zunda::UILabel* title = s.Label(s.Panel("Screen"), "Title", "ui_ch_level", 0, 100);
         return [title] { title->set_text(brask::String::New("lobby")); };
     },
     {"raw-key Screen/Title"},
     {}},
    // A finding names the object by its path: a renamed object's findings name it anew.
    {"LabelRenamed",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         zunda::UILabel* title = s.Label(panel, "Title", "lobby", 0, 0, 10);
         s.Sprite(panel, "Cover", "panel", 0, 0, 200, 60, 3, 1.0f, 2 * kTextLift);
         return [title] { title->get_gameObject()->set_name(brask::String::New("Heading")); };
     },
     {"covered-text Screen/Title"},
     {"covered-text Screen/Heading"}},
    {"LabelMoved",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Label(panel, "Battle", "battle", 0, 100);
         zunda::UILabel* count = s.Label(panel, "Count", "twelve", 20, -100, 11);
         return [count] { count->get_transform()->set_localPosition(Vector3(20, 104, kTextLift)); };
     },
     {},
     {"text-overlap Screen/Count"}},
    {"ParentMoved",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Label(panel, "Battle", "battle", 0, 100);
         GameObject* holder = Screen::Group(panel, "Holder", 0, -200);
         s.Label(holder, "Count", "twelve", 20, 4, 11);
         return [holder] { holder->get_transform()->set_localPosition(Vector3(0, 100, 0)); };
     },
     {},
     {"text-overlap Screen/Holder/Count"}},
    {"Reparented",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Label(panel, "Battle", "battle", 0, 100);
         GameObject* near = Screen::Group(panel, "Near", 0, 100);
         GameObject* far = Screen::Group(panel, "Far", 0, -200);
         zunda::UILabel* count = s.Label(far, "Count", "twelve", 20, 4, 11);
         return [near, count] {
             count->get_transform()->SetParent(near->get_transform(), false);
             count->get_transform()->set_localPosition(Vector3(20, 4, kTextLift));
         };
     },
     {},
     {"text-overlap Screen/Near/Count"}},
    {"PanelUnclipped",
     [](Screen& s) {
         GameObject* panel = s.Panel("List");
         auto* list = panel->GetComponent<zunda::UIPanel>();
         list->set_clipping(zunda::UIPanel::Clipping::HardClip);
         list->set_clipRange(KestoEngine::Vector4(0, 0, 300, 100));
         s.Label(panel, "Hidden", "ui_ch_level", 0, 200);
         return [list] { list->set_clipping(zunda::UIPanel::Clipping::None); };
     },
     {},
     {"raw-key List/Hidden"}},
    // Pictures a step in front of the text (the atlas's batch drawn after the font's).
    {"PictureAlpha",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Label(panel, "Title", "lobby", 0, 0, 10);
         zunda::UISprite* cover = s.Sprite(panel, "Cover", "panel", 0, 0, 200, 60, 3, 0.0f, 2 * kTextLift);
         return [cover] { cover->set_alpha(1.0f); };
     },
     {},
     {"covered-text Screen/Title"}},
    {"PictureDepth",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Label(panel, "Title", "lobby", 0, 0, 10);
         zunda::UISprite* cover = s.Sprite(panel, "Cover", "panel", 0, 0, 200, 60, 12, 1.0f, 2 * kTextLift);
         return [cover] { cover->set_depth(3); };
     },
     {},
     {"covered-text Screen/Title"}},
    {"PictureSize",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Label(panel, "Title", "lobby", 0, 0, 10);
         zunda::UISprite* cover = s.Sprite(panel, "Cover", "panel", 300, 0, 20, 20, 3, 1.0f, 2 * kTextLift);
         return [cover] { cover->get_transform()->set_localScale(Vector3(800, 60, 1)); };
     },
     {},
     {"covered-text Screen/Title"}},
    {"SpriteName",
     [](Screen& s) {
         GameObject* close = s.Button(s.Panel("Screen"), "BtnClose", 300, 0, 60, 60);
         zunda::UISprite* icon = s.Sprite(close, "Icon", "icon", 0, 0, 40, 40, 2);
         return [icon] { icon->set_spriteName(brask::String::New("white")); };
     },
     {},
     {"blank-button Screen/BtnClose"}},
    {"CaptionColour",
     [](Screen& s) {
         GameObject* play = s.Button(s.Panel("Screen"), "BtnPlay", 0, 0);
         play->AddComponent<zunda::UIButton>();
         const KestoEngine::Color grey(0.5f, 0.5f, 0.5f, 1.0f);
         auto* face = At(play, "Background")->GetComponent<zunda::UISprite>();
         face->set_spriteName(brask::String::New("white"));
         face->set_color(grey);
         zunda::UILabel* label = s.Label(play, "Label", "play", 0, 0);
         label->set_color(KestoEngine::Color(0, 0, 0, 1));
         return [label, grey] { label->set_color(grey); };
     },
     {},
     {"blank-button Screen/BtnPlay"}},
    {"FaceRecoloured",
     [](Screen& s) {
         GameObject* play = s.Button(s.Panel("Screen"), "BtnPlay", 0, 0);
         play->AddComponent<zunda::UIButton>();
         auto* face = At(play, "Background")->GetComponent<zunda::UISprite>();
         face->set_spriteName(brask::String::New("white"));
         face->set_color(KestoEngine::Color(0.5f, 0.5f, 0.5f, 1.0f));
         s.Label(play, "Label", "play", 0, 0)->set_color(KestoEngine::Color(0, 0, 0, 1));
         return [face] { face->set_color(KestoEngine::Color(0, 0, 0, 1)); };
     },
     {},
     {"blank-button Screen/BtnPlay"}},
    // What tells a button from a plain box: its UIButton, its collider and its message.
    {"ButtonAdded",
     [](Screen& s) {
         GameObject* play = s.Button(s.Panel("Screen"), "BtnPlay", 0, 0);
         auto* face = At(play, "Background")->GetComponent<zunda::UISprite>();
         face->set_spriteName(brask::String::New("white"));
         s.Label(play, "Label", "play", 0, 0);
         return [play] { play->AddComponent<zunda::UIButton>(); };
     },
     {},
     {"blank-button Screen/BtnPlay"}},
    {"ColliderSwitchedOn",
     [](Screen& s) {
         GameObject* close = s.Button(s.Panel("Screen"), "BtnClose", 300, 0, 60, 60);
         auto* box = close->GetComponent<KestoEngine::BoxCollider>();
         box->set_enabled(false);
         return [box] { box->set_enabled(true); };
     },
     {},
     {"blank-button Screen/BtnClose"}},
    {"ColliderMovedOn",
     [](Screen& s) {
         GameObject* close = s.Button(s.Panel("Screen"), "BtnClose", 300, 0, 60, 60);
         auto* box = close->GetComponent<KestoEngine::BoxCollider>();
         box->set_center(Vector3(5000, 0, 0));
         return [box] { box->set_center(Vector3(0, 0, 0)); };
     },
     {},
     {"blank-button Screen/BtnClose"}},
    // What the colliders found in the physics scenes rest on: their shapes' sizes, their objects'
    // activity and whether a scene search finds them.
    {"ColliderGrown",
     [](Screen& s) {
         GameObject* close = s.Button(s.Panel("Screen"), "BtnClose", 300, 0, 60, 60);
         auto* box = close->GetComponent<KestoEngine::BoxCollider>();
         box->set_size(Vector3(0, 0, 0));
         return [box] { box->set_size(Vector3(60, 60, 0)); };
     },
     {},
     {"blank-button Screen/BtnClose"}},
    {"ButtonActivated",
     [](Screen& s) {
         GameObject* close = Screen::Bare(s.Panel("Screen"), "BtnClose", 300, 0, 60, 60);
         close->SetActive(false);
         return [close] { close->SetActive(true); };
     },
     {},
     {"blank-button Screen/BtnClose"}},
    {"ColliderLeftOutOfSearches",
     [](Screen& s) {
         GameObject* close = s.Button(s.Panel("Screen"), "BtnClose", 300, 0, 60, 60);
         auto* box = close->GetComponent<KestoEngine::BoxCollider>();
         return [box] { box->set_hideFlags(KestoEngine::HideFlags::DontSave); };
     },
     {"blank-button Screen/BtnClose"},
     {}},
    {"ColliderBackInSearches",
     [](Screen& s) {
         GameObject* close = s.Button(s.Panel("Screen"), "BtnClose", 300, 0, 60, 60);
         auto* box = close->GetComponent<KestoEngine::BoxCollider>();
         box->set_hideFlags(KestoEngine::HideFlags::DontSave);
         return [box] { box->set_hideFlags(KestoEngine::HideFlags::None); };
     },
     {},
     {"blank-button Screen/BtnClose"}},
    {"MessageNamed",
     [](Screen& s) {
         GameObject* close = s.Button(s.Panel("Screen"), "BtnClose", 300, 0, 60, 60);
         auto* message = close->GetComponent<zunda::UIButtonMessage>();
         message->functionName = nullptr;
         return [message] { message->functionName = brask::String::New("OnClose"); };
     },
     {},
     {"blank-button Screen/BtnClose"}},
    // A button's components come and go: its message, and the collider of a button shown
    // disabled (its touch box off).
    {"MessageAdded",
     [](Screen& s) {
         GameObject* close = s.Button(s.Panel("Screen"), "BtnClose", 300, 0, 60, 60);
         KestoEngine::Object::DestroyImmediate(close->GetComponent<zunda::UIButtonMessage>());
         return [close] {
             auto* message = close->AddComponent<zunda::UIButtonMessage>();
             message->target = close;
             message->functionName = brask::String::New("OnClose");
         };
     },
     {},
     {"blank-button Screen/BtnClose"}},
    {"MessageRemoved",
     [](Screen& s) {
         GameObject* close = s.Button(s.Panel("Screen"), "BtnClose", 300, 0, 60, 60);
         return [close] { KestoEngine::Object::DestroyImmediate(close->GetComponent<zunda::UIButtonMessage>()); };
     },
     {"blank-button Screen/BtnClose"},
     {}},
    {"DisabledColliderAdded",
     [](Screen& s) {
         GameObject* off = Screen::Group(s.Panel("Screen"), "BtnOff", 300, 0);
         s.Sprite(off, "Background", "panel", 0, 0, 160, 56);
         off->AddComponent<zunda::UIButton>();
         auto* message = off->AddComponent<zunda::UIButtonMessage>();
         message->target = off;
         message->functionName = brask::String::New("OnClick");
         return [off] {
             auto* box = off->AddComponent<KestoEngine::BoxCollider>();
             box->set_size(Vector3(160, 56, 0.0f));
             box->set_enabled(false);
         };
     },
     {},
     {"blank-button Screen/BtnOff"}},
    {"CaptionDeactivated",
     [](Screen& s) {
         GameObject* play = s.Button(s.Panel("Screen"), "BtnPlay", 0, 0);
         GameObject* caption = Screen::Group(play, "Caption", 0, 0);
         s.Label(caption, "Label", "play", 0, 0);
         return [caption] { caption->SetActive(false); };
     },
     {},
     {"blank-button Screen/BtnPlay"}},
    {"CaptionSwitchedOff",
     [](Screen& s) {
         GameObject* play = s.Button(s.Panel("Screen"), "BtnPlay", 0, 0);
         zunda::UILabel* label = s.Label(play, "Label", "play", 0, 0);
         return [label] { label->set_enabled(false); };
     },
     {},
     {"blank-button Screen/BtnPlay"}},
    {"KeyActivated",
     [](Screen& s) {
         GameObject* hidden = Screen::Group(s.Panel("Screen"), "Hidden", 0, 0);
         s.Label(hidden, "Key", "ui_ch_level", 0, 0);
         hidden->SetActive(false);
         return [hidden] { hidden->SetActive(true); };
     },
     {},
     {"raw-key Screen/Hidden/Key"}},
    {"SpriteActivated",
     [](Screen& s) {
         // A picture of the atlas shown already: its draw call stands before the change.
         GameObject* panel = s.Panel("Screen");
         s.Sprite(panel, "Found", "icon", 300, 200, 40, 40);
         GameObject* hidden = Screen::Group(panel, "Hidden", 0, 0);
         s.Sprite(hidden, "Weather", "weatherCon_0", 0, 0, 40, 40);
         hidden->SetActive(false);
         return [hidden] { hidden->SetActive(true); };
     },
     {},
     {"missing-sprite Screen/Hidden/Weather"}},
    {"SpriteRenamed",
     [](Screen& s) {
         zunda::UISprite* weather = s.Sprite(s.Panel("Screen"), "Weather", "icon", 0, 0, 40, 40);
         return [weather] { weather->set_spriteName(brask::String::New("weatherCon_0")); };
     },
     {},
     {"missing-sprite Screen/Weather"}},
    {"SpriteFadedIn",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Sprite(panel, "Found", "icon", 300, 200, 40, 40);
         zunda::UISprite* weather = s.Sprite(panel, "Weather", "weatherCon_0", 0, 0, 40, 40, 1, 0.0f);
         return [weather] { weather->set_alpha(1.0f); };
     },
     {},
     {"missing-sprite Screen/Weather"}},
    {"SpriteSwitchedOn",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Sprite(panel, "Found", "icon", 300, 200, 40, 40);
         zunda::UISprite* weather = s.Sprite(panel, "Weather", "weatherCon_0", 0, 0, 40, 40);
         weather->set_enabled(false);
         return [weather] { weather->set_enabled(true); };
     },
     {},
     {"missing-sprite Screen/Weather"}},
    {"SpriteAdded",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Sprite(panel, "Found", "icon", 300, 200, 40, 40);
         return [&s, panel] { s.Sprite(panel, "Weather", "weatherCon_0", 0, 0, 40, 40); };
     },
     {},
     {"missing-sprite Screen/Weather"}},
    {"FlipbookAdded",
     [](Screen& s) {
         zunda::UISprite* spin = s.Sprite(s.Panel("Screen"), "Spin", "icon", -100, 0, 40, 40);
         return [spin] { spin->get_gameObject()->AddComponent<zunda::UISpriteAnimation>(); };
     },
     {},
     {"whole-atlas-flipbook Screen/Spin"}},
    {"SpriteMovedIn",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         GameObject* shelf = s.Panel("Shelf");
         zunda::UISprite* weather = s.Sprite(shelf, "Weather", "weatherCon_0", 0, 0, 40, 40);
         shelf->GetComponent<zunda::UIPanel>()->set_enabled(false);
         return [panel, weather] { weather->get_transform()->SetParent(panel->get_transform(), false); };
     },
     {},
     {"missing-sprite Screen/Weather"}},
    // A picture's texture painted over after the check: its cell is read again.
    {"PicturePaintedFlat",
     [](Screen& s) {
         KestoEngine::Material* portrait = Portrait();
         GameObject* close = s.Button(s.Panel("Screen"), "BtnClose", 300, 0, 60, 60);
         s.Texture(close, "Icon", portrait, 0, 0, 40, 40, 2, -1.0f);
         return [portrait] { Paint(portrait, KestoEngine::Color(1, 1, 1, 1)); };
     },
     {},
     {"blank-button Screen/BtnClose"}},
    {"PicturePaintedClear",
     [](Screen& s) {
         KestoEngine::Material* portrait = Portrait();
         GameObject* panel = s.Panel("Screen");
         s.Label(panel, "Title", "lobby", 0, 0, 10);
         s.Texture(panel, "Cover", portrait, 0, 0, 200, 60, 3, 2 * kTextLift);
         return [portrait] { Paint(portrait, KestoEngine::Color(0, 0, 0, 0)); };
     },
     {"covered-text Screen/Title"},
     {}},
    // What a check reads that no widget's revision sees: a button's switches and plain fields, a
    // radio button's state, a flip-book's prefix, an object's layer, a camera's mask, the text
    // tables' answers, an atlas's pictures. A check after a change of one of them alone finds it.
    {"MessageSwitchedOff",
     [](Screen& s) {
         GameObject* close = s.Button(s.Panel("Screen"), "BtnClose", 300, 0, 60, 60);
         auto* message = close->GetComponent<zunda::UIButtonMessage>();
         return [message] { message->set_enabled(false); };
     },
     {"blank-button Screen/BtnClose"},
     {}},
    {"ListenerHandlerSet",
     [](Screen& s) {
         GameObject* close = s.Button(s.Panel("Screen"), "BtnClose", 300, 0, 60, 60);
         close->GetComponent<zunda::UIButtonMessage>()->functionName = nullptr;
         zunda::UIEventListener* listener = zunda::UIEventListener::Get(close);
         return [listener, close] {
             listener->onClick =
                 zunda::UIEventListener::Handler<zunda::UIEventListener::VoidDelegate>(close, "SetActive", 1);
         };
     },
     {},
     {"blank-button Screen/BtnClose"}},
    {"CheckBoxHandlerSet",
     [](Screen& s) {
         auto* list = s.Panel("List")->AddComponent<zunda::UICheckbox>();
         GameObject* mark = s.CheckBox(s.Panel("Filters"), "Mark", 0, 0, list);
         auto* box = mark->GetComponent<zunda::UICheckbox>();
         box->onStateChange = nullptr;
         return [box, list] { box->onStateChange = zunda::UICheckbox::OnStateChange::Create(list, "set_isChecked"); };
     },
     {},
     {"blank-button Filters/Mark"}},
    {"CheckBoxReceiverSet",
     [](Screen& s) {
         GameObject* list = s.Panel("List");
         GameObject* mark = s.CheckBox(s.Panel("Filters"), "Mark", 0, 0, list->AddComponent<zunda::UICheckbox>());
         auto* box = mark->GetComponent<zunda::UICheckbox>();
         box->onStateChange = nullptr;
         return [box, list] { box->eventReceiver = list; };
     },
     {},
     {"blank-button Filters/Mark"}},
    {"TabChosen",
     [](Screen& s) {
         GameObject* tabs = TabRow(s, "Tabs", 0, -1);
         auto* box = At(tabs, "Skills")->GetComponent<zunda::UICheckbox>();
         return [box] { box->mChecked = true; };
     },
     {"none-chosen Tabs"},
     {}},
    {"FlipbookPrefixCleared",
     [](Screen& s) {
         zunda::UISprite* own = s.Sprite(s.Panel("Screen"), "OwnFrames", "icon", 100, 0, 40, 40);
         auto* flipbook = own->get_gameObject()->AddComponent<zunda::UIPauseSpriteAnimation>();
         flipbook->mPrefix = brask::String::New("icon");
         return [flipbook] { flipbook->mPrefix = nullptr; };
     },
     {},
     {"whole-atlas-flipbook Screen/OwnFrames"}},
    // The screen's camera leaves layer 30 out from here on (the rows before draw on layer 0).
    {"CameraMaskChanged",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         panel->set_layer(30);
         s.Label(panel, "Key", "ui_ch_level", 0, 0);
         return [] { ScreenCamera()->SetCullingMask(~(1u << 30)); };
     },
     {"raw-key Screen/Key"},
     {}},
    {"ButtonLayerChanged",
     [](Screen& s) {
         ScreenCamera()->SetCullingMask(~(1u << 30));
         GameObject* close = s.Button(s.Panel("Screen"), "BtnClose", 300, 0, 60, 60);
         return [close] { close->set_layer(30); };
     },
     {"blank-button Screen/BtnClose"},
     {}},
    {"KeyLearned",
     [](Screen& s) {
         s.Label(s.Panel("Screen"), "Word", "banner", 0, 0);
         return [] {
             game::services::SetTextLookup(
                 [](brask::String* key) { return key->ToUTF8() == "banner" ? brask::String::New("Banner") : key; });
         };
     },
     {},
     {"raw-key Screen/Word"}},
    {"AtlasGainsPicture",
     [](Screen& s) {
         // An atlas of its own, so that the picture it gains stays out of the other rows.
         zunda::UIAtlas* weather = testatlas::MakeAtlas(
             "Weather", 16, 16, {{"sun", Rect(0, 0, 16, 16), Rect(0, 0, 16, 16), Color32(250, 200, 40, 255)}});
         zunda::UISprite* rain = s.Sprite(s.Panel("Screen"), "Rain", "rain", 0, 0, 40, 40);
         rain->set_atlas(weather);
         rain->set_spriteName(brask::String::New("rain"));
         return [weather] {
             zunda::UIAtlas::Sprite* picture = zunda::UIAtlas::Sprite::New();
             picture->name = brask::String::New("rain");
             picture->outer = KestoEngine::Rect(0, 0, 16, 16);
             picture->inner = picture->outer;
             weather->get_spriteList()->Add(picture);
         };
     },
     {"missing-sprite Screen/Rain"},
     {}},
    {"BackdropThinned",
     [](Screen& s) {
         auto* cover = At(ShadedPopup(s, 0.8f), "Cover")->GetComponent<zunda::UISprite>();
         return [cover] { cover->set_color(KestoEngine::Color(0, 0, 0, 0.3f)); };
     },
     {},
     {"thin-backdrop Popup/Cover"}},
    // A picture faded or recoloured with nothing else changing: a fade on the same side of every
    // alpha the rules test changes no finding, unless a rule reads the colour itself (a shade's
    // dimming of the screen behind).
    {"GlowFaded",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Label(panel, "Key", "ui_ch_level", 0, 0);
         zunda::UISprite* glow = s.Sprite(panel, "Glow", "icon", 300, 200, 60, 60, 1, 0.42f);
         return [glow] { glow->set_alpha(0.3f); };
     },
     {"raw-key Screen/Key"},
     {"raw-key Screen/Key"}},
    {"GlowFadedUnderAText",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Label(panel, "Title", "lobby", 0, 0, 4);
         zunda::UISprite* glow = s.Sprite(panel, "Glow", "panel", 0, 0, 160, 60, 1, 0.42f);
         return [glow] { glow->set_color(KestoEngine::Color(0.9f, 0.2f, 0.2f, 0.3f)); };
     },
     {},
     {}},
    {"ShadeLightenedWithinItsBand",
     [](Screen& s) {
         auto* cover = At(ShadedPopup(s, 0.45f), "Cover")->GetComponent<zunda::UISprite>();
         return [cover] { cover->set_color(KestoEngine::Color(0, 0, 0, 0.26f)); };
     },
     {},
     {"thin-backdrop Popup/Cover"}},
    {"PanelAlpha",
     [](Screen& s) {
         GameObject* panel = s.Panel("Screen");
         s.Label(panel, "Key", "ui_ch_level", 0, 0);
         auto* shown = panel->GetComponent<zunda::UIPanel>();
         shown->set_alpha(0.0f);
         return [shown] { shown->set_alpha(1.0f); };
     },
     {},
     {"raw-key Screen/Key"}},
    // Changes wholly behind an opaque screen cover are not seen: the check before's findings
    // stand. One that reaches past the cover's edge, or a cover made see-through or moved, shows
    // what lies behind it.
    {"BehindTheCoverMoved",
     [](Screen& s) {
         zunda::UILabel* text = CoverLobby(s).text;
         return [text] { text->get_transform()->set_localPosition(Vector3(-150, 100, kTextLift)); };
     },
     {"raw-key Box/Title"},
     {"raw-key Box/Title"}},
    {"BehindTheCoverRecoloured",
     [](Screen& s) {
         zunda::UISprite* picture = CoverLobby(s).picture;
         return [picture] { picture->set_color(KestoEngine::Color(0.9f, 0.2f, 0.2f, 0.6f)); };
     },
     {"raw-key Box/Title"},
     {"raw-key Box/Title"}},
    {"BehindTheCoverTextChanged",
     [](Screen& s) {
         zunda::UILabel* text = CoverLobby(s).text;
         return [text] { text->set_text(brask::String::New("ui_ch_other_level")); };
     },
     {"raw-key Box/Title"},
     {"raw-key Box/Title"}},
    {"BehindTheCoverButtonMoved",
     [](Screen& s) {
         GameObject* button = CoverLobby(s).button;
         return [button] { button->get_transform()->set_localPosition(Vector3(-100, -150, 0)); };
     },
     {"raw-key Box/Title"},
     {"raw-key Box/Title"}},
    // A button's touch box that leaves the room behind the cover's own touch for the room in
    // front of it answers the taps on the box: by its box's centre alone (its transform stays
    // where it was) and by the move of a touch box's own object, which draws nothing.
    {"BehindTheCoverTouchCentredInFront",
     [](Screen& s) {
         GameObject* button = CoverLobby(s).button;
         return [button] { button->GetComponent<KestoEngine::BoxCollider>()->set_center(Vector3(0, 0, -150)); };
     },
     {"raw-key Box/Title"},
     {"raw-key Box/Title", "tap-through Box/Cover"}},
    {"BehindTheCoverTouchMovedInFront",
     [](Screen& s) {
         GameObject* touch = Screen::Bare(CoverLobby(s).button, "Touch", 0, 0);
         return [touch] { touch->get_transform()->set_localPosition(Vector3(0, 0, -150)); };
     },
     {"raw-key Box/Title"},
     {"blank-button Lobby/BtnNotice/Touch", "raw-key Box/Title", "tap-through Box/Cover"}},
    // A touch box behind the cover moved where a touch passes the cover's touch: out of the part
    // of the screen its panel's clip shows it on (the left half), and into the part of a second
    // event camera, asked before the screen's, that takes the lobby's touches but not the box's.
    {"BehindTheCoverTouchMovedOutOfItsClip",
     [](Screen& s) {
         GameObject* touch = Screen::Bare(CoverLobby(s).button, "Touch", 0, 0);
         auto* clip = KestoEngine::GameObject::Find(brask::String::New("CoverTouch"))->AddComponent<zunda::UIPanel>();
         clip->set_clipping(zunda::UIPanel::Clipping::HardClip);
         clip->set_clipRange(KestoEngine::Vector4(-300, 0, 600, 900));
         return [touch] { touch->get_transform()->set_localPosition(Vector3(400, 0, 0)); };
     },
     {"raw-key Box/Title"},
     {"blank-button Lobby/BtnNotice/Touch", "raw-key Box/Title"}},
    {"BehindTheCoverTouchMovedUnderAnotherCamera",
     [](Screen& s) {
         GameObject* touch = Screen::Bare(CoverLobby(s).button, "Touch", 0, 0);
         constexpr int32_t kBoxLayer = 8;
         SetLayerUnder(KestoEngine::GameObject::Find(brask::String::New("Box"))->get_transform(), kBoxLayer);
         // Over the screen's right half, mapping its pixels as the screen's camera does, drawing
         // nothing (its camera switched off, which its touch ray does not ask); under the lobby's
         // root, so that it goes with the lobby.
         zunda::UICamera* right = EventCameras::NewEventCamera("RightCamera", 1, 1 << 0);
         KestoEngine::Camera* camera = right->get_cachedCamera();
         camera->set_rect(KestoEngine::Rect(0.5f, 0, 0.5f, 1));
         camera->set_enabled(false);
         right->get_transform()->SetParent(KestoEngine::GameObject::Find(brask::String::New("Lobby"))->get_transform(),
                                           false);
         right->get_transform()->set_position(Vector3(256, 0, -500));
         return [touch] { touch->get_transform()->set_localPosition(Vector3(400, 0, 0)); };
     },
     {"raw-key Box/Title"},
     {"blank-button Lobby/BtnNotice/Touch", "raw-key Box/Title"}},
    {"BehindTheCoverRenamedMissing",
     [](Screen& s) {
         zunda::UISprite* picture = CoverLobby(s).picture;
         return [picture] { picture->set_spriteName(brask::String::New("nowhere")); };
     },
     {"raw-key Box/Title"},
     {"missing-sprite Lobby/Plate", "raw-key Box/Title"}},
    // A widget the check before did not draw, shown since behind the cover: a picture faded in,
    // a sprite put in its panel's list by the atlas and the picture it was given (the check
    // before did not read it at all), a text that is a key. Shown reaching past the cover's edge, it is seen.
    {"ShownBehindTheCover",
     [](Screen& s) {
         zunda::UISprite* faded = nullptr;
         zunda::UISprite* unlisted = nullptr;
         CoveredLobby covered = CoverLobby(s, [&](GameObject* lobby) {
             faded = s.Sprite(lobby, "Faded", "panel", 0, 0, 100, 40, 1, 0.0f);
             unlisted = s.Sprite(lobby, "Unlisted", "white", -100, 0, 60, 40);
             unlisted->set_spriteName(brask::String::New(""));
             unlisted->set_atlas(nullptr);
         });
         zunda::UIAtlas* atlas = covered.picture->get_atlas();
         return [faded, unlisted, atlas] {
             faded->set_alpha(1.0f);
             unlisted->set_atlas(atlas);
             unlisted->set_spriteName(brask::String::New("white"));
         };
     },
     {"raw-key Box/Title"},
     {"raw-key Box/Title"}},
    {"KeyShownBehindTheCover",
     [](Screen& s) {
         zunda::UILabel* key = nullptr;
         CoverLobby(s, [&](GameObject* lobby) {
             key = s.Label(lobby, "Later", "ui_ch_x", -200, 0);
             key->set_alpha(0.0f);
         });
         return [key] { key->set_alpha(1.0f); };
     },
     {"raw-key Box/Title"},
     {"raw-key Box/Title"}},
    {"ShownPastTheCoversEdge",
     [](Screen& s) {
         zunda::UILabel* far = nullptr;
         CoverLobby(s, [&](GameObject* lobby) {
             // A text of the lobby as wide as the cover and more, so the far one's glyphs lie in
             // the bounds of the texts' draw call.
             s.Label(lobby, "Wide", std::string(130, 'b').c_str(), 0, 0);
             far = s.Label(lobby, "Far", "abcdefghij", 560, 60);
             far->set_alpha(0.0f);
         });
         return [far] { far->set_alpha(1.0f); };
     },
     {"raw-key Box/Title", "text-off-screen Lobby/Wide"},
     {"raw-key Box/Title", "text-off-screen Lobby/Far", "text-off-screen Lobby/Wide"}},
    {"PastTheCoversEdge",
     [](Screen& s) {
         zunda::UILabel* text = CoverLobby(s).text;
         return [text] { text->set_text(brask::String::New(std::string(130, 'a').c_str())); };
     },
     {"raw-key Box/Title"},
     {"raw-key Box/Title", "text-off-screen Lobby/Key"}},
    {"CoverMadeSeeThrough",
     [](Screen& s) {
         CoveredLobby covered = CoverLobby(s);
         return [covered] {
             covered.cover->set_alpha(0.3f);
             covered.text->get_transform()->set_localPosition(Vector3(-150, 100, kTextLift));
         };
     },
     {"raw-key Box/Title"},
     {"raw-key Box/Title", "raw-key Lobby/Key", "thin-backdrop Box/Cover"}},
    {"CoverMoved",
     [](Screen& s) {
         CoveredLobby covered = CoverLobby(s);
         return [covered] {
             covered.cover->get_transform()->set_localPosition(Vector3(700, 0, 0));
             covered.text->get_transform()->set_localPosition(Vector3(-150, 100, kTextLift));
         };
     },
     {"raw-key Box/Title"},
     {"no-backdrop Box", "raw-key Box/Title", "raw-key Lobby/Key"}},
    // A touch ray's answer is kept while nothing it answers from changed: the backdrop's touch
    // box switched off, moved away, shrunk or added reaches the tap-through rule's rays.
    {"BackdropTouchSwitchedOff",
     [](Screen& s) {
         KestoEngine::BoxCollider* box = PageOverLobby(s, true);
         return [box] { box->set_enabled(false); };
     },
     {},
     {"tap-through Page/Background"}},
    {"BackdropTouchMovedAway",
     [](Screen& s) {
         KestoEngine::BoxCollider* box = PageOverLobby(s, true);
         return [box] { box->get_transform()->set_localPosition(Vector3(2000, 0, 1)); };
     },
     {},
     {"tap-through Page/Background"}},
    {"BackdropTouchShrunk",
     [](Screen& s) {
         KestoEngine::BoxCollider* box = PageOverLobby(s, true);
         return [box] { box->set_size(Vector3(40, 40, 0.0f)); };
     },
     {},
     {"tap-through Page/Background"}},
    {"BackdropTouchAdded",
     [](Screen& s) {
         PageOverLobby(s, false);
         return [] {
             GameObject* page = KestoEngine::GameObject::Find(brask::String::New("Page"));
             auto* box = page->AddComponent<KestoEngine::BoxCollider>();
             box->set_size(Vector3(1024, 768, 0.0f));
             box->set_isTrigger(true);
         };
     },
     {"tap-through Page/Background"},
     {}},
    // The camera moved off the cover (last: the screens' camera stays where it is left).
    {"CameraMovedOffTheCover",
     [](Screen& s) {
         CoverLobby(s);
         return [] {
             KestoEngine::Transform* camera =
                 KestoEngine::GameObject::Find(brask::String::New("Camera"))->get_transform();
             camera->set_position(camera->get_position() + Vector3(500, 0, 0));
         };
     },
     {"raw-key Box/Title"},
     {"raw-key Box/Title", "text-off-screen Box/Title"}},
};

class ScreenCheckAgain : public ScreenCheck
{
};

TEST_F(ScreenCheckAgain, SeesEveryChangeSinceTheCheckBefore)
{
    for (const Change& change : kChanges)
    {
        SCOPED_TRACE(change.name);
        std::vector<GameObject*> before;
        Screen screen(font, atlas);
        const std::function<void()> make = change.build(screen);
        Draw();
        // Two checks of the screen as it stands: the second takes all from the first.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(Lines(screencheck::CheckScreen("fixture")), change.before);
        make();
        Draw();
        EXPECT_EQ(Lines(screencheck::CheckScreen("fixture")), change.after);
        // What it took from the check before is what a whole check finds.
        ExpectTheSameAsAWholeCheck(change.name);
        // The screen's objects go before the next one is built.
        auto* roots = zunda::ZundaTools::FindActive<zunda::UIPanel>();
        for (uintptr_t i = 0; roots != nullptr && i < roots->Length(); ++i)
            if (roots->Data()[i]->get_transform()->get_parent() == nullptr)
                KestoEngine::Object::DestroyImmediate(roots->Data()[i]->get_gameObject());
    }
}

class ScreenCheckUnder : public ScreenCheck
{
};

// A check under one object leaves the rest of the screen out, and counts what it saw.
TEST_F(ScreenCheckUnder, ChecksOnlyUnderTheRootItIsGiven)
{
    Screen s(font, atlas);
    GameObject* panel = s.Panel("Screen");
    CleanScreen(s, panel);
    GameObject* other = s.Panel("Other");
    s.Label(other, "Key", "ui_other_key", 0, -200);
    Draw();
    screencheck::Seen seen;
    EXPECT_TRUE(screencheck::CheckUnder("lobby", panel, &seen).empty());
    EXPECT_EQ(seen.texts, 2);
    EXPECT_EQ(seen.buttons, 2);
    const std::vector<screencheck::Finding> all = screencheck::CheckScreen("lobby");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(screencheck::Describe(all[0]), "lobby: Other/Key: raw-key: \"ui_other_key\" reads like a text key");
}
// A button of the root checked, drawn over part of another panel's text, is found from the
// root's check as from the text's own; a check under a third root finds nothing of it.
TEST_F(ScreenCheckUnder, FindsATextItsButtonsCover)
{
    Screen s(font, atlas);
    GameObject* card = s.Panel("Card");
    s.Label(card, "Name", "rin", -300, -100);
    GameObject* commands = s.Panel("Commands", -100);
    s.Label(s.Button(commands, "BtnShoot", -300, -80, 120, 40), "Label", "shoot", 0, 0);
    GameObject* other = s.Panel("Other");
    s.Label(other, "Title", "lobby", 300, 300);
    Draw();
    for (GameObject* root : {card, commands})
    {
        const std::vector<screencheck::Finding> found = screencheck::CheckUnder("match", root, nullptr);
        ASSERT_EQ(Lines(found), std::vector<std::string>{"covered-text Card/Name"}) << root->get_name()->ToUTF8();
        EXPECT_NE(found[0].detail.find("Commands/BtnShoot"), std::string::npos) << found[0].detail;
    }
    EXPECT_TRUE(screencheck::CheckUnder("match", other, nullptr).empty());
}
} // namespace
} // namespace zundatest
