/*
 * Answers the test's questions about the widgets scene by finding its showcase component anew on
 * each query and reading the widgets it refers to. The scene is written and loaded first, and the
 * queries make sense only once Ready has returned true, as many follow the showcase's references
 * unchecked. Positions go from the root's units through the camera to screen pixels, where the
 * last presented frame is sampled; the colours sampled there can be held against those the sprites
 * themselves carry. No state is kept between calls.
 */
#include "tests/Acceptance/WidgetsSceneEngineSide.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "game/ui-widgets/card-views/EndlessScroller.h"
#include "game/ui-widgets/card-views/EndlessScrollerManager.h"
#include "game/ui-widgets/card-views/InfiniteScrollBehaviour.h"
#include "game/ui-widgets/boxes/LogMsgBoxPanel.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tools/content/ContentScenes.h"
#include "tools/content/WidgetsScene.h"
#include "zunda/SpringPanel.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITextList.h"
#include "zunda/UITooltip.h"
#include "zunda/ZundaTools.h"

namespace widgetaccept
{
namespace
{
// Null until the scene is loaded. Callers look it up again each time and do not hold the pointer
// across passes.
content::WidgetShowcase* Showcase()
{
    return static_cast<content::WidgetShowcase*>(
        KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<content::WidgetShowcase>()));
}

// The showcase's parent, whose local space is what the header calls the root's units.
KestoEngine::Transform* Root()
{
    content::WidgetShowcase* showcase = Showcase();
    return showcase != nullptr ? showcase->get_transform()->get_parent() : nullptr;
}

std::string Text(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string();
}

// Clamps before scaling, so 1.2 gives 255 and not 306; 0.5 gives 127.5, which rounds up to 128.
int Byte(float v)
{
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

bool LoadWidgetsScene(const std::string& path)
{
    const std::vector<UInt8> bytes = content::SceneFileBytes(&content::BuildWidgetsScene, path);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, so that an error in flushing the last bytes is caught too, and
    // before loading, so that the player reads a complete file.
    out.close();
    if (!out)
        return false;
    // True says only that the file was written. Whether the scene came up is for the caller to
    // find out by running passes until Ready.
    accept::LoadScene(path);
    return true;
}

// The showcase can be there before its first update has filled the list, and the list before it
// has created its rows, so all of these must hold.
bool Ready()
{
    content::WidgetShowcase* showcase = Showcase();
    return showcase != nullptr && showcase->filled && showcase->list != nullptr && showcase->list->Created;
}

// On false the outputs are left as they were. The result counts from the bottom of the screen, so
// a caller in touch coordinates has to flip it with the height, as the test's At does.
bool ScreenPixelOf(float rootX, float rootY, float& px, float& py, float& screenHeight)
{
    KestoEngine::Transform* root = Root();
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(0);
    if (root == nullptr || camera == nullptr)
        return false;
    const KestoEngine::Vector3 p =
        camera->WorldToScreenPoint(root->TransformPoint(KestoEngine::Vector3(rootX, rootY, 0)));
    px = p.x;
    py = p.y;
    screenHeight = static_cast<float>(camera->get_pixelHeight());
    return true;
}

std::vector<Row> Rows()
{
    std::vector<std::pair<int, Row>> rows;
    content::WidgetShowcase* showcase = Showcase();
    if (showcase == nullptr || showcase->list == nullptr)
        return {};
    KestoEngine::Transform* root = Root();
    // False leaves out inactive objects, so a row that has been switched off is not listed.
    auto* found = showcase->list->scroller->GetComponentsInChildren<content::WidgetShowcaseRow>(false);
    for (const brask::Ref<content::WidgetShowcaseRow>& r : *found)
    {
        Row row;
        row.name = Text(r->get_gameObject()->get_name());
        row.data = r->get_ScrollerItemData() != nullptr ? Text(r->get_ScrollerItemData()->ToString()) : "";
        zunda::UILabel* label = r->GetComponentInChildren<zunda::UILabel>();
        row.label = label != nullptr ? Text(label->get_text()) : "";
        // Taken through world space into the root's units, so the value already includes the
        // content's scrolling and can go straight to LabelInkAt.
        row.rootY = root->InverseTransformPoint(r->get_transform()->get_position()).y;
        // Rows hang downwards from the content's origin, so the index is the negated local y over
        // the cell height: with cells of 100, a row at -300 has index 3. Rounding absorbs small
        // float errors that a plain cast would turn into the index before.
        rows.emplace_back(
            static_cast<int>(std::lround(-r->get_transform()->get_localPosition().y / content::kListCell)), row);
    }
    // Compares the index alone, as Row has no order of its own. Two rows at one index would come
    // out in no fixed order.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Row> sorted;
    for (auto& [index, row] : rows)
        sorted.push_back(row);
    return sorted;
}

float ContentY()
{
    content::WidgetShowcase* showcase = Showcase();
    // NaN equals nothing, so a missing showcase fails the test's comparison, where a 0 would pass
    // for a list at its start.
    return showcase != nullptr ? showcase->list->scroller->get_transform()->get_localPosition().y : NAN;
}

int LabelInkAt(float rootY)
{
    // The row's back, inside its rounded border.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, h = 0;
    // Two opposite corners of a box 220 wide and 72 high around the row's centre: for rootY 100 it
    // runs from 64 to 136. If they cannot be projected the answer is 0, the same as for a label
    // that is not drawn.
    if (!ScreenPixelOf(content::kListX - 110, rootY - 36, x0, y0, h) ||
        !ScreenPixelOf(content::kListX + 110, rootY + 36, x1, y1, h))
        return 0;
    int ink = 0;
    for (int y = static_cast<int>(y0); y <= static_cast<int>(y1); ++y)
        for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); ++x)
        {
            const auto p = labelaccept::PresentedPixel(x, y);
            // All three channels must be bright, so a strongly coloured pixel such as (255, 255,
            // 120) does not count as ink.
            ink += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
        }
    return ink;
}

