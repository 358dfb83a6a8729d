/*
 * Makes the common parts of a sample scene (camera, materials, meshes, a sprite and looping clips)
 * by adding objects, components and assets to the caller's SceneObjects. A typical path runs from
 * shader to material, then with a mesh into a game object, and from pose lists to a clip that an
 * Animation component loops. The two-bone mesh and the quadrant sprite instead fill objects the
 * caller has already created. No state is kept between calls, so the only order needed is that a
 * part exists before it is handed to the next.
 */
#include "tools/content/SampleParts.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tools/builders/PlayDataBuilders.h"

namespace content
{
namespace
{
// Keys at even times over `seconds`, each slope the central difference of its neighbours (the
// loop's ends meet, so the first and last keys take theirs across the wrap): a curve without
// stops at its keys.
template <class Keys, class T> void LoopKeys(Keys& keys, const std::vector<T>& values, float seconds)
{
    const int n = static_cast<int>(values.size());
    if (n == 0)
        return;
    // The last key lands exactly on the clip's end: five values over 4 seconds give a step of 1
    // and keys at 0, 1, 2, 3 and 4. A single value becomes one key at time 0, and the step then
    // only avoids dividing by zero.
    const float step = n > 1 ? seconds / float(n - 1) : seconds;
    for (int i = 0; i < n; ++i)
    {
        KeyframeTpl<T> key(step * float(i), values[i]);
        // Keys 0 and n - 1 are the same pose: their neighbours across the wrap are 1 and n - 2.
        const T& before = values[i > 0 ? i - 1 : (n > 2 ? n - 2 : 0)];
        const T& after = values[i < n - 1 ? i + 1 : (n > 1 ? 1 : 0)];
        // With five values one second apart, key 0 gets (values[1] - values[3]) / 2 and key 4 the
        // same, so the speed doesn't jump where the loop restarts. This relies on the caller
        // repeating the first pose as the last.
        const T slope = (after - before) * (0.5f / step);
        // One or two values give no usable central difference, so they get flat slopes;
        // multiplying by zero yields a zero of T for vectors and quaternions alike.
        key.inSlope = key.outSlope = n > 2 ? slope : values[0] * 0.0f;
        keys.push_back(key);
    }
}
} // namespace

// Takes channels from 0 to 255 without clamping and always returns an opaque colour; 51 becomes
// 0.2.
ColorRGBAf SampleColour(int r, int g, int b)
{
    return ColorRGBAf(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f);
}

Camera* SampleCamera(SceneObjects& scene, const Vector3f& position, const Vector3f& degrees, const ColorRGBAf& clear,
                     float orthographicSize)
{
    GameObject* go = scene.Object("Main Camera");
    go->GetTransformPtr()->SetLocalPosition(position);
    go->GetTransformPtr()->SetLocalEulerAngles(degrees);
    auto* camera = static_cast<Camera*>(scene.Component(go, ClassID(Camera)));
    camera->SetClearFlags(Camera::kSolidColor);
    camera->SetBackgroundColor(clear);
    // Zero or a negative size leaves the camera's projection as the component was created. A
    // positive one is half the view's height, so 5 shows 10 units from bottom to top.
    if (orthographicSize > 0)
    {
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(orthographicSize);
    }
    return camera;
}

Shader* SampleShader(SceneObjects& scene, const char* name, const char* text)
{
    auto* shader = scene.Asset<Shader>(name);
    shader->SetScriptDontDirty(text);
    shader->SetName(name);
    return shader;
}

Material* SampleMaterial(SceneObjects& scene, const char* name, Shader* shader, const ColorRGBAf& colour)
{
    auto* material = scene.Asset<Material>(name);
    material->SetShader(shader);
    // The tint is written under the _Color property, so it shows only with a shader that reads
    // that name.
    material->GetSavedProperties().m_Colors[Material::Name("_Color")] = colour;
    return material;
}

// The quad lies at z = 0 and faces -z, towards a camera looking along +z. Pass x0 < x1 and y0 <
// y1: swapping just one pair reverses the winding, and the quad would then face away from its
// normals.
Mesh* SampleQuadMesh(SceneObjects& scene, const char* name, float x0, float y0, float x1, float y1)
{
    auto* mesh = scene.Asset<Mesh>(name);
    const Vector3f corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    mesh->SetVertices(corners, 4);
    const Vector3f normals[4] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh->SetNormals(normals, 4);
    const uint32_t triangles[6] = {0, 2, 1, 0, 3, 2};
    mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles);
    mesh->RecalculateBounds();
    return mesh;
}

