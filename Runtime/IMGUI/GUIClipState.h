#pragma once
// The clip stack of one OnGUI call: nested areas (groups, scroll views, windows) in which controls
// draw and hit-test in local coordinates. Each push clips the new area against its parent, keeps
// where the local origin lies relative to the visible corner, rewrites the current event's mouse
// position into local coordinates and, during a repaint, reprograms the device so that local
// geometry lands on the right pixels, clipped by the GUI clip texture. The GUI matrix, applied to
// everything drawn (its inverse to the mouse), lives here too.
//
// Coordinates are GUI pixels: x to the right, y down, origin at the top left of the target.
#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

struct InputEvent;
class Texture2D;

struct GUIClip
{
    Rectf m_PhysicalRect;          // the visible part, absolute, after clipping against every parent
    Rectf m_ScreenRect;            // as pushed, in the parent's local coordinates
    Vector2f m_ScrollOffset;       // the local origin relative to the physical rectangle's top left
    Vector2f m_GlobalScrollOffset; // this entry's and every lower entry's scroll offsets summed
    Vector2f m_RenderOffset;       // subtracted from the drawing position only
};

class GUIClipState
{
public:
    GUIClipState();

    void BeginOnGUI(InputEvent& event);
    void EndOnGUI(InputEvent& event);
    // After OnGUI threw: empties the stack, the event stays as it is.
    void EndThroughException();
    void Push(InputEvent& event, const Rectf& screenRect, const Vector2f& scrollOffset, const Vector2f& renderOffset,
              bool resetOffset);
    void Pop(InputEvent& event);
    // Refuses (and reports) a matrix without a full inverse.
    void SetMatrix(InputEvent& event, const Matrix4x4f& matrix);
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    const Matrix4x4f& GetInverseMatrix() const { return m_InverseMatrix; }
    // An absolute GUI point in the top entry's local coordinates; (0, 0) with an empty stack.
    Vector2f Clip(const Vector2f& absolute) const;
    void CalculateMouseValues(InputEvent& event);

    const Rectf& GetVisibleRect() const { return m_VisibleRect; }
    bool GetMouseInsideClip() const { return m_MouseInsideClip; }
    const Vector2f& GetAbsoluteMousePosition() const { return m_AbsoluteMousePosition; }
    int GetCount() const { return static_cast<int>(m_Stack.size()); }
    const GUIClip* GetTop() const { return m_Stack.empty() ? nullptr : &m_Stack.back(); }

private:
    void Apply(InputEvent& event);

    std::vector<GUIClip> m_Stack;
    Matrix4x4f m_Matrix;
    Matrix4x4f m_InverseMatrix;
    Vector2f m_AbsoluteMousePosition;
    Vector2f m_AbsoluteLastMousePosition;
    Rectf m_VisibleRect;
    bool m_MouseInsideClip = false;
};

// The built-in matrix slot "_GUIClipTextureMatrix" (looked up once).
int GUIClipTextureMatrixIndex();
// The matrix that maps `rect` (current local coordinates) onto the 14 opaque texels of the clip
// texture; a side that is not positive maps to infinity. Written into the device's built-in
// "_GUIClipTextureMatrix".
Matrix4x4f CalculateGUIClipTextureMatrix(const Rectf& rect);
// Orthographic projection over (left, right, bottom, top) times `matrix`, with the device's
// half-texel offsets; becomes the projection, the view becomes the identity.
void LoadPixelMatrix(float left, float right, float bottom, float top, const Matrix4x4f& matrix);

// The process's clip texture (16 × 16 Alpha8, opaque inside a transparent one-texel border),
// published as the global "_GUIClipTexture"; made once.
void InitializeGUIClipTexture();
Texture2D* GetGUIClipTexture();
// Tests: forgets the clip texture (destroyed with the other objects).
void ResetGUIClipTextureForTests();
