/*
 * Shows an animated progress picture in the middle of the screen. Awake loads the numbered
 * pictures once for the kept instance, and DrawProgressView picks one from the clock rather than
 * from a counter, so the pace does not depend on how often it is called.
 */
#include "game/plugin-tests/ProgressView.h"

#include <string>

#include "game/plugin-tests/SceneText.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Component.h" // TypeOf
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/imgui/GUI.h"
#include "scripting-api/input/Input.h" // Screen
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/assets/Resources.h"

namespace game
{
using scenetext::KeepFirst;

ProgressView* ProgressView::get_Instance()
{
    if (_instance == nullptr)
        _instance = static_cast<ProgressView*>(
            static_cast<brask::Object*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<ProgressView>())));
    return _instance.Get();
}

void ProgressView::ResetForTests()
{
    _instance = nullptr;
}

void ProgressView::Awake()
{
    if (!KeepFirst(_instance, this))
        return;
    progressViewTexture = Textures::New(c_Textures);
    // Slots count from 0 and asset names from 1, so slot 0 holds "progress_1".
    for (int32_t i = 0; i < c_Textures; ++i)
        progressViewTexture->Data()[i] = static_cast<KestoEngine::Texture2D*>(static_cast<brask::Object*>(
            KestoEngine::Resources::Load(brask::String::New("progress_" + std::to_string(i + 1)))));
}

void ProgressView::DrawProgressView()
{
    // Ticks become whole milliseconds and then the place within the current second, 0 to 999,
    // which fits an int32_t: 12345678 ticks at 10000 a millisecond give 1234, then 234.
    const int32_t millisecond =
        static_cast<int32_t>(System::DateTime::get_Now().get_Ticks() / System::DateTime::kTicksPerMillisecond % 1000);
    textureIndex = TextureIndexAt(millisecond);
    if (progressViewTexture == nullptr)
        return;
    KestoEngine::Texture2D* picture = progressViewTexture->Data()[textureIndex].Get();
    // A slot without a picture draws nothing, though textureIndex has already moved on.
    if (brask::Ref<KestoEngine::Texture2D>(picture) == nullptr)
        return;
    // x and y are the upper left corner: half the screen less half the picture, so a width of 1000
    // and a size of 100 would give 450.
    const float x = static_cast<float>(KestoEngine::Screen::get_width()) / 2 - c_Size / 2;
    const float y = static_cast<float>(KestoEngine::Screen::get_height()) / 2 - c_Size / 2;
    KestoEngine::GUI::DrawTexture(KestoEngine::Rect(x, y, c_Size, c_Size), picture);
}

void ProgressView::Register(brask::ClassBuilder<ProgressView>& c)
{
    using Self = ProgressView;
    c.Name("", "ProgressView")
        .Field("progressViewTexture", &Self::progressViewTexture)
        .Field("textureIndex", &Self::textureIndex)
        .Method("Awake", &Self::Awake)
        .Method("DrawProgressView", &Self::DrawProgressView);
}
} // namespace game
