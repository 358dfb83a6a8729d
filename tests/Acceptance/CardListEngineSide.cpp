/*
 * Plays the card list and the card detail inside the running player and reports what they show.
 * The list and the popup are looked up afresh on each call; some answers come from the live
 * objects, others from counting colours in the last presented frame. Frame readings hold only once
 * a page or the detail stands still, so a caller waits for PageSettled or DetailSettled and then
 * runs a few passes before it reads. Reaching the list and working the sort panel wait by
 * themselves; after a swipe, a lock tap or the back key the waiting is the caller's.
 */
#include "tests/Acceptance/CardListEngineSide.h"

#include <algorithm>
#include <iterator>
#include <regex>
#include <utility>

#include "Runtime/BaseClasses/GameObject.h"
#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/RarityStarsBehaviour.h"
#include "game/cards/RarityStarsHelper.h"
#include "game/lobby/MenuMain.h"
#include "game/player/InvenCard.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "scripting-api/assets/Resources.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/FramePixels.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tools/content/AtlasBundles.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/ZundaTools.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UILabel.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UISprite.h"

namespace cardlistaccept
{
// Goes from the lobby through the card menu to a loaded list, each wait with its own limit in
// seconds. When the tap or the last wait fails, RoadLines() is added to the failure text to show
// how far the run came.
bool ReachTheCardList(const std::string& home, const std::string& infoPath, std::string& failure)
{
    constexpr double kRoadSeconds = 240.0;
    constexpr double kLoginSeconds = 60.0;
    constexpr double kListSeconds = 20.0;
    game::MenuMain* menu = fullmatchroad::OpenTheLobby(home, infoPath, kRoadSeconds, kLoginSeconds, failure);
    // No text is set here: failure was already handed to OpenTheLobby.
    if (menu == nullptr)
        return false;
    if (!lobbytaps::TapCardMenuButton(menu, "EnchantBtn"))
    {
        failure = "the card menu's enchant button is not on the screen\n" + fullmatchroad::RoadLines();
        return false;
    }
    if (!accept::RunPassesUntil([] { return CardListShown(); }, kListSeconds))
    {
        failure = "the card list never came\n" + fullmatchroad::RoadLines();
        return false;
    }
    return true;
}

namespace
{
// Null while the search finds no list; with several, the first is taken. Since it searches each
// time, a wait may call it before the list exists and meet it in a later pass.
game::CardListUI* List()
{
    brask::Ref<brask::Array<brask::Ref<KestoEngine::Object>>> lists =
        KestoEngine::Object::FindObjectsOfType(KestoEngine::TypeOf<game::CardListUI>());
    return lists->Length() > 0 ? brask::Cast<game::CardListUI>((*lists)[0].Get()) : nullptr;
}

// The order is part of the meaning: SortsBy takes a name's index plus one as its sort category's
// number, so "LV" at index 3 stands for 4. A name moved or inserted here shifts those after it.
constexpr const char* kSortNames[] = {"FAVORITE", "GET", "ELEMENT", "LV",     "POW",    "TEC",
                                      "PHY",      "SPD", "COST",    "RARITY", "CLOVER", "WEATHER"};

// The card-management screen's backdrop colour (the level's builder paints it).
constexpr std::array<uint8_t, 3> kBackdrop = {41, 51, 77};
// The screens' atlas paints the small gold star so.
constexpr std::array<uint8_t, 3> kGoldStar = {255, 204, 38};

// The message boxes' pale panel, which the card detail spreads over the whole screen.
constexpr std::array<uint8_t, 3> kDetailBackdrop = {237, 242, 255};

// The colour over most of the last presented frame.
bool CoversFrame(const std::array<uint8_t, 3>& colour)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr)
        return false;
    const int shown = framepixels::CountShown(*frame, {0, 0, frame->width, frame->height}, colour);
    // Strictly more than half: on a frame of 100 by 60 pixels, 3000 matching pixels are not enough
    // and 3001 are.
    return 2 * shown > frame->width * frame->height;
}

