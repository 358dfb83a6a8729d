/*
 * Keeps the nested clip areas of one OnGUI call and turns a change of the stack or of the GUI
 * matrix into a new local mouse position, visible rectangle and, on repaint, device projection.
 * BeginOnGUI lays down a root entry, Push and Pop work above it, and EndOnGUI takes it away and
 * gives the event its absolute mouse back. Those changes go through Apply, which derives its
 * results from the top entry and m_Matrix, so neither may change without it. The clip texture is
 * separate, process-wide state; Apply supplies the matrix that stretches it over the visible
 * rectangle.
 */
#include "Runtime/IMGUI/GUIClipState.h"

#include <cmath>
#include <limits>

#include "External/fennic/Library/FastPropertyName.h"
#include "External/fennic/Library/texenv.h" // SetGlobalTextureIdentity
#include "Runtime/Camera/CameraUtil.h"      // CalcPixelMatrix, ApplyTexelOffsetsToPixelMatrix
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/PlaceholderClasses.h" // RenderTexture
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The root area: far larger than any screen, with local and absolute coordinates equal.
const Rectf kRootRect(-10000.0F, -10000.0F, 40000.0F, 40000.0F);
// Cancels the root's corner: a first push at x 10 lands at 10 - 10000 + 10000 = 10.
const Vector2f kRootScroll(10000.0F, 10000.0F);
// Below this |w| a transformed point counts as lying at infinity and becomes (0, 0).
constexpr float kSmallW = 1e-7F;

// Halves go up on both sides of zero (2.5 to 3, -2.5 to -2), where std::round would send -2.5 to
// -3, so snapping keeps one direction across the origin.
float Round(float v)
{
    return std::floor(v + 0.5F);
}

void ReportError(const char* message)
{
    DebugStringToFile(message, 0, "", 0, kError);
}

// M applied to (x, y, 0, 1) with the division by w.
Vector2f TransformPoint(const Matrix4x4f& m, const Vector2f& p)
{
    const Vector4f r = m.MultiplyVector4(Vector4f(p.x, p.y, 0.0F, 1.0F));
    if (std::fabs(r.w) <= kSmallW)
        return Vector2f(0.0F, 0.0F);
    return Vector2f(r.x / r.w, r.y / r.w);
}

// By id: a texture destroyed with the other objects is made again.
PPtr<Texture2D> gClipTexture;
} // namespace

GUIClipState::GUIClipState()
{
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
}

// The event must carry the absolute mouse position here, since later rewrites start from the two
// points saved now. The previous position is rebuilt as position minus delta. Both matrices return
// to identity, so a GUI matrix does not carry over from one call to the next.
void GUIClipState::BeginOnGUI(InputEvent& event)
{
    m_AbsoluteMousePosition = Vector2f(event.mousePosition[0], event.mousePosition[1]);
    m_AbsoluteLastMousePosition =
        Vector2f(event.mousePosition[0] - event.delta[0], event.mousePosition[1] - event.delta[1]);
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
    m_Stack.clear();
    GUIClip root;
    root.m_PhysicalRect = kRootRect;
    root.m_ScreenRect = kRootRect;
    root.m_ScrollOffset = kRootScroll;
    root.m_GlobalScrollOffset = Vector2f(0.0F, 0.0F);
    root.m_RenderOffset = Vector2f(0.0F, 0.0F);
    // The root goes in directly because Push refuses an empty stack.
    m_Stack.push_back(root);
    Apply(event);
}

void GUIClipState::EndOnGUI(InputEvent& event)
{
    // An imbalance is not reported for an ignored or used event.
    if (m_Stack.size() != 1 && event.type != InputEvent::kIgnore && event.type != InputEvent::kUsed)
    {
        if (m_Stack.empty())
        {
            ReportError("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)");
            return;
        }
        ReportError("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)");
    }
    if (m_Stack.empty())
        return;
    // Removes one entry; surplus ones stay until the next BeginOnGUI clears the stack.
    m_Stack.pop_back();
    // Undoes the local coordinates, so that the next BeginOnGUI can read this event as absolute
    // again.
    event.mousePosition[0] = m_AbsoluteMousePosition.x;
    event.mousePosition[1] = m_AbsoluteMousePosition.y;
    event.delta[0] = m_AbsoluteMousePosition.x - m_AbsoluteLastMousePosition.x;
    event.delta[1] = m_AbsoluteMousePosition.y - m_AbsoluteLastMousePosition.y;
}

