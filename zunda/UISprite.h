#pragma once
// UISprite, least form until the toolkit's widgets exist: the sprite's name, whether it draws and
// how often it was made pixel-perfect.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UISprite : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UISprite, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<brask::String> mSpriteName;
    int32_t mPixelPerfectCount;
    brask::String* get_spriteName() { return mSpriteName.Get(); }
    void set_spriteName(brask::String* value) { mSpriteName = value; }
    void MakePixelPerfect() { ++mPixelPerfectCount; }
};
} // namespace zunda