// A text that reads like a text key: lower-case words joined by underscores ("ui_ch_level").
bool ReadsLikeKey(const std::string& text)
{
    // At least one underscore is needed and the whole text has to match, so "level" is an ordinary
    // text. Braces are allowed after an underscore, which catches a key with a placeholder such as
    // "ui_{0}". A capital letter or a space anywhere makes it a text.
    static const std::regex key("[a-z][a-z0-9]*(_[a-z0-9{}]+)+");
    return std::regex_match(text, key);
}

// Gives the first fault met among the labels under root, or "none". A text key is looked for
// before the label's place on the frame, so a key is reported even where the label turns out not
// to be drawn.
std::string LabelFaultUnder(KestoEngine::GameObject* root)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr || !brask::IsAlive(root))
        return "no frame";
    struct Drawn
    {
        std::string name;
        framepixels::PixelRect rect;
    };
    std::vector<Drawn> drawn;
    // With false, labels on inactive objects are left out.
    brask::Ref<brask::Array<brask::Ref<zunda::UILabel>>> labels = root->GetComponentsInChildren<zunda::UILabel>(false);
    for (uintptr_t i = 0; i < labels->Length(); ++i)
    {
        zunda::UILabel* label = (*labels)[i].Get();
        brask::String* text = label->get_text();
        // A label that cannot be seen is no fault and takes no room: without this, an empty or
        // fully transparent label could be reported as overlapping a visible one.
        if (text == nullptr || text->Length() == 0 || !label->get_enabled() || label->get_finalAlpha() <= 0.0f)
            continue;
        const std::string name = brask::Ref<KestoEngine::GameObject>(label->get_gameObject())->get_name()->ToUTF8() +
                                 " \"" + text->ToUTF8() + "\"";
        if (ReadsLikeKey(text->ToUTF8()))
            return name + ": a text key";
        framepixels::PixelRect rect{};
        // A label not found drawn is passed over, so "none" does not prove that a given label is
        // on the screen; PageLabelInFrame asks that for the page label.
        if (!framepixels::DrawnOnScreen(*frame, label, rect))
            continue;
        // The right and lower edges lie one past the last pixel, so a rectangle ending exactly at
        // the frame's width is still on it.
        if (rect.x0 < 0 || rect.y0 < 0 || rect.x1 > frame->width || rect.y1 > frame->height)
            return name + ": off the frame";
        // Comparing only with the labels kept so far checks each pair once; the fault names the
        // later label first.
        for (const Drawn& other : drawn)
            if (framepixels::Overlap(rect, other.rect))
                return name + ": overlaps " + other.name;
        drawn.push_back({name, rect});
    }
    return "none";
}

// The popup is returned whether it is open or closed; CardInfoShown tells which.
game::CardInfoPopup* Popup()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) ? brask::Cast<game::CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
}
} // namespace

// Both flags are needed: a list that has started may still be waiting for its cards.
bool CardListShown()
{
    game::CardListUI* list = List();
    return list != nullptr && list->get_IsStarted() && list->get_IsLoaded();
}