void GUIClipState::EndThroughException()
{
    m_Stack.clear();
}

void GUIClipState::Push(InputEvent& event, const Rectf& screenRect, const Vector2f& scrollOffset,
                        const Vector2f& renderOffset, bool resetOffset)
{
    if (m_Stack.empty())
    {
        ReportError("GUIClip pushing empty stack not allowed.");
        return;
    }
    const GUIClip& parent = m_Stack.back();
    const Rectf& p = parent.m_PhysicalRect;
    // The area's corner in absolute coordinates: the parent's visible corner plus its scroll
    // offset is the parent's local origin, and screenRect is relative to that.
    const float ax = screenRect.x + p.x + parent.m_ScrollOffset.x;
    const float ay = screenRect.y + p.y + parent.m_ScrollOffset.y;
    const float left = std::max(ax, p.x);
    const float top = std::max(ay, p.y);
    // The outer max keeps the size from going negative: an area wholly outside its parent gets
    // width or height 0 and contains no mouse position.
    const float right = std::max(std::min(ax + screenRect.width, p.x + p.width), left);
    const float bottom = std::max(std::min(ay + screenRect.height, p.y + p.height), top);

    // Cutting the area on its left or top moves the local origin, so that a local point keeps
    // its absolute place.
    Vector2f scroll = scrollOffset;
    // With ax = 95 and the parent's edge at 100, the visible part starts at 100 and scroll.x drops
    // by 5, which leaves local 0 at absolute 95.
    if (ax < p.x)
        scroll.x += ax - p.x;
    if (ay < p.y)
        scroll.y += ay - p.y;

    GUIClip clip;
    clip.m_PhysicalRect = Rectf(left, top, right - left, bottom - top);
    clip.m_ScreenRect = screenRect;
    clip.m_ScrollOffset = scroll;
    clip.m_GlobalScrollOffset = scroll + parent.m_GlobalScrollOffset;
    // With resetOffset, the physical corner minus this value comes to minus scroll minus
    // renderOffset, so drawing no longer depends on where the area lies on screen. Otherwise
    // offsets add up through the parents.
    clip.m_RenderOffset =
        resetOffset ? scroll + Vector2f(left, top) + renderOffset : parent.m_RenderOffset + renderOffset;
    // `parent` and `p` point into the vector and may dangle after this, so they are read before
    // it.
    m_Stack.push_back(clip);
    Apply(event);
}

void GUIClipState::Pop(InputEvent& event)
{
    // The root entry can't be popped here; EndOnGUI removes it.
    if (m_Stack.size() < 2)
    {
        ReportError("Invalid GUIClip stack popping");
        return;
    }
    m_Stack.pop_back();
    Apply(event);
}

void GUIClipState::SetMatrix(InputEvent& event, const Matrix4x4f& matrix)
{
    Matrix4x4f inverse = matrix;
    const double determinant = inverse.GetDeterminant();
    // The negated comparison also catches NaN, which fails every ordering test. A refused matrix
    // leaves both stored matrices as they were.
    if (!(std::fabs(determinant) > 0.0) || !std::isfinite(determinant))
    {
        ReportError("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you "
                    "scale by 0 on Z-axis?");
        return;
    }
    inverse.Invert_Full();
    m_Matrix = matrix;
    m_InverseMatrix = inverse;
    // With an empty stack the matrix is merely stored, and the next BeginOnGUI replaces it with
    // identity.
    if (!m_Stack.empty())
        Apply(event);
}

