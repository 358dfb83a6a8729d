// The samples drawn with the built-in sprite material: sprites, lines and trails, and text
// meshes (whose font brings its own material).
#include <cmath>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Filters/Mesh/LineRenderer.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Mesh/SpriteRenderer.h"
#include "Runtime/Filters/Mesh/TrailRenderer.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "tools/content/SampleBuilders.h"
#include "tools/content/SampleParts.h"

namespace content
{
namespace
{
// The screen is 320 units high: a unit a point of the game view.
constexpr float kPointCameraSize = 160.0f;

template <class R> R* AddSpriteMaterialRenderer(SceneObjects& scene, GameObject* go)
{
    auto* renderer = static_cast<R*>(scene.Component(go, R::GetClassIDStatic()));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(BuiltinSpriteMaterial(), 0);
    return renderer;
}

// A point on a circle of `radius` about `centre` at `degrees`, in the xy plane.
Vector3f OnCircle(const Vector3f& centre, float radius, float degrees)
{
    const float a = degrees * (kPI / 180.0f);
    return centre + Vector3f(std::cos(a) * radius, std::sin(a) * radius, 0);
}
} // namespace

// A wheel of eight sprites of one four-coloured picture (red, green, blue and white quadrants),
// each tinted its own colour, turning about the middle of a dark ground while each sprite spins
// the other way; a ninth, untinted and twice the size, in the middle.
void BuildSpritesSample(builders::FileBuild& build)
{
    static const int kQuadrants[4][3] = {{230, 40, 40}, {40, 200, 60}, {50, 80, 230}, {250, 250, 250}};
    static const int kTints[8][3] = {{255, 255, 255}, {255, 200, 120}, {255, 120, 200}, {150, 255, 150},
                                     {150, 200, 255}, {255, 255, 120}, {200, 150, 255}, {120, 255, 255}};
    SceneObjects scene(build);
    SampleCamera(scene, Vector3f(0, 0, -10), Vector3f(0, 0, 0), SampleColour(25, 25, 35), kPointCameraSize);
    auto* texture = scene.Asset<Texture2D>("Quadrants");
    auto* sprite = scene.Asset<Sprite>("Quadrants");
    BuildQuadrantSprite(*texture, *sprite, 32, kQuadrants);

    GameObject* wheel = scene.Object("Wheel");
    for (int i = 0; i < 8; ++i)
    {
        const std::string name = "Sprite " + std::to_string(i);
        GameObject* go = scene.Object(name.c_str(), true, wheel);
        go->GetTransformPtr()->SetLocalPosition(OnCircle(Vector3f(0, 0, 0), 110.0f, 45.0f * float(i)));
        go->GetTransformPtr()->SetLocalScale(Vector3f(1.2f, 1.2f, 1));
        auto* renderer = AddSpriteMaterialRenderer<SpriteRenderer>(scene, go);
        renderer->SetSprite(sprite);
        renderer->SetColor(SampleColour(kTints[i][0], kTints[i][1], kTints[i][2]));
    }
    GameObject* middle = scene.Object("Middle");
    middle->GetTransformPtr()->SetLocalScale(Vector3f(2.4f, 2.4f, 1));
    AddSpriteMaterialRenderer<SpriteRenderer>(scene, middle)->SetSprite(sprite);
    std::vector<SampleTrack> tracks = {{"", {}, {{0, 0, 0}, {0, 0, 120}, {0, 0, 240}, {0, 0, 360}}}};
    for (int i = 0; i < 8; ++i)
        tracks.push_back({"Sprite " + std::to_string(i), {}, {{0, 0, 0}, {0, 0, -240}, {0, 0, -480}, {0, 0, -720}}});
    PlaySampleClip(scene, wheel, SampleLoopClip(scene, "Turn", 6.0f, tracks));
    PlaySampleClip(scene, middle,
                   SampleLoopClip(scene, "Spin", 3.0f, {{"", {}, {{0, 0, 0}, {0, 0, 180}, {0, 0, 360}}}}));
}

// A trail head flying a figure of eight and leaving a tapering trail that fades from yellow to
// red behind it, and a zigzag line from white to cyan, tapering too, rocking back and forth.
void BuildLinesSample(builders::FileBuild& build)
{
    SceneObjects scene(build);
    SampleCamera(scene, Vector3f(0, 0, -10), Vector3f(0, 0, 0), SampleColour(15, 20, 45), kPointCameraSize);

    GameObject* head = scene.Object("Trail Head");
    std::vector<Vector3f> eight;
    for (int i = 0; i <= 16; ++i)
    {
        const float t = float(i) / 16.0f * 2.0f * kPI;
        eight.emplace_back(180.0f * std::sin(t), 50.0f + 60.0f * std::sin(2.0f * t), 0);
    }
    head->GetTransformPtr()->SetLocalPosition(eight[0]);
    auto* trail = AddSpriteMaterialRenderer<TrailRenderer>(scene, head);
    trail->SetTime(1.2f);
    trail->SetWidth(24.0f, 2.0f);
    const ColorRGBA32 keys[5] = {
        {255, 240, 60, 255}, {255, 190, 40, 255}, {255, 130, 30, 255}, {240, 70, 30, 255}, {200, 30, 30, 255}};
    for (int i = 0; i < 5; ++i)
        trail->GetColors().m_Keys[i] = keys[i];
    trail->SetMinVertexDistance(2.0f);
    PlaySampleClip(scene, head, SampleLoopClip(scene, "Figure Eight", 4.0f, {{"", eight, {}}}));

    GameObject* zigzag = scene.Object("Zigzag");
    zigzag->GetTransformPtr()->SetLocalPosition(Vector3f(0, -90, 0));
    auto* line = AddSpriteMaterialRenderer<LineRenderer>(scene, zigzag);
    std::vector<Vector3f> points;
    for (int i = 0; i < 9; ++i)
        points.emplace_back(-200.0f + 50.0f * float(i), (i % 2 == 0) ? -30.0f : 30.0f, 0);
    line->SetPositions(points);
    line->SetUseWorldSpace(false);
    line->SetWidth(18.0f, 4.0f);
    line->SetColors(ColorRGBA32(255, 255, 255, 255), ColorRGBA32(40, 220, 230, 255));
    PlaySampleClip(scene, zigzag,
                   SampleLoopClip(scene, "Rock", 3.0f, {{"", {}, {{0, 0, -12}, {0, 0, 12}, {0, 0, -12}}}}));
}

// Text meshes of the built-in font over a dark ground: "KESTO" in gold, swaying, and below it
// "text mesh" in light blue turning about its upright middle.
void BuildTextMeshSample(builders::FileBuild& build)
{
    SceneObjects scene(build);
    SampleCamera(scene, Vector3f(0, 0, -10), Vector3f(0, 0, 0), SampleColour(30, 20, 40), kPointCameraSize);
    const struct
    {
        const char* name;
        const char* text;
        Vector3f position;
        ColorRGBA32 colour;
        float size;
    } words[2] = {{"Title", "KESTO", Vector3f(0, 50, 0), ColorRGBA32(250, 200, 60, 255), 10.0f},
                  {"Caption", "text mesh", Vector3f(0, -70, 0), ColorRGBA32(140, 200, 255, 255), 5.0f}};
    GameObject* objects[2];
    for (int i = 0; i < 2; ++i)
    {
        GameObject* go = scene.Object(words[i].name);
        go->GetTransformPtr()->SetLocalPosition(words[i].position);
        auto* text = static_cast<TextMesh*>(scene.Component(go, ClassID(TextMesh)));
        text->SetText(words[i].text);
        text->SetFontSize(48);
        text->SetCharacterSize(words[i].size);
        text->SetAnchor(4);
        text->SetAlignment(1);
        text->SetColor(words[i].colour);
        // The built-in font's material, which the font's glyph texture is drawn with.
        auto* renderer = static_cast<MeshRenderer*>(scene.Component(go, ClassID(MeshRenderer)));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(BuiltinMaterial("Arial.ttf"), 0);
        objects[i] = go;
    }
    PlaySampleClip(scene, objects[0],
                   SampleLoopClip(scene, "Sway", 4.0f, {{"", {}, {{0, 0, -10}, {0, 0, 10}, {0, 0, -10}}}}));
    PlaySampleClip(scene, objects[1],
                   SampleLoopClip(scene, "Turn", 5.0f, {{"", {}, {{0, 0, 0}, {0, 120, 0}, {0, 240, 0}, {0, 360, 0}}}}));
}
} // namespace content
