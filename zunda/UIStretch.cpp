/*
 * Scales its own transform on each update so that the object follows the size of a container.
 * Update takes the container's rectangle from the panel, else the widget, else the camera, and the
 * style turns its width and height into a new local scale. Awake must have cached the transform,
 * and Start fills in a missing camera and looks for the root that converts camera pixels. The
 * rectangle's position has no part in the scale.
 */
#include "zunda/UIStretch.h"

#include "scripting-api/animation/Animation.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/input/Input.h" // KestoEngine.Screen
#include "scripting-api/rendering/Graphics.h"
#include "zunda/UIPanel.h"
#include "zunda/UIRoot.h"
#include "zunda/UIWidget.h"
#include "zunda/ZundaTools.h"

// Named with its owner: the tweens nest a Style too.
BRASK_ENUM_REGISTER(zunda::UIStretch::Style)
{
    c.Name("", "UIStretch+Style").EnumOf<int32_t>();
}

namespace zunda
{
using KestoEngine::Vector2;
using KestoEngine::Vector3;

void UIStretch::Ctor()
{
    // A factor of 1 takes the container's full size; initialSize starts as a square and only
    // matters to the two ratio styles.
    relativeSize = Vector2(1.0f, 1.0f);
    initialSize = Vector2(1.0f, 1.0f);
}

void UIStretch::Awake()
{
    mAnim = GetComponent<KestoEngine::Animation>();
    mRect = KestoEngine::Rect(0.0f, 0.0f, 0.0f, 0.0f);
    mTrans = get_transform();
}

void UIStretch::Start()
{
    // An assigned camera is kept; the search by layer only fills an empty reference.
    if (uiCamera == nullptr)
        uiCamera = ZundaTools::FindCameraForLayer(get_gameObject()->get_layer());
    mRoot = ZundaTools::FindInParents<UIRoot>(get_gameObject());
}

void UIStretch::Update()
{
    // While the object's animation plays, the scale is left to it, so the two do not overwrite
    // each other.
    if (mAnim != nullptr && mAnim->get_isPlaying())
        return;
    if (style == Style::None)
        return;
    const float screenWidth = static_cast<float>(KestoEngine::Screen::get_width());
    const float screenHeight = static_cast<float>(KestoEngine::Screen::get_height());
    float adjustment = 1.0f;
    if (panelContainer != nullptr)
    {
        if (panelContainer->get_clipping() == UIDrawCall::Clipping::None)
        {
            // An unclipped panel stands for the whole screen, centred on the origin. The minima go
            // first because the maxima are their negatives: a width of 1280 gives -640 to 640.
            mRect.set_xMin(-screenWidth * 0.5f);
            mRect.set_yMin(-screenHeight * 0.5f);
            mRect.set_xMax(-mRect.xMin());
            mRect.set_yMax(-mRect.yMin());
        }
        else
        {
            // The clip range holds a centre in x and y and a size in z and w: (10, 0, 200, 100)
            // gives a rectangle starting at (-90, -50), 200 wide and 100 high.
            const KestoEngine::Vector4 clip = panelContainer->get_clipRange();
            mRect.set_x(clip.x - clip.z * 0.5f);
            mRect.set_y(clip.y - clip.w * 0.5f);
            mRect.set_width(clip.z);
            mRect.set_height(clip.w);
        }
    }
    else if (widgetContainer != nullptr)
    {
        // The widget's size is its relative size times its local scale, so a relative width of 1
        // at scale 300 is 300 wide. At position 0 with a pivot offset x of -0.5 the left edge
        // falls at -150.
        KestoEngine::Transform* t = widgetContainer->get_cachedTransform();
        const Vector3 ls = t->get_localScale();
        const Vector3 lp = t->get_localPosition();
        const Vector2 size = widgetContainer->get_relativeSize();
        const Vector2 offset = widgetContainer->get_pivotOffset();
        mRect.set_x(lp.x + offset.x * size.x * ls.x);
        mRect.set_y(lp.y + (offset.y - 1.0f) * size.y * ls.y);
        mRect.set_width(size.x * ls.x);
        mRect.set_height(size.y * ls.y);
    }
    else if (uiCamera != nullptr)
    {
        mRect = uiCamera->get_pixelRect();
        if (mRoot != nullptr)
            adjustment = mRoot->GetPixelSizeAdjustment(KestoEngine::Screen::get_height());
    }
    else
        return;

    float width = mRect.width();
    float height = mRect.height();
    // A camera's pixels become the root's virtual units: its height is the active height.
    if (adjustment != 1.0f && height > 1.0f)
    {
        // The adjustment only decides whether to convert; the factor comes from the active height.
        // A 1920 by 1080 camera with an active height of 720 becomes 1280 by 720. mRoot is not
        // null here, since the adjustment leaves 1 only in the branch that tested it.
        const float scale = static_cast<float>(mRoot->get_activeHeight()) / height;
        width *= scale;
        height *= scale;
    }

    // Starting from the current scale keeps z, and any axis the style does not set.
    Vector3 size = mTrans->get_localScale();
    const Vector3 before = size;
    switch (style)
    {
        // Both axes follow the height: at a height of 720, a relativeSize of (0.5, 1) gives 360 by
        // 720, whatever the width.
        case Style::BasedOnHeight:
            size.x = relativeSize.x * height;
            size.y = relativeSize.y * height;
            break;
        case Style::FillKeepingRatio:
        case Style::FitInternalKeepingRatio:
        {
            // An empty container or content has no ratio; its scale would not be a number.
            if (!(width > 0.0f && height > 0.0f && initialSize.x > 0.0f && initialSize.y > 0.0f))
                return;
            const float screenRatio = width / height;
            const float imageRatio = initialSize.x / initialSize.y;
            // Filling covers the container, fitting stays inside it: the ratios decide which side
            // follows the container.
            const bool byWidth = style == Style::FillKeepingRatio ? imageRatio < screenRatio : imageRatio > screenRatio;
            // For a 1280 by 720 container and a square initialSize, the ratios are about 1.78 and
            // 1. Filling then goes by width and gives 1280 by 1280, which overlaps the height;
            // fitting goes by height and gives 720 by 720.
            if (byWidth)
            {
                size.x = width;
                size.y = initialSize.y * width / initialSize.x;
            }
            else
            {
                size.x = initialSize.x * height / initialSize.y;
                size.y = height;
            }
            break;
        }
        // Each axis is tested on its own so that Both passes both tests, while Horizontal and
        // Vertical leave the other axis alone.
        default:
            if (style == Style::Horizontal || style == Style::Both)
                size.x = relativeSize.x * width;
            if (style == Style::Vertical || style == Style::Both)
                size.y = relativeSize.y * height;
            break;
    }
    // Written only on a difference, so a settled object does not set its transform on every
    // update.
    if (size != before)
        mTrans->set_localScale(size);
}

void UIStretch::Register(brask::ClassBuilder<UIStretch>& c)
{
    using Self = UIStretch;
    c.Name("", "UIStretch")
        .Field("uiCamera", &Self::uiCamera)
        .Field("widgetContainer", &Self::widgetContainer)
        .Field("panelContainer", &Self::panelContainer)
        .Field("style", &Self::style)
        .Field("relativeSize", &Self::relativeSize)
        .Field("initialSize", &Self::initialSize)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mRoot", &Self::mRoot, BRASK_FIELD_PRIVATE)
        .Field("mAnim", &Self::mAnim, BRASK_FIELD_PRIVATE)
        .Field("mRect", &Self::mRect, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIStretchClasses()
{
    brask::ClassOf<UIStretch>();
}
} // namespace zunda
