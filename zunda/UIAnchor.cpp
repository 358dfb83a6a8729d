/*
 * Works out a rectangle for the container, picks a point on it and moves the object there. Awake
 * and Start gather what Update needs, and Start then runs Update itself. The rectangle is in
 * screen pixels for a camera but in local units for a panel or widget, so Update converts the
 * point to world space in a different way for each before it compares and sets the position.
 */
#include "zunda/UIAnchor.h"

#include "scripting-api/animation/Animation.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/rendering/Graphics.h"
#include "scripting-api/services/Application.h"
#include "zunda/UIPanel.h"
#include "zunda/UIRoot.h"
#include "zunda/UIWidget.h"
#include "zunda/ZundaMath.h"
#include "zunda/ZundaTools.h"

BRASK_ENUM_REGISTER(zunda::UIAnchor::Side)
{
    c.Name("", "Side").EnumOf<int32_t>();
}

namespace zunda
{
using KestoEngine::Mathf;
using KestoEngine::Vector3;

void UIAnchor::Ctor()
{
    side = Side::Center;
    halfPixelOffset = true;
}

void UIAnchor::Awake()
{
    mTrans = get_transform();
    mAnim = GetComponent<KestoEngine::Animation>();
}

void UIAnchor::Start()
{
    mRoot = ZundaTools::FindInParents<UIRoot>(get_gameObject());
    // Tested once here; Update combines the result with the halfPixelOffset setting.
    mNeedsHalfPixelOffset =
        ZundaMath::NeedsHalfPixelOffset() && KestoEngine::SystemInfo::get_graphicsShaderLevel() < 40;
    // A camera set beforehand is kept; otherwise one is looked up by the object's layer.
    if (uiCamera == nullptr)
        uiCamera = ZundaTools::FindCameraForLayer(get_gameObject()->get_layer());
    // Places the object now instead of waiting for the next frame's Update.
    Update();
}

void UIAnchor::Update()
{
    // The object's own animation moves it while it plays.
    if (mAnim != nullptr && mAnim->get_enabled() && mAnim->get_isPlaying())
        return;
    bool screenMode = false;
    // The first container present wins: panel, then widget, then camera. With none of them the
    // object stays where it is.
    if (panelContainer != nullptr)
    {
        if (panelContainer->get_clipping() != UIDrawCall::Clipping::None)
        {
            const KestoEngine::Vector4 clip = panelContainer->get_clipRange();
            // The clip range holds a centre and a size: (10, 0, 200, 100) becomes a rectangle from
            // (-90, -50) that is 200 wide and 100 high.
            mRect = KestoEngine::Rect(clip.x - clip.z * 0.5f, clip.y - clip.w * 0.5f, clip.z, clip.w);
        }
        else
        {
            const float screenHeight = static_cast<float>(KestoEngine::Screen::get_height());
            // Scales the screen to the root's height and halves it, giving a rectangle centred on
            // the panel's origin. A 1920 x 1080 screen with an active height of 720 has ratio 1/3
            // and spans -640 to 640 by -360 to 360. Without a root, one unit is one pixel.
            const float ratio =
                mRoot != nullptr ? static_cast<float>(mRoot->get_activeHeight()) / screenHeight * 0.5f : 0.5f;
            mRect.set_xMin(-static_cast<float>(KestoEngine::Screen::get_width()) * ratio);
            mRect.set_yMin(-screenHeight * ratio);
            mRect.set_xMax(-mRect.xMin());
            mRect.set_yMax(-mRect.yMin());
        }
    }
    else if (widgetContainer != nullptr)
    {
        KestoEngine::Transform* t = widgetContainer->get_cachedTransform();
        const Vector3 ls = t->get_localScale();
        const Vector3 lp = t->get_localPosition();
        const KestoEngine::Vector2 size = widgetContainer->get_relativeSize();
        const KestoEngine::Vector2 offset = widgetContainer->get_pivotOffset();
        // The rectangle lies in the space of the widget's parent. With position (0, 0), pivot
        // offset (-0.5, 0.5), relative size 1 x 1 and scale 200 x 100, it starts at (-100, -50).
        mRect = KestoEngine::Rect(lp.x + offset.x * size.x * ls.x, lp.y + (offset.y - 1.0f) * size.y * ls.y,
                                  size.x * ls.x, size.y * ls.y);
    }
    else if (uiCamera != nullptr)
    {
        screenMode = true;
        mRect = uiCamera->get_pixelRect();
    }
    else
        return;

    const float cx = (mRect.xMin() + mRect.xMax()) * 0.5f;
    const float cy = (mRect.yMin() + mRect.yMax()) * 0.5f;
    Vector3 v(cx, cy, 0.0f);
    if (side != Side::Center)
    {
        // Each axis is chosen on its own, and the last branch takes what remains: the left sides
        // for x, the bottom sides for y.
        if (side == Side::Right || side == Side::TopRight || side == Side::BottomRight)
            v.x = mRect.xMax();
        else if (side == Side::Top || side == Side::Bottom)
            v.x = cx;
        else
            v.x = mRect.xMin();
        if (side == Side::Top || side == Side::TopRight || side == Side::TopLeft)
            v.y = mRect.yMax();
        else if (side == Side::Left || side == Side::Right)
            v.y = cy;
        else
            v.y = mRect.yMin();
    }
    // The offset is a fraction of the container, so 0.1 on a width of 1280 moves the point by 128.
    v.x += relativeOffset.x * mRect.width();
    v.y += relativeOffset.y * mRect.height();
    // Where the object stands now, read once: its depth is kept and the new place set only when
    // it differs.
    const Vector3 current = mTrans->get_position();

    if (screenMode)
    {
        if (uiCamera->get_orthographic())
        {
            // Whole pixels are used for an orthographic camera only; the half-pixel shift must
            // follow the rounding, which would otherwise undo it.
            v.x = Mathf::Round(v.x);
            v.y = Mathf::Round(v.y);
            if (halfPixelOffset && mNeedsHalfPixelOffset)
            {
                v.x -= 0.5f;
                v.y += 0.5f;
            }
        }
        // ScreenToWorldPoint needs a distance from the camera; taking the object's own keeps it at
        // its present depth.
        v.z = uiCamera->WorldToScreenPoint(current).z;
        v = uiCamera->ScreenToWorldPoint(v);
    }
    else
    {
        v.x = Mathf::Round(v.x);
        v.y = Mathf::Round(v.y);
        // A panel's rectangle is in the panel's own space, a widget's in that of its parent. For a
        // widget without a parent, local and world coordinates are the same.
        if (panelContainer != nullptr)
            v = panelContainer->get_cachedTransform()->TransformPoint(v);
        else if (widgetContainer != nullptr)
        {
            KestoEngine::Transform* parent = widgetContainer->get_cachedTransform()->get_parent();
            if (brask::IsAlive(parent))
                v = parent->TransformPoint(v);
        }
        // Set after TransformPoint, which changes z as well.
        v.z = current.z;
    }
    if (current != v)
        mTrans->set_position(v);
    // The early returns above skip this, so a one-time anchor waits until its animation has
    // stopped and a container exists. Outside play mode the component is kept.
    if (runOnlyOnce && KestoEngine::Application::get_isPlaying())
        KestoEngine::Object::Destroy(this);
}

void UIAnchor::Register(brask::ClassBuilder<UIAnchor>& c)
{
    using Self = UIAnchor;
    c.Name("", "UIAnchor")
        .Field("mNeedsHalfPixelOffset", &Self::mNeedsHalfPixelOffset, BRASK_FIELD_PRIVATE)
        .Field("uiCamera", &Self::uiCamera)
        .Field("widgetContainer", &Self::widgetContainer)
        .Field("panelContainer", &Self::panelContainer)
        .Field("side", &Self::side)
        .Field("halfPixelOffset", &Self::halfPixelOffset)
        .Field("runOnlyOnce", &Self::runOnlyOnce)
        .Field("relativeOffset", &Self::relativeOffset)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mAnim", &Self::mAnim, BRASK_FIELD_PRIVATE)
        .Field("mRect", &Self::mRect, BRASK_FIELD_PRIVATE)
        .Field("mRoot", &Self::mRoot, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIAnchorClasses()
{
    brask::ClassOf<UIAnchor>();
}
} // namespace zunda
