/*
 * Computes wrapped indices and angles, packed colours, atlas rectangles, widget bounds, spring
 * steps and distances to a quad. The bounds calls share a path: ActiveWidgetsUnder or a pair of
 * arrays supplies the widgets, WidgetBoxCorners turns a widget into four world points, and
 * AccumulateBounds maps these into the wanted space and grows one box over them. The springs take
 * their step count from SpringSteps, and the vector and rotation forms of SpringLerp reuse the
 * scalar one. The only thing kept between calls is a reusable widget list.
 */
#include "zunda/ZundaMath.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Application.h"
#include "zunda/UISprite.h"
#include "zunda/UIWidget.h"

namespace zunda
{
using KestoEngine::Mathf;

namespace
{
// The whole milliseconds a spring steps for deltaTime: at most 1000, none below 0.0005 s.
int32_t SpringSteps(float deltaTime)
{
    // The cap bounds the work of the spring loops after a long stall: 2.5 s still gives 1000
    // steps. A frame of 0.0167 s gives 17, and a negative time gives a negative count, for which
    // the loops do not run.
    if (deltaTime > 1.0f)
        deltaTime = 1.0f;
    return Mathf::RoundToInt(deltaTime * 1000.0f);
}
} // namespace

int32_t ZundaMath::RepeatIndex(int32_t val, int32_t max)
{
    // Without this test a max of 0 would loop forever, since adding or subtracting 0 never brings
    // val into range. For max 4, -1 becomes 3 and 5 becomes 1.
    if (max <= 0)
        return 0;
    while (val < 0)
        val += max;
    while (val >= max)
        val -= max;
    return val;
}

float ZundaMath::WrapAngle(float angle)
{
    // Both ends of the range are kept as they are: 540 becomes 180 and stays there, and -180 is
    // not turned into 180. An angle of 190 becomes -170.
    while (angle > 180.0f)
        angle -= 360.0f;
    while (angle < -180.0f)
        angle += 360.0f;
    return angle;
}

float ZundaMath::Wrap01(float val)
{
    // Flooring rather than truncating keeps negative input in range: -0.25 floors to -1 and gives
    // 0.75.
    return val - static_cast<float>(Mathf::FloorToInt(val));
}

int32_t ZundaMath::HexToDecimal(char16_t ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'a' && ch <= u'f')
        return ch - u'a' + 10;
    if (ch >= u'A' && ch <= u'F')
        return ch - u'A' + 10;
    // Any other character counts as 15, the same as F, so a caller cannot tell bad input from a
    // real F.
    return 15;
}

char16_t ZundaMath::DecimalToHexChar(int32_t num)
{
    if (num > 15)
        return u'F';
    if (num > 9)
        return static_cast<char16_t>(u'A' + (num - 10));
    return static_cast<char16_t>(u'0' + num);
}

brask::String* ZundaMath::DecimalToHex(int32_t num)
{
    static const char kDigits[] = "0123456789ABCDEF";
    // Only the low 24 bits are written, so the text has six digits whatever the input: 255 gives
    // 0000FF and -1 gives FFFFFF.
    const uint32_t v = static_cast<uint32_t>(num) & 0xFFFFFFu;
    std::string text(6, '0');
    // The lowest four bits are the last digit, so the text is filled from its end.
    for (int i = 0; i < 6; ++i)
        text[5 - i] = kDigits[(v >> (4 * i)) & 0xF];
    return brask::String::New(text);
}

int32_t ZundaMath::ColorToInt(Color c)
{
    // No clamping: a component above 1 spills into the next byte, as the packing always did.
    uint32_t result = 0;
    // Red takes the top byte and alpha the lowest, the layout IntToColor reads back. Opaque red
    // packs to 0xFF0000FF, which is negative as a signed integer.
    result |= static_cast<uint32_t>(Mathf::RoundToInt(c.r * 255.0f)) << 24;
    result |= static_cast<uint32_t>(Mathf::RoundToInt(c.g * 255.0f)) << 16;
    result |= static_cast<uint32_t>(Mathf::RoundToInt(c.b * 255.0f)) << 8;
    result |= static_cast<uint32_t>(Mathf::RoundToInt(c.a * 255.0f));
    return static_cast<int32_t>(result);
}

