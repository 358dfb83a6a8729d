/*
 * Provides the rectangle, ray, box, plane and colour values that scripts compute with, mostly as
 * small inline methods over plain float or byte fields. Each type stores a minimal form, such as a
 * corner plus size or a centre plus half-size, and derives the rest on demand, so setters must
 * rewrite the stored fields in the right order. Plane tests consume a Ray, and box ray tests pass
 * one on to the engine. Color and Color32 convert into each other implicitly, losing precision
 * towards bytes.
 */
#pragma once
// KestoEngine.Rect, Bounds, Ray, Plane, Color and Color32.
#include "scripting-api/math/Vector.h"

namespace KestoEngine
{
// Stored as the minimum corner plus a size; the maximum edges are computed. Nothing forces the
// size to be positive, so a negative width or height is kept as given.
struct Rect
{
    BRASK_STRUCT(Rect)
    float m_XMin, m_YMin, m_Width, m_Height;

    // Defaulted, so a plain "Rect r;" leaves the four floats unset, while "Rect{}" zeroes them.
    Rect() = default;
    constexpr Rect(float left, float top, float width, float height)
        : m_XMin(left), m_YMin(top), m_Width(width), m_Height(height)
    {
    }

    float x() const { return m_XMin; }
    // Moves the whole rectangle and keeps its width, whereas set_xMin moves only the left edge.
    void set_x(float v) { m_XMin = v; }
    float y() const { return m_YMin; }
    void set_y(float v) { m_YMin = v; }
    float width() const { return m_Width; }
    void set_width(float v) { m_Width = v; }
    float height() const { return m_Height; }
    void set_height(float v) { m_Height = v; }
    Vector2 position() const { return Vector2(m_XMin, m_YMin); }
    Vector2 size() const { return Vector2(m_Width, m_Height); }
    Vector2 center() const { return Vector2(m_XMin + m_Width * 0.5f, m_YMin + m_Height * 0.5f); }
    float xMin() const { return m_XMin; }
    float yMin() const { return m_YMin; }
    float xMax() const { return m_Width + m_XMin; }
    float yMax() const { return m_Height + m_YMin; }
    void set_xMin(float value)
    {
        // The right edge must be read before m_XMin changes, because xMax() is computed from it.
        // With x 2 and width 10 the edge is 12; setting xMin to 5 then gives width 7 and leaves
        // the edge at 12.
        const float oldXMax = xMax();
        m_XMin = value;
        m_Width = oldXMax - m_XMin;
    }
    void set_yMin(float value)
    {
        const float oldYMax = yMax();
        m_YMin = value;
        m_Height = oldYMax - m_YMin;
    }
    // Only the width changes, so a value left of m_XMin produces a negative width.
    void set_xMax(float value) { m_Width = value - m_XMin; }
    void set_yMax(float value) { m_Height = value - m_YMin; }
    // The minimum edges are inside and the maximum edges outside, so rectangles that share an edge
    // do not both claim a point on it. A zero or negative width or height contains no point.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // z is ignored; only x and y are tested.
    bool Contains(Vector3 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }

    friend bool operator==(const Rect& l, const Rect& r)
    {
        // Exact comparison without tolerance, and a NaN field makes a rectangle unequal even to
        // itself. Equals below differs in that it accepts NaN against NaN.
        return l.m_XMin == r.m_XMin && l.m_YMin == r.m_YMin && l.m_Width == r.m_Width && l.m_Height == r.m_Height;
    }
    friend bool operator!=(const Rect& l, const Rect& r) { return !(l == r); }
    bool Equals(const Rect& o) const
    {
        return detail::FloatEquals(m_XMin, o.m_XMin) && detail::FloatEquals(m_YMin, o.m_YMin) &&
               detail::FloatEquals(m_Width, o.m_Width) && detail::FloatEquals(m_Height, o.m_Height);
    }
    bool Equals(brask::Object* other) const
    {
        // v is null unless other is a boxed value of exactly this class, so null and foreign
        // objects compare as unequal.
        const void* v = detail::UnboxIf(other, StaticClass());
        return v && Equals(*static_cast<const Rect*>(v));
    }
    int32_t GetHashCode() const
    {
        // A different shift per field lets the same number contribute different bits depending on
        // where it sits. Width is mixed in before y.
        return detail::FloatHash(m_XMin) ^ (detail::FloatHash(m_Width) << 2) ^ (detail::FloatHash(m_YMin) >> 2) ^
               (detail::FloatHash(m_Height) >> 1);
    }
    std::string ToString() const;
};

struct Ray
{
    BRASK_STRUCT(Ray)
    Vector3 m_Origin, m_Direction;

