#pragma once
// The texture-combiner record both OpenGL ES devices hand out as a combiner handle: the stage
// count and the caller's stage bindings (kept, not copied). The 2.0 and 3.0 records derive from
// it and differ only in how they are allocated; GfxDeviceGLESCommon applies either.
namespace Fennic
{
struct TextureBinding;
}

struct TextureCombinersGLES
{
    int count = 0;
    const Fennic::TextureBinding* texEnvs = nullptr;
};