std::string CurrentPage()
{
    content::WidgetShowcase* showcase = Showcase();
    // The callback count guards currentPage, which is read only after a first snap has been called
    // back.
    return showcase != nullptr && showcase->pageCallbacks > 0 ? Text(showcase->currentPage->get_name()) : "";
}

int PageCallbacks()
{
    content::WidgetShowcase* showcase = Showcase();
    return showcase != nullptr ? showcase->pageCallbacks : 0;
}

float PagesX()
{
    content::WidgetShowcase* showcase = Showcase();
    // The panel that moves is the strip's parent, not the strip. At rest on the second page it
    // stands at -400, so a further drag of 60 to the left reads -460.
    return showcase != nullptr ? showcase->pages->get_transform()->get_parent()->get_localPosition().x : NAN;
}

bool PagesCanMove()
{
    content::WidgetShowcase* showcase = Showcase();
    auto* drag = showcase != nullptr
                     ? showcase->pages->get_transform()->get_parent()->GetComponent<zunda::UIDraggablePanel>()
                     : nullptr;
    return drag != nullptr && drag->get_shouldMove();
}

// No spring component counts as not springing. False can therefore also mean that the spring has
// not started yet, which is why the test waits for the callback count as well.
bool PagesSpringing()
{
    content::WidgetShowcase* showcase = Showcase();
    if (showcase == nullptr)
        return false;
    auto* spring = showcase->pages->get_transform()->get_parent()->GetComponent<zunda::SpringPanel>();
    return spring != nullptr && spring->get_enabled();
}

// The outputs are set to -1 first, so a call without a frame cannot leave an older colour in them.
void CentreColour(int& r, int& g, int& b)
{
    r = g = b = -1;
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr || frame->width <= 0)
        return;
    // Halves the frame's own size instead of going through the camera: a frame of 960 by 640 is
    // read at (480, 320).
    const auto p = labelaccept::PresentedPixel(frame->width / 2, frame->height / 2);
    r = p[0], g = p[1], b = p[2];
}

void ColourAtRoot(float rootX, float rootY, int& r, int& g, int& b)
{
    r = g = b = -1;
    float px = 0, py = 0, h = 0;
    if (labelaccept::PresentedFrame() == nullptr || !ScreenPixelOf(rootX, rootY, px, py, h))
        return;
    const auto p = labelaccept::PresentedPixel(static_cast<int>(px), static_cast<int>(py));
    r = p[0], g = p[1], b = p[2];
}

namespace
{
// Reads the colour set on the first sprite found at or below `t`, not a pixel, so it gives the
// expected value even for a page or banner that is out of view.
void SpriteColour(KestoEngine::Transform* t, int& r, int& g, int& b)
{
    zunda::UISprite* sprite = t != nullptr ? t->GetComponentInChildren<zunda::UISprite>() : nullptr;
    if (sprite == nullptr)
    {
        r = g = b = -1;
        return;
    }
    const KestoEngine::Color c = sprite->get_color();
    r = Byte(c.r), g = Byte(c.g), b = Byte(c.b);
}
} // namespace

// `page` is the child's index in the strip and is not checked against the number of pages.
void PageColour(int page, int& r, int& g, int& b)
{
    content::WidgetShowcase* showcase = Showcase();
    SpriteColour(showcase != nullptr ? showcase->pages->get_transform()->GetChild(page) : nullptr, r, g, b);
}

void BannerColour(int banner, int& r, int& g, int& b)
{
    content::WidgetShowcase* showcase = Showcase();
    SpriteColour(showcase != nullptr ? showcase->carousel->m_ObjList->get_Item(banner)->get_transform() : nullptr, r, g,
                 b);
}

int CarouselIndex()
{
    content::WidgetShowcase* showcase = Showcase();
    return showcase != nullptr ? showcase->carousel->get_CurIdx() : -1;
}

// A step is a position tween on the carousel's own object, enabled while it runs. Before such a
// tween exists the answer is false.
bool CarouselStepping()
{
    content::WidgetShowcase* showcase = Showcase();
    auto* tween = showcase != nullptr ? showcase->carousel->GetComponent<zunda::TweenPosition>() : nullptr;
    return tween != nullptr && tween->get_enabled();
}

// Without a showcase this does nothing and reports nothing; CarouselIndex then gives -1.
void PlayCarousel(int index)
{
    if (content::WidgetShowcase* showcase = Showcase())
        showcase->carousel->Play(index);
}

float Now()
{
    return KestoEngine::Time::get_time();
}

// The label's text and not the paragraphs handed to the list, so it contains the line breaks that
// wrapping put in, as in "Drag the pages\nsideways."
std::string TextListText()
{
    content::WidgetShowcase* showcase = Showcase();
    return showcase != nullptr ? Text(showcase->textList->textLabel->get_text()) : "";
}

std::string LogText()
{
    content::WidgetShowcase* showcase = Showcase();
    return showcase != nullptr ? Text(showcase->logPanel->m_Label->get_text()) : "";
}

std::string TooltipText()
{
    // The tooltip is reached through its static instance and not through the showcase, so it needs
    // its own null checks.
    zunda::UITooltip* tooltip = zunda::UITooltip::mInstance.Get();
    return tooltip != nullptr && tooltip->text != nullptr ? Text(tooltip->text->get_text()) : "";
}
} // namespace widgetaccept
