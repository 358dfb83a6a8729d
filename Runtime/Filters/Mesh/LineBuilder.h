#pragma once
// The camera-facing strip builder of lines and trails: every point becomes two vertices displaced
// sideways in the camera's x-y plane, coloured from two colours or a five-key gradient.
#include <cstdint>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

// Five colour keys evenly spaced from t = 0 (key 0) to t = 1 (key 4); stored under the type name
// "Gradient" with the keys "m_Color[0]" … "m_Color[4]".
template <int N> struct GradientDeprecated
{
    ColorRGBA32 m_Keys[N];

    // The colour at fixed-point position t (0 … (N - 1) × 65536 - 1): keys t >> 16 and the next,
    // blended by the fraction (t >> 8) & 255 two lanes at a time.
    ColorRGBA32 GetFixed(uint32_t t) const
    {
        const uint32_t k = t >> 16;
        const uint32_t f = (t >> 8) & 255u;
        const uint32_t a = m_Keys[k].m_Packed, b = m_Keys[k + 1].m_Packed;
        const uint32_t redBlue =
            ((a & 0x00FF00FFu) + ((((b & 0x00FF00FFu) - (a & 0x00FF00FFu)) * f) >> 8)) & 0x00FF00FFu;
        const uint32_t greenAlpha =
            ((a & 0xFF00FF00u) + f * (((b >> 8) & 0x00FF00FFu) - ((a & 0xFF00FF00u) >> 8))) & 0xFF00FF00u;
        return ColorRGBA32(redBlue | greenAlpha);
    }

    static const char* GetTypeString() { return "Gradient"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[] = {"m_Color[0]", "m_Color[1]", "m_Color[2]", "m_Color[3]",
                                             "m_Color[4]", "m_Color[5]", "m_Color[6]", "m_Color[7]"};
        static_assert(N <= 8, "named keys");
        for (int i = 0; i < N; ++i)
            transfer.Transfer(m_Keys[i], kNames[i]);
    }
};

// One vertex the builder writes (24 bytes): camera-space position, colour, texture coordinate.
struct LineVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(LineVertex) == 24, "line vertices are 24 bytes");

struct LineParameters
{
    LineVertex* outVertices = nullptr;
    MinMaxAABB* bounds = nullptr;
    const GradientDeprecated<5>* gradient = nullptr;
    ColorRGBA32 color1;
    ColorRGBA32 color2;
    Matrix4x4f cameraTransform = Matrix4x4f::identity;
    float startWidth = 1.0F;
    float endWidth = 1.0F;

    static const char* GetTypeString() { return "LineParameters"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(startWidth, "startWidth", 2048);
        transfer.Transfer(endWidth, "endWidth", 2048);
        transfer.Transfer(color1, "m_StartColor", 2048);
        transfer.Transfer(color2, "m_EndColor", 2048);
    }
};

// Fills 2 × count vertices at the output and widens the bounds by every point; count >= 2.
void Build3DLine(LineParameters* parameters, const Vector3f* points, int count);

class Camera;
class ChannelAssigns;
class MaterialPropertyBlock;

// Room for the world points of one strip: on the stack up to 165 points (1999 - 15 bytes), else
// from the temporary allocator.
class StripPoints
{
public:
    explicit StripPoints(size_t count);
    ~StripPoints();
    StripPoints(const StripPoints&) = delete;
    StripPoints& operator=(const StripPoints&) = delete;
    Vector3f* Get() { return m_Points; }

private:
    static constexpr size_t kOnStack = (1999 - 15) / sizeof(Vector3f);
    Vector3f m_OnStack[kOnStack];
    Vector3f* m_Points;
};

// Builds the strip through count world points into a chunk of the device's dynamic buffer
// (position, colour and first texture coordinate, an unindexed triangle strip) in the camera's
// space and draws it under the camera's camera-to-world matrix with the renderer's property block.
// The points widen `bounds`. False when the device gave no chunk (nothing drawn).
bool DrawCameraFacingStrip(LineParameters& parameters, const Vector3f* points, int count, const Camera& camera,
                           const MaterialPropertyBlock* properties, const ChannelAssigns& channels, MinMaxAABB& bounds);
