#pragma once
// Helpers of the device base that the back ends share: the vertex-light record SetLight takes,
// and the conversion of an OpenGL-style projection into the clip conventions of a device that
// does not use them. The shared operations built on them (immediate shapes, vertex-light values,
// skinning dispatch) are GfxDevice members (Runtime/GfxDevice/GfxDeviceUtils.cpp).
#include "Runtime/Math/Vector4.h"

class Matrix4x4f;

// One vertex light as SetLight receives it.
struct GfxVertexLight
{
    enum
    {
        kTypeDirectional = 1,
    };
    Vector4f position; // a directional light's direction
    Vector4f spotDirection;
    Vector4f color;
    float range = 0.0F;
    float quadAtten = 0.0F; // the attenuation factor
    float spotAngle = 0.0F; // the full cone in degrees; not above 0: no spot light
    int type = 0;
};

// Leaves m as it is for a device with OpenGL conventions; otherwise negates its second row when
// flipY is set (rendering into a texture) and maps clip depth from -1..1 to 0..1.
void CalculateDeviceProjectionMatrix(Matrix4x4f& m, bool usesOpenGLConventions, bool flipY);
