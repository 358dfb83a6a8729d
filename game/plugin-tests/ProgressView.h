#pragma once
// ProgressView: the account test application's wait animation while a request is out, one per
// application. Nine textures "progress_1" to "progress_9" from the app's resources; each frame
// draws the one of the current millisecond ((ms mod 999) / 111, so 0 to 8), 72 by 72 pixels at the
// screen's centre.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Texture2D;
}

namespace game
{
class ProgressView : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ProgressView, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t c_Textures = 9;
    static constexpr float c_Size = 72.0f;
    using Textures = brask::Array<brask::Ref<KestoEngine::Texture2D>>;

    static ProgressView* get_Instance();
    static void ResetForTests();
    // The texture of a millisecond of the clock.
    static int32_t TextureIndexAt(int32_t millisecond) { return (millisecond % 999) / 111; }

    brask::Ref<Textures> progressViewTexture;
    int32_t textureIndex;

    void Awake();
    void DrawProgressView();

private:
    static inline brask::StaticRef<ProgressView> _instance;
};
} // namespace game