    Ray() = default;
    // Normalizing here makes the distance given to GetPoint a real length: direction (0, 0, 5) is
    // stored as (0, 0, 1), so GetPoint(3) lies 3 units from the origin. A direction too short to
    // normalize becomes zero, and GetPoint then returns the origin for any finite distance.
    Ray(Vector3 origin, Vector3 direction) : m_Origin(origin), m_Direction(direction.normalized()) {}
    Vector3 origin() const { return m_Origin; }
    Vector3 direction() const { return m_Direction; }
    Vector3 GetPoint(float distance) const { return m_Origin + m_Direction * distance; }
    std::string ToString() const;
};

// An axis-aligned box stored as its centre and half-size. Corners and full size are derived, so
// moving one face rewrites both stored vectors.
struct Bounds
{
    BRASK_STRUCT(Bounds)
    Vector3 m_Center, m_Extents;

    Bounds() = default;
    // The caller passes the full size: (2, 4, 6) is stored as extents (1, 2, 3), which puts the
    // corners of a box at zero at (-1, -2, -3) and (1, 2, 3).
    Bounds(Vector3 center, Vector3 size) : m_Center(center), m_Extents(size * 0.5f) {}
    Vector3 center() const { return m_Center; }
    void set_center(Vector3 v) { m_Center = v; }
    Vector3 extents() const { return m_Extents; }
    void set_extents(Vector3 v) { m_Extents = v; }
    Vector3 size() const { return m_Extents + m_Extents; }
    void set_size(Vector3 v) { m_Extents = v * 0.5f; }
    Vector3 min() const { return m_Center - m_Extents; }
    Vector3 max() const { return m_Center + m_Extents; }
    void SetMinMax(Vector3 mn, Vector3 mx)
    {
        // The extents come first because the centre is built from them: corners at 2 and 6 give
        // extent 2 and centre 4. Corners passed in swapped order give negative extents, since
        // nothing sorts them.
        m_Extents = (mx - mn) * 0.5f;
        m_Center = mn + m_Extents;
    }
    // max() is evaluated before SetMinMax writes anything, so the opposite corner stays where it
    // was.
    void set_min(Vector3 v) { SetMinMax(v, max()); }
    void set_max(Vector3 v) { SetMinMax(min(), v); }
    // Grows the box just enough to reach the point; a point already inside changes nothing beyond
    // rounding.
    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(Bounds b)
    {
        // Adding two opposite corners is enough, since they hold the smallest and largest value on
        // every axis.
        Encapsulate(b.m_Center - b.m_Extents);
        Encapsulate(b.m_Center + b.m_Extents);
    }
    void Expand(float amount)
    {
        // The amount is the growth of the full size, so half goes to each side: Expand(2) takes a
        // size of 4 to 6. A negative amount shrinks the box and can push the extents below zero.
        amount *= 0.5f;
        m_Extents = m_Extents + Vector3(amount, amount, amount);
    }
    void Expand(Vector3 amount) { m_Extents = m_Extents + amount * 0.5f; }
    bool Intersects(Bounds b) const
    {
        const Vector3 mn = min(), mx = max(), bmn = b.min(), bmx = b.max();
        // The boxes overlap when their ranges meet on all three axes. The comparisons are
        // inclusive, so boxes that only touch count as intersecting.
        return mn.x <= bmx.x && mx.x >= bmn.x && mn.y <= bmx.y && mx.y >= bmn.y && mn.z <= bmx.z && mx.z >= bmn.z;
    }
    // Internal calls into the engine's box routines.
    bool Contains(Vector3 point) const;
    float SqrDistance(Vector3 point) const;
    bool IntersectRay(Ray ray) const
    {
        // Scratch space for the overload's output, dropped because this form reports only hit or
        // miss.
        float distance;
        return IntersectRay(ray, distance);
    }
    bool IntersectRay(Ray ray, float& distance) const;

    friend bool operator==(const Bounds& l, const Bounds& r)
    {
        // Uses the tolerant == of Vector3, so boxes with tiny differences are equal here but not
        // under Equals, which compares exactly.
        return l.m_Center == r.m_Center && l.m_Extents == r.m_Extents;
    }
    friend bool operator!=(const Bounds& l, const Bounds& r) { return !(l == r); }
    bool Equals(const Bounds& o) const { return m_Center.Equals(o.m_Center) && m_Extents.Equals(o.m_Extents); }
    bool Equals(brask::Object* other) const
    {
        const void* v = detail::UnboxIf(other, StaticClass());
        return v && Equals(*static_cast<const Bounds*>(v));
    }
    // Shifting the extents makes swapping centre and extents change the hash in general.
    int32_t GetHashCode() const { return m_Center.GetHashCode() ^ (m_Extents.GetHashCode() << 2); }
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
};

// Raycast treats the plane as the points p where Dot(m_Normal, p) + m_Distance is 0.
struct Plane
{
    BRASK_STRUCT(Plane)
    Vector3 m_Normal;
    float m_Distance;

    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint)
        : m_Normal(Vector3::Normalize(inNormal)), m_Distance(-Vector3::Dot(inNormal, inPoint))
    {
    }
    Vector3 normal() const { return m_Normal; }
    float distance() const { return m_Distance; }
    bool Raycast(Ray ray, float& enter) const
    {
        const float vdot = Vector3::Dot(ray.direction(), m_Normal);
        // Guards the division below against a parallel ray, including one lying in the plane.
        // Against zero the relative tolerance never applies, so only a vdot smaller in size than
        // about 9.4e-38 is caught here.
        if (Mathf::Approximately(vdot, 0.0f))
        {
            enter = 0.0f;
            return false;
        }
        // Solves the plane equation for the distance along the ray. With normal (0, 1, 0),
        // distance 0, origin (0, 5, 0) and direction (0, -1, 0), vdot is -1 and enter is -5 / -1 =
        // 5.
        enter = (-Vector3::Dot(ray.origin(), m_Normal) - m_Distance) / vdot;
        // A plane behind the origin returns false but leaves its negative distance in enter. An
        // origin exactly on the plane gives 0 and also returns false.
        return enter > 0.0f;
    }
};