namespace
{
// Without a list this is false, so a wait for the panel to close also ends when the list is gone.
bool SortOptionsOpen()
{
    game::CardListUI* list = List();
    return list != nullptr && list->m_SortOptionListObj->get_activeInHierarchy();
}

// The sort category button tapped once the screen that brought the list has slid in (the button
// stands on the screen, still over some passes), then passes until the option panel is open.
bool TapSortCategoryButton()
{
    game::CardListUI* list = List();
    if (list == nullptr || !brask::IsAlive(list->m_SortCategoryBtn.Get()))
        return false;
    KestoEngine::Transform* button = list->m_SortCategoryBtn->get_transform();
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(button->get_gameObject()->get_layer());
    if (camera == nullptr)
        return false;
    constexpr int kStillPasses = 5;
    KestoEngine::Vector3 last = camera->WorldToScreenPoint(button->get_position());
    int still = 0;
    const bool standing = accept::RunPassesUntil(
        [&] {
            const KestoEngine::Vector3 now = camera->WorldToScreenPoint(button->get_position());
            const bool onScreen = now.x >= 0 && now.x < camera->get_pixelWidth() && now.y >= 0 &&
                                  now.y < static_cast<float>(camera->get_pixelHeight());
            // Positions are compared exactly, and a move or a place off the screen sets the count
            // back to 0. A button that slides in and stops therefore needs five checks in a row at
            // the same place before it is tapped.
            still = onScreen && now.x == last.x && now.y == last.y ? still + 1 : 0;
            last = now;
            return still >= kStillPasses;
        },
        lobbytaps::kTapStepSeconds);
    // Each step runs only if the one before it succeeded: a tap on a button still sliding could
    // land beside it, and the last passes run only over an open panel.
    return standing && battleaccept::TapOn(button, uikit::DeviceProfile{}.screen.scale) &&
           accept::RunPassesUntil(SortOptionsOpen, lobbytaps::kTapStepSeconds) && accept::RunPasses(3);
}
} // namespace

// Tells the caller nothing about success; SortsBy or the list's remembered category shows whether
// the choice took. If the panel does not open, no option is tapped.
void ChooseSortCategory(const std::string& name)
{
    if (TapSortCategoryButton() && TapSortOption(name))
        accept::RunPassesUntil([] { return !SortOptionsOpen(); }, lobbytaps::kTapStepSeconds);
}

void OpenSortOptions()
{
    TapSortCategoryButton();
}

// Does nothing when the panel is already closed, so it may be called at any time.
void CloseSortOptions()
{
    game::CardListUI* list = List();
    if (list != nullptr && SortOptionsOpen() &&
        battleaccept::TapOn(list->m_SortOptionListObj->get_transform()->Find(brask::String::New("CloseBtn")),
                            uikit::DeviceProfile{}.screen.scale))
        accept::RunPassesUntil([] { return !SortOptionsOpen(); }, lobbytaps::kTapStepSeconds);
}

// Neither opens the panel nor waits for it to close: the caller does both, as ChooseSortCategory
// does. The name is that of the option's object under "ListBox", spelled as in kSortNames.
bool TapSortOption(const std::string& name)
{
    game::CardListUI* list = List();
    if (list == nullptr)
        return false;
    brask::Ref<KestoEngine::Transform> box =
        brask::Ref<KestoEngine::Transform>(list->m_SortOptionListObj->get_transform())
            ->Find(brask::String::New("ListBox"));
    KestoEngine::Transform* option = box != nullptr ? box->Find(brask::String::New(name)) : nullptr;
    return battleaccept::TapOn(option, uikit::DeviceProfile{}.screen.scale);
}

bool SortsBy(const std::string& name)
{
    game::CardListUI* list = List();
    // True only with the panel closed and the remembered category equal to the list's own. For
    // "GET", index 1, the category has to be 2; an unknown name is found at the end and gives 13,
    // which no listed name does.
    return list != nullptr && !list->m_SortOptionListObj->get_activeSelf() &&
           game::CardListUI::m_PrevSortCategory == list->get_SortCategory() &&
           static_cast<int>(list->get_SortCategory()) ==
               1 + static_cast<int>(std::find(std::begin(kSortNames), std::end(kSortNames), name) -
                                    std::begin(kSortNames));
}

