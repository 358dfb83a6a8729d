#pragma once
// The texture-combiner record of the OpenGL ES 3.0 device: the stage count and the caller's stage
// bindings (not copied), what the device's combiner handle points to.
#include "Runtime/GfxDevice/opengles/CombinersGLES.h"

struct TextureCombinersGLES3 : TextureCombinersGLES
{
    // Null when the stages and the three other vertex inputs do not fit the vertex attributes.
    static TextureCombinersGLES3* Create(int count, const Fennic::TextureBinding* texEnvs);
};