ZundaMath::Color ZundaMath::IntToColor(int32_t val)
{
    // This is 1/255 as a float, undoing the scaling in ColorToInt: a byte of 128 gives about
    // 0.502.
    const float inv = 0.003921569f;
    const uint32_t v = static_cast<uint32_t>(val);
    return Color(static_cast<float>((v >> 24) & 0xFF) * inv, static_cast<float>((v >> 16) & 0xFF) * inv,
                 static_cast<float>((v >> 8) & 0xFF) * inv, static_cast<float>(v & 0xFF) * inv);
}

brask::String* ZundaMath::IntToBinary(int32_t val, int32_t bits)
{
    std::string text;
    for (int32_t i = bits; i > 0;)
    {
        // The space goes in before the digit that starts a byte, so a width of exactly 8, 16 or 24
        // begins with a space, while 32 does not.
        if (i == 8 || i == 16 || i == 24)
            text += ' ';
        --i;
        // Digits run from the highest bit down. Masking the shift count keeps it below 32, as a
        // larger shift is undefined; for widths above 32 the low bits therefore repeat.
        text += (static_cast<uint32_t>(val) & (1u << (i & 31))) != 0 ? '1' : '0';
    }
    return brask::String::New(text);
}

ZundaMath::Rect ZundaMath::ConvertToTexCoords(Rect rect, int32_t width, int32_t height)
{
    Rect result = rect;
    // A texture without width or height cannot be divided by, so the rectangle comes back
    // unchanged.
    if (width != 0 && height != 0)
    {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        result.set_xMin(rect.xMin() / w);
        result.set_xMax(rect.xMax() / w);
        // The y axis flips, so the lower pixel edge becomes the smaller coordinate: with height
        // 100, pixels 10 to 30 become 0.7 to 0.9.
        result.set_yMin(1.0f - rect.yMax() / h);
        result.set_yMax(1.0f - rect.yMin() / h);
    }
    return result;
}

ZundaMath::Rect ZundaMath::ConvertToPixels(Rect rect, int32_t width, int32_t height, bool round)
{
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Rect result = rect;
    float xMin = rect.xMin() * w, xMax = rect.xMax() * w;
    // The same flip in reverse: 0.7 to 0.9 of height 100 comes back as 10 to 30.
    float yMin = (1.0f - rect.yMax()) * h, yMax = (1.0f - rect.yMin()) * h;
    if (round)
    {
        xMin = std::round(xMin);
        xMax = std::round(xMax);
        yMin = std::round(yMin);
        yMax = std::round(yMax);
    }
    result.set_xMin(xMin);
    result.set_xMax(xMax);
    result.set_yMin(yMin);
    result.set_yMax(yMax);
    return result;
}

ZundaMath::Rect ZundaMath::MakePixelPerfect(Rect rect)
{
    // Edges are rounded, not position and size, so rectangles sharing an edge still share it. An x
    // range of 10.4 to 15.6 becomes 10 to 16. All four are read before the first setter changes
    // rect.
    const float xMin = std::round(rect.xMin()), yMin = std::round(rect.yMin());
    const float xMax = std::round(rect.xMax()), yMax = std::round(rect.yMax());
    rect.set_xMin(xMin);
    rect.set_yMin(yMin);
    rect.set_xMax(xMax);
    rect.set_yMax(yMax);
    return rect;
}

ZundaMath::Rect ZundaMath::MakePixelPerfect(Rect rect, int32_t width, int32_t height)
{
    // Snapping has to happen in pixels, since rounding texture coordinates themselves would move
    // them to whole numbers such as 0 or 1.
    rect = MakePixelPerfect(ConvertToPixels(rect, width, height, true));
    return ConvertToTexCoords(rect, width, height);
}

bool ZundaMath::NeedsHalfPixelOffset()
{
    using KestoEngine::RuntimePlatform;
    const RuntimePlatform p = KestoEngine::Application::get_platform();
    return p == RuntimePlatform::WindowsPlayer || p == RuntimePlatform::WindowsWebPlayer ||
           p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::XBOX360;
}

