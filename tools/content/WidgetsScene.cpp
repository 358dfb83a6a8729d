/*
 * Builds a test scene of interface widgets and supplies the two script classes that run it.
 * BuildWidgetsScene makes the screen and one showcase object first, then passes both to the
 * builders, which create a widget each and store most of them in the showcase's fields. In the
 * player, Start picks the first page and hooks the drag handler, and the first Update feeds the
 * widgets their content. After that the showcase reacts to page drags: a finished drag asks for a
 * snap, and the snap's callback records the page that the next drag starts from.
 */
#include "tools/content/WidgetsScene.h"

#include <string>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "game/core/GameActions.h"
#include "game/ui-widgets/boxes/LogMsgBoxPanel.h"
#include "game/ui-widgets/card-views/EndlessScroller.h"
#include "game/ui-widgets/card-views/EndlessScrollerManager.h"
#include "game/ui-widgets/card-views/InfiniteScrollBehaviour.h"
#include "game/ui-widgets/controls/UIGridExt.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/UITextList.h"
#include "zunda/UITooltip.h"
#include "zunda/ZundaTools.h"

namespace content
{
namespace
{
using KestoEngine::Color;
using Clipping = zunda::UIDrawCall::Clipping;

// The carousel is centred at x -340 and 240 wide, so it covers -460 to -220. The pages cover -200
// to 200 and the list 220 to 460, which leaves 20 units between the columns; widening one of them
// uses up that gap.
constexpr float kCarouselX = -340.0f;
constexpr float kCarouselY = 120.0f;
constexpr float kBannerGap = 240.0f;
constexpr float kBannerHeight = 200.0f;

// Both colour tables are indexed by the loop counters in BuildPages and BuildCarousel, which run
// from 0 to 2. Raising a loop's count needs a longer table too, or the index runs past its end.
const Color kPageColours[] = {Color(0.85f, 0.2f, 0.2f, 1), Color(0.2f, 0.75f, 0.3f, 1), Color(0.2f, 0.35f, 0.9f, 1)};
const Color kBannerColours[] = {Color(0.95f, 0.6f, 0.15f, 1), Color(0.6f, 0.3f, 0.85f, 1), Color(0.15f, 0.7f, 0.7f, 1)};

// A panel that clips its widgets to `width` × `height` around `centre` (its own units).
zunda::UIPanel* ClippedPanel(SceneObjects& scene, GameObject* go, float cx, float cy, float width, float height)
{
    auto* panel = scene.Behaviour<zunda::UIPanel>(go);
    panel->mClipping = Clipping::AlphaClip;
    panel->mClipRange = KestoEngine::Vector4(cx, cy, width, height);
    return panel;
}

// The objects nest as strip, grid, page, picture. The clip and the draggable panel sit on the
// strip, above the grid, which is where Start searches for the panel when it walks up from the
// grid.
void BuildPages(SceneObjects& scene, const PatchScreen& screen, WidgetShowcase* showcase)
{
    GameObject* strip = scene.Object("Pages", true, screen.root);
    ClippedPanel(scene, strip, 0, 0, kPageGap, kPageHeight);
    auto* drag = scene.Behaviour<zunda::UIDraggablePanel>(strip);
    // The scale is a factor for each axis, so the zero in y and z keeps the strip from leaving its
    // row.
    drag->scale = KestoEngine::Vector3(1, 0, 0);
    // A drag moves the strip by the whole way the finger went.
    drag->smoothDragStart = false;
    GameObject* gridObject = scene.Object("PageGrid", true, strip);
    auto* grid = scene.Behaviour<zunda::UIGrid>(gridObject);
    grid->arrangement = zunda::UIGrid::Arrangement::Horizontal;
    // The cell width equals the spacing used to place the pages below, at x 0, 400 and 800, so a
    // layout by the grid agrees with the hand-set positions.
    grid->cellWidth = kPageGap;
    grid->cellHeight = kPageHeight;
    showcase->pages = grid;
    for (int i = 0; i < 3; ++i)
    {
        GameObject* page = scene.Object(("Page" + std::to_string(i)).c_str(), true, gridObject);
        Place(page, Vector3f(kPageGap * static_cast<float>(i), 0, 0), Vector3f(1, 1, 1));
        auto* box = static_cast<BoxCollider*>(scene.Component(page, ClassID(BoxCollider)));
        // The collider covers the whole page, so a drag can begin anywhere on it; the contents
        // component then hands the drag on to the strip's panel.
        box->SetSize(Vector3f(kPageGap, kPageHeight, 0));
        scene.Behaviour<zunda::UIDragPanelContents>(page)->draggablePanel = drag;
        // Edge to edge: the strip's content fills the clip exactly, so a drag is never held back.
        AddSprite(scene, screen, scene.Object("Picture", true, page), "panel", Vector3f(0, 0, 0),
                  Vector3f(kPageGap, kPageHeight, 1), 1, kPageColours[i]);
    }
}

// The window clips and stays still while the strip inside it moves. The clip is exactly one banner
// wide, so at rest one banner shows and its neighbours at 240 and 480 are cut off.
void BuildCarousel(SceneObjects& scene, const PatchScreen& screen, WidgetShowcase* showcase)
{
    GameObject* window = scene.Object("Carousel", true, screen.root);
    Place(window, Vector3f(kCarouselX, kCarouselY, 0), Vector3f(1, 1, 1));
    ClippedPanel(scene, window, 0, 0, kBannerGap, kBannerHeight);
    GameObject* strip = scene.Object("Strip", true, window);
    auto* tween = scene.Behaviour<zunda::TweenPosition>(strip, false);
    tween->from = KestoEngine::Vector3(0, 0, 0);
    // One run of the tween shifts the strip left by one banner gap, from 0 to -240, which brings
    // the next banner into the window. It has to match the spacing of the banners, or they would
    // come to rest off centre.
    tween->to = KestoEngine::Vector3(-kBannerGap, 0, 0);
    tween->duration = 0.5f;
    auto* carousel = scene.Behaviour<game::InfiniteScrollBehaviour>(strip);
    carousel->m_Interval = kCarouselInterval;
    for (int i = 0; i < 3; ++i)
    {
        GameObject* banner = scene.Object(("Banner" + std::to_string(i)).c_str(), true, strip);
        Place(banner, Vector3f(kBannerGap * static_cast<float>(i), 0, 0), Vector3f(1, 1, 1));
        AddSprite(scene, screen, scene.Object("Picture", true, banner), "panel", Vector3f(0, 0, 0),
                  Vector3f(kBannerGap - 8, kBannerHeight - 8, 1), 1, kBannerColours[i]);
        // Banners join the list in the same order as they stand from left to right.
        carousel->m_ObjList->Add(SceneObjects::Handle<KestoEngine::GameObject>(banner));
    }
    showcase->carousel = carousel;
}

// Cell size and window height are each given to more than one component: the clip, the scroller
// and the manager. They come from the same constants and must stay equal, or the rows would not
// line up with the visible area.
void BuildList(SceneObjects& scene, const PatchScreen& screen, WidgetShowcase* showcase)
{
    // The panel's origin is the first row's centre, half a cell under the window's top.
    GameObject* root = scene.Object("EndlessList", true, screen.root);
    Place(root, Vector3f(kListX, kListTop - kListCell * 0.5f, 0), Vector3f(1, 1, 1));
    // The clip is centred on its window and not on the first row, so it needs an offset. With a
    // cell of 100 and a window of 550 the root sits at y 225 and the clip centre at 50 - 275 =
    // -225 below it, which puts the window at 275 to -275 on the screen.
    auto* panel = ClippedPanel(scene, root, 0, kListCell * 0.5f - kListWindow * 0.5f, kListWidth, kListWindow);
    GameObject* content = scene.Object("Content", true, root);
    scene.Component(content, ClassID(BoxCollider));
    auto* scroller = scene.Behaviour<game::EndlessScroller>(content);
    scroller->cellHeight = kListCell;
    scroller->windowHeight = kListWindow;

    // The row template waits under an inactive object; its copies go under the content.
    GameObject* templates = scene.Object("ListTemplates", false, screen.root);
    // The row itself is marked active and is held back by its parent alone, so a copy placed under
    // the active content shows without being switched on.
    GameObject* row = scene.Object("ListRow", true, templates);
    scene.Behaviour<WidgetShowcaseRow>(row);
    AddSprite(scene, screen, scene.Object("Back", true, row), "panel", Vector3f(0, 0, 0),
              Vector3f(kListWidth - 8, kListCell - 8, 1), 2, Color(0.25f, 0.28f, 0.35f, 1));
    AddLabel(scene, screen, scene.Object("Label", true, row), "", Vector3f(0, 0, 0), 28, 0, 3);

    auto* manager = scene.Behaviour<game::EndlessScrollerManager>(root);
    manager->mPanel = panel;
    manager->scroller = scroller;
    // The manager gets a handle to the template row, whose WidgetShowcaseRow receives the data
    // objects through UpdateItemInfo.
    manager->PrefabObject = SceneObjects::Handle<KestoEngine::GameObject>(row);
    manager->cellWidth = kListWidth;
    manager->cellHeight = kListCell;
    manager->cellPadiding = 0.0f;
    showcase->list = manager;
}

void BuildTextList(SceneObjects& scene, const PatchScreen& screen, WidgetShowcase* showcase)
{
    // The label and the text list share one object, and the list writes into that label. Its wrap
    // width of 230 is the same as the label's, so both break lines at the same place.
    GameObject* go = scene.Object("TextList", true, screen.panel);
    zunda::UILabel* label =
        AddLabel(scene, screen, go, "", Vector3f(kCarouselX, -150, 0), 20, 230, 4, Color(0.9f, 0.9f, 0.8f, 1));
    auto* list = scene.Behaviour<zunda::UITextList>(go);
    list->textLabel = label;
    list->style = zunda::UITextList::Style::Text;
    list->maxWidth = 230.0f;
    list->maxHeight = 100.0f;
    showcase->textList = list;
}

// The showcase is not passed in, because Update reaches the tooltip through the static ShowText
// and keeps no reference to it.
void BuildTooltip(SceneObjects& scene, const PatchScreen& screen)
{
    GameObject* go = scene.Object("Tooltip", true, screen.panel);
    Place(go, Vector3f(0, -200, 0), Vector3f(1, 1, 1));
    auto* tooltip = scene.Behaviour<zunda::UITooltip>(go);
    tooltip->background = AddSprite(scene, screen, scene.Object("Background", true, go), "panel", Vector3f(0, 0, 0),
                                    Vector3f(200, 40, 1), 6, Color(0.1f, 0.1f, 0.1f, 1));
    tooltip->text = AddLabel(scene, screen, scene.Object("Text", true, go), "", Vector3f(0, 0, 0), 20, 0, 7);
    tooltip->appearSpeed = 10.0f;
}

void BuildLogPanel(SceneObjects& scene, const PatchScreen& screen, WidgetShowcase* showcase)
{
    GameObject* go = scene.Object("LogPanel", true, screen.root);
    auto* log = scene.Behaviour<game::LogMsgBoxPanel>(go);
    GameObject* open = scene.Object("LogOpen", true, go);
    AddSprite(scene, screen, open, "panel", Vector3f(0, -280, 0), Vector3f(160, 40, 1), 5,
              Color(0.3f, 0.85f, 0.45f, 1));
    // The log window starts inactive while its open button, a sibling under the panel, is active.
    // The button must stay outside the window, or it would be hidden along with it.
    GameObject* window = scene.Object("LogWindow", false, go);
    Place(window, Vector3f(0, -240, 0), Vector3f(1, 1, 1));
    GameObject* scroll = scene.Object("LogScroll", true, window);
    ClippedPanel(scene, scroll, 0, 0, 400, 120);
    auto* drag = scene.Behaviour<zunda::UIDraggablePanel>(scroll);
    // This strip scrolls in y, the opposite of the pages.
    drag->scale = KestoEngine::Vector3(0, 1, 0);
    GameObject* contentObject = scene.Object("LogContent", true, scroll);
    log->m_LogMsgBoxObj = SceneObjects::Handle<KestoEngine::GameObject>(window);
    log->m_OpenBtnObj = SceneObjects::Handle<KestoEngine::GameObject>(open);
    log->m_ScrollPanel = drag;
    log->m_ContentObj = SceneObjects::Handle<KestoEngine::GameObject>(contentObject);
    log->m_Label = AddLabel(scene, screen, contentObject, "", Vector3f(0, 0, 0), 18, 380, 8);
    showcase->logPanel = log;
}
} // namespace

// The label is looked up on each call, so a copied row finds its own and not the template's. Null
// data writes an empty text, which keeps a reused row from showing its former object; a row
// without a label is left alone.
void WidgetShowcaseRow::UpdateItemInfo(brask::Object* data)
{
    zunda::UILabel* label = GetComponentInChildren<zunda::UILabel>();
    if (label != nullptr)
        label->set_text(data != nullptr ? data->ToString() : brask::String::New(""));
}

void WidgetShowcaseRow::Register(brask::ClassBuilder<WidgetShowcaseRow>& c)
{
    c.Name("", "WidgetShowcaseRow").Method("UpdateItemInfo", &WidgetShowcaseRow::UpdateItemInfo);
}

void WidgetShowcase::Start()
{
    if (pages == nullptr)
        return;
    // Child 0 of the grid is Page0, which stands at the clip's centre at the start. With no
    // children, currentPage is not set here.
    KestoEngine::Transform* grid = pages->get_transform();
    if (grid->get_childCount() > 0)
        currentPage = grid->GetChild(0)->get_gameObject();
    // The handler is attached after the null check on pages, so OnPagesDragFinished can use the
    // grid without testing it again.
    if (auto* drag = zunda::ZundaTools::FindInParents<zunda::UIDraggablePanel>(pages->get_gameObject()))
        drag->onDragFinished = zunda::UIDraggablePanel::OnDragFinished::Create(this, "OnPagesDragFinished");
}

void WidgetShowcase::Update()
{
    // Once: every widget has started by the first update.
    if (filled)
        return;
    // The flag is set before the work, so a failure further down is not repeated in every later
    // frame.
    filled = true;
    if (list != nullptr)
    {
        // The objects "Object 0" to "Object 24" are all added before the scroller is started.
        for (int i = 0; i < kListObjects; ++i)
            list->AddScrollDataObjectList(brask::String::New("Object " + std::to_string(i)));
        list->StartEndlessScroll();
    }
    if (carousel != nullptr)
        carousel->Play(0);
    if (textList != nullptr)
        for (const char* line : {"Drag the pages sideways.", "Drag the list up and down.", "The banners turn."})
            textList->Add(brask::String::New(line));
    if (logPanel != nullptr)
        logPanel->AddLog(brask::String::New("Widgets scene started"));
    zunda::UITooltip::ShowText(brask::String::New("Widgets"));
}

void WidgetShowcase::OnPagesDragFinished()
{
    // The criterion measures from the page centred last. With a snap distance of 75 and pages 400
    // apart, a drag of 60 returns to that page, while one of 80 leaves it.
    game::UIGridExt::Adjust(pages.Get(), false, game::AdjustCriterionInfo::New(currentPage.Get(), kPageSnapDistance),
                            game::GameObjectAction::Create(this, "OnPageCentred"));
}

void WidgetShowcase::OnPageCentred(KestoEngine::GameObject* page)
{
    // Storing the page here closes the loop, since the next drag is judged against it. The counter
    // rises on every call, even when the same page is centred again.
    currentPage = page;
    ++pageCallbacks;
}

void WidgetShowcase::Register(brask::ClassBuilder<WidgetShowcase>& c)
{
    using Self = WidgetShowcase;
    // The delegates name their methods by string, so "OnPagesDragFinished" and "OnPageCentred"
    // must be spelt here as in the Create calls. The fields marked private hold running state that
    // the builders do not fill.
    c.Name("", "WidgetShowcase")
        .Field("list", &Self::list)
        .Field("pages", &Self::pages)
        .Field("carousel", &Self::carousel)
        .Field("textList", &Self::textList)
        .Field("logPanel", &Self::logPanel)
        .Field("currentPage", &Self::currentPage, BRASK_FIELD_PRIVATE)
        .Field("pageCallbacks", &Self::pageCallbacks, BRASK_FIELD_PRIVATE)
        .Field("filled", &Self::filled, BRASK_FIELD_PRIVATE)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update)
        .Method("OnPagesDragFinished", &Self::OnPagesDragFinished)
        .Method("OnPageCentred", &Self::OnPageCentred);
}

void RegisterWidgetsSceneClasses()
{
    WidgetShowcaseRow::StaticClass();
    WidgetShowcase::StaticClass();
}

void BuildWidgetsScene(builders::FileBuild& build)
{
    SceneObjects scene(build);
    const PatchScreen screen = BuildPatchScreen(scene);
    // The showcase has to exist before the builders run, because they write their widgets straight
    // into its fields.
    auto* showcase = scene.Behaviour<WidgetShowcase>(scene.Object("Showcase", true, screen.root));
    BuildPages(scene, screen, showcase);
    BuildCarousel(scene, screen, showcase);
    BuildList(scene, screen, showcase);
    BuildTextList(scene, screen, showcase);
    BuildTooltip(scene, screen);
    BuildLogPanel(scene, screen, showcase);
}
} // namespace content
