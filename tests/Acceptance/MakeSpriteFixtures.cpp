// Writes the scenes the sprite, trail and line acceptance loads into the running player:
//   make-sprite-fixtures <folder>
// (see SpriteFixtures.h).
#include <filesystem>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/LineRenderer.h"
#include "Runtime/Filters/Mesh/SpriteRenderer.h"
#include "Runtime/Filters/Mesh/TrailRenderer.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/SpriteFixtures.h"
#include "tools/content/SampleParts.h"

namespace
{
using content::BuiltinSpriteMaterial;

// Takes two path ids, goID for the object and goID + 1 for its transform, so callers number their
// components from goID + 2. The object has no parent, which makes the local position its world
// position too.
GameObject* MakeObject(accept::FixtureScene& scene, const char* name, SInt32 goID, const Vector3f& position)
{
    auto* go = scene.Produce<GameObject>(ClassID(GameObject), goID);
    go->SetName(name);
    auto* transform = scene.Produce<Transform>(ClassID(Transform), goID + 1);
    transform->SetLocalPosition(position);
    GameObject::AddComponentInternal(*go, *transform);
    go->SetLayer(accept::kSpriteLayer);
    go->SetSelfActive(true);
    return go;
}

// Makes a renderer of type R under the class id R itself reports, so the two can't disagree. The
// material slot has to be counted before slot 0 is filled. The caller gets the renderer back to
// set what is particular to its type.
template <class R> R* AddRenderer(accept::FixtureScene& scene, GameObject& go, SInt32 pathID)
{
    auto* renderer = scene.Produce<R>(R::GetClassIDStatic(), pathID);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(BuiltinSpriteMaterial(), 0);
    GameObject::AddComponentInternal(go, *renderer);
    return renderer;
}

bool WriteSpritesScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    auto* texture = scene.Produce<Texture2D>(ClassID(Texture2D), 1);
    texture->SetName("Quadrants");
    auto* sprite = scene.Produce<Sprite>(ClassID(Sprite), 2);
    sprite->SetName("Quadrants");
    content::BuildQuadrantSprite(*texture, *sprite, accept::kSpriteSide, accept::kQuadrantColours);

    for (int i = 0; i < accept::kSpriteCount; ++i)
    {
        const std::string name = "Sprite " + std::to_string(i);
        // Each sprite takes three ids in a row: sprite 0 has 10, 11 and 12 for object, transform
        // and renderer, sprite 1 has 13, 14 and 15. Starting at 10 keeps them clear of the texture
        // and the sprite asset, 1 and 2, which all the renderers share.
        GameObject* go =
            MakeObject(scene, name.c_str(), 10 + 3 * i,
                       Vector3f(accept::kSpriteFirstX + accept::kSpriteStepX * float(i), accept::kSpriteY, 0));
        auto* renderer = AddRenderer<SpriteRenderer>(scene, *go, 12 + 3 * i);
        renderer->SetSprite(sprite);
        // One row of red, green and blue per sprite, so the tint table needs at least kSpriteCount
        // rows. Alpha is fixed at 1.
        const int* t = accept::kSpriteTints[i];
        renderer->SetColor(ColorRGBAf(float(t[0]) / 255.0f, float(t[1]) / 255.0f, float(t[2]) / 255.0f, 1.0f));
    }
    return scene.Write();
}

bool WriteTrailScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    GameObject* go = MakeObject(scene, accept::kTrailObject, 1, Vector3f(accept::kTrailStartX, accept::kTrailY, 0));
    auto* trail = AddRenderer<TrailRenderer>(scene, *go, 3);
    // Comes before all the settings below, so none of them is lost to it. The material that
    // AddRenderer set is given again afterwards for the same reason.
    trail->Reset();
    trail->SetMaterialCount(1);
    trail->SetMaterial(BuiltinSpriteMaterial(), 0);
    trail->SetTime(accept::kTrailTime);
    trail->SetWidth(accept::kTrailHeadWidth, accept::kTrailTailWidth);
    // With every key opaque white the trail keeps one colour from head to tail, and only its width
    // changes along it.
    for (ColorRGBA32& key : trail->GetColors().m_Keys)
        key = ColorRGBA32(255, 255, 255, 255);
    trail->SetMinVertexDistance(1.0f);
    trail->SetAutodestruct(true);
    return scene.Write();
}

bool WriteLineScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    GameObject* go = MakeObject(scene, accept::kLineObject, 1, Vector3f(0, 0, 0));
    auto* line = AddRenderer<LineRenderer>(scene, *go, 3);
    std::vector<Vector3f> points;
    // The table holds x and y only; every point lies in the plane z = 0.
    for (const auto& p : accept::kLinePoints)
        points.emplace_back(p[0], p[1], 0.0f);
    line->SetPositions(points);
    // The points are world positions. The object stands at the origin, so they would land in the
    // same place as local ones.
    line->SetUseWorldSpace(true);
    // The line narrows to nothing at its last point, which tells its start from its end.
    line->SetWidth(accept::kLineStartWidth, 0.0f);
    line->SetColors(ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255));
    return scene.Write();
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-sprite-fixtures", [](const std::filesystem::path& folder) {
        // The scenes are written in this order and the first failure stops the rest, leaving the
        // earlier files in the folder.
        return WriteSpritesScene((folder / accept::kSpritesScene).string()) &&
               WriteTrailScene((folder / accept::kTrailScene).string()) &&
               WriteLineScene((folder / accept::kLineScene).string());
    });
}
