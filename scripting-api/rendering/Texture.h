#pragma once
// KestoEngine.Texture and KestoEngine.Texture2D: script handles of the engine's textures. Their
// members arrive with the rendering family (so far size and filter mode); the handles let other
// families hand textures to scripts (a download's picture, WWW.texture).
#include "scripting-api/core/Object.h"

namespace KestoEngine
{
enum class FilterMode : int32_t
{
    Point = 0,
    Bilinear = 1,
    Trilinear = 2,
};

class Texture : public Object
{
    BRASK_CLASS(Texture, Object)
public:
    // The texture's size in pixels (the recording renderer's internal calls).
    int32_t get_width();
    int32_t get_height();
    // The engine texture's filtering.
    FilterMode get_filterMode();
    void set_filterMode(FilterMode value);
};

class Texture2D : public Texture
{
    BRASK_CLASS(Texture2D, Texture)
};

// Registers the classes above as the script classes of the engine's Texture and Texture2D.
void RegisterRenderingScriptingClasses();
} // namespace KestoEngine
BRASK_ENUM(KestoEngine::FilterMode)