std::string SortOptionsFault()
{
    game::CardListUI* list = List();
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (list == nullptr || frame == nullptr)
        return "no list";
    // The panel's own captions are checked first; the thumbnails beneath it are looked at only
    // when those are in order.
    const std::string labels = LabelFaultUnder(list->m_SortOptionListObj.Get());
    if (labels != "none")
        return labels;
    for (const brask::Ref<game::CardListUIContent>& entry : *list->m_CardContentList)
    {
        zunda::UISprite* thumbnail = entry->m_ImgSpr.Get();
        brask::String* sprite = thumbnail->get_spriteName();
        framepixels::PixelRect quad{};
        // Unlike in ThumbnailsInFrame, a thumbnail that is absent from the screen is no fault
        // here, because it cannot show through the panel.
        if (!entry->get_gameObject()->get_activeSelf() || sprite == nullptr ||
            !framepixels::QuadOnScreen(*frame, thumbnail, quad))
            continue;
        const int area = (quad.x1 - quad.x0) * (quad.y1 - quad.y0);
        // Up to a tenth of the quad may happen to have the thumbnail's colour: in a quad of 100 by
        // 120 pixels, 1200 pass and 1201 are a fault.
        if (10 * framepixels::CountShown(*frame, quad, content::AtlasCellColour(sprite->ToUTF8())) > area)
            return brask::Ref<KestoEngine::GameObject>(entry->get_gameObject())->get_name()->ToUTF8() +
                   ": its thumbnail shows through";
    }
    return "none";
}

std::string PageLabel()
{
    game::CardListUI* list = List();
    brask::String* text = list != nullptr ? list->m_PageLabel->get_text() : nullptr;
    return text != nullptr ? text->ToUTF8() : "";
}

std::vector<long long> PageHandles()
{
    std::vector<long long> handles;
    // Handles come in the order of the entries. Switched-off entries and those without a card are
    // left out, so with 25 cards at twelve a page the third page gives a single handle.
    if (game::CardListUI* list = List())
        for (const brask::Ref<game::CardListUIContent>& entry : *list->m_CardContentList)
            if (entry->get_gameObject()->get_activeSelf() && entry->get_CardInfo() != nullptr)
                handles.push_back(entry->get_CardInfo()->get_Handle());
    return handles;
}

bool ThumbnailsHaveStars()
{
    game::CardListUI* list = List();
    if (list == nullptr)
        return false;
    for (const brask::Ref<game::CardListUIContent>& entry : *list->m_CardContentList)
    {
        if (!entry->get_gameObject()->get_activeSelf())
            continue;
        // Asks only whether the star row was made; ThumbnailsInFrame checks that it is drawn. A
        // page with no active entry passes.
        game::RarityStarsHelper* stars = entry->get_gameObject()->GetComponent<game::RarityStarsHelper>();
        if (stars == nullptr || stars->get_Stars() == nullptr)
            return false;
    }
    return true;
}

// Meant for comparing two readings around an action. Objects still waiting to be destroyed would
// blur the first one, so let some passes go by before taking it.
int GameObjectCount()
{
    // Inactive objects too: a page change only shows and hides.
    return static_cast<int>(
        KestoEngine::Resources::FindObjectsOfTypeAll(KestoEngine::TypeOf<KestoEngine::GameObject>())->Length());
}

void Swipe(float dx)
{
    game::CardListUI* list = List();
    if (list == nullptr)
        return;
    // No touch is sent: the panel is put where a drag would have left it and the end of the drag
    // is reported. The distance counts from the panel's origin, not its present place, so swipes
    // do not add up.
    brask::Ref<KestoEngine::Transform> area = list->m_ScrollPanel->get_transform();
    KestoEngine::Vector3 origin = list->m_ScrollPanel->get_OriginPos();
    area->set_localPosition(KestoEngine::Vector3(origin.x + dx, origin.y, origin.z));
    list->OnDragFinished();
}

bool PageSettled()
{
    game::CardListUI* list = List();
    if (list == nullptr)
        return false;
    auto* slide = list->m_ScrollPanel->GetComponent<zunda::TweenPosition>();
    auto* fade = list->m_ScrollPanel->GetComponent<zunda::TweenAlpha>();
    // A tween that is absent or disabled counts as finished. The answer is therefore also true
    // before any swipe, and has a meaning only when asked after one.
    return (slide == nullptr || !slide->get_enabled()) && (fade == nullptr || !fade->get_enabled());
}