ZundaMath::Vector3 ZundaMath::ApplyHalfPixelOffset(Vector3 pos)
{
    if (NeedsHalfPixelOffset())
    {
        pos.x -= 0.5f;
        pos.y += 0.5f;
    }
    return pos;
}

ZundaMath::Vector3 ZundaMath::ApplyHalfPixelOffset(Vector3 pos, Vector3 scale)
{
    if (NeedsHalfPixelOffset())
    {
        // Halving, rounding and doubling gives back only even numbers: 100 returns 100, while 101
        // returns 100 or 102 depending on how the half rounds. Each axis is judged alone, so a 100
        // by 101 size shifts x only.
        const auto even = [](float v) {
            const int32_t whole = Mathf::RoundToInt(v);
            return whole == Mathf::RoundToInt(static_cast<float>(whole) * 0.5f) * 2;
        };
        if (even(scale.x))
            pos.x -= 0.5f;
        if (even(scale.y))
            pos.y += 0.5f;
    }
    return pos;
}

ZundaMath::Vector2 ZundaMath::ConstrainRect(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea)
{
    const Vector2 contentSize = maxRect - minRect;
    const Vector2 areaSize = maxArea - minArea;
    // Content larger than the area may slide until its far edge meets the area's edge, so the area
    // is widened by the excess on both sides. Content 150 wide in an area from 0 to 100 gets the
    // range -50 to 150; lying at 10 to 160, it is moved back by 10.
    if (contentSize.x > areaSize.x)
    {
        const float diff = contentSize.x - areaSize.x;
        minArea.x -= diff;
        maxArea.x += diff;
    }
    if (contentSize.y > areaSize.y)
    {
        const float diff = contentSize.y - areaSize.y;
        minArea.y -= diff;
        maxArea.y += diff;
    }
    // The result is the move to add to the content. After the widening the content fits on each
    // axis, so at most one of the two tests per axis applies.
    Vector2 offset = Vector2::zero();
    if (minRect.x < minArea.x)
        offset.x += minArea.x - minRect.x;
    if (maxRect.x > maxArea.x)
        offset.x -= maxRect.x - maxArea.x;
    if (minRect.y < minArea.y)
        offset.y += minArea.y - minRect.y;
    if (maxRect.y > maxArea.y)
        offset.y -= maxRect.y - maxArea.y;
    return offset;
}

