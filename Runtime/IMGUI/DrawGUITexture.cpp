/*
 * Draws textured rectangles for the GUI, either as one quad or as a three by three grid whose
 * borders keep their size. A draw reserves a chunk of the device's shared dynamic buffer, fills
 * it, releases it, and then draws it once for each material pass that can be set. The materials
 * are made on first use from shaders found through an installed lookup function, and kept until
 * cleanup. Texture scale is corrected for surfaces larger than their image data.
 */
#include "Runtime/IMGUI/DrawGUITexture.h"

#include <cmath>

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// These channels have to agree with the members of GUIVertex, because the chunk reserved with them
// is written through a GUIVertex pointer.
constexpr uint32_t kGUIChannels =
    (1 << kShaderChannelVertex) | (1 << kShaderChannelColor) | (1 << kShaderChannelTexCoord0);
constexpr int kTextureDimension2D = 2;
constexpr int kUsageModeAlwaysPadded = 6;

// While this is null, every builtin resource lookup answers null.
Object* (*gResourceLookup)(int, const char*) = nullptr;

// Held by id: a material destroyed with the other objects (a test's clean-up) is made again.
struct GUIMaterials
{
    PPtr<Material> texture;
    PPtr<Shader> textureShader;
    PPtr<Material> blend;
    PPtr<Material> blit;
    PPtr<Material> text;
};
GUIMaterials gMaterials;

// Rounds halves upwards for both signs: 2.5 becomes 3 and -2.5 becomes -2.
float Snap(float v)
{
    return std::floor(v + 0.5F);
}

// Clearing the lowest set bit leaves 0 only for a power of two: 64 & 63 is 0, while 96 & 95 is 64.
// Zero and negative sizes answer false.
bool IsPowerOfTwo(int v)
{
    return v > 0 && (v & (v - 1)) == 0;
}

Material* CreateGUIMaterial(const char* shaderName, Shader** shaderOut)
{
    auto* shader = static_cast<Shader*>(FindGUIBuiltinResource(ClassID(Shader), shaderName));
    if (shaderOut != nullptr)
        *shaderOut = shader;
    // Without a shader a bare material is still made, so callers get an object to work with and
    // the next call does not repeat the lookup.
    if (shader == nullptr)
    {
        Material* material = Material::CreateObjectFromCode();
        material->SetHideFlags(kHideAndDontSave);
        return material;
    }
    return Material::CreateMaterial(*shader, kHideAndDontSave);
}

// Makes the material again whenever the stored id no longer resolves. The clip texture is set up
// along with a new material only, not on each call.
Material* MakeOnce(PPtr<Material>& material, const char* shaderName, bool withClipTexture)
{
    if (material.Resolve() == nullptr)
    {
        material = CreateGUIMaterial(shaderName, nullptr);
        if (withClipTexture)
            InitializeGUIClipTexture();
    }
    return material.Resolve();
}
} // namespace

void SetGUIBuiltinResourceLookup(Object* (*lookup)(int classID, const char* name))
{
    gResourceLookup = lookup;
}

Object* FindGUIBuiltinResource(int classID, const char* name)
{
    return gResourceLookup != nullptr ? gResourceLookup(classID, name) : nullptr;
}

void InitializeGUIShaders()
{
    // The texture material alone decides whether anything is made; the shader id is written in the
    // same step, so the two belong together.
    if (gMaterials.texture.Resolve() != nullptr)
        return;
    Shader* shader = nullptr;
    gMaterials.texture = CreateGUIMaterial("Internal-GUITexture.shader", &shader);
    gMaterials.textureShader = shader;
}

Material* GetGUITextureMaterial()
{
    InitializeGUIShaders();
    return gMaterials.texture.Resolve();
}

Shader* GetGUITextureShader()
{
    InitializeGUIShaders();
    return gMaterials.textureShader.Resolve();
}

Material* GetGUIBlendMaterial()
{
    return MakeOnce(gMaterials.blend, "Internal-GUITextureClip.shader", true);
}

Material* GetGUIBlitMaterial()
{
    return MakeOnce(gMaterials.blit, "Internal-GUITextureBlit.shader", true);
}

Material* GetGUITextMaterial()
{
    return MakeOnce(gMaterials.text, "Internal-GUITextureClipText.shader", true);
}

// Forgets the ids only. The next getter finds nothing behind them and makes its material anew.
void CleanupGUIMaterials()
{
    gMaterials = GUIMaterials();
}