// Counts the active entries whose picture and stars are drawn. The first one that fails makes the
// whole answer -1, so a positive number means that no active entry failed; 0 stands for no frame,
// no list or no active entry.
int ThumbnailsInFrame()
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    game::CardListUI* list = List();
    if (frame == nullptr || list == nullptr)
        return 0;
    int drawn = 0;
    for (const brask::Ref<game::CardListUIContent>& entry : *list->m_CardContentList)
    {
        if (!entry->get_gameObject()->get_activeSelf())
            continue;
        zunda::UISprite* thumbnail = entry->m_ImgSpr.Get();
        brask::String* sprite = thumbnail->get_spriteName();
        framepixels::PixelRect quad{};
        if (sprite == nullptr || !framepixels::QuadOnScreen(*frame, thumbnail, quad))
            return -1;
        if (quad.x0 < 0 || quad.y0 < 0 || quad.x1 > frame->width || quad.y1 > frame->height)
            return -1;
        // The stars and markers lie over parts of it; most of the quad is the picture's colour.
        const int area = (quad.x1 - quad.x0) * (quad.y1 - quad.y0);
        // Exactly half is enough here.
        if (2 * framepixels::CountShown(*frame, quad, content::AtlasCellColour(sprite->ToUTF8())) < area)
            return -1;
        // Its star row over it: the first small star drawn as a gold star, its middle gold over a
        // fifth of its quad or more, and none of its quad's corners gold (a star, not a square).
        game::RarityStarsHelper* stars = entry->get_gameObject()->GetComponent<game::RarityStarsHelper>();
        framepixels::PixelRect star{};
        if (stars == nullptr || stars->get_Stars() == nullptr ||
            !framepixels::QuadOnScreen(*frame, stars->get_Stars()->m_Stars->get_Item(0).Get(), star))
            return -1;
        // A star quad of 10 by 10 pixels needs at least 20 gold ones, and its middle pixel has to
        // be gold too.
        if (5 * framepixels::CountShown(*frame, star, kGoldStar) < (star.x1 - star.x0) * (star.y1 - star.y0) ||
            !framepixels::Shows(*frame, (star.x0 + star.x1) / 2, (star.y0 + star.y1) / 2, kGoldStar))
            return -1;
        // The far edges lie outside the quad, hence the minus one: for a star from 10 to 20 the
        // corners are read at 10 and 19.
        for (const auto& [x, y] : {std::pair{star.x0, star.y0}, std::pair{star.x1 - 1, star.y0},
                                   std::pair{star.x0, star.y1 - 1}, std::pair{star.x1 - 1, star.y1 - 1}})
            if (framepixels::Shows(*frame, x, y, kGoldStar))
                return -1;
        ++drawn;
    }
    return drawn;
}

// The index is the entry's place on the current page, not a card's handle: on the second page of
// the test's list, entry 0 is handle 13. It has to lie within the content list.
void LongPressEntry(int i)
{
    game::CardListUI* list = List();
    if (list != nullptr)
        lobbytaps::LongPressOn(list->m_CardContentList->get_Item(i)->get_transform());
}

bool CardInfoShown()
{
    game::CardInfoPopup* popup = Popup();
    return popup != nullptr && popup->get_gameObject()->get_activeInHierarchy();
}

bool DetailSettled()
{
    game::CardInfoPopup* popup = Popup();
    if (popup == nullptr)
        return false;
    // One panel still fading is enough to wait on. Whether the popup is open is not asked here, so
    // a hidden one with no fade running counts as settled.
    for (const brask::Ref<KestoEngine::GameObject>& panel : *popup->m_AlphaPanelObjs)
        if (zunda::TweenAlpha* fade = panel->GetComponent<zunda::TweenAlpha>(); fade != nullptr && fade->get_enabled())
            return false;
    return true;
}