namespace
{
// A widget's box corners (no padding) in world space.
void WidgetBoxCorners(UIWidget* w, KestoEngine::Vector3 out[4])
{
    using KestoEngine::Vector2;
    using KestoEngine::Vector3;
    const Vector2 size = w->get_relativeSize();
    const Vector2 offset = w->get_pivotOffset();
    // The pivot offset places the left and top edges in units of the size, so the centre lies half
    // a size right and down from there. An offset of (-0.5, 0.5) centres the box on the
    // transform's origin.
    const Vector2 c((offset.x + 0.5f) * size.x, (offset.y - 0.5f) * size.y);
    const Vector2 h = size * 0.5f;
    KestoEngine::Transform* t = w->get_cachedTransform();
    out[0] = t->TransformPoint(Vector3(c.x - h.x, c.y - h.y, 0));
    out[1] = t->TransformPoint(Vector3(c.x - h.x, c.y + h.y, 0));
    out[2] = t->TransformPoint(Vector3(c.x + h.x, c.y + h.y, 0));
    out[3] = t->TransformPoint(Vector3(c.x + h.x, c.y - h.y, 0));
}

// A run of widgets: a whole array, or the first entries of a list's item array.
struct WidgetRun
{
    WidgetRun(brask::Array<brask::Ref<UIWidget>>* array)
        : widgets(array != nullptr ? array->Data() : nullptr), count(array != nullptr ? array->Length() : 0)
    {
    }
    // The list's count is used because its item array can be longer than the part in use. A run
    // only borrows the items, so the list must not change while the run is read.
    WidgetRun(System::Collections::Generic::List<brask::Ref<UIWidget>>* list)
        : widgets(list->_items->Data()), count(static_cast<uintptr_t>(list->get_Count()))
    {
    }
    const brask::Ref<UIWidget>* widgets;
    uintptr_t count;
};

// Bounds over the widgets' corners mapped through `toLocal`, skipping excluded ones when asked;
// a box at `empty` of size zero without widgets.
KestoEngine::Bounds AccumulateBounds(std::initializer_list<WidgetRun> runs, const KestoEngine::Matrix4x4* toLocal,
                                     bool skipExcluded, KestoEngine::Vector3 empty)
{
    using KestoEngine::Vector3;
    bool any = false;
    const float big = std::numeric_limits<float>::max();
    // The limits start inside out, so the first corner replaces both of them.
    Vector3 vMin(big, big, big), vMax(-big, -big, -big);
    for (const WidgetRun& run : runs)
        for (uintptr_t i = 0; i < run.count; ++i)
        {
            any = true;
            UIWidget* w = run.widgets[i].Get();
            if (skipExcluded && w->get_isExcludeCalcBound())
                continue;
            Vector3 corners[4];
            WidgetBoxCorners(w, corners);
            // All four corners are mapped, since under rotation any of them can be the outermost.
            // A null toLocal leaves them in world space.
            for (Vector3 v : corners)
            {
                if (toLocal != nullptr)
                    v = toLocal->MultiplyPoint3x4(v);
                vMin = Vector3::Min(v, vMin);
                vMax = Vector3::Max(v, vMax);
            }
        }
    if (!any)
        return KestoEngine::Bounds(empty, Vector3::zero());
    KestoEngine::Bounds b(vMin, Vector3::zero());
    b.Encapsulate(vMax);
    return b;
}

// The active widgets under a transform, listed into a list kept for these sums: a draggable
// panel sums its content's bounds again whenever the content changes, often every frame, and a
// new array each time was collected garbage. A sum within a sum (none is known) lists into a new
// list.
class ActiveWidgetsUnder
{
public:
    using WidgetList = System::Collections::Generic::List<brask::Ref<UIWidget>>;
    explicit ActiveWidgetsUnder(KestoEngine::Transform* root)
    {
        static brask::GCHandle s_Kept(WidgetList::New());
        static bool s_InUse = false;
        // Whoever finds the list free owns it until destroyed. A nested instance gets its own,
        // because refilling the shared one would change the widgets the outer sum is still
        // reading.
        m_Owned = !s_InUse;
        m_InUse = &s_InUse;
        m_List = m_Owned ? static_cast<WidgetList*>(s_Kept.Target()) : WidgetList::New();
        // GetComponentsInChildren into the list, whose item array is kept when large enough.
        root->GetComponentsForListInternal(KestoEngine::TypeOf<UIWidget>(), KestoEngine::TypeOf<UIWidget>(), true,
                                           false, m_List);
        // The flag is set only after the fill: if the fill throws, the destructor does not run,
        // and a flag set earlier would stay set for good.
        if (m_Owned)
            s_InUse = true;
    }
    ~ActiveWidgetsUnder()
    {
        if (!m_Owned)
            return;
        // The kept list holds no widget between sums: it keeps none alive.
        m_List->Clear();
        *m_InUse = false;
    }
    // A copy would clear the list and free the flag while the first holder still uses them.
    ActiveWidgetsUnder(const ActiveWidgetsUnder&) = delete;
    ActiveWidgetsUnder& operator=(const ActiveWidgetsUnder&) = delete;
    WidgetList* get() const { return m_List; }

private:
    WidgetList* m_List;
    bool* m_InUse;
    bool m_Owned;
};
} // namespace

