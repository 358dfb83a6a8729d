/*
 * Fades, scales and places a single text window that other code drives through a static call.
 * ShowText forwards to the instance Awake recorded, and SetText picks the fade target, sizes the
 * background around the label and works out the resting place in mPos. Update then moves mCurrent
 * towards mTarget each frame and derives alpha, position and scale from it. Start must have run
 * before a text is shown, since SetText places the window through the transform cached there. mPos
 * and mSize are the link between the two halves: SetText writes them and Update reads them.
 */
#include "zunda/UITooltip.h"

#include <cmath>

#include "scripting-api/application/TimeAndRandom.h" // Time.deltaTime
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/input/Input.h" // Input.mousePosition, Screen
#include "scripting-api/rendering/Camera.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UIWidget.h"
#include "zunda/ZundaTools.h"

namespace zunda
{
namespace
{
using KestoEngine::Mathf;
using KestoEngine::Vector3;

// The window starts half as large again and a quarter of its size off, and settles at scale 1.
constexpr float kStartScale = 1.5f;
constexpr float kOffsetShare = 0.25f;
} // namespace

void UITooltip::Ctor()
{
    // A rate per second, not a duration: at 0.02 s a frame each step covers 0.2 of the gap that is
    // left, so mCurrent goes 0, 0.2, 0.36 and so on.
    appearSpeed = 10.0f;
    scalingTransitions = true;
}

void UITooltip::ShowText(brask::String* tooltipText)
{
    if (mInstance != nullptr)
        mInstance->SetText(tooltipText);
}

void UITooltip::Awake()
{
    mInstance = this;
}

void UITooltip::OnDestroy()
{
    // A later tooltip that replaced this one stays.
    if (mInstance.Get() == this)
        mInstance = nullptr;
}

void UITooltip::Start()
{
    mTrans = get_transform();
    // The list is taken once, so a widget added below the tooltip later is not faded by SetAlpha.
    mWidgets = GetComponentsInChildren<UIWidget>(false);
    mPos = mTrans->get_localPosition();
    mSize = mTrans->get_localScale();
    // A camera set beforehand is kept; the search by layer just fills a gap. Without any camera
    // SetText falls back to plain screen pixels.
    if (uiCamera == nullptr)
        uiCamera = ZundaTools::FindCameraForLayer(get_gameObject()->get_layer());
    // Hides the window at once; Update would not do it, as it writes nothing while mCurrent equals
    // mTarget.
    SetAlpha(0.0f);
}

void UITooltip::SetText(brask::String* tooltipText)
{
    if (text == nullptr || tooltipText == nullptr || tooltipText->Length() == 0)
    {
        // The label keeps its old words, so they stay readable while the window fades out.
        mTarget = 0.0f;
        return;
    }
    mTarget = 1.0f;
    text->set_text(tooltipText);
    mPos = KestoEngine::Input::get_mousePosition();
    const float screenW = static_cast<float>(KestoEngine::Screen::get_width());
    const float screenH = static_cast<float>(KestoEngine::Screen::get_height());
    if (background != nullptr)
    {
        KestoEngine::Transform* labelTrans = text->get_transform();
        const Vector3 labelPos = labelTrans->get_localPosition();
        const Vector3 labelScale = labelTrans->get_localScale();
        const KestoEngine::Vector2 printed = text->get_relativeSize();
        // The label's relative size times its scale gives the printed size in the window's own
        // units.
        mSize = Vector3(printed.x * labelScale.x, printed.y * labelScale.y, 0.0f);
        // border: left, top, right, bottom.
        const KestoEngine::Vector4 border = background->get_border();
        // The gap between border and label on the near side is doubled to give the far side the
        // same. With borders of 10, a label at (14, -14) and a printed size of 200 by 20, the
        // width is 200 + 20 + 8 = 228 and the height 20 + 20 + 8 = 48.
        mSize.x += border.x + border.z + (labelPos.x - border.x) * 2.0f;
        mSize.y += border.y + border.w + (-labelPos.y - border.y) * 2.0f;
        mSize.z = 1.0f;
        background->get_transform()->set_localScale(mSize);
    }
    if (uiCamera != nullptr)
    {
        // From pixels to the 0 to 1 range of the viewport, clamped so that a pointer outside the
        // screen still gives a place on it.
        mPos.x = Mathf::Clamp01(mPos.x / screenW);
        mPos.y = Mathf::Clamp01(mPos.y / screenH);
        KestoEngine::Transform* parent = mTrans->get_parent();
        const float parentScaleY = parent != nullptr ? parent->get_lossyScale().y : 1.0f;
        // Half the visible height in the parent's units; ratio is then the number of pixels per
        // unit. With a screen of 1280 by 720, an orthographic size of 1 and a parent scale of
        // 1/360, activeSize is 360 and ratio 1, so a width of 228 takes 0.178 of the screen and x
        // may reach 0.822 at most.
        const float activeSize = uiCamera->get_orthographicSize() / parentScaleY;
        const float ratio = (screenH * 0.5f) / activeSize;
        const float windowW = ratio * mSize.x / screenW;
        const float windowH = ratio * mSize.y / screenH;
        // Keep the window on screen: its right side and its bottom.
        mPos.x = std::min(mPos.x, 1.0f - windowW);
        mPos.y = std::max(mPos.y, windowH);
        mTrans->set_position(uiCamera->ViewportToWorldPoint(mPos));
        // Read back in local units, rounded to whole ones and kept, because Update slides the
        // window towards this mPos.
        mPos = mTrans->get_localPosition();
        mPos.x = std::round(mPos.x);
        mPos.y = std::round(mPos.y);
        mTrans->set_localPosition(mPos);
    }
    else
    {
        // Without a camera mPos stays in pixels, with the window reaching right and down from it.
        // At x = 1200 on a 1280 screen a width of 228 would end at 1428, so x becomes 1052, and
        // 412 once the origin moves to the screen centre below.
        if (mPos.x + mSize.x > screenW)
            mPos.x = screenW - mSize.x;
        if (mPos.y - mSize.y < 0.0f)
            mPos.y = mSize.y;
        mPos.x -= screenW * 0.5f;
        mPos.y -= screenH * 0.5f;
    }
}

void UITooltip::SetAlpha(float val)
{
    // No list exists until Start has run.
    if (mWidgets == nullptr)
        return;
    for (const brask::Ref<UIWidget>& w : *mWidgets)
    {
        if (!brask::IsAlive(w.Get()))
            continue;
        // Just the alpha is replaced, so each widget keeps its own tint.
        KestoEngine::Color c = w->get_color();
        c.a = val;
        brask::Ref<UIWidget>(w)->set_color(c);
    }
}

void UITooltip::Update()
{
    // At rest nothing is written, and the widgets are not marked as changed frame after frame.
    if (mCurrent == mTarget)
        return;
    mCurrent = Mathf::Lerp(mCurrent, mTarget, KestoEngine::Time::get_deltaTime() * appearSpeed);
    // Moving by a share of the gap only creeps up on the target; the snap ends the fade and lets
    // the test above stop the work.
    if (std::fabs(mCurrent - mTarget) < kArrived)
        mCurrent = mTarget;
    // Squared, so the window stays faint early on: halfway, alpha is 0.25.
    SetAlpha(mCurrent * mCurrent);
    if (scalingTransitions && mTrans != nullptr)
    {
        // The slide begins a quarter of the width to the left of mPos and a quarter of the height
        // above it: 57 and 12 units for a window of 228 by 48.
        const Vector3 offset(mSize.x * kOffsetShare, -mSize.y * kOffsetShare, mSize.z * kOffsetShare);
        mTrans->set_localPosition(Vector3::Lerp(mPos - offset, mPos, mCurrent));
        // Runs from 1.5 at mCurrent 0 through 1.25 at 0.5 to 1 at the end.
        const float s = kStartScale - mCurrent * (kStartScale - 1.0f);
        mTrans->set_localScale(Vector3(s, s, s));
    }
}

void UITooltip::Register(brask::ClassBuilder<UITooltip>& c)
{
    using Self = UITooltip;
    c.Name("", "UITooltip")
        .Constructor(&Self::Ctor)
        .Field("uiCamera", &Self::uiCamera)
        .Field("text", &Self::text)
        .Field("background", &Self::background)
        .Field("appearSpeed", &Self::appearSpeed)
        .Field("scalingTransitions", &Self::scalingTransitions)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mTarget", &Self::mTarget, BRASK_FIELD_PRIVATE)
        .Field("mCurrent", &Self::mCurrent, BRASK_FIELD_PRIVATE)
        .Field("mPos", &Self::mPos, BRASK_FIELD_PRIVATE)
        .Field("mSize", &Self::mSize, BRASK_FIELD_PRIVATE)
        .Field("mWidgets", &Self::mWidgets, BRASK_FIELD_PRIVATE)
        .Method("ShowText", &Self::ShowText, BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC)
        .Method("SetText", &Self::SetText)
        .Method("SetAlpha", &Self::SetAlpha)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUITooltipClasses()
{
    brask::ClassOf<UITooltip>();
}
} // namespace zunda