// Writes 4 vertices and 6 indices without borders, otherwise 16 and 54, and returns the vertex
// count. The caller must provide arrays of that size. Borders are in texture pixels and are used
// unscaled as screen units.
int FillGUITextureGeometry(const Rectf& screenRect, int textureWidth, int textureHeight, const Rectf& sourceRect,
                           int leftBorder, int rightBorder, int topBorder, int bottomBorder, ColorRGBA32 color,
                           GUIVertex* vertices, uint16_t* indices, int& indexCount)
{
    // Both edges are rounded rather than the origin and the size, so rectangles sharing an edge
    // still meet: x 0.4 with width 10.2 covers 0 to 11, and a neighbour starting at 10.6 begins at
    // 11.
    const float x0 = Snap(screenRect.x), x1 = Snap(screenRect.x + screenRect.width);
    const float y0 = Snap(screenRect.y), y1 = Snap(screenRect.y + screenRect.height);
    const float ul = sourceRect.x, ur = sourceRect.x + sourceRect.width;
    const float vb = sourceRect.y, vt = sourceRect.y + sourceRect.height;
    if (leftBorder == 0 && rightBorder == 0 && topBorder == 0 && bottomBorder == 0)
    {
        // The bottom edge y1 gets the lower texture coordinate vb, since screen y grows downwards
        // while texture v grows upwards.
        vertices[0] = GUIVertex{Vector3f(x0, y1, 0.0F), color, Vector2f(ul, vb)};
        vertices[1] = GUIVertex{Vector3f(x1, y1, 0.0F), color, Vector2f(ur, vb)};
        vertices[2] = GUIVertex{Vector3f(x0, y0, 0.0F), color, Vector2f(ul, vt)};
        vertices[3] = GUIVertex{Vector3f(x1, y0, 0.0F), color, Vector2f(ur, vt)};
        const uint16_t quad[6] = {0, 2, 1, 1, 2, 3};
        for (int i = 0; i < 6; ++i)
            indices[i] = quad[i];
        indexCount = 6;
        return 4;
    }
    // A size of 0 is replaced by 1 to keep the border divisions below finite.
    const float w = textureWidth > 0 ? static_cast<float>(textureWidth) : 1.0F;
    const float h = textureHeight > 0 ? static_cast<float>(textureHeight) : 1.0F;
    // With x from 0 to 100, borders 10 and 20 and a texture 40 wide, the columns stand at 0, 10,
    // 80 and 100 and, for a full source rectangle, sample at 0, 0.25, 0.5 and 1. Only the middle
    // part stretches.
    const float xs[4] = {x0, x0 + leftBorder, x1 - rightBorder, x1};
    const float us[4] = {ul, ul + leftBorder / w, ur - rightBorder / w, ur};
    // Rows from the bottom edge of the screen rectangle upwards.
    const float ys[4] = {y1, y1 - bottomBorder, y0 + topBorder, y0};
    const float vs[4] = {vb, vb + bottomBorder / h, vt - topBorder / h, vt};
    FillGUITextureGrid(xs, us, ys, vs, color, vertices, indices);
    indexCount = 54;
    return 16;
}

void FillGUITextureGrid(const float xs[4], const float us[4], const float ys[4], const float vs[4], ColorRGBA32 color,
                        GUIVertex* vertices, uint16_t* indices)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            vertices[4 * row + column] =
                GUIVertex{Vector3f(xs[column], ys[row], 0.0F), color, Vector2f(us[column], vs[row])};
    int n = 0;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            const uint16_t v = static_cast<uint16_t>(4 * row + column);
            // Two triangles wound like those of the plain quad: v is the cell's first corner, v +
            // 1 the next column and v + 4 the next row. The first cell gives 0, 4, 1, 1, 4, 5, and
            // nine cells give the 54 indices.
            const uint16_t cell[6] = {v,
                                      static_cast<uint16_t>(v + 4),
                                      static_cast<uint16_t>(v + 1),
                                      static_cast<uint16_t>(v + 1),
                                      static_cast<uint16_t>(v + 4),
                                      static_cast<uint16_t>(v + 5)};
            for (int i = 0; i < 6; ++i)
                indices[n++] = cell[i];
        }
}

// Takes positions and coordinates as they are, without rounding, and draws with the material as
// the caller set it up; no texture is assigned here.
void DrawGUITextureGrid(const float xs[4], const float us[4], const float ys[4], const float vs[4], ColorRGBA32 color,
                        Material& material)
{
    if (!IsGfxDevice())
        return;
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertexData = nullptr;
    void* indexData = nullptr;
    if (!vbo.GetChunk(kGUIChannels, 16, 54, DynamicVBO::kChunkTriangles, &vertexData, &indexData))
        return;
    FillGUITextureGrid(xs, us, ys, vs, color, static_cast<GUIVertex*>(vertexData), static_cast<uint16_t*>(indexData));
    // The vertices and indices must be complete before the release, and the chunk has to be
    // released before it is drawn.
    vbo.ReleaseChunk(16, 54);
    const int passes = material.GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
        if (const ChannelAssigns* channels = material.SetPass(pass))
            vbo.DrawChunk(*channels);
}

