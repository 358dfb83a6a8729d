#pragma once
// The skin list box "MsgBoxSkinList" (a hidden template the card detail copies on first use; the
// skin store holds one of its own): the store's backdrop, the close button, the row of the basic
// and special tabs, the purchase box and three entries in a row, shared by the two tabs. Each entry: its picture (the
// full-size card prefab under its own panel, where the maker builds scenes) with a touch area that previews it while
// held, the sale marks with the remaining-time bar and text, the unique stars, the select check box, the owned / not
// owned / missing marks, the special and basic texts and the purchase part with its two prices and button. Generic over
// the maker.
#include <string>
#include <tuple>

#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "game/cards/MsgBoxSkinList.h"
#include "game/cards/MsgBoxYN_SkinStoreBuy.h"
#include "game/cards/SkinListContent.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tools/content/BoxButton.h"    // YesNoBoxOn
#include "tools/content/ButtonIcons.h"  // ShowIcon
#include "tools/content/CardListTree.h" // MessageButton
#include "tools/content/FullSizeCardPrefab.h"
#include "tools/content/PatchScreen.h" // Place
#include "tools/content/SparkleFlipbooks.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISlider.h"

namespace content::skintree
{
constexpr float kSkinListWidth = 960.0f;
constexpr float kSkinListHeight = 600.0f;
constexpr float kEntryGap = 260.0f;
// The skin store's backdrop covers the screen behind the box.
constexpr float kBackBgWidth = 1280.0f;
constexpr float kBackBgHeight = 720.0f;
// Under the box's own cover (depth 0).
constexpr int kBackBgDepth = -1;
inline const KestoEngine::Color kBackBgColour{0.03f, 0.04f, 0.08f, 0.8f};
// The tab row above the entries.
constexpr float kTabsY = 255.0f;
constexpr float kTabGap = 200.0f;
// The chosen tab's plate: a margin short of the tab's place, a caption's height, blue under the
// white caption.
constexpr float kTabMargin = 20.0f;
constexpr float kTabHeight = 44.0f;
const KestoEngine::Color kTabChosenColour(0.25f, 0.45f, 0.85f, 1.0f);
constexpr float kEntriesY = 60.0f;
// The picture's scale in the entry, and the card prefab's size.
constexpr float kEntryCardScale = 0.4f;
constexpr float kEntryCardWidth = 320.0f;
constexpr float kEntryCardHeight = 440.0f;
// The purchase part's prices (centred on their places) and how far left of each its badge stands:
// a price of four digits clears its badge.
constexpr float kPriceY = -215.0f;
constexpr float kCrystalPriceX = -50.0f;
constexpr float kStonePriceX = 65.0f;
constexpr float kPriceBadgeBefore = 45.0f;
// The purchase button under the prices: its plate under its caption ("Buy", or the owned state's
// word), as wide as the two prices, and a touch box its size.
constexpr float kBuyY = -255.0f;
constexpr float kBuyWidth = 150.0f;
constexpr float kBuyHeight = 40.0f;
constexpr int kBuyDepth = 2;
const KestoEngine::Color kBuyColour(0.25f, 0.45f, 0.85f, 1.0f);
// The shortage notice's icon of the missing currency, where a title would stand (the notice has
// none), above its text.
constexpr float kNoticeIconY = 100.0f;
constexpr float kNoticeIconSize = 48.0f;
// The entry's parts with panels of their own (the picture, the purchase part) stand this far in
// front of the box's cover: at the cover's distance their draw calls went before the cover's, which
// hid their pictures (the card's frame and back, the badges, the button's plate).
constexpr float kPartsInFront = 1.0f;
// The purchase confirmation and the shortage notice over the entries.
constexpr float kInnerBoxInFront = 10.0f;
constexpr float kInnerBoxWidth = 700.0f;
constexpr float kInnerBoxHeight = 460.0f;
constexpr float kBlockerBehind = 0.5f;

template <class Maker>
game::UISpriteAnimationInstant* StarEff(Maker& m, typename Maker::Node parent, const char* name, float x)
{
    typename Maker::Node node = m.Object(name, parent, true);
    // The star on its own frames, its first until it plays.
    ShowIcon(m.Sprite(node, "Star", x, 0.0f), (sparkles::kStar.prefix + std::string("0")).c_str());
    auto* eff = m.template Behaviour<game::UISpriteAnimationInstant>(node, false);
    eff->mPrefix = brask::String::New(sparkles::kStar.prefix);
    eff->mLoopCount = 1;
    return eff;
}

template <class Maker>
game::SkinListContent* SkinEntryTree(Maker& m, typename Maker::Node parent, const std::string& name, float x)
{
    typename Maker::Node node = m.Object(name.c_str(), parent, false);
    m.Position(node, x, kEntriesY);
    auto* entry = m.template Behaviour<game::SkinListContent>(node);
    KestoEngine::GameObject* self = m.Handle(node);

    typename Maker::Node picture = m.Object("CardPanel", node, true);
    m.Position(picture, 0.0f, 40.0f);
    m.template Behaviour<zunda::UIPanel>(picture);
    // Held: the card detail previews the skin; let go: it shows its card again.
    typename Maker::Node touch{};
    if constexpr (requires { m.Scene(); })
    {
        content::Place(picture, Vector3f(0, 40, -kPartsInFront), Vector3f(kEntryCardScale, kEntryCardScale, 1));
        entry->m_FullSizeCard = BuildFullSizeCard(m.Scene(), picture, false, nullptr, m.PartsAtlas(), m.PartsFont());
        // The picture itself takes the touch: a touch box of the card's size, nothing drawn over it.
        touch = m.Scene().Object("CardTouch", true, picture);
        auto* box = static_cast<BoxCollider*>(m.Scene().Component(touch, ClassID(BoxCollider)));
        box->SetSize(Vector3f(kEntryCardWidth, kEntryCardHeight, 0));
        box->SetIsTrigger(true);
    }
    else
    {
        touch = m.Object("CardTouch", node, true);
        m.Button(touch, 0.0f, 40.0f);
    }
    auto* press = m.template Behaviour<zunda::UIButtonMessage>(touch);
    press->target = self;
    press->functionName = brask::String::New("OnPressFullSizeCard");
    press->trigger = zunda::UIButtonMessage::Trigger::OnPress;
    auto* release = m.template Behaviour<zunda::UIButtonMessage>(touch);
    release->target = self;
    release->functionName = brask::String::New("OnReleaseFullSizeCard");
    release->trigger = zunda::UIButtonMessage::Trigger::OnRelease;

    typename Maker::Node finished = m.Object("Finished", node, false);
    m.Label(finished, "Label", 0.0f, 120.0f);
    entry->m_FinishedObj = m.Handle(finished);
    typename Maker::Node limited = m.Object("Limited", node, false);
    entry->m_LimitedObj = m.Handle(limited);
    typename Maker::Node bar = m.Object("RemainTimeBar", limited, true);
    m.Position(bar, 0.0f, 140.0f);
    entry->m_RemainTimeProgressBar = m.template Behaviour<zunda::UISlider>(bar);
    entry->m_RemainTimeLabel = m.Label(limited, "RemainTimeLabel", 0.0f, 120.0f);
    typename Maker::Node unique = m.Object("Unique", node, false);
    entry->m_UniqueObj = m.Handle(unique);
    entry->m_UniqueStarEff0 = StarEff(m, unique, "StarEff0", -40.0f);
    entry->m_UniqueStarEff1 = StarEff(m, unique, "StarEff1", 40.0f);

    typename Maker::Node select = m.Object("Select", node, false);
    entry->m_SelectObj = m.Handle(select);
    typename Maker::Node check =
        cardtree::MessageButton(m, select, self, "SelectCheckbox", "OnClickSelect", 0.0f, -128.0f);
    entry->m_SelectCheckbox = m.template Behaviour<zunda::UIButton>(check);
    typename Maker::Node checked = m.Object("Active", check, false);
    m.Sprite(checked, "Check", 0.0f, 0.0f);
    entry->m_SelectCheckboxActiveObj = m.Handle(checked);
    typename Maker::Node notOwn = m.Object("NotOwn", node, false);
    m.Label(notOwn, "Label", 0.0f, -205.0f);
    entry->m_NotOwnObj = m.Handle(notOwn);
    typename Maker::Node own = m.Object("Own", node, false);
    m.Label(own, "Label", 0.0f, -205.0f);
    entry->m_OwnObj = m.Handle(own);
    typename Maker::Node notExist = m.Object("NotExist", node, false);
    // Where the slot's card would stand: the slot holds no skin.
    m.template LabelOf<game::UIStaticLabel>(notExist, "Label", 0.0f, 40.0f)->mText =
        brask::String::New("<@ui_skin_none>");
    entry->m_NotExistObj = m.Handle(notExist);

    // The special texts move down (to -226) when the check box shows above them.
    typename Maker::Node special = m.Object("SpecialTexts", node, false);
    m.Position(special, 0.0f, game::SkinListContent::SpecialTextsDefaultY);
    entry->m_SpecialTextsObj = m.Handle(special);
    entry->m_SpecialNameLabel = m.Label(special, "NameLabel", 0.0f, 70.0f);
    entry->m_SpecialStatNoticeLabel = m.Label(special, "StatNoticeLabel", 0.0f, 45.0f);
    entry->m_SpecialCloverNoticeLabel = m.Label(special, "CloverNoticeLabel", 0.0f, 20.0f);
    typename Maker::Node voice = m.Object("VoiceNotice", special, false);
    m.Label(voice, "Label", 0.0f, -5.0f);
    entry->m_SpecialVoiceNoticeLabelObj = m.Handle(voice);
    typename Maker::Node basic = m.Object("BasicTexts", node, false);
    entry->m_BasicTextsObj = m.Handle(basic);
    entry->m_BasicStateLabel = m.Label(basic, "StateLabel", 0.0f, -75.0f);
    entry->m_BasicNameLabel = m.Label(basic, "NameLabel", 0.0f, -180.0f);

    typename Maker::Node purchase = m.Object("Purchase", node, false);
    entry->m_PurchaseObj = m.Handle(purchase);
    entry->m_PurchasePanel = m.template Behaviour<zunda::UIPanel>(purchase);
    // The purchase part's panel stands in front of the box's cover too.
    if constexpr (requires { m.Scene(); })
        content::Place(purchase, Vector3f(0, 0, -kPartsInFront), Vector3f(1, 1, 1));
    // The two prices, each after its currency's badge: the crystals and the dimension stones.
    ShowIcon(m.Sprite(purchase, "CrystalIcon", kCrystalPriceX - kPriceBadgeBefore, kPriceY, kPriceIconSize),
             kRewardIconCrystal);
    entry->m_CrystalLabel = m.Label(purchase, "CrystalLabel", kCrystalPriceX, kPriceY);
    ShowIcon(m.Sprite(purchase, "DimensionStoneIcon", kStonePriceX - kPriceBadgeBefore, kPriceY, kPriceIconSize),
             kRewardIconDimensionStone);
    entry->m_DimensionStoneLabel = m.Label(purchase, "DimensionStoneLabel", kStonePriceX, kPriceY);
    typename Maker::Node buy =
        cardtree::MessageButton(m, purchase, self, "PurchaseBtn", "OnClickPurchase", 0.0f, kBuyY);
    // The touch box the plate's size where the plate is the entry's own.
    if (boxtree::ButtonPlate(m, buy, kBuyWidth, kBuyHeight, kBuyDepth, kBuyColour))
        cardtree::TouchBox(m, buy, kBuyWidth, kBuyHeight);
    entry->m_PurchaseBtn = m.template Behaviour<zunda::UIButton>(buy);
    entry->m_PurchaseBtnLabel = m.Label(buy, "Label", 0.0f, 0.0f);
    return entry;
}

// What an inner box (the purchase question, the shortage notice) stands on: its cover in front
// of the entries and, under the cover, a shade over the whole screen that also takes the touches
// beside the box, so that neither the entries nor the tabs behind it show through or answer a tap.
// The cover is a plate lighter than the list's own dark one, so that the box stands apart from the
// list behind its shade.
const KestoEngine::Color kInnerBoxPlate(0.22f, 0.25f, 0.38f, 0.98f);
template <class Maker> void InnerBoxBack(Maker& m, typename Maker::Node node)
{
    boxtree::Cover(m, node, kInnerBoxInFront, kInnerBoxWidth, kInnerBoxHeight, kInnerBoxPlate);
    if constexpr (requires(zunda::UISprite * w, typename Maker::Node n) {
                      m.Paint(w, n, "white", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color());
                  })
    {
        typename Maker::Node shade = m.Object("Shade", node, true);
        m.Paint(m.template Behaviour<zunda::UISprite>(shade), shade, "white", 0.0f, 0.0f, kBackBgWidth, kBackBgHeight,
                kBackBgDepth, kBackBgColour);
    }
    // Just behind the box's buttons, so that a touch on one of them reaches it.
    typename Maker::Node blocker = m.Object("TouchBlocker", node, true);
    m.Button(blocker, 0.0f, 0.0f);
    m.TransformOf(blocker)->set_localPosition(KestoEngine::Vector3(0.0f, 0.0f, kBlockerBehind));
    cardtree::TouchBox(m, blocker, kBackBgWidth, kBackBgHeight);
}

// The inner box's yes and no buttons on plates, where the maker paints (its buttons draw none):
// each plate under its button's caption, moved under the button so that it hides with it, and the
// button's touch box its size; its close in the inner box's own upper right corner.
constexpr float kInnerButtonWidth = 160.0f;
constexpr float kInnerButtonHeight = 48.0f;
constexpr float kInnerCloseX = kInnerBoxWidth / 2 - 90.0f;
constexpr float kInnerCloseY = kInnerBoxHeight / 2 - 40.0f;
template <class Maker> void InnerBoxButtons(Maker& m, typename Maker::Node node)
{
    if (KestoEngine::Transform* close = m.TransformOf(node)->Find(brask::String::New("BtnClose")))
        close->set_localPosition(KestoEngine::Vector3(kInnerCloseX, kInnerCloseY, 0.0f));
    for (const char* name : {"BtnYes", "BtnNo"})
    {
        KestoEngine::Transform* button = m.TransformOf(node)->Find(brask::String::New(name));
        if (button == nullptr)
            continue;
        typename Maker::Node plate = m.Object("Plate", node, true);
        if (!boxtree::ButtonPlate(m, plate, kInnerButtonWidth, kInnerButtonHeight, kBuyDepth, kBuyColour))
            continue;
        m.TransformOf(plate)->SetParent(button, false);
        brask::Ref<KestoEngine::GameObject> go = button->get_gameObject();
        if (auto* touch = go->template GetComponent<KestoEngine::BoxCollider>())
            touch->set_size(KestoEngine::Vector3(kInnerButtonWidth, kInnerButtonHeight, 0.0f));
    }
}

// A plate under the close button `close` of the box `box` the skins' screens build (the button a
// bare caption until then), its touch the plate's size, when the maker paints.
constexpr float kClosePlateWidth = 120.0f;
constexpr float kClosePlateHeight = 44.0f;
template <class Maker> void CloseButtonPlate(Maker& m, typename Maker::Node box, KestoEngine::Transform* close)
{
    typename Maker::Node plate = m.Object("Plate", box, true);
    if (!boxtree::ButtonPlate(m, plate, kClosePlateWidth, kClosePlateHeight, kBuyDepth, kBuyColour))
        return;
    m.TransformOf(plate)->SetParent(close, false);
    brask::Ref<KestoEngine::GameObject> go = close->get_gameObject();
    if (auto* touch = go->template GetComponent<KestoEngine::BoxCollider>())
        touch->set_size(KestoEngine::Vector3(kClosePlateWidth, kClosePlateHeight, 0.0f));
}

// One tab button of the row: a check box in the tabs' radio group calling `handler` with its state,
// and its active look (hidden until the tab is shown).
template <class Maker>
zunda::UICheckbox* SkinTabTree(Maker& m, typename Maker::Node grid, typename Maker::Node box, const char* name,
                               const char* handler, const char* caption, KestoEngine::GameObject** activeObj)
{
    typename Maker::Node slot = m.Object(name, grid, true);
    typename Maker::Node face = nullptr;
    zunda::UICheckbox* tab = boxtree::CheckBox(m, slot, box, handler, 0.0f, 0.0f, m.TransformOf(grid), &face);
    // The caption on the tab's own object, hidden with it where the box shows one tab only.
    m.template LabelOf<game::UIStaticLabel>(face, "Label", 0.0f, 0.0f)->mText = brask::String::New(caption);
    // The chosen tab's plate under its caption, as wide as the tab's place in the row; its check
    // mark is the same plate.
    typename Maker::Node active = m.Object("Active", slot, false);
    for (zunda::UISprite* plate : {m.Sprite(active, "ActiveBg", 0.0f, 0.0f), tab->checkSprite.Get()})
    {
        plate->mColor = kTabChosenColour;
        plate->get_transform()->set_localScale(KestoEngine::Vector3(kTabGap - kTabMargin, kTabHeight, 1.0f));
    }
    *activeObj = m.Handle(active);
    return tab;
}

// Hidden until opened; its node goes to `made` when given.
template <class Maker>
game::MsgBoxSkinList* SkinListBoxTree(Maker& m, typename Maker::Node parent, typename Maker::Node* made = nullptr)
{
    typename Maker::Node node = m.Object("MsgBoxSkinList", parent, false);
    if (made != nullptr)
        *made = node;
    // The skin store's backdrop, behind the box; hidden over the card detail.
    typename Maker::Node backBg = m.Object("BackBg", node, false);
    m.Backdrop(backBg, kBackBgWidth, kBackBgHeight);
    // A maker that paints but builds no backdrops of its own (a level's) shades the screen there,
    // under everything of the box: the store behind does not show through around it. The box closes
    // by its own close button: the shade takes the touches beside it (its touch box just behind the
    // box's buttons), so that none reaches the store's buttons it dims.
    if constexpr (requires(zunda::UISprite * w, typename Maker::Node n) {
                      m.Paint(w, n, "white", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color());
                      m.InFront(n, 1.0f);
                  })
    {
        typename Maker::Node shade = m.Object("Shade", backBg, true);
        m.Paint(m.template Behaviour<zunda::UISprite>(shade), shade, "white", 0.0f, 0.0f, kBackBgWidth, kBackBgHeight,
                kBackBgDepth, kBackBgColour);
        typename Maker::Node blocker = m.Object("TouchBlocker", backBg, true);
        m.Button(blocker, 0.0f, 0.0f);
        m.TransformOf(blocker)->set_localPosition(KestoEngine::Vector3(0.0f, 0.0f, kBlockerBehind));
        cardtree::TouchBox(m, blocker, kBackBgWidth, kBackBgHeight);
    }
    m.Backdrop(node, kSkinListWidth, kSkinListHeight);
    auto* box = m.template Behaviour<game::MsgBoxSkinList>(node);
    box->m_BackBg = m.Handle(backBg);
    // Its caption in the box's own font, drawn with the box's other texts (under the inner boxes'
    // shade when one of them stands).
    zunda::UILabel* closeCaption = nullptr;
    boxtree::Button<game::UIStaticLabel>(m, node, "CloseBtn", "OnClickCloseBtn", 400.0f, 260.0f, &closeCaption);
    closeCaption->mText = brask::String::New("<@ms_ui_close>");
    // On a plate as the box's other buttons, so that it reads as a button, not as a loose word.
    if (KestoEngine::Transform* close = m.TransformOf(node)->Find(brask::String::New("CloseBtn")))
        CloseButtonPlate(m, node, close);

    // The two tabs in a row the box centres on what it shows: the centring moves the grid within
    // its row, which stands at the top of the box (a grid placed there itself went to the box's
    // middle, its chosen tab's look standing blank over the entries).
    typename Maker::Node tabs = m.Object("Tabs", node, true);
    m.Position(tabs, 0.0f, kTabsY);
    typename Maker::Node grid = m.Object("RadioBtnGrid", tabs, true);
    auto* row = m.template Behaviour<zunda::UIGrid>(grid, true);
    row->cellWidth = kTabGap;
    box->m_RadioBtnGrid = row;
    KestoEngine::GameObject* active = nullptr;
    box->m_BasicSkinRadioBtn =
        SkinTabTree(m, grid, node, "BasicSkinTab", "OnActivateBasicSkin", "<@ui_skin_tab_basic>", &active);
    box->m_BasicSkinRadioBtnActiveObj = active;
    box->m_SpecialSkinRadioBtn =
        SkinTabTree(m, grid, node, "SpecialSkinTab", "OnActivateSpecialSkin", "<@ui_skin_tab_special>", &active);
    box->m_SpecialSkinRadioBtnActiveObj = active;

    // The entries, one per skin slot, shown once the skin info is in.
    typename Maker::Node contents = m.Object("Contents", node, false);
    box->m_ContentsObj = m.Handle(contents);
    constexpr int kEntries = game::MsgBoxSkinList::kSkinSlotCnt;
    box->m_ContentList = brask::Array<brask::Ref<game::SkinListContent>>::New(kEntries);
    for (int i = 0; i < kEntries; ++i)
        (*box->m_ContentList)[static_cast<uintptr_t>(i)] = SkinEntryTree(
            m, contents, "Content" + std::to_string(i), kEntryGap * (static_cast<float>(i) - (kEntries - 1) * 0.5f));
    // The purchase confirmation with the skin's picture beside its title, and the shortage notice
    // with the icon of the missing currency (its yes leads on to the crystal shop): each in front of
    // the entries, on a cover of its own that hides them.
    typename Maker::Node buy = m.Object("MsgBoxYN_SkinStoreBuy", node, false);
    InnerBoxBack(m, buy);
    auto* confirm = boxtree::YesNoBoxOn<game::MsgBoxYN_SkinStoreBuy>(m, buy, true);
    InnerBoxButtons(m, buy);
    // The skin's picture comes from a thumbnail atlas: on a panel of its own in front of the cover,
    // which would hide it at the cover's distance.
    typename Maker::Node picture = m.Object("SkinImgPanel", buy, true);
    if constexpr (requires { m.InFront(picture, 1.0f); })
        m.InFront(picture, kPartsInFront);
    confirm->m_SkinImg = m.Sprite(picture, "SkinImg", -220.0f, 100.0f);
    box->m_MsgBoxBuy = confirm;
    typename Maker::Node notice = m.Object("MsgBoxSkinStoreNotice", node, false);
    InnerBoxBack(m, notice);
    auto* shortage = boxtree::YesNoBoxOn<game::MsgBoxSkinStoreNotice>(m, notice, true);
    InnerBoxButtons(m, notice);
    for (const auto& [name, icon, field] :
         {std::tuple{"CrystalIcon", kRewardIconCrystal, &game::MsgBoxSkinStoreNotice::m_CrystalIconObj},
          std::tuple{"DimensionStoneIcon", kRewardIconDimensionStone,
                     &game::MsgBoxSkinStoreNotice::m_DimensionStoneObj}})
    {
        // Hidden until the notice shows the currency it names.
        typename Maker::Node mark = m.Object(name, notice, false);
        ShowIcon(m.Sprite(mark, "Icon", 0.0f, kNoticeIconY, kNoticeIconSize), icon);
        shortage->*field = m.Handle(mark);
    }
    box->m_MsgBoxNotice = shortage;
    return box;
}
} // namespace content::skintree