bool StatsPageShown()
{
    game::CardInfoPopup* popup = Popup();
    return popup != nullptr && popup->m_StatsContentObj->get_activeInHierarchy();
}

std::string CriticalDamage()
{
    game::CardInfoPopup* popup = Popup();
    brask::String* text = popup != nullptr ? popup->m_CriticalDamageLabel->get_text() : nullptr;
    return text != nullptr ? text->ToUTF8() : "";
}

void TapLock()
{
    // The tap only starts the request. The card changes when the server's success arrives, so wait
    // on ShownFavorite before reading the lock.
    if (game::CardInfoPopup* popup = Popup())
        battleaccept::TapOn(popup->m_FavoriteBtnObj->get_transform(), uikit::DeviceProfile{}.screen.scale);
}

std::string LockSprite()
{
    game::CardInfoPopup* popup = Popup();
    // An empty name stands for no popup, a switched-off button or a button without a sprite.
    if (popup == nullptr || !popup->m_FavoriteBtnObj->get_activeSelf())
        return "";
    zunda::UISprite* sprite = popup->m_FavoriteBtnObj->GetComponentInChildren<zunda::UISprite>();
    brask::String* name = sprite != nullptr ? sprite->get_spriteName() : nullptr;
    return name != nullptr ? name->ToUTF8() : "";
}

bool EntryLockShown()
{
    game::CardInfoPopup* popup = Popup();
    game::InvenCard* card = popup != nullptr ? popup->get_CardInfo() : nullptr;
    // Goes from the card in the detail to the list entry that draws it, so the lock read is that
    // of the same card and not of a fixed place on the page.
    auto* entry = card != nullptr
                      ? brask::Cast<game::CardListUIContent>(card->get_CardListRenderData()->get_TargetContent())
                      : nullptr;
    return entry != nullptr && entry->m_FavoriteIconObj->get_activeSelf();
}

int ShownFavorite()
{
    game::CardInfoPopup* popup = Popup();
    // -1 keeps "no card" apart from the card's own value, which is 1 once it is locked.
    return popup != nullptr && popup->get_CardInfo() != nullptr ? popup->get_CardInfo()->get_Favorite() : -1;
}

void BackKey()
{
    // Calls the popup's own back handler; no key event is sent.
    if (game::CardInfoPopup* popup = Popup())
        popup->AppBackButtonClick();
}
bool PageLabelInFrame()
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    game::CardListUI* list = List();
    framepixels::PixelRect glyph{};
    if (frame == nullptr || list == nullptr || list->m_PageLabel == nullptr ||
        !framepixels::QuadOnScreen(*frame, list->m_PageLabel.Get(), glyph))
        return false;
    const int area = (glyph.x1 - glyph.x0) * (glyph.y1 - glyph.y0);
    // More than a quarter of the label's quad has to differ from the backdrop: of 400 pixels, at
    // least 101.
    return area > 0 && 4 * (area - framepixels::CountShown(*frame, glyph, kBackdrop)) > area;
}

bool BackdropInFrame()
{
    return CoversFrame(kBackdrop);
}

bool DetailCoversFrame()
{
    return CoversFrame(kDetailBackdrop);
}

std::string ListLabelFault()
{
    game::CardListUI* list = List();
    // "no list" differs from "none", so a missing list cannot pass for one without faults.
    return list != nullptr ? LabelFaultUnder(list->get_gameObject()) : "no list";
}

std::string DetailLabelFault()
{
    game::CardInfoPopup* popup = Popup();
    return popup != nullptr ? LabelFaultUnder(popup->get_gameObject()) : "no detail";
}

bool LobbyPagesHidden()
{
    game::MenuMain* menu = game::MenuMain::instance.Get();
    // A missing menu or page object gives false, so the lobby counts as hidden only when its pages
    // exist and are switched off.
    return brask::IsAlive(menu) && brask::IsAlive(menu->pageObj.Get()) && !menu->pageObj->get_activeInHierarchy();
}
} // namespace cardlistaccept
