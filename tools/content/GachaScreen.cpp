#include "tools/content/GachaScreen.h"

#include <string>

#include "Runtime/Dynamics/BoxCollider.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/SealedCardBehaviour.h"
#include "game/player/PlayerAssetUpdater.h"
#include "game/shop/GachaBanner.h"
#include "game/shop/GachaFinishPopupBehaviour.h"
#include "game/shop/GachaPerformPage.h"
#include "game/shop/GachaScenePanel.h"
#include "game/shop/GachaSceneTab.h"
#include "game/shop/RareGacha1Layout.h"
#include "game/shop/SkyPerformBehaviour.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/ui-widgets/boxes/MsgBoxCardList.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/card-views/InfiniteScrollBehaviour.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/LevelMaker.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/RevealTree.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenColor.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenTransform.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace content
{
namespace
{
constexpr int kBalls = 11;
constexpr int kMeteors = 4;
constexpr int kLitDepth = 20;
constexpr int kRareBanners = 6;
// The banner window: one banner wide, its centre above the draw buttons; the carousel steps one
// banner on every kBannerInterval seconds, each step taking kBannerStepSeconds.
constexpr float kBannerWidth = 560;
constexpr float kBannerHeight = 320;
constexpr float kBannerY = 40;
// The banner's picture: in the window's upper part, above the draw buttons and their free-draw
// mark, a step behind the banner's button and texts (draw calls go back to front by distance).
// The window clips it as it clips the banner's texts: a banner sliding through shows only its part
// inside the window.
constexpr float kPictureWidth = 320;
constexpr float kPictureHeight = 120;
constexpr float kPictureY = kBannerHeight / 2 - kPictureHeight / 2;
constexpr float kPictureBehind = 1;
constexpr float kVoiceWidth = 110;
constexpr float kVoiceX = kPictureWidth / 2 + 6 + kVoiceWidth / 2;
constexpr float kBannerInterval = 4.0f;
constexpr float kBannerStepSeconds = 0.4f;
constexpr float kArrowWidth = 60;
constexpr float kArrowHeight = 100;

template <class T> T* H(GameObject* go)
{
    return SceneObjects::Handle<T>(go);
}
KestoEngine::Transform* TransformOf(GameObject* go)
{
    return SceneObjects::Handle<KestoEngine::Transform>(go->GetTransformPtr());
}

// The screen covers the lobby, so it draws: a backdrop, its texts in the screens' font and its
// buttons as panels of the screens' atlas.
constexpr int kButtonDepth = 5;
constexpr int kTextDepth = 6;
// The banners' pictures, under every face and text.
constexpr int kPictureDepth = 1;
// A draw button's price icon (left of its price) and title (over it).
constexpr float kPriceIconX = -70;
// The chosen page switch's mark, in the tabs' yellow of the other screens.
const KestoEngine::Color kTabMark(0.98f, 0.78f, 0.2f, 1);
constexpr float kPriceIconSize = 32;
constexpr float kDrawTitleY = 25;
// The result popup's sealed boxes: within their places (160 apart, rows 240 apart), over the balls.
constexpr float kBoxWidth = 120;
constexpr float kBoxHeight = 150;
constexpr int kBoxDepth = 8;
// An opened place's thumbnail, and its "New" badge over the thumbnail's top right corner.
constexpr float kThumbSize = 100;
constexpr float kBadgeX = 40;
constexpr float kBadgeY = 50;
// In front of the thumbnail, whose atlas draws apart from the badge's: draw calls go back to front.
constexpr float kBadgeZ = -1;
constexpr int kBadgeFontSize = 14;
constexpr int kFontSize = 20;
constexpr float kBallSize = 60;
constexpr float kFlyBallSize = 40;
constexpr float kStarSize = 24;
constexpr float kStarScale = 3;
constexpr float kBallStartY = 200;
constexpr float kStarFramesPerSecond = 12;
constexpr float kPromptFlickerAlpha = 0.4f;
const KestoEngine::Color kGachaBackdrop(0.12f, 0.1f, 0.25f, 1);
const KestoEngine::Color kButtonFace(0.3f, 0.45f, 0.8f, 1);
// The row of the tab switches and the back button: wholly on a 640-unit-high screen.
constexpr float kTopRowY = 270;
// The card list's button on that row, right of the friend switch (which ends 300 right of the middle).
constexpr float kCardListX = 420;
// The renewal of the draw shown, under the top row (its buttons are 60 high).
constexpr float kEndTimeY = 218;

class Maker
{
public:
    Maker(SceneObjects& s, const PatchScreen& a) : scene(s), art(a) {}
    GameObject* Obj(const char* name, GameObject* parent, bool active = true, float x = 0, float y = 0)
    {
        GameObject* go = scene.Object(name, active, parent);
        Place(go, Vector3f(x, y, 0), Vector3f(1, 1, 1));
        return go;
    }
    zunda::UILabel* Label(const char* name, GameObject* parent, float x = 0, float y = 0)
    {
        return AddLabel(scene, art, Obj(name, parent), "", Vector3f(x, y, 0), kFontSize, 0, kTextDepth);
    }
    // A caption of the game's text table: a static label showing `key`'s text.
    zunda::UILabel* Caption(const char* name, GameObject* parent, const char* key)
    {
        return AddCaption(scene, art, Obj(name, parent), key, Vector3f(0, 0, 0), kFontSize, 0, kTextDepth);
    }
    zunda::UISprite* Sprite(const char* name, GameObject* parent, bool active = true, float x = 0, float y = 0)
    {
        return scene.Behaviour<zunda::UISprite>(Obj(name, parent, active, x, y));
    }
    // A button: a tap area with a panel face.
    void Button(GameObject* go, GameObject* receiver, const char* function, float w = 120, float h = 60)
    {
        Face(go, w, h);
        TapArea(go, receiver, function, w, h);
    }
    // A switch: a tap area with a panel face whose own checkbox takes the tap. It sends no
    // message: a message "OnClick" to itself would reach itself again, without end.
    void Switch(GameObject* go, float w, float h)
    {
        Face(go, w, h);
        Collider(go, w, h);
    }
    void Face(GameObject* go, float w, float h)
    {
        AddSprite(scene, art, Obj("Face", go), "panel", Vector3f(0, 0, 0), Vector3f(w, h, 1), kButtonDepth,
                  kButtonFace);
    }
    void Collider(GameObject* go, float w, float h)
    {
        auto* box = static_cast<BoxCollider*>(scene.Component(go, ClassID(BoxCollider)));
        box->SetSize(Vector3f(w, h, 0));
        box->SetIsTrigger(true);
    }
    // A tap area sending `function` to `receiver`, drawing nothing.
    void TapArea(GameObject* go, GameObject* receiver, const char* function, float w, float h)
    {
        Collider(go, w, h);
        auto* message = scene.Behaviour<zunda::UIButtonMessage>(go);
        message->target = H<KestoEngine::GameObject>(receiver);
        message->functionName = brask::String::New(function);
    }
    template <class T> T* Tween(GameObject* go, float duration, bool enabled = false)
    {
        T* tween = scene.Behaviour<T>(go, enabled);
        tween->duration = duration;
        return tween;
    }
    game::UISpriteAnimationInstant* Anim(const char* name, GameObject* parent)
    {
        GameObject* go = Obj(name, parent, false);
        scene.Behaviour<zunda::UISprite>(go);
        return scene.Behaviour<game::UISpriteAnimationInstant>(go);
    }
    SceneObjects& scene;
    const PatchScreen& art;
};

game::GachaBanner* Banner(Maker& m, GameObject* parent, int i, bool rare)
{
    GameObject* go = m.Obj(("Banner" + std::to_string(i)).c_str(), parent, true, kBannerWidth * i, 0);
    auto* banner = m.scene.Behaviour<game::GachaBanner>(go);
    GameObject* picture = m.Obj("Picture", go);
    Place(picture, Vector3f(0, kPictureY, kPictureBehind), Vector3f(kPictureWidth, kPictureHeight, 1));
    banner->m_Banner = m.scene.Behaviour<zunda::UITexture>(picture);
    banner->m_Banner->set_depth(kPictureDepth);
    if (rare)
    {
        banner->m_BonusColorLabel = m.Label("BonusColor", go, 0, -120);
        banner->m_BonusColorNoticeLabel = m.Label("BonusColorNotice", go, 0, -140);
    }
    banner->m_AceSkillTitleLabel = m.Label("AceSkillTitle", go, -150, -60);
    banner->m_AceSkillDescLabel = m.Label("AceSkillDesc", go, -150, -80);
    banner->m_ActiveSkillTitleLabel = m.Label("ActiveSkillTitle", go, 150, -60);
    banner->m_ActiveSkillDescLabel = m.Label("ActiveSkillDesc", go, 150, -80);
    // The voice button beside the picture's right edge, clear of it and inside the window.
    GameObject* voice = m.Obj("PlayVoiceBtn", go, true, kVoiceX, 100);
    banner->m_PlayVoiceBtnBackground = m.scene.Behaviour<zunda::UISprite>(voice);
    banner->m_PlayVoiceBtnLabel = m.Label("Name", voice);
    m.Button(voice, go, "OnClickPlayVoiceBtn", kVoiceWidth);
    return banner;
}

// One tab page: banners, dots, the two buttons, the end-time bar.
// A draw button's price icon left of its price (the currency the draw takes), shown as the draw's
// layout asks for it.
GameObject* PriceIcon(Maker& m, const char* name, GameObject* button, bool active, const char* icon)
{
    GameObject* go = m.Obj(name, button, active);
    AddSprite(m.scene, m.art, go, icon, Vector3f(kPriceIconX, 0, 0), Vector3f(kPriceIconSize, kPriceIconSize, 1),
              kTextDepth);
    return go;
}

// A draw button's title over its price, shown as the draw's layout asks for it.
GameObject* DrawTitle(Maker& m, const char* name, GameObject* button, bool active, const char* key)
{
    GameObject* go = m.Obj(name, button, active, 0, kDrawTitleY);
    m.Caption("Label", go, key);
    return go;
}

GameObject* Tab(Maker& m, GameObject* screen, bool rare, brask::Ref<game::TabPageBehaviour>& pageField)
{
    GameObject* go = m.Obj(rare ? "RareTab" : "FriendTab", screen, false);
    pageField = m.scene.Behaviour<game::TabPageBehaviour>(go);
    pageField->m_TweenList = game::TabPageBehaviour::TweenList::New();
    auto* tab = m.scene.Behaviour<game::GachaSceneTab>(go);
    tab->m_TabType = rare ? 0 : 1;
    tab->m_TabColor = rare ? 1 : 3;
    tab->m_BtnShineEffs = game::GachaSceneTab::ShineList::New();
    tab->m_BannerList = game::GachaSceneTab::BannerList::New();
    tab->m_SpotOnList = game::GachaSceneTab::SpriteList::New();
    // The banners stand side by side on a strip behind a window one banner wide; on the rare tab
    // the strip is the carousel, which steps on by itself and by the arrows beside the window.
    GameObject* banners = m.Obj("Banners", go, true, 0, kBannerY);
    auto* window = m.scene.Behaviour<zunda::UIPanel>(banners);
    window->mClipping = zunda::UIDrawCall::Clipping::AlphaClip;
    window->mClipRange = KestoEngine::Vector4(0, 0, kBannerWidth, kBannerHeight);
    GameObject* strip = m.Obj("Strip", banners);
    const int count = rare ? kRareBanners : 1;
    game::InfiniteScrollBehaviour* carousel = nullptr;
    if (rare)
    {
        auto* step = m.Tween<zunda::TweenPosition>(strip, kBannerStepSeconds);
        step->from = KestoEngine::Vector3(0, 0, 0);
        step->to = KestoEngine::Vector3(-kBannerWidth, 0, 0);
        carousel = m.scene.Behaviour<game::InfiniteScrollBehaviour>(strip);
        carousel->m_Interval = kBannerInterval;
        tab->m_BannerScorll = carousel;
        const struct
        {
            const char* name;
            const char* handler;
            float x;
            const char* caption;
        } arrows[] = {{"LeftBtn", "OnClickLeftBtn", -kBannerWidth / 2 - kArrowWidth, "<"},
                      {"RightBtn", "OnClickRightBtn", kBannerWidth / 2 + kArrowWidth, ">"}};
        for (const auto& arrow : arrows)
        {
            GameObject* button = m.Obj(arrow.name, go, true, arrow.x, kBannerY);
            m.Button(button, go, arrow.handler, kArrowWidth, kArrowHeight);
            m.Label("Caption", button)->mText = brask::String::New(arrow.caption);
        }
    }
    for (int i = 0; i < count; ++i)
    {
        game::GachaBanner* banner = Banner(m, strip, i, rare);
        tab->m_BannerList->Add(banner);
        if (carousel != nullptr)
            carousel->m_ObjList->Add(banner->get_gameObject());
        tab->m_SpotOnList->Add(m.Sprite(("Dot" + std::to_string(i)).c_str(), go, i == 0, -50.0f + 20.0f * i, -170));
    }
    GameObject* buttons = m.Obj("Buttons", go, true, 0, -230);
    tab->m_BtnsTw = m.Tween<zunda::TweenPosition>(buttons, 0.4f);
    GameObject* one = m.Obj("Go1", buttons, true, -130, 0);
    auto* go1 = m.scene.Behaviour<game::RareGacha1Layout>(one);
    m.Button(one, go, "OnClickGo1Btn", 220, 90);
    go1->m_CashIconObj = H<KestoEngine::GameObject>(PriceIcon(m, "CashIcon", one, true, kRewardIconCrystal));
    go1->m_FriendIconObj = H<KestoEngine::GameObject>(PriceIcon(m, "FriendIcon", one, false, kRewardIconFriendPoints));
    go1->m_TicketIconObj = H<KestoEngine::GameObject>(PriceIcon(m, "TicketIcon", one, false, kRewardIconTicket));
    go1->m_MileageIconObj = H<KestoEngine::GameObject>(PriceIcon(m, "MileageIcon", one, false, kRewardIconGamePoints));
    go1->m_NormalTitleObj = H<KestoEngine::GameObject>(DrawTitle(m, "NormalTitle", one, true, "ui_gacha_draw_1"));
    go1->m_TicketTitleObj = H<KestoEngine::GameObject>(DrawTitle(m, "TicketTitle", one, false, "ui_gacha_draw_ticket"));
    go1->m_MileageTitleObj =
        H<KestoEngine::GameObject>(DrawTitle(m, "MileageTitle", one, false, "ui_gacha_draw_mileage"));
    go1->m_ValueLabel = m.Label("Value", one, 20, 0);
    // The free pull's bar and its text ("Free in 59 min", "Free pull") inside the button's lower edge.
    GameObject* bar = m.Obj("FreeBar", one, true, 0, -26);
    go1->m_FreeProgressBar = m.scene.Behaviour<zunda::UISlider>(bar);
    go1->m_FreeProgressBarTw = m.Tween<zunda::TweenAlpha>(bar, 0.8f);
    go1->m_FreeProgressBarLabel = m.Label("FreeLabel", bar);
    // The free draw's mark ("3-5 stars") over the button, clear of its top edge (45 above its
    // middle) and of the banner above.
    GameObject* freeMark = m.Obj("FreeIcon", one, false, 0, 62);
    go1->m_FreeIconObj = H<KestoEngine::GameObject>(freeMark);
    go1->m_FreeIconTw = m.Tween<game::TweenAlphaGroup>(freeMark, 0.8f);
    go1->m_FreeIconLabel = m.Label("FreeIconLabel", freeMark);
    m.Obj("Top", freeMark, true, 0, 15);
    m.Obj("Bottom", freeMark, true, 0, -15);
    tab->m_BtnShineEffs->Add(m.Anim("Shine", one));
    GameObject* ten = m.Obj("Go10", buttons, true, 130, 0);
    auto* go10 = m.scene.Behaviour<game::RareGacha10Layout>(ten);
    m.Button(ten, go, "OnClickGo10Btn", 220, 90);
    go10->m_CashIconObj = H<KestoEngine::GameObject>(PriceIcon(m, "CashIcon", ten, true, kRewardIconCrystal));
    go10->m_FriendIconObj = H<KestoEngine::GameObject>(PriceIcon(m, "FriendIcon", ten, false, kRewardIconFriendPoints));
    go10->m_NormalTitleObj = H<KestoEngine::GameObject>(DrawTitle(m, "NormalTitle", ten, true, "ui_gacha_draw_10"));
    go10->m_FriendTitleObj =
        H<KestoEngine::GameObject>(DrawTitle(m, "FriendTitle", ten, false, "ui_gacha_draw_friend"));
    go10->m_ValueLabel = m.Label("Value", ten, 20, 0);
    tab->m_BtnShineEffs->Add(m.Anim("Shine", ten));
    tab->m_Gacha1 = go1;
    tab->m_Gacha10 = go10;
    // The draw's renewal under the top row's switches, clear of both.
    GameObject* end = m.Obj("EndTime", go, true, 0, kEndTimeY);
    tab->m_SliderTime = m.scene.Behaviour<zunda::UISlider>(end);
    tab->m_SliderTimeLabel = m.Label("EndTimeLabel", end);
    // The draw's card list: at the top row's right end, clear of the friend switch.
    GameObject* list = m.Obj("CardListBtn", go, true, kCardListX, kTopRowY);
    m.Button(list, go, "OnClickCardListBtn");
    m.Caption("Caption", list, "ui_gacha_card_list");
    return go;
}

game::GachaShipBehaviour* Ball(Maker& m, GameObject* parent, int i)
{
    GameObject* go = m.Obj(("Ball" + std::to_string(i)).c_str(), parent, false);
    auto* ship = m.scene.Behaviour<game::GachaShipBehaviour>(go);
    ship->m_TwTrans = m.Tween<zunda::TweenTransform>(go, 0.4f);
    // The star burst the ball takes off after, drawn from the screens' atlas: the ball names its
    // frames ("star_yellow", "star_blue") and plays them once. Each frame takes its picture's size,
    // which the burst's parent enlarges to cover the ball.
    GameObject* burst = m.Obj("StarBurst", go);
    Place(burst, Vector3f(0, 0, 0), Vector3f(kStarScale, kStarScale, 1));
    GameObject* star = m.Obj("StarEff", burst, false);
    AddSprite(m.scene, m.art, star, "star_yellow_0", Vector3f(0, 0, 0), Vector3f(kStarSize, kStarSize, 1),
              kButtonDepth);
    ship->m_StarEff = m.scene.Behaviour<game::UISpriteAnimationInstant>(star);
    ship->m_StarEff->set_framesPerSecond(kStarFramesPerSecond);
    // The flying balls (the normal one takes its step's picture when it is made) and the landed
    // ball are drawn; the crash effects are bare widgets.
    ship->m_FlyBallNormal = AddSprite(m.scene, m.art, m.Obj("FlyBallNormal", go, false), "flyball_1", Vector3f(0, 0, 0),
                                      Vector3f(kFlyBallSize, kFlyBallSize, 1), kButtonDepth);
    ship->m_FlyBallSpecial = AddSprite(m.scene, m.art, m.Obj("FlyBallSpecial", go, false), "flyball_special",
                                       Vector3f(0, 0, 0), Vector3f(kFlyBallSize, kFlyBallSize, 1), kButtonDepth);
    GameObject* stop = m.Obj("StopBall", go, false);
    ship->m_StopBallSpr =
        AddSprite(m.scene, m.art, stop, "ball", Vector3f(0, 0, 0), Vector3f(kBallSize, kBallSize, 1), kButtonDepth);
    ship->m_ShockEff = m.Anim("ShockEff", go);
    ship->m_SteamEff = m.Anim("SteamEff", go);
    ship->m_WindowEff = m.Anim("WindowEff", go);
    ship->m_FullbodyEff = m.Anim("FullbodyEff", go);
    GameObject* gp = m.Obj("GpEff", go, false, 0, 40);
    m.Tween<zunda::TweenPosition>(gp, 0.5f);
    ship->m_GpEff = m.Tween<zunda::TweenAlpha>(gp, 0.5f);
    m.Caption("Gp", gp, "ui_gacha_gp_gain");
    return ship;
}

game::SealedCardBehaviour* CardPlace(Maker& m, GameObject* parent, const char* name, float x, float y, GameObject* from)
{
    GameObject* go = m.Obj(name, parent, false, x, y);
    auto* move = m.Tween<zunda::TweenTransform>(go, 0.3f);
    move->from = TransformOf(from);
    GameObject* to = m.Obj("To", parent, true, x, y);
    move->to = TransformOf(to);
    auto* place = m.scene.Behaviour<game::SealedCardBehaviour>(go);
    // The sealed box: the rarity's box picture, which SetData names, over the landed balls.
    place->m_Back = AddSprite(m.scene, m.art, m.Obj("Back", go), "gotchaBox_1", Vector3f(0, 0, 0),
                              Vector3f(kBoxWidth, kBoxHeight, 1), kBoxDepth);
    GameObject* cover = m.Obj("Cover", go, false);
    m.Tween<zunda::TweenAlpha>(cover, 0.3f);
    place->m_CoverTexture = m.scene.Behaviour<zunda::UITexture>(cover);
    // The card entry under the box: its thumbnail (of the thumbnails' atlas, which the card
    // names), its text under it and the red "New" badge at its top right (with its fade).
    GameObject* entryObj = m.Obj("Card", go, false);
    auto* entry = m.scene.Behaviour<game::CardListUIContent>(entryObj);
    entry->m_ImgSpr = AddSprite(m.scene, m.art, m.Obj("Thumbnail", entryObj), "white", Vector3f(0, 0, 0),
                                Vector3f(kThumbSize, kThumbSize, 1), kBoxDepth);
    entry->m_TextLabel = m.Label("Text", entryObj, 0, -kThumbSize / 2 - kFontSize);
    // The badge's fade takes its first widget, the pill.
    GameObject* badge = m.Obj("New", entryObj, false);
    Place(badge, Vector3f(kBadgeX, kBadgeY, kBadgeZ), Vector3f(1, 1, 1));
    AddSprite(m.scene, m.art, m.Obj("Bg", badge), kNewBadgeSprite, Vector3f(0, 0, 0), Vector3f(48, 24, 1),
              kBoxDepth + 1);
    AddLabel(m.scene, m.art, m.Obj("Caption", badge), "<@ui_gacha_new>", Vector3f(0, 0, 0), kBadgeFontSize, 0,
             kBoxDepth + 2);
    m.Tween<zunda::TweenAlpha>(badge, 0.3f);
    entry->m_IsNewObj = H<KestoEngine::GameObject>(badge);
    place->m_CardContent = entry;
    return place;
}

GameObject* PerformPage(Maker& m, GameObject* screen, brask::Ref<game::GachaPerformPage>& field)
{
    GameObject* go = m.Obj("PerformPage", screen, false);
    auto* page = m.scene.Behaviour<game::GachaPerformPage>(go);
    field = page;
    m.scene.Behaviour<game::CCameraShakeLocal>(go, false);
    m.TapArea(go, go, "OnClickScreen", 1280, 720);
    page->m_StartPointList = game::GachaPerformPage::TransformList::New();
    page->m_LandingPointList = game::GachaPerformPage::TransformList::New();
    page->m_ShipList = game::GachaPerformPage::ShipList::New();
    page->m_LpIdxList = game::GachaPerformPage::IntList::New();
    page->m_SpIdxList = game::GachaPerformPage::IntList::New();
    page->m_PlayIdxList = game::GachaPerformPage::IntList::New();
    GameObject* skyObj = m.Obj("Sky", go, true, 0, 200);
    page->m_SkyTw = m.Tween<zunda::TweenPosition>(skyObj, 0.5f);
    auto* sky = m.scene.Behaviour<game::SkyPerformBehaviour>(skyObj);
    sky->m_SkyTexture = m.scene.Behaviour<zunda::UITexture>(m.Obj("SkyTexture", skyObj));
    sky->m_MovSkyPixelPerSec = 20;
    sky->m_MeteorGenInterval = 3;
    sky->m_MeteorGenPercent = 40;
    sky->m_DoubleMeteorPercent = 25;
    sky->m_MeteorList = game::SkyPerformBehaviour::MeteorList::New();
    for (int i = 0; i < kMeteors; ++i)
    {
        GameObject* meteor = m.Obj("Meteor", skyObj, false);
        m.Sprite("MeteorSpr", meteor);
        auto* fall = m.Tween<zunda::TweenPosition>(meteor, 1.0f);
        fall->from = KestoEngine::Vector3(0, 200, 0);
        fall->to = KestoEngine::Vector3(0, -200, 0);
        sky->m_MeteorList->Add(m.scene.Behaviour<game::MeteorPerformBehaviour>(meteor));
    }
    GameObject* ground = m.Obj("Ground", go, true, 0, -200);
    page->m_GroundTw = m.Tween<zunda::TweenPosition>(ground, 0.5f);
    page->m_CenterBottomBgObj = H<KestoEngine::GameObject>(m.Obj("CenterBottomBg", go, false, 0, -300));
    GameObject* points = m.Obj("Points", go);
    GameObject* balls = m.Obj("Balls", go);
    for (int i = 0; i < kBalls; ++i)
    {
        const float x = -500.0f + 100.0f * i;
        // The balls start under the screen's top edge, where their star bursts show whole: spread
        // over the middle of the narrowest screen (1136 wide), never beyond its sides.
        const float startX = -450.0f + 90.0f * i;
        page->m_StartPointList->Add(TransformOf(m.Obj("StartPoint", points, true, startX, kBallStartY)));
        page->m_LandingPointList->Add(TransformOf(m.Obj("LandingPoint", points, true, x, -160.0f - 15.0f * (i % 3))));
        page->m_ShipList->Add(Ball(m, balls, i));
    }
    GameObject* steam = m.Obj("LargeSteam", go, false);
    m.Tween<zunda::TweenAlpha>(m.Obj("LargeSteamEff", steam), 0.8f);
    page->m_LargeSteamEffObj = H<KestoEngine::GameObject>(steam);
    GameObject* splash = m.Obj("Splash", go, false);
    m.Tween<game::TweenAlphaGroup>(splash, 0.6f);
    page->m_SplashEffObj = H<KestoEngine::GameObject>(splash);
    GameObject* prompt = m.Obj("TouchScreen", go, true, 0, -20);
    auto* fadeIn = m.Tween<game::TweenAlphaGroup>(prompt, 0.5f);
    fadeIn->style = zunda::UITweener::Style::Once;
    fadeIn->delay = 0.5f;
    // The prompt fades in from nothing (played backwards, it fades out) and then flickers; the
    // groups gather the prompt's widgets when they wake.
    fadeIn->from = 0;
    fadeIn->to = 1;
    auto* flicker = m.Tween<game::TweenAlphaGroup>(prompt, 0.8f);
    flicker->style = zunda::UITweener::Style::Loop;
    flicker->from = 1;
    flicker->to = kPromptFlickerAlpha;
    page->m_TouchScreenEffObj = H<KestoEngine::GameObject>(prompt);
    m.Caption("TouchScreenLabel", prompt, "ui_gacha_touch");
    page->m_TouchScreenCountLabel = m.Label("TouchScreenCount", prompt, 0, -40);

    GameObject* popupObj = m.Obj("FinishPopup", go, false);
    auto* popup = m.scene.Behaviour<game::GachaFinishPopupBehaviour>(popupObj);
    page->m_GachaFinishPopup = popup;
    GameObject* background = m.Obj("Bg", popupObj);
    m.scene.Behaviour<zunda::UISprite>(background);
    popup->m_BgTw = m.Tween<zunda::TweenAlpha>(background, 0.3f);
    popup->m_CardList = game::GachaFinishPopupBehaviour::PlaceList::New();
    GameObject* origin = m.Obj("Origin", popupObj, true, 0, -300);
    popup->m_SingleCard = CardPlace(m, popupObj, "SingleCard", 0, 0, origin);
    for (int i = 0; i < kBalls; ++i)
    {
        const float x = -400.0f + 160.0f * (i % 6);
        const float y = i < 6 ? 120.0f : -120.0f;
        popup->m_CardList->Add(CardPlace(m, popupObj, ("Card" + std::to_string(i)).c_str(), x, y, origin));
    }
    // A new card turned face up is revealed over the places before its detail opens; the reveal's
    // touch box covers the screen and takes taps only while a reveal runs.
    LevelMaker level(m.scene, m.art);
    popup->m_ShowEffect = reveal::RevealTree(level, popupObj, [&](GameObject* root) {
        auto* box = static_cast<BoxCollider*>(m.scene.Component(root, ClassID(BoxCollider)));
        box->SetSize(Vector3f(reveal::kTouchWidth, reveal::kTouchHeight, 0));
        box->SetIsTrigger(true);
        SceneObjects::Handle<KestoEngine::BoxCollider>(box)->set_enabled(false);
    });
    return go;
}
} // namespace

void BuildGachaCard(SceneObjects& scene, GameObject* root)
{
    const PatchScreen art = BuildLevelArt(scene);
    Maker m(scene, art);
    auto* card = scene.Behaviour<game::SubScene_Gacha>(root);
    AddScreenBackdrop(scene, art, root, kGachaBackdrop);
    GameObject* screenObj = m.Obj("GachaScenePanel", root);
    auto* screen = scene.Behaviour<game::GachaScenePanel>(screenObj);
    card->m_GachaScenePanel = screen;
    scene.Behaviour<game::PlayerAssetUpdater>(screenObj);
    screen->m_PatPatFullObj = game::GachaScenePanel::ObjectList::New();
    screen->m_RadioBtnList = game::GachaScenePanel::CheckboxList::New();
    for (bool rare : {true, false})
    {
        GameObject* sw =
            m.Obj(rare ? "RareGachaRadioBtn" : "FriendGachaRadioBtn", screenObj, true, rare ? -200 : 200, kTopRowY);
        auto* box = scene.Behaviour<zunda::UICheckbox>(sw);
        box->radioButtonRoot = TransformOf(screenObj);
        box->optionCanBeNone = true;
        m.Switch(sw, 200, 60);
        GameObject* active = m.Obj("ActiveCtrls", sw, false);
        // The chosen switch's mark, shown with its active controls: a bar along its lower edge,
        // which tells the page open from the other.
        AddSprite(scene, art, m.Obj("Mark", active), "panel", Vector3f(0, -24, 0), Vector3f(180, 6, 1),
                  kButtonDepth + 1, kTabMark);
        m.Caption("Title", sw, rare ? "ui_gacha_tab_rare" : "ui_gacha_tab_friend");
        if (rare)
        {
            screen->m_RareGachaRadioBtn = box;
            screen->m_RareGachaRadioBtnActiveCtrlsObj = H<KestoEngine::GameObject>(active);
        }
        else
        {
            screen->m_FriendGachaRadioBtn = box;
            screen->m_FriendGachaRadioBtnActiveCtrlsObj = H<KestoEngine::GameObject>(active);
        }
    }
    Tab(m, screenObj, true, screen->m_RareGachaTab);
    Tab(m, screenObj, false, screen->m_FriendGachaTab);
    GameObject* patpat = m.Obj("PatPat", screenObj, true, -450, 0);
    screen->m_PatPatObj = H<KestoEngine::GameObject>(patpat);
    screen->m_PatPatSlider = scene.Behaviour<zunda::UISlider>(patpat);
    screen->m_PatPatFulleff = m.Tween<zunda::TweenColor>(patpat, 0.6f);
    // The lit objects are gold marks of the screens' atlas stacked up the gauge.
    for (int i = 0; i < 3; ++i)
    {
        GameObject* lit = m.Obj(("Lit" + std::to_string(i)).c_str(), patpat, false, 0, 40.0f * i);
        AddSprite(scene, art, m.Obj("Light", lit), "panel", Vector3f(0, 0, 0), Vector3f(30, 30, 1), kLitDepth,
                  kPatPatLitColour);
        m.Tween<game::TweenAlphaGroup>(lit, 0.6f);
        screen->m_PatPatFullObj->Add(H<KestoEngine::GameObject>(lit));
    }
    GameObject* info = m.Obj("PatPatInfoBtn", patpat, true, 0, -80);
    m.Button(info, screenObj, "OnClickPatPatInfoBtn");
    // It opens the gauge's help.
    m.Caption("Caption", info, "ui_gacha_help");
    GameObject* help = m.Obj("PatPatInfoPopup", screenObj, false);
    scene.Behaviour<game::MsgBoxPatPatHelp>(help);
    m.Button(m.Obj("Close", help), screenObj, "OnClickPatPatInfoCloseBtn");
    screen->m_PatPatInfoPopup = H<KestoEngine::GameObject>(help);
    screen->m_MsgBoxCardList = scene.Behaviour<game::MsgBoxCardList>(m.Obj("MsgBoxCardList", screenObj, false));
    screen->PrefabMentSoundPopup = H<KestoEngine::GameObject>(m.Obj("MentSoundPopup", root, false));
    GameObject* prev = m.Obj("PrevBtn", screenObj, true, -500, kTopRowY);
    m.Button(prev, screenObj, "OnClickPrevSceneBtn");
    // The page is the screen's sibling: the screen hides while the page plays.
    PerformPage(m, root, screen->m_PerformPage);
}
} // namespace content
