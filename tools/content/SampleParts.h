#pragma once
// What the sample scenes are made of: a camera drawing to the screen, unlit flat-coloured
// materials, quad and box meshes, mesh renderers, and looping legacy clips that move a transform
// (so a sample moves with no script of its own).
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "tools/content/SceneObjects.h"

class Sprite;
class Texture2D;

namespace content
{
// A colour from 0-255 channels, opaque.
ColorRGBAf SampleColour(int r, int g, int b);

// A camera "Main Camera" drawing to the screen from `position` turned by `degrees`, cleared to
// `clear`; orthographic of that size when `orthographicSize` is above 0, else perspective.
Camera* SampleCamera(SceneObjects& scene, const Vector3f& position, const Vector3f& degrees, const ColorRGBAf& clear,
                     float orthographicSize = 0);

// A shader of that text.
Shader* SampleShader(SceneObjects& scene, const char* name, const char* text);
// A material of `shader` whose "_Color" is `colour`.
Material* SampleMaterial(SceneObjects& scene, const char* name, Shader* shader, const ColorRGBAf& colour);

// A quad in the xy plane from (x0, y0) to (x1, y1).
Mesh* SampleQuadMesh(SceneObjects& scene, const char* name, float x0, float y0, float x1, float y1);
// A box of that size about its centre, its faces' normals outward.
Mesh* SampleBoxMesh(SceneObjects& scene, const char* name, const Vector3f& size);

// A skinned strip along x of that half width: the quad from 0 to 1 follows bone 0, the quad from
// 1 to 2 bone 1 (bind poses identity and translation by -1: bone 1 at the elbow (1, 0, 0)).
void BuildTwoBoneArmMesh(Mesh& mesh, float halfWidth);

// A mesh filter and a mesh renderer on `go` drawing `mesh` with `material`.
void AddSampleMesh(SceneObjects& scene, GameObject* go, Mesh* mesh, Material* material);
// An object `name` at `position` drawing `mesh` with `material`.
GameObject* SampleMeshObject(SceneObjects& scene, const char* name, const Vector3f& position, Mesh* mesh,
                             Material* material, GameObject* parent = nullptr);

// The material of the engine's resource table by that name (the built-in font's is "Arial.ttf"),
// as a reference into the engine's resource file; null when the table has none.
PPtr<Material> BuiltinMaterial(const char* name);
// The built-in sprite material ("Sprites-Default.mat").
PPtr<Material> BuiltinSpriteMaterial();
// Fills `texture` (side x side, ARGB) with four quadrants of the colours quadrants[0] to [3]
// (bottom-left, bottom-right, top-left, top-right) and makes `sprite` the whole of it at one pixel
// a unit, its pivot in the middle, its texture coordinates computed from the positions.
void BuildQuadrantSprite(Texture2D& texture, Sprite& sprite, int side, const int (&quadrants)[4][3]);

// One moving part of a looping clip: the transform at `path` (below the animated object; "" for
// the object itself) through `positions` or `angles` (euler degrees), evenly over the clip's
// length, the last key equal to the first so the loop has no jump.
struct SampleTrack
{
    std::string path;
    std::vector<Vector3f> positions;
    std::vector<Vector3f> angles;
};
// A legacy clip of `seconds` looping those tracks.
AnimationClip* SampleLoopClip(SceneObjects& scene, const char* name, float seconds,
                              const std::vector<SampleTrack>& tracks);
// An Animation on `go` playing `clip` on awake, looping, whether seen or not.
void PlaySampleClip(SceneObjects& scene, GameObject* go, AnimationClip* clip);
} // namespace content
