#pragma once
// The light manager: the list of the running scene's enabled lights, and the per-object light
// choice of the forward and vertex-lit loops. For one object it picks the main directional light
// of the base pass, the additive per-pixel lights (up to the quality level's pixel-light count),
// up to four per-vertex lights (eight for vertex-lit passes) and folds the rest into nine
// spherical-harmonics coefficients with the ambient light; then it uploads those choices to the
// device's built-in shader values before a draw.
//
// Sections: the manager; per-object blocks; selection; uploads.
#include <cstdint>
#include <vector>

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Utilities/dynamic_array.h"

class BuiltinShaderParamValues;

class LightManager
{
public:
    typedef ListT<Light> Lights;

    LightManager() = default;
    ~LightManager() { m_Lights.clear(); } // unlinks the nodes, the lights stay
    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;

    // Made by the render settings' class initialization, destroyed by their clean-up.
    static void InitializeClass();
    static void CleanupClass();

    // Appends the light at the end (a listed light moves to the end).
    void AddLight(Light* light);
    void RemoveLight(Light* light);
    Lights& GetAllLights() { return m_Lights; }
    // The listed lights of that type whose culling mask has the layer's bit, in list order.
    std::vector<Light*> GetLights(LightType type, int layer);
    // The same into `out` (emptied first), whose storage a caller asking every camera keeps.
    void GetLights(LightType type, int layer, std::vector<Light*>& out);

    // Uploads the base pass's lights: harmonics, vertex lights, main light.
    static void SetupForwardBaseLights(const struct ForwardLightsBlock& block);
    // Uploads one additive light.
    static void SetupForwardAddLight(const Light* light, float fade);
    // Sets the device's fixed-function lights from active records (each with its own fade).
    static void SetupVertexLights(int count, const ActiveLight* const* lights);

private:
    Lights m_Lights;
};

LightManager& GetLightManager();
// Null outside the render settings' class life time.
LightManager* GetLightManagerPtr();

// One active light with its importance for one object.
struct CulledLight
{
    uint32_t index;
    float importance;
};

// What light selection reads of a visible renderer.
class BaseRenderer;

struct LitObject
{
    AABB worldAABB;
    AABB localAABB;
    float invScale = 1.0F;
    int layer = 0;
    BaseRenderer* renderer = nullptr; // for the probe lighting; none: no probes
};

// One object's forward lighting. The light pointers (additive ones, then vertex ones) follow the
// header in the same buffer.
struct ForwardLightsBlock
{
    float sh[9][3];
    const ActiveLight* mainLight;
    int addLightCount;
    int vertexLightCount;
    float lastAddLightFade;
    float lastVertexLightFade;

    const ActiveLight* const* GetLights() const { return reinterpret_cast<const ActiveLight* const*>(this + 1); }
    const ActiveLight* const* GetVertexLights() const { return GetLights() + addLightCount; }
};

// The importance of an active light for an object centred at center.
float GetLightImportance(const ActiveLight& light, const Vector3f& center);
// One CulledLight per index, most important first.
void SortLights(dynamic_array<CulledLight>& out, const unsigned* indices, unsigned count, const ActiveLights& lights,
                const Vector3f& center);

struct ForwardLightsRequest
{
    const unsigned* lightIndices = nullptr;
    unsigned lightCount = 0;
    bool lightmapped = false;
    bool dualLightmaps = false;
    bool vertexLit = false;
    int pixelLightCount = 0;
    bool noAddPass = false;
    ColorRGBAf ambient; // linear when the colour space is
};

// Appends one ForwardLightsBlock with its light pointers to buffer; returns its offset.
size_t FindForwardLightsForObject(dynamic_array<uint8_t>& buffer, const ForwardLightsRequest& request,
                                  const ActiveLights& lights, const LitObject& object);
// Adds one light to the block's coefficients with the given weight.
void AddLightToSH(const LitObject& object, const Light& light, ForwardLightsBlock& block, float weight);
// The seven harmonics shader vectors from the coefficients.
void SetSHConstants(const float sh[9][3], BuiltinShaderParamValues& params);
// Appends a vertex-light block (an int count, then that many pointers); returns its offset.
size_t FindVertexLightsForObject(dynamic_array<uint8_t>& buffer, const unsigned* lightIndices, unsigned lightCount,
                                 const ActiveLights& lights, const LitObject& object);

// The block at a byte offset of a buffer.
inline const ForwardLightsBlock& GetForwardLightsBlock(const dynamic_array<uint8_t>& buffer, size_t offset)
{
    return *reinterpret_cast<const ForwardLightsBlock*>(buffer.data() + offset);
}