// Undoes the GUI matrix first, because the physical rectangles are kept in the space before it.
// Then it subtracts the local origin: absolute 130 in an area with visible corner 100 and scroll
// -5 gives 130 - 100 + 5 = 35.
Vector2f GUIClipState::Clip(const Vector2f& absolute) const
{
    if (m_Stack.empty())
        return Vector2f(0.0F, 0.0F);
    const GUIClip& top = m_Stack.back();
    const Vector2f p = TransformPoint(m_InverseMatrix, absolute);
    return Vector2f(p.x - top.m_PhysicalRect.x - top.m_ScrollOffset.x,
                    p.y - top.m_PhysicalRect.y - top.m_ScrollOffset.y);
}

void GUIClipState::CalculateMouseValues(InputEvent& event)
{
    if (m_Stack.empty())
        return;
    const Vector2f local = Clip(m_AbsoluteMousePosition);
    event.mousePosition[0] = local.x;
    event.mousePosition[1] = local.y;
    const Rectf& r = m_Stack.back().m_PhysicalRect;
    const Vector2f m = TransformPoint(m_InverseMatrix, m_AbsoluteMousePosition);
    // Left and top edges count as inside, right and bottom edges don't, so two areas sharing an
    // edge never both contain the mouse.
    m_MouseInsideClip = m.x >= r.x && m.y >= r.y && m.x < r.x + r.width && m.y < r.y + r.height;
    // A scroll wheel's delta is the scroll amount, not a movement.
    if (event.type != InputEvent::kScrollWheel)
    {
        // Taking the difference of two converted points puts the movement through the matrix as
        // well: under a scale of 2, a move of 10 pixels becomes a delta of 5.
        const Vector2f last = Clip(m_AbsoluteLastMousePosition);
        event.delta[0] = local.x - last.x;
        event.delta[1] = local.y - last.y;
    }
}

// Needs a non-empty stack, as it reads the top entry unchecked; callers see to that.
void GUIClipState::Apply(InputEvent& event)
{
    CalculateMouseValues(event);
    const GUIClip& top = m_Stack.back();
    const Rectf& physical = top.m_PhysicalRect;
    // The visible corner in local coordinates is minus the scroll offset, since that offset runs
    // from the corner to the local origin.
    m_VisibleRect = Rectf(-top.m_ScrollOffset.x, -top.m_ScrollOffset.y, physical.width, physical.height);
    if (event.type != InputEvent::kRepaint || !IsGfxDevice())
        return;

    GfxDevice& device = GetGfxDevice();
    // The drawing corner and the size are snapped to whole pixels; hit-testing keeps the unrounded
    // rectangle.
    const float ox = Round(physical.x - top.m_RenderOffset.x);
    const float oy = Round(physical.y - top.m_RenderOffset.y);
    const float pw = std::max(Round(physical.width), 0.0F);
    const float ph = std::max(Round(physical.height), 0.0F);
    float tw = 0.0F, th = 0.0F;
    // An active render texture takes precedence over the screen. With neither, the size stays 0
    // and the scales below become 0 instead of dividing by it.
    if (RenderTexture* target = RenderTexture::GetActive())
    {
        tw = static_cast<float>(target->GetWidth());
        th = static_cast<float>(target->GetHeight());
    }
    else if (ScreenManager* screen = GetScreenManagerPtr())
    {
        tw = static_cast<float>(screen->GetWidth());
        th = static_cast<float>(screen->GetHeight());
    }
    device.SetViewport(0, 0, static_cast<int>(tw), static_cast<int>(th));
    const Vector2f origin = TransformPoint(m_Matrix, Vector2f(ox, oy));
    // The projection spans just the area's size but fills the whole target, so geometry is shrunk
    // by their ratio. For an area 200 wide at x 100 on an 800 wide target, sx is 0.25; the corner
    // lands 25 units into a 200 unit range, which is pixel 100, and one local unit covers one
    // pixel.
    const float sx = tw > 0.0F ? pw / tw : 0.0F;
    const float sy = th > 0.0F ? ph / th : 0.0F;
    Matrix4x4f t;
    t.SetScale(Vector3f(sx, sy, 1.0F));
    t.Get(0, 3) = sx * origin.x;
    t.Get(1, 3) = sy * origin.y;
    // The projection's range starts where the matrix puts the visible corner, so that t's
    // translation alone decides the corner's place on the target.
    Vector2f lu = TransformPoint(m_Matrix, Vector2f(-top.m_ScrollOffset.x, -top.m_ScrollOffset.y));
    lu.x *= sx;
    lu.y *= sy;
    Matrix4x4f tm = t;
    tm *= m_Matrix;
    LoadPixelMatrix(lu.x, lu.x + Round(physical.width), lu.y + Round(physical.height), lu.y, tm);
    device.GetBuiltinParamValues().SetMatrixParam(GUIClipTextureMatrixIndex(),
                                                  CalculateGUIClipTextureMatrix(m_VisibleRect));
}

