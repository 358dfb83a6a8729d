#pragma once
// A scene of the list and panel widgets on the patch screen's look (960 × 640 root units, origin
// at the screen's centre), for trying them in the player:
//   "Pages":       a horizontal strip of three pages ("Page0" red, "Page1" green, "Page2" blue)
//                  kPageGap apart in a clipped draggable panel centred on the screen; a drag that
//                  ends snaps the strip to a page through UIGridExt.Adjust (a page is left once
//                  kPageSnapDistance away), and the page it centres is the showcase's;
//   "Carousel":    a ring of three banners (InfiniteScrollBehaviour, interval kCarouselInterval)
//                  on the left;
//   "EndlessList": an endless scroller on the right over kListObjects data objects ("Object 0",
//                  "Object 1", …), cells kListCell high without padding, a window kListWindow
//                  high; each row draws its object into its label;
//   "TextList":    a text list (Text style) under the carousel, "Tooltip" the scene's tooltip,
//                  "LogPanel" the log window with its open button.
// The showcase behaviour ("Showcase") fills the list and the text list and starts the carousel in
// its first update, once every widget has started.
#include "game/ui-widgets/card-views/EndlessScrollerItem.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "tools/builders/BuilderRegistry.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIGrid;
class UITextList;
} // namespace zunda
namespace game
{
class EndlessScrollerManager;
class InfiniteScrollBehaviour;
class LogMsgBoxPanel;
} // namespace game

namespace content
{
constexpr float kPageGap = 400.0f;
constexpr float kPageHeight = 300.0f;
constexpr float kPageSnapDistance = 75.0f;
constexpr float kCarouselInterval = 4.0f;
constexpr int kListObjects = 25;
constexpr float kListCell = 100.0f;
constexpr float kListWindow = 550.0f;
// The list's window in root units: its centre column and its top.
constexpr float kListX = 340.0f;
constexpr float kListTop = 275.0f;
constexpr float kListWidth = 240.0f;

// One row of the scene's endless list: its label shows the data object's text.
class WidgetShowcaseRow : public game::EndlessScrollerItem
{
    BRASK_CLASS(WidgetShowcaseRow, game::EndlessScrollerItem)
public:
    void UpdateItemInfo(brask::Object* data) override;
};

class WidgetShowcase : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(WidgetShowcase, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<game::EndlessScrollerManager> list;
    brask::Ref<zunda::UIGrid> pages;
    brask::Ref<game::InfiniteScrollBehaviour> carousel;
    brask::Ref<zunda::UITextList> textList;
    brask::Ref<game::LogMsgBoxPanel> logPanel;
    // The page the strip stands on, and how often a snap called back.
    brask::Ref<KestoEngine::GameObject> currentPage;
    int32_t pageCallbacks;
    bool filled;

    void Start();
    void Update();
    void OnPagesDragFinished();
    void OnPageCentred(KestoEngine::GameObject* page);
};

void BuildWidgetsScene(builders::FileBuild& build);
// Makes the scene's own classes known to the script runtime (before a player loads the scene).
void RegisterWidgetsSceneClasses();
} // namespace content