// Corners are not shared between faces, because each needs its own face's normal for flat shading:
// 6 faces of 4 give 24 vertices and 36 indices. The box is centred on its origin.
Mesh* SampleBoxMesh(SceneObjects& scene, const char* name, const Vector3f& size)
{
    auto* mesh = scene.Asset<Mesh>(name);
    const Vector3f h = size * 0.5f;
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<uint32_t> triangles;
    // Each face: its normal along one axis, its corners spanned by the two others.
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f})
        {
            Vector3f normal(0, 0, 0);
            normal[axis] = side;
            // The cyclic order gives (y, z) for x, (z, x) for y and (x, y) for z. Taking the other
            // axes in ascending order would mirror the y faces and turn their triangles inward.
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            // Must be read before the corners are pushed, as the face's indices count from it; the
            // third face starts at 8.
            const auto first = static_cast<uint32_t>(positions.size());
            for (const auto& [a, b] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
            {
                Vector3f corner;
                corner[axis] = side * h[axis];
                corner[u] = a * h[u];
                corner[v] = b * h[v];
                positions.push_back(corner);
                normals.push_back(normal);
            }
            // Wound clockwise seen from outside, as the engine's front faces are (u, v and the
            // face's axis are right-handed for every axis).
            if (side > 0)
                triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
            else
                triangles.insert(triangles.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
        }
    mesh->SetVertices(positions.data(), static_cast<uint32_t>(positions.size()));
    mesh->SetNormals(normals.data(), static_cast<uint32_t>(normals.size()));
    mesh->SetIndices(triangles.data(), static_cast<uint32_t>(triangles.size()), 0, kPrimitiveTriangles);
    mesh->RecalculateBounds();
    return mesh;
}

// Two unit-long segments lie along x, the first four vertices following bone 0 and the last four
// bone 1, each at full weight. The corners at x = 1 are doubled so that each segment stays rigid
// when the elbow bends. A renderer using this mesh must list its bones in the same order.
void BuildTwoBoneArmMesh(Mesh& mesh, float halfWidth)
{
    const float h = halfWidth;
    const Vector3f positions[8] = {{0, -h, 0}, {1, -h, 0}, {1, h, 0}, {0, h, 0},
                                   {1, -h, 0}, {2, -h, 0}, {2, h, 0}, {1, h, 0}};
    mesh.SetVertices(positions, 8);
    const uint32_t indices[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    mesh.SetIndices(indices, 12, 0, kPrimitiveTriangles);
    BoneInfluence skin[8];
    for (int i = 0; i < 8; ++i)
        skin[i] = {{1, 0, 0, 0}, {i < 4 ? 0 : 1, 0, 0, 0}};
    mesh.SetSkin(skin, 8);
    Matrix4x4f elbow;
    // A bind pose takes mesh space into the bone's space: the elbow rests at x = 1, so a vertex
    // there maps to 0 and turns about the joint.
    elbow.SetTranslate(Vector3f(-1, 0, 0));
    mesh.SetBindPoses({Matrix4x4f::identity, elbow});
    mesh.RecalculateBounds();
}

void AddSampleMesh(SceneObjects& scene, GameObject* go, Mesh* mesh, Material* material)
{
    auto* filter = static_cast<MeshFilter*>(scene.Component(go, ClassID(MeshFilter)));
    filter->SetSharedMesh(PPtr<Mesh>(mesh));
    auto* renderer = static_cast<MeshRenderer*>(scene.Component(go, ClassID(MeshRenderer)));
    renderer->SetSharedMesh(PPtr<Mesh>(mesh));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material, 0);
}

GameObject* SampleMeshObject(SceneObjects& scene, const char* name, const Vector3f& position, Mesh* mesh,
                             Material* material, GameObject* parent)
{
    GameObject* go = scene.Object(name, true, parent);
    go->GetTransformPtr()->SetLocalPosition(position);
    AddSampleMesh(scene, go, mesh, material);
    return go;
}

// Matches both name and class, since a name alone need not identify a material. An unknown name
// gives a null reference, not an error.
PPtr<Material> BuiltinMaterial(const char* name)
{
    for (const BuiltinResourceRow& row : GetBuiltinResourceRows())
        if (std::string(row.name) == name && std::string(row.className) == "Material")
            return PPtr<Material>::FromInstanceID(GetPersistentManager().GetInstanceIDFromPathAndFileID(
                builders::kBuiltinResourcesFile, row.localIdentifier));
    return PPtr<Material>();
}

PPtr<Material> BuiltinSpriteMaterial()
{
    return BuiltinMaterial("Sprites-Default.mat");
}

// Pass an even side: 64 gives a quad from -32 to 32 at one pixel per unit, while 5 would halve to
// 2 and span only 4 pixels. Quadrants run low left, low right, high left, high right.
void BuildQuadrantSprite(Texture2D& texture, Sprite& sprite, int side, const int (&quadrants)[4][3])
{
    const int half = side / 2;
    texture.InitTexture(side, side, kTexFormatARGB32);
    uint8_t* p = texture.GetRawImageData();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x, p += 4)
        {
            // With side 64, pixel (40, 10) is in the right half of the lower rows and takes
            // quadrants[1].
            const int* c = quadrants[(y >= half ? 2 : 0) + (x >= half ? 1 : 0)];
            p[0] = 255;
            p[1] = uint8_t(c[0]);
            p[2] = uint8_t(c[1]);
            p[3] = uint8_t(c[2]);
        }
    sprite.Initialize(Rectf(0, 0, float(side), float(side)), Vector2f(0, 0), Vector4f(0, 0, 0, 0), 1.0f);
    SpriteRenderData& rd = sprite.GetWritableRenderData();
    rd.texture = &texture;
    const float h = float(half);
    for (const Vector3f& v : {Vector3f(-h, -h, 0), Vector3f(h, -h, 0), Vector3f(h, h, 0), Vector3f(-h, h, 0)})
        rd.vertices.push_back(SpriteVertex{v, Vector2f(0, 0)});
    rd.indices = {0, 1, 2, 0, 2, 3};
    rd.textureRect = Rectf(0, 0, float(side), float(side));
    rd.settingsRaw = SpriteRenderData::kComputeUVs;
    // A position maps to texture pixel position × 1 + the pivot's pixel (the middle).
    rd.uvTransform = Vector4f(1.0f, h, 1.0f, h);
}