int GUIClipTextureMatrixIndex()
{
    static const int index = BuiltinMatrixIndex("_GUIClipTextureMatrix");
    return index;
}

Matrix4x4f CalculateGUIClipTextureMatrix(const Rectf& rect)
{
    const float inf = std::numeric_limits<float>::infinity();
    Matrix4x4f s;
    s.SetZero();
    // 0.875 is 14/16 and 0.0625 is 1/16, the opaque span and the border of the 16-texel side. For
    // x 10 and width 100 the scale is 0.00875 and the offset -0.025, so 10 maps to 0.0625 and 110
    // to 0.9375.
    s.Get(0, 0) = rect.width > 0.0F ? 0.875F / rect.width : inf;
    s.Get(1, 1) = rect.height > 0.0F ? 0.875F / rect.height : inf;
    s.Get(0, 3) = 0.0625F - rect.x * s.Get(0, 0);
    s.Get(1, 3) = 0.0625F - rect.y * s.Get(1, 1);
    s.Get(2, 3) = 1.0F;
    s.Get(3, 3) = 1.0F;
    return s;
}

void LoadPixelMatrix(float left, float right, float bottom, float top, const Matrix4x4f& matrix)
{
    if (!IsGfxDevice())
        return;
    Matrix4x4f projection;
    // Apply passes a bottom larger than top, so the height is negative here and y runs downwards.
    CalcPixelMatrix(Rectf(left, bottom, right - left, top - bottom), projection);
    // `matrix` acts on the points before the projection; the texel offset comes after both, so it
    // isn't scaled by them.
    projection *= matrix;
    ApplyTexelOffsetsToPixelMatrix(false, projection);
    GfxDevice& device = GetGfxDevice();
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
}

void InitializeGUIClipTexture()
{
    if (gClipTexture.Resolve() != nullptr)
        return;
    constexpr int kSide = 16;
    auto* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    texture->Reset();
    texture->SetHideFlags(kHideAndDontSave);
    // On failure gClipTexture stays unset, and a later call tries again.
    if (!texture->InitTexture(kSide, kSide, kTexFormatAlpha8, 0, 1))
        return;
    uint8_t* alpha = texture->GetRawImageData();
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            const bool border = x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1;
            alpha[y * kSide + x] = border ? 0 : 255;
        }
    // Nearest filtering keeps the clip edge hard, and clamping makes everything beyond the
    // rectangle read the transparent border. Repeating would bring the opaque middle back outside
    // the area.
    texture->GetSettings().m_FilterMode = kTexFilterNearest;
    texture->GetSettings().m_WrapMode = kTexWrapClamp;
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    texture->UpdateImageData();
    gClipTexture = texture;
    static Fennic::FastPropertyName clipTextureName("_GUIClipTexture");
    Fennic::SetGlobalTextureIdentity(clipTextureName.index, texture);
}

Texture2D* GetGUIClipTexture()
{
    return gClipTexture.Resolve();
}

void ResetGUIClipTextureForTests()
{
    gClipTexture = PPtr<Texture2D>();
}
