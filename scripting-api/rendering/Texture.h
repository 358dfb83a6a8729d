#pragma once
// KestoEngine.Texture, Texture2D and RenderTexture: script handles of the engine's textures, and
// the enumerations of their settings with the numbers the engine stores. Texture's size members
// are virtual (get_width, set_width, get_height, set_height, in that order): a plain texture's
// size is read-only and a render texture overrides all four. Texture2D adds textures made by
// scripts with pixel access, upload and screen capture; RenderTexture render targets made by
// scripts. Every engine operation is an internal call.
#include "scripting-api/core/Object.h"
#include "scripting-api/math/Shapes.h" // Color, Rect

namespace KestoEngine
{
enum class FilterMode : int32_t
{
    Point = 0,
    Bilinear = 1,
    Trilinear = 2,
};

enum class RenderTextureFormat : int32_t
{
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    RGB565 = 4,
    ARGB4444 = 5,
    ARGB1555 = 6,
    Default = 7,
    DefaultHDR = 9,
    ARGBFloat = 11,
    RGFloat = 12,
    RGHalf = 13,
    RFloat = 14,
    RHalf = 15,
    R8 = 16,
    ARGBInt = 17,
    RGInt = 18,
    RInt = 19,
};

enum class TextureFormat : int32_t
{
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    RGB565 = 7,
    DXT1 = 10,
    DXT5 = 12,
    RGBA4444 = 13,
    BGRA32 = 14,
    PVRTC_RGB2 = 30,
    PVRTC_RGBA2 = 31,
    PVRTC_RGB4 = 32,
    PVRTC_RGBA4 = 33,
    ETC_RGB4 = 34,
    ATC_RGB4 = 35,
    ATC_RGBA8 = 36,
    ATF_RGB_DXT1 = 38,
    ATF_RGBA_JPG = 39,
    ATF_RGB_JPG = 40,
    EAC_R = 41,
    EAC_R_SIGNED = 42,
    EAC_RG = 43,
    EAC_RG_SIGNED = 44,
    ETC2_RGB = 45,
    ETC2_RGBA1 = 46,
    ETC2_RGBA8 = 47,
    ASTC_RGB_4x4 = 48,
    ASTC_RGB_5x5 = 49,
    ASTC_RGB_6x6 = 50,
    ASTC_RGB_8x8 = 51,
    ASTC_RGB_10x10 = 52,
    ASTC_RGB_12x12 = 53,
    ASTC_RGBA_4x4 = 54,
    ASTC_RGBA_5x5 = 55,
    ASTC_RGBA_6x6 = 56,
    ASTC_RGBA_8x8 = 57,
    ASTC_RGBA_10x10 = 58,
    ASTC_RGBA_12x12 = 59,
    // Second names of the PVRTC formats.
    PVRTC_2BPP_RGB = 30,
    PVRTC_2BPP_RGBA = 31,
    PVRTC_4BPP_RGB = 32,
    PVRTC_4BPP_RGBA = 33,
};

class Texture : public Object
{
    BRASK_CLASS(Texture, Object)
public:
    // The engine texture's data size. Setting it is only possible on a render texture: here it
    // raises System.Exception "not implemented".
    virtual int32_t get_width();
    virtual void set_width(int32_t value);
    virtual int32_t get_height();
    virtual void set_height(int32_t value);
    void set_filterMode(FilterMode value);

    static int32_t Internal_GetWidth(Texture* texture);
    static int32_t Internal_GetHeight(Texture* texture);
};

class Texture2D : public Texture
{
    BRASK_CLASS(Texture2D, Texture)
public:
    // `new Texture2D(width, height)`: ARGB32 with mip maps, sRGB, readable.
    void Ctor(int32_t width, int32_t height);
    void Ctor(int32_t width, int32_t height, TextureFormat format, bool mipmap);
    static Texture2D* New(int32_t width, int32_t height);
    static Texture2D* New(int32_t width, int32_t height, TextureFormat format, bool mipmap);
    static void Internal_Create(Texture2D* self, int32_t width, int32_t height, TextureFormat format, bool mipmap,
                                bool linear, intptr_t nativeTex);

    static Texture2D* get_whiteTexture();
    void SetPixel(int32_t x, int32_t y, Color color);
    Color GetPixelBilinear(float u, float v);
    void Apply();
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    // Copies the rectangle of the active render target (the screen when none) to (destX, destY).
    void ReadPixels(Rect source, int32_t destX, int32_t destY);
};

class RenderTexture : public Texture
{
    BRASK_CLASS(RenderTexture, Texture)
public:
    // `new RenderTexture(width, height, depth, format)`: no device surfaces until Create() or the
    // first time it is made active.
    void Ctor(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format);
    static RenderTexture* New(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format);
    static void Internal_CreateRenderTexture(RenderTexture* self);

    int32_t get_width() override;
    void set_width(int32_t value) override;
    int32_t get_height() override;
    void set_height(int32_t value) override;
    // Bits of the depth buffer: 0 none, up to 16 a 16-bit buffer, more a 24-bit one.
    void set_depth(int32_t value);
    void set_format(RenderTextureFormat value);
    bool Create();
    bool IsCreated();
    // The render target of later drawing; null is the screen.
    static void set_active(RenderTexture* value);

    static int32_t Internal_GetWidth(RenderTexture* texture);
    static void Internal_SetWidth(RenderTexture* texture, int32_t value);
    static int32_t Internal_GetHeight(RenderTexture* texture);
    static void Internal_SetHeight(RenderTexture* texture, int32_t value);
    static void Internal_SetSRGBReadWrite(RenderTexture* texture, bool sRGB);
    static bool INTERNAL_CALL_Create(RenderTexture* self);
    static bool INTERNAL_CALL_IsCreated(RenderTexture* self);
};

// The native bodies of the texture classes' internal calls (Texture, Texture2D, RenderTexture,
// Sprite, Sprites.DataUtility), and the classes under their engine class ids.
void RegisterTextureInternalCalls();
void RegisterRenderingScriptingClasses();
} // namespace KestoEngine
BRASK_ENUM(KestoEngine::FilterMode)
BRASK_ENUM(KestoEngine::RenderTextureFormat)
BRASK_ENUM(KestoEngine::TextureFormat)