// Positions and angles are keyed independently over the same duration, so three positions and five
// angles in 4 seconds get keys every 2 seconds and every second. An empty list adds no curve,
// leaving that property of the transform unanimated.
AnimationClip* SampleLoopClip(SceneObjects& scene, const char* name, float seconds,
                              const std::vector<SampleTrack>& tracks)
{
    auto* clip = scene.Asset<AnimationClip>(name);
    clip->SetAnimationType(1);
    clip->SetWrapMode(kWrapModeLoop);
    for (const SampleTrack& track : tracks)
    {
        if (!track.positions.empty())
        {
            AnimationClip::Vector3Curve curve;
            curve.path = track.path;
            LoopKeys(curve.curve.GetKeys(), track.positions, seconds);
            clip->GetPositionCurves().push_back(curve);
        }
        if (!track.angles.empty())
        {
            std::vector<Quaternionf> rotations;
            for (const Vector3f& degrees : track.angles)
                rotations.push_back(EulerToQuaternion(degrees * (kPI / 180.0f)));
            AnimationClip::QuaternionCurve curve;
            curve.path = track.path;
            LoopKeys(curve.curve.GetKeys(), rotations, seconds);
            clip->GetRotationCurves().push_back(curve);
        }
    }
    return clip;
}

void PlaySampleClip(SceneObjects& scene, GameObject* go, AnimationClip* clip)
{
    auto* animation = static_cast<Animation*>(scene.Component(go, ClassID(Animation)));
    animation->SetClip(clip);
    animation->SetClips({PPtr<AnimationClip>(clip)});
    animation->SetWrapMode(kWrapModeLoop);
    animation->SetPlayAutomatically(true);
    // Keeps the clip running even while nothing it moves is visible.
    animation->SetCullingType(Animation::kCulling_AlwaysAnimate);
}
} // namespace content