brask::Array<ZundaMath::Vector3>* ZundaMath::CalculateWidgetCorners(UIWidget* w)
{
    const Vector2 size = w->get_relativeSize();
    const Vector2 offset = w->get_pivotOffset();
    const KestoEngine::Vector4 padding = w->get_relativePadding();
    // Padding is left, top, right, bottom in x, y, z, w. As x0 has already moved left by
    // padding.x, x1 adds it back: size 1, offset 0, left 0.1 and right 0.2 give -0.1 to 1.2. The y
    // values work the same way downwards.
    const float x0 = offset.x * size.x - padding.x;
    const float y0 = offset.y * size.y + padding.y;
    const float x1 = x0 + size.x + padding.x + padding.z;
    const float y1 = y0 - size.y - padding.y - padding.w;
    Transform* t = w->get_cachedTransform();
    brask::Array<Vector3>* corners = brask::Array<Vector3>::New(4);
    corners->Data()[0] = t->TransformPoint(Vector3(x0, y0, 0));
    corners->Data()[1] = t->TransformPoint(Vector3(x0, y1, 0));
    corners->Data()[2] = t->TransformPoint(Vector3(x1, y1, 0));
    corners->Data()[3] = t->TransformPoint(Vector3(x1, y0, 0));
    return corners;
}

ZundaMath::Bounds ZundaMath::CalculateAbsoluteWidgetBounds(Transform* trans)
{
    const ActiveWidgetsUnder widgets(trans);
    // Widgets marked as excluded count here, unlike in the relative form. The holder must outlive
    // the sum, as its destructor empties the list.
    return AccumulateBounds({widgets.get()}, nullptr, false, trans->get_position());
}

ZundaMath::Bounds ZundaMath::CalculateRelativeWidgetBounds(Transform* root, Transform* child)
{
    const KestoEngine::Matrix4x4 toLocal = root->get_worldToLocalMatrix();
    const ActiveWidgetsUnder widgets(child);
    return AccumulateBounds({widgets.get()}, &toLocal, true, Vector3::zero());
}

ZundaMath::Bounds ZundaMath::CalculateRelativeWidgetBounds2(Transform* root, Transform* firstTemplate,
                                                            Transform* lastTemplate)
{
    // A dead template, or one without widgets, gives a zero box at the origin instead of the
    // bounds of the other one alone.
    if (!brask::IsAlive(firstTemplate) || !brask::IsAlive(lastTemplate))
        return Bounds(Vector3::zero(), Vector3::zero());
    brask::Array<brask::Ref<UIWidget>>* first = firstTemplate->GetComponentsInChildren<UIWidget>(true);
    brask::Array<brask::Ref<UIWidget>>* last = lastTemplate->GetComponentsInChildren<UIWidget>(true);
    if (first->Length() == 0 || last->Length() == 0)
        return Bounds(Vector3::zero(), Vector3::zero());
    const KestoEngine::Matrix4x4 toLocal = root->get_worldToLocalMatrix();
    // Only the two templates are measured, so anything between them is covered just as far as
    // their joint box reaches.
    return AccumulateBounds({first, last}, &toLocal, false, Vector3::zero());
}

ZundaMath::Bounds ZundaMath::CalculateRelativeInnerBounds(Transform* root, UISprite* sprite)
{
    Transform* t = sprite->get_cachedTransform();
    // Other sprite types take the ordinary path, which also counts widgets on child objects; the
    // sliced path measures this sprite alone.
    if (sprite->get_type() != UISprite::Type::Sliced)
        return CalculateRelativeWidgetBounds(root, t);
    const Vector2 size = sprite->get_relativeSize();
    const Vector2 offset = sprite->get_pivotOffset();
    const Vector2 c((offset.x + 0.5f) * size.x, (offset.y - 0.5f) * size.y);
    const Vector2 h = size * 0.5f;
    // The border in pixels, as a share of the sprite's scale.
    KestoEngine::Vector4 b = sprite->get_border();
    const Vector3 scale = t->get_localScale();
    // The corners are in local units that the transform scales up, so the border must shrink by
    // the same scale: 10 pixels at scale 200 is 0.05. A zero scale is skipped to avoid dividing by
    // it.
    if (scale.x != 0.0f)
    {
        b.x /= scale.x;
        b.z /= scale.x;
    }
    if (scale.y != 0.0f)
    {
        b.y /= scale.y;
        b.w /= scale.y;
    }
    const Vector3 corners[4] = {
        Vector3(c.x - h.x + b.x, c.y - h.y + b.y, 0),
        Vector3(c.x - h.x + b.x, c.y + h.y - b.w, 0),
        Vector3(c.x + h.x - b.z, c.y + h.y - b.w, 0),
        Vector3(c.x + h.x - b.z, c.y - h.y + b.y, 0),
    };
    const KestoEngine::Matrix4x4 toLocal = root->get_worldToLocalMatrix();
    // Starting from a real corner keeps the origin out of the box unless the sprite covers it.
    Bounds result(toLocal.MultiplyPoint3x4(t->TransformPoint(corners[0])), Vector3::zero());
    for (int i = 1; i < 4; ++i)
        result.Encapsulate(toLocal.MultiplyPoint3x4(t->TransformPoint(corners[i])));
    return result;
}

