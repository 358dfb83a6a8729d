#pragma once
// Textured rectangles of the immediate-mode GUI in pixel coordinates: style backgrounds (nine-slice
// with fixed borders), content images and textures scripts draw (Graphics.DrawTexture). Each
// rectangle is one small chunk of the device's dynamic buffer drawn with a GUI material. Also the
// four built-in GUI materials and the lookup of the built-in resources the GUI loads by name.
#include <cstdint>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class Material;
class Object;
class Shader;
class Texture;

// One GUI vertex: position (z 0), colour, first texture coordinate; 24 bytes.
struct GUIVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};

// The geometry of one rectangle: 4 vertices and 6 indices without borders, else the 16-vertex
// grid with 54 indices. `vertices` holds 16 and `indices` 54. Returns the vertex count.
int FillGUITextureGeometry(const Rectf& screenRect, int textureWidth, int textureHeight, const Rectf& sourceRect,
                           int leftBorder, int rightBorder, int topBorder, int bottomBorder, ColorRGBA32 color,
                           GUIVertex* vertices, uint16_t* indices, int& indexCount);

// The 16-vertex nine-slice grid: columns at xs with us, rows at ys with vs (row 0 the rectangle's
// bottom edge on screen); `indices` receives 54.
void FillGUITextureGrid(const float xs[4], const float us[4], const float ys[4], const float vs[4], ColorRGBA32 color,
                        GUIVertex* vertices, uint16_t* indices);
// Draws that grid through the device's dynamic buffer with every pass of the material.
void DrawGUITextureGrid(const float xs[4], const float us[4], const float ys[4], const float vs[4], ColorRGBA32 color,
                        Material& material);

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder, int rightBorder,
                    int topBorder, int bottomBorder, ColorRGBA32 color, Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, ColorRGBA32 color, Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material);

// The scale a GUI draw gives the texture's coordinates: its own UV scale, times its data size
// over its surface size when it lives in a larger power-of-two surface.
Vector2f CalculateGUITextureScale(const Texture& texture);
// Whether the texture's data lies in a larger power-of-two surface (a two-dimensional texture of
// non-power-of-two size that can't be used as such and isn't padded on purpose).
bool IsGUITexturePadded(const Texture& texture);
// Binds the texture as the material's "_MainTex" with that scale and no offset.
void HandleGUITextureProps(Material& material, Texture* texture);

void InitializeGUIShaders();
Material* GetGUITextureMaterial();
Shader* GetGUITextureShader();
Material* GetGUIBlendMaterial();
Material* GetGUIBlitMaterial();
Material* GetGUITextMaterial();
// Tests and the GUI texture's class clean-up: forget the materials (destroyed with the objects).
void CleanupGUIMaterials();

// The engine's built-in resources by class and name, which lie above this layer; the player
// installs the lookup (null: nothing is found).
void SetGUIBuiltinResourceLookup(Object* (*lookup)(int classID, const char* name));
Object* FindGUIBuiltinResource(int classID, const char* name);
