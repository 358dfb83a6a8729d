#pragma once
// One pass of a run-time sub-shader: the render state, GPU programs, fixed-function texture stages
// and tags of one draw setup. A pass is normal, a reference to another shader's pass (resolved
// while the shader is built, never applied itself) or a grab pass, which copies the screen into a
// texture later passes read. Passes are shared between sub-shaders by reference count.
//
// The grab-pass frame state (the unnamed grab texture and the named ones taken this frame) is
// process-wide: ClearGrabPassFrameState returns the textures after each camera's render loop.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "External/fennic/Library/FastPropertyName.h"
#include "External/fennic/Library/TextureBinding.h"
#include "External/fennic/Library/shaderstate.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // TextureCombinersHandle, TexGenMode

class Shader;
class ShaderKeywordSet;
class ShaderErrors;
class RenderTexture;
struct PropertyNamesSet;

namespace Fennic
{
class PropertySheet;
class TexEnv;
struct ParserPass;
struct ParserGrabPass;

// Light modes, index = mode.
enum ShaderPassType
{
    kPassAlways = 0,
    kPassVertex = 1,
    kPassVertexLM = 2,
    kPassVertexLMRGBM = 3,
    kPassForwardBase = 4,
    kPassForwardAdd = 5,
    kPassPrePassBase = 6,
    kPassPrePassFinal = 7,
    kPassShadowCaster = 8,
    kPassShadowCollector = 9,
    kPassTypeCount = 10
};
extern const char* const kPassLightModeTypeNames[kPassTypeCount];

class Pass
{
public:
    enum PassType
    {
        kPassNormal = 0,
        kPassUse = 1,
        kPassGrab = 2,
    };
    enum
    {
        kPassOptionSoftVegetation = 1,
        kPassOptionLightModeShift = 16,
    };

    explicit Pass(PassType type);
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    // A normal pass from its parsed form; the properties its values read are recorded in the
    // sub-shader's list and the pass's own set.
    static Pass* CreateFromParsedPass(const ParserPass& parsed, ShaderErrors& errors,
                                      std::vector<int>& subShaderProperties, Shader* owner);
    static Pass* CreateFromParsedPass(const ParserGrabPass& parsed);

    void Retain() { ++m_RefCount; }
    // The release that brings the count to 0 destroys the pass.
    void Release();
    int GetRefCount() const { return m_RefCount; }
    // Releases the device objects (programs, texture combiners), keeping the pass.
    void MainThreadCleanup();

    // Puts the pass into effect; the channel wiring the draw must use (null for grab and use
    // passes). `stateKey` chooses the device state set.
    const ChannelAssigns* ApplyPass(uint32_t stateKey, const PropertySheet* sheet, Shader* owner);
    // Whether the device can draw the pass (messages for the shader named last parsed); creates
    // the texture combiners on first success.
    bool IsPassSupported(const PropertySheet* sheet);
    // Computes the options word from the tags and returns the light mode.
    ShaderPassType SetupPassOptions();
    // Completes the default wiring and returns the channels the pass reads.
    uint32_t CollectPassChannels(const PropertySheet* sheet);
    void BuildDefaultChannels(const PropertySheet* sheet);
    // A hash of the values the pass's programs would receive for the sheet.
    uint32_t ComputePassValuesHash(const ShaderKeywordSet& keywords, const PropertySheet* sheet,
                                   const Shader* owner) const;

    // Returns the grab textures to the pool and empties the list (after each render loop).
    static void ClearGrabPassFrameState();
    // Forgets the grab textures without releasing them (all temporary textures are gone).
    static void DidClearAllTempRenderTextures();

    PassType GetPassType() const { return m_Type; }
    ShaderState& GetState() { return m_State; }
    const ShaderState& GetState() const { return m_State; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    const std::map<int, int>& GetTags() const { return m_Tags; }
    std::map<int, int>& GetTags() { return m_Tags; }
    // The tag's value id, -1 when the pass lacks the tag.
    int GetTag(int tagId) const;
    // Whether the "LightMode" tag makes it a shadow caster or collector pass.
    bool IsShadowPass() const;
    int GetOptions() const { return m_Options; }
    ShaderPassType GetLightMode() const { return static_cast<ShaderPassType>(m_Options >> kPassOptionLightModeShift); }
    const ChannelAssigns& GetDefaultChannels() const { return m_Channels; }
    uint32_t GetRequiredChannels() const { return m_RequiredChannels; }
    int GetTextureStageCount() const { return static_cast<int>(m_TexEnvs.size()); }
    const TextureBinding* GetTextureStages() const { return m_TexEnvs.data(); }
    FastPropertyName GetGrabTextureName() const { return m_GrabTextureName; }
    // The property names the pass's values depend on, sorted, with their values' bytes.
    const PropertyNamesSet& GetUsedProperties() const { return *m_UsedProperties; }
    TextureCombinersHandle GetTextureCombiners() const { return m_Combiners; }

private:
    ~Pass();
    const ChannelAssigns* ApplyGrabPass();

    ShaderState m_State;
    ChannelAssigns m_Channels;
    uint32_t m_RequiredChannels = 0;
    std::string m_Name;
    PassType m_Type;
    std::vector<TextureBinding> m_TexEnvs;
    TextureCombinersHandle m_Combiners;
    int m_RefCount = 1;
    int m_Options = 0;
    std::map<int, int> m_Tags;
    FastPropertyName m_GrabTextureName;
    PropertyNamesSet* m_UsedProperties;
};

// What grab passes need of the cameras and the temporary-texture pool, which live above this
// library. The engine's start-up installs them; without them a grab pass does nothing.
struct GrabPassServices
{
    struct CameraInfo
    {
        float targetWidth = 0; // the camera's whole target (its texture or the screen)
        float targetHeight = 0;
        int viewport[4] = {0, 0, 0, 0}; // the camera's render rectangle as a device viewport
        bool hdr = false;
        float projection[16] = {}; // the camera's projection matrix, column-major
    };
    // False without a current camera.
    bool (*getCurrentCamera)(CameraInfo& out) = nullptr;
    RenderTexture* (*getTempBuffer)(int width, int height, int depthFormat, int colorFormat) = nullptr;
    void (*releaseTempBuffer)(RenderTexture* texture) = nullptr;
};
void SetGrabPassServices(const GrabPassServices& services);
const GrabPassServices& GetGrabPassServices();
// Tests: forgets the grab textures and the services.
void ResetGrabPassStateForTests();

// The texture environment a stage shows: its texture property looked up through the sheet with
// any dimension accepted. Never null (the default environment when nothing fits).
TexEnv* GetTexEnvForBinding(const TextureBinding& binding, const PropertySheet* sheet);
// The dimension and coordinate generation of a texture property (-1 each when not found).
void GetTexEnvInfoFromName(FastPropertyName name, TextureDimension& dimension, TexGenMode& texGen,
                           const PropertySheet* sheet);
} // namespace Fennic