// Float channels are stored as given, without clamping, so values outside 0 to 1 survive until
// conversion to Color32.
struct Color
{
    BRASK_STRUCT(Color)
    float r, g, b, a;

    Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Without an alpha argument the colour is fully opaque.
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
    static Color red() { return Color(1, 0, 0, 1); }
    static Color green() { return Color(0, 1, 0, 1); }
    static Color blue() { return Color(0, 0, 1, 1); }
    static Color white() { return Color(1, 1, 1, 1); }
    static Color black() { return Color(0, 0, 0, 1); }
    // Not the pure 1, 1, 0 mix: green is slightly below one and blue slightly above zero.
    static Color yellow() { return Color(1, 0.921568632f, 0.0156862754f, 1); }
    static Color cyan() { return Color(0, 1, 1, 1); }
    static Color magenta() { return Color(1, 0, 1, 1); }
    static Color gray() { return Color(0.5f, 0.5f, 0.5f, 1); }
    static Color grey() { return Color(0.5f, 0.5f, 0.5f, 1); }
    static Color Lerp(Color x, Color y, float t)
    {
        // Clamping t stops extrapolation, so t = 2 returns y, up to rounding.
        t = Mathf::Clamp01(t);
        return Color(x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t);
    }
    friend Color operator*(Color x, Color y) { return Color(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a); }
    friend Color operator*(Color x, float f) { return Color(x.r * f, x.g * f, x.b * f, x.a * f); }
    operator Vector4() const { return Vector4(r, g, b, a); }
    bool Equals(const Color& o) const
    {
        return detail::FloatEquals(r, o.r) && detail::FloatEquals(g, o.g) && detail::FloatEquals(b, o.b) &&
               detail::FloatEquals(a, o.a);
    }
    bool Equals(brask::Object* other) const
    {
        const void* v = detail::UnboxIf(other, StaticClass());
        return v && Equals(*static_cast<const Color*>(v));
    }
    // Goes through Vector4, so a colour hashes like the vector it converts to.
    int32_t GetHashCode() const { return Vector4(r, g, b, a).GetHashCode(); }
    std::string ToString() const;
};

struct Color32
{
    BRASK_STRUCT(Color32)
    uint8_t r, g, b, a;

    Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel: below 0 -> 0, above 1 -> 255, else the integer part of c * 255 (NaN -> 0).
    Color32(Color c) : r(Channel(c.r)), g(Channel(c.g)), b(Channel(c.b)), a(Channel(c.a)) {}
    // The reverse conversion truncates, so precision is lost on the way to bytes: 0.5 becomes 127,
    // which comes back as about 0.498.
    operator Color() const { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }
    static Color32 Lerp(Color32 x, Color32 y, float t)
    {
        t = Mathf::Clamp01(t);
        // The difference is taken in int because it can be negative: 200 to 100 at t = 0.5 gives
        // 200 - 50 = 150. With t clamped the result stays between the two bytes, and any fraction
        // is dropped, so 0 to 255 at 0.5 gives 127.
        auto lerp = [t](uint8_t from, uint8_t to) {
            return static_cast<uint8_t>(static_cast<int>(
                static_cast<float>(from) + static_cast<float>(static_cast<int>(to) - static_cast<int>(from)) * t));
        };
        return Color32(lerp(x.r, y.r), lerp(x.g, y.g), lerp(x.b, y.b), lerp(x.a, y.a));
    }
    std::string ToString() const;

private:
    static uint8_t Channel(float c)
    {
        if (c < 0.0f)
            return 0;
        if (c > 1.0f)
            return 255;
        // NaN fails both range tests above and is caught here, before a conversion to int that
        // would be undefined for it. What remains is in 0 to 1, so the product fits a byte.
        if (c != c)
            return 0;
        return static_cast<uint8_t>(static_cast<int>(c * 255.0f));
    }
};
} // namespace KestoEngine
