/*
 * Writes a canvas interface in two passes over the same build. First the canvas writer creates the
 * panel, title, tiles, spinner and slider, placing each by its corner and size; then a scene
 * helper adds looping clips to the spinner and the knob. Tile is the shared step for the coloured
 * shapes, tinting one white sprite, and it returns the element so that the caller can re-pivot it,
 * parent to it or animate it.
 */
#include "tools/content/SampleBuilders.h"

#include <string>

#include "scripting-api/ui/graphics/FontData.h"
#include "scripting-api/ui/graphics/Text.h"
#include "tools/content/CanvasSceneWriter.h"
#include "tools/content/SampleParts.h"

namespace content
{
namespace
{
namespace K = KestoEngine;
using Writer = CanvasSceneWriter<builders::FileBuild&>;

// The members are filled by position from brace lists such as {230, 60, 60}, so their order
// matters. The sprite's pixel function returns this type as well.
struct Rgb
{
    int r, g, b;
};
// Maps 0 to 255 onto 0 to 1, so 230 becomes about 0.9, with full opacity. Values outside that
// range are not clamped.
K::Color ColourOf(Rgb c)
{
    return K::Color(float(c.r) / 255.0f, float(c.g) / 255.0f, float(c.b) / 255.0f, 1.0f);
}

// An image of the white sprite tinted `colour` over (x, y, width, height) of its parent.
GameObject* Tile(Writer& w, K::Sprite* white, const char* name, float x, float y, float width, float height, Rgb colour,
                 GameObject* parent = nullptr)
{
    GameObject* go = w.Element(name, x, y, width, height, parent);
    // If no image can be made, the bare element is still returned and keeps its place in the
    // layout.
    if (auto* image = w.Graphic<K::UI::Image>(*go))
        PlainImage(*image, white, ColourOf(colour));
    return go;
}
} // namespace

void BuildCanvasSample(builders::FileBuild& build)
{
    constexpr float kWidth = 1136, kHeight = 640;
    // Object ids start at the first one free in the build, so they do not clash with objects
    // already there.
    Writer w{build, build.NextFreePathID()};
    w.Canvas("Sample Canvas");
    K::Sprite* white = w.Sprite("White", 8, 0.0f, [](int, int) { return Rgb{255, 255, 255}; });
    Tile(w, white, "Panel", 40, 40, kWidth - 80, kHeight - 80, {40, 52, 70});

    GameObject* title = w.Element("Title", 80, kHeight - 150, kWidth - 160, 80);
    auto* text = w.Graphic<K::UI::Text>(*title);
    K::Font* font = w.DynamicFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans", 48);
    // When the text, its font data or the font is missing, the title element stays but receives no
    // text, and the rest of the canvas is still built.
    if (text != nullptr && text->m_FontData != nullptr && font != nullptr)
    {
        text->m_FontData->m_Font = font;
        text->m_FontData->m_FontSize = 48;
        text->m_FontData->m_Alignment = K::TextAnchor::MiddleCenter;
        text->m_Color = K::Color(1, 1, 1, 1);
        text->m_Maskable = true;
        text->m_Text = brask::String::New("Canvas UI");
    }

    const Rgb tiles[5] = {{230, 60, 60}, {240, 170, 40}, {60, 190, 90}, {50, 140, 230}, {170, 80, 210}};
    // Tiles are 140 wide at steps of 180, leaving gaps of 40; the last one runs from 860 to 1000.
    for (int i = 0; i < 5; ++i)
        Tile(w, white, ("Tile " + std::to_string(i)).c_str(), 140 + 180.0f * float(i), 330, 140, 100, tiles[i]);

    // Turned about its centre: pivot and anchored position at the bar's middle.
    GameObject* spinner = Tile(w, white, "Spinner", 0, 0, 180, 50, {255, 120, 30});
    auto* spinnerRect = static_cast<RectTransform*>(spinner->GetTransformPtr());
    spinnerRect->SetPivot(Vector2f(0.5f, 0.5f));
    // With the pivot in the middle, this is the bar's centre, (936, 180). A corner swings out
    // about 93 units, to x 843, just clear of the track's end at 840.
    spinnerRect->SetAnchoredPosition(Vector2f(kWidth - 200, 180));

    GameObject* track = Tile(w, white, "Track", 140, 160, 700, 40, {20, 26, 36});
    // The knob is 60 high on a track of 40, so y -10 lets it stand out by 10 above and below.
    GameObject* knob = Tile(w, white, "Knob", 0, -10, 60, 60, {245, 245, 245}, track);

    // The clips after the writer's objects, each on the element it moves. The knob's local
    // position is its anchored position (its anchor is the track's corner, the track's pivot).
    SceneObjects scene(build);
    // The first and last angles are the same pose, so the loop closes without a jump. The quarter
    // turns between them fix the direction, which two equal poses alone could not.
    AnimationClip* spin = SampleLoopClip(
        scene, "Spin", 4.0f,
        {{"",
          {},
          {Vector3f(0, 0, 0), Vector3f(0, 0, -90), Vector3f(0, 0, -180), Vector3f(0, 0, -270), Vector3f(0, 0, -360)}}});
    PlaySampleClip(scene, spinner, spin);
    // The far stop is the track's width less the knob's, 700 - 60 = 640, so the knob ends flush
    // with the track.
    AnimationClip* slide = SampleLoopClip(
        scene, "Slide", 3.0f, {{"", {Vector3f(0, -10, 0), Vector3f(640, -10, 0), Vector3f(0, -10, 0)}, {}}});
    PlaySampleClip(scene, knob, slide);
}
} // namespace content
