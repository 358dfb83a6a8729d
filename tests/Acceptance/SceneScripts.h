#pragma once
// Script code of the scene acceptance: meshes, renderers and cameras built through the scripting
// interface in the running player, and the pixels their cameras drew (neutral header: plain
// results only).
class Texture;

namespace sceneaccept
{
struct Pixel
{
    int r = -1, g = -1, b = -1;
};

// Engine side: a shader "Test/Vertex Colored" that draws the mesh's vertex colours, registered
// with the player's shader registry (once) so that Shader.Find finds it.
bool RegisterVertexColourShader();

// A quad of vertex colour (r, g, b) built through the mesh setters on a MeshFilter and
// MeshRenderer with the vertex-colour shader, filling the middle half of the view of an
// orthographic camera whose targetTexture is a new 64 × 64 RenderTexture, cleared to (0, 0, 255).
bool BuildVertexColourQuad(int r, int g, int b);

// Two quads (left and right half of the view of a 64 × 64 target camera) sharing one "Diffuse"
// material whose _Color is (0, 255, 0).
bool BuildTwoQuadsSharingOneMaterial();
// Two quads (left and right half of the view of a 64 × 64 target camera), each with an "Unlit/Texture"
// material of its own showing one engine texture.
bool BuildTwoTexturedQuads(::Texture* left, ::Texture* right);
// renderer.material.color of the left quad.
void TintLeftQuad(int r, int g, int b);
// Camera.Render() of the scene's camera, outside the player's frame.
void RenderSceneCamera();
// Whether the graphics device is inside a frame now.
bool DeviceInsideFrame();

// A pixel of the scene camera's target, read through RenderTexture.active and Texture2D.ReadPixels.
Pixel TargetPixel(int x, int y);

// Destroys what the functions above made.
void RemoveScene();
} // namespace sceneaccept