namespace
{
// Each millisecond adds velocity x 0.06 to the offset, then slows the velocity down.
template <class V> V Dampen(V& velocity, float strength, float deltaTime)
{
    // Fixed steps make the result independent of the frame rate: two frames of 10 ms run the same
    // steps as one of 20 ms.
    const int32_t ms = SpringSteps(deltaTime);
    const float dampeningFactor = 1.0f - strength * 0.001f;
    V offset = V::zero();
    for (int32_t i = 0; i < ms; ++i)
    {
        // The move uses the speed from before the slowdown. With velocity 100 and strength 9 the
        // first step adds 6 and leaves 99.1, the second adds 5.946. The reduced velocity goes back
        // to the caller for the next frame.
        offset = offset + velocity * 0.06f;
        velocity = velocity * dampeningFactor;
    }
    return offset;
}
} // namespace

ZundaMath::Vector2 ZundaMath::SpringDampen(Vector2& velocity, float strength, float deltaTime)
{
    return Dampen(velocity, strength, deltaTime);
}

ZundaMath::Vector3 ZundaMath::SpringDampen(Vector3& velocity, float strength, float deltaTime)
{
    return Dampen(velocity, strength, deltaTime);
}

float ZundaMath::SpringLerp(float strength, float deltaTime)
{
    // Running from 0 to 1 yields the share of the way covered, which the vector and rotation forms
    // apply to all their components at once.
    return SpringLerp(0.0f, 1.0f, strength, deltaTime);
}

float ZundaMath::SpringLerp(float from, float to, float strength, float deltaTime)
{
    const int32_t ms = SpringSteps(deltaTime);
    const float step = strength * 0.001f;
    // Each step closes the same fraction of what remains, so the value nears the target ever more
    // slowly: strength 10 over 100 ms leaves 0.99 to the power 100, about 0.37 of the gap.
    for (int32_t i = 0; i < ms; ++i)
        from = Mathf::Lerp(from, to, step);
    return from;
}

ZundaMath::Vector2 ZundaMath::SpringLerp(Vector2 from, Vector2 to, float strength, float deltaTime)
{
    return Vector2::Lerp(from, to, SpringLerp(strength, deltaTime));
}

ZundaMath::Vector3 ZundaMath::SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime)
{
    return Vector3::Lerp(from, to, SpringLerp(strength, deltaTime));
}

ZundaMath::Quaternion ZundaMath::SpringLerp(Quaternion from, Quaternion to, float strength, float deltaTime)
{
    return Quaternion::Slerp(from, to, SpringLerp(strength, deltaTime));
}

float ZundaMath::RotateTowards(float from, float to, float maxAngle)
{
    // Wrapping the difference picks the shorter way round: from 350 to 10 is +20, not -340, and
    // with maxAngle 5 the result is 355. The sum itself is not wrapped, so a full turn there
    // returns 370.
    float diff = WrapAngle(to - from);
    if (std::fabs(diff) > maxAngle)
        diff = maxAngle * Mathf::Sign(diff);
    return from + diff;
}