// True for a 2D texture with a side that is not a power of two, such as 100 by 64, unless its
// settings allow such sizes or its usage mode rules padding out.
bool IsGUITexturePadded(const Texture& texture)
{
    const int dataWidth = texture.GetDataWidth(), dataHeight = texture.GetDataHeight();
    return texture.GetDimension() == kTextureDimension2D && (!IsPowerOfTwo(dataWidth) || !IsPowerOfTwo(dataHeight)) &&
           !texture.IsNPOTAllowed() && static_cast<int>(texture.GetUsageMode()) != kUsageModeAlwaysPadded;
}

Vector2f CalculateGUITextureScale(const Texture& texture)
{
    Vector2f scale(texture.GetUVScaleX(), texture.GetUVScaleY());
    const int dataWidth = texture.GetDataWidth(), dataHeight = texture.GetDataHeight();
    if (IsGUITexturePadded(texture))
    {
        // Both sizes are reduced by the mip levels the global limit skips. With data 100 wide, a
        // surface of 128 and a limit of 1, the factor is 50 / 64 = 0.78125, so coordinate 1 lands
        // on the edge of the image and not in the padding.
        const int shift = texture.HasMipMap() ? Texture::GetMasterTextureLimit() : 0;
        const int surfaceWidth = texture.GetGLWidth() >> shift, surfaceHeight = texture.GetGLHeight() >> shift;
        // The shift can bring a small surface down to 0; the scale is then left alone instead of
        // dividing by zero.
        if (surfaceWidth >= 1)
            scale.x *= static_cast<float>(dataWidth >> shift) / static_cast<float>(surfaceWidth);
        if (surfaceHeight >= 1)
            scale.y *= static_cast<float>(dataHeight >> shift) / static_cast<float>(surfaceHeight);
    }
    return scale;
}

void HandleGUITextureProps(Material& material, Texture* texture)
{
    static Fennic::FastPropertyName mainTex("_MainTex");
    material.SetTexture(mainTex, texture);
    // A null texture is still assigned, but the scale and offset keep their former values.
    if (texture == nullptr)
        return;
    material.SetTextureScale(mainTex, CalculateGUITextureScale(*texture));
    material.SetTextureOffset(mainTex, Vector2f(0.0F, 0.0F));
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder, int rightBorder,
                    int topBorder, int bottomBorder, ColorRGBA32 color, Material* material)
{
    InitializeGUIShaders();
    if (texture == nullptr)
    {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    if (!IsGfxDevice())
        return;
    // This test has to stay the same as the one in FillGUITextureGeometry: it sizes the chunk, and
    // a mismatch would let 16 vertices be written into room for 4.
    const bool plain = leftBorder == 0 && rightBorder == 0 && topBorder == 0 && bottomBorder == 0;
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertexData = nullptr;
    void* indexData = nullptr;
    if (!vbo.GetChunk(kGUIChannels, plain ? 4 : 16, plain ? 6 : 54, DynamicVBO::kChunkTriangles, &vertexData,
                      &indexData))
        return;
    int indexCount = 0;
    const int vertexCount = FillGUITextureGeometry(
        screenRect, texture->GetDataWidth(), texture->GetDataHeight(), sourceRect, leftBorder, rightBorder, topBorder,
        bottomBorder, color, static_cast<GUIVertex*>(vertexData), static_cast<uint16_t*>(indexData), indexCount);
    vbo.ReleaseChunk(vertexCount, indexCount);

    // The default material exists by now because of the call at the top. A material passed in is
    // changed by the draw: its main texture, scale and offset stay set afterwards.
    Material* drawn = material != nullptr ? material : gMaterials.texture.Resolve();
    if (drawn == nullptr)
        return;
    drawn->GetProperties();
    drawn->MarkPropertiesChanged();
    HandleGUITextureProps(*drawn, texture);
    const int passes = drawn->GetPassCount();
    // A pass that yields no channel assignments is skipped; the others draw the same chunk again.
    for (int pass = 0; pass < passes; ++pass)
        if (const ChannelAssigns* channels = drawn->SetPass(pass))
            vbo.DrawChunk(*channels);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, ColorRGBA32 color, Material* material)
{
    // The unit rectangle selects the whole texture.
    DrawGUITexture(screenRect, texture, Rectf(0.0F, 0.0F, 1.0F, 1.0F), leftBorder, rightBorder, topBorder, bottomBorder,
                   color, material);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf(0.0F, 0.0F, 1.0F, 1.0F), 0, 0, 0, 0, color, material);
}
