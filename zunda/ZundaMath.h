#pragma once
// ZundaMath: the toolkit's stateless maths. Index and angle wrapping, colour and hexadecimal
// conversion, atlas rectangle conversion, pixel snapping, widget corners and bounds,
// frame-rate-independent springs and point-to-quad distances for hit tests. Rounding to whole
// numbers rounds halves away from zero.
#include <cstdint>

#include "scripting-api/math/Quaternion.h"
#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}

namespace zunda
{
class UIWidget;
class UISprite;

class ZundaMath : public brask::Object
{
    BRASK_CLASS(ZundaMath, brask::Object)
public:
    using Vector2 = KestoEngine::Vector2;
    using Vector3 = KestoEngine::Vector3;
    using Color = KestoEngine::Color;
    using Rect = KestoEngine::Rect;
    using Bounds = KestoEngine::Bounds;
    using Quaternion = KestoEngine::Quaternion;
    using Transform = KestoEngine::Transform;

    static float Lerp(float from, float to, float factor) { return from * (1.0f - factor) + to * factor; }
    static int32_t ClampIndex(int32_t val, int32_t max) { return val < 0 ? 0 : (val < max ? val : max - 1); }
    static int32_t RepeatIndex(int32_t val, int32_t max);
    static float WrapAngle(float angle);
    static float Wrap01(float val);
    static int32_t HexToDecimal(char16_t ch);
    static char16_t DecimalToHexChar(int32_t num);
    static brask::String* DecimalToHex(int32_t num);
    static int32_t ColorToInt(Color c);
    static Color IntToColor(int32_t val);
    static Color HexToColor(uint32_t val) { return IntToColor(static_cast<int32_t>(val)); }
    static brask::String* IntToBinary(int32_t val, int32_t bits);
    static Rect ConvertToTexCoords(Rect rect, int32_t width, int32_t height);
    static Rect ConvertToPixels(Rect rect, int32_t width, int32_t height, bool round);
    static Rect MakePixelPerfect(Rect rect);
    static Rect MakePixelPerfect(Rect rect, int32_t width, int32_t height);
    static Vector3 ApplyHalfPixelOffset(Vector3 pos);
    static Vector3 ApplyHalfPixelOffset(Vector3 pos, Vector3 scale);
    // Whether the platform samples pixels at their corners (the half-pixel platforms).
    static bool NeedsHalfPixelOffset();

    static Vector2 ConstrainRect(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea);

    // The four world corners of a widget: top-left, bottom-left, bottom-right, top-right.
    static brask::Array<Vector3>* CalculateWidgetCorners(UIWidget* w);
    static Bounds CalculateAbsoluteWidgetBounds(Transform* trans);
    static Bounds CalculateRelativeWidgetBounds(Transform* trans)
    {
        return CalculateRelativeWidgetBounds(trans, trans);
    }
    static Bounds CalculateRelativeWidgetBounds(Transform* root, Transform* child);
    static Bounds CalculateRelativeWidgetBounds2(Transform* root, Transform* firstTemplate, Transform* lastTemplate);
    // The bounds of a sliced sprite without its border (of any other sprite with it), in root's space.
    static Bounds CalculateRelativeInnerBounds(Transform* root, UISprite* sprite);

    // Springs step time in whole milliseconds, at most 1000 per call.
    static Vector2 SpringDampen(Vector2& velocity, float strength, float deltaTime);
    static Vector3 SpringDampen(Vector3& velocity, float strength, float deltaTime);
    static float SpringLerp(float strength, float deltaTime);
    static float SpringLerp(float from, float to, float strength, float deltaTime);
    static Vector2 SpringLerp(Vector2 from, Vector2 to, float strength, float deltaTime);
    static Vector3 SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime);
    static Quaternion SpringLerp(Quaternion from, Quaternion to, float strength, float deltaTime);
    static float RotateTowards(float from, float to, float maxAngle);

    static float DistancePointToLineSegment(Vector2 point, Vector2 a, Vector2 b);
    // 0 when mousePos lies inside the quad of four screen points, else its distance to the
    // nearest edge.
    static float DistanceToRectangle(const Vector2* screenPoints, Vector2 mousePos);
    static float DistanceToRectangle(brask::Array<Vector2>* screenPoints, Vector2 mousePos);
};
} // namespace zunda