float ZundaMath::DistancePointToLineSegment(Vector2 point, Vector2 a, Vector2 b)
{
    const float l2 = (b - a).sqrMagnitude();
    // With both ends at the same point there is no direction to project on, and the division below
    // would be by zero.
    if (l2 == 0.0f)
        return (point - a).magnitude();
    // This is the position along the segment, 0 at a and 1 at b. For a (0,0) and b (10,0), point
    // (3,4) gives 0.3 and distance 4, while (13,4) gives 1.3 and is measured to b, distance 5.
    const float t = Vector2::Dot(point - a, b - a) / l2;
    if (t < 0.0f)
        return (point - a).magnitude();
    if (t > 1.0f)
        return (point - b).magnitude();
    const Vector2 projection = a + (b - a) * t;
    return (point - projection).magnitude();
}

float ZundaMath::DistanceToRectangle(const Vector2* screenPoints, Vector2 mousePos)
{
    bool oddNodes = false;
    // Index 4 wraps to 0, so the first pass compares point 0 with itself and finds no crossing.
    // The other four passes then test each edge once.
    int32_t j = 4;
    for (int32_t i = 0; i < 5; ++i)
    {
        const Vector2 v0 = screenPoints[RepeatIndex(i, 4)];
        const Vector2 v1 = screenPoints[RepeatIndex(j, 4)];
        // Only edges with ends on different sides of the mouse's height count, which also rules
        // out a zero divisor below. An odd number of crossings to the right of the mouse means it
        // is inside.
        if ((v0.y > mousePos.y) != (v1.y > mousePos.y))
        {
            if (mousePos.x < (v1.x - v0.x) * (mousePos.y - v0.y) / (v1.y - v0.y) + v0.x)
                oddNodes = !oddNodes;
        }
        j = i;
    }
    if (oddNodes)
        return 0.0f;
    // A negative value marks that no edge has been measured yet, as a real distance cannot be
    // below 0.
    float dist = -1.0f;
    for (int32_t i = 0; i < 4; ++i)
    {
        const float d = DistancePointToLineSegment(mousePos, screenPoints[i], screenPoints[RepeatIndex(i + 1, 4)]);
        if (dist < 0.0f || d < dist)
            dist = d;
    }
    return dist;
}

float ZundaMath::DistanceToRectangle(brask::Array<Vector2>* screenPoints, Vector2 mousePos)
{
    if (screenPoints == nullptr)
        brask::RaiseNullReference();
    // The pointer form reads four points without checking, so a short array must be stopped here.
    // Points after the fourth are ignored.
    if (screenPoints->Length() < 4)
        brask::RaiseIndexOutOfRange();
    return DistanceToRectangle(screenPoints->Data(), mousePos);
}

void ZundaMath::Register(brask::ClassBuilder<ZundaMath>& c)
{
    // Each entry takes a method's address by name alone, which works because none of these is
    // overloaded; an overloaded one would need a cast to choose the form.
    c.Name("", "ZundaMath")
        .Method("ClampIndex", &ZundaMath::ClampIndex)
        .Method("RepeatIndex", &ZundaMath::RepeatIndex)
        .Method("WrapAngle", &ZundaMath::WrapAngle)
        .Method("Wrap01", &ZundaMath::Wrap01)
        .Method("HexToDecimal", &ZundaMath::HexToDecimal)
        .Method("DecimalToHexChar", &ZundaMath::DecimalToHexChar)
        .Method("DecimalToHex", &ZundaMath::DecimalToHex)
        .Method("ColorToInt", &ZundaMath::ColorToInt)
        .Method("IntToColor", &ZundaMath::IntToColor)
        .Method("HexToColor", &ZundaMath::HexToColor)
        .Method("IntToBinary", &ZundaMath::IntToBinary)
        .Method("ConvertToTexCoords", &ZundaMath::ConvertToTexCoords)
        .Method("ConvertToPixels", &ZundaMath::ConvertToPixels)
        .Method("ConstrainRect", &ZundaMath::ConstrainRect)
        .Method("RotateTowards", &ZundaMath::RotateTowards)
        .Method("DistancePointToLineSegment", &ZundaMath::DistancePointToLineSegment);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterZundaMathClasses()
{
    brask::ClassOf<ZundaMath>();
}
} // namespace zunda
