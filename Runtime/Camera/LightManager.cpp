/*
 * Ranks active lights by their brightness at an object's centre, splits them into main, additive,
 * per-vertex and harmonics lights, and writes the result as a header plus raw pointers into a
 * shared byte buffer. FindForwardLightsForObject does the split through SortLights and
 * AddLightToSH, and the offset it returns leads to the block that SetupForwardBaseLights turns
 * into shader values. The buffer points into the ActiveLights records, so these must stay in place
 * until the uploads are done. Uploads overwrite device-wide values and keywords, so they belong
 * right before the draw that uses them. Separately, one global manager keeps the list of lights.
 */
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/BaseRenderer.h"

#include <algorithm> // std::sort, std::min, std::max
#include <cmath>     // std::sqrt
#include <cstring>   // std::memcpy

#include "Runtime/Allocator/MemoryMacros.h" // kMemTempAlloc
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Shaders/ShaderKeywords.h"

namespace
{
LightManager* s_LightManager = nullptr;

// Render-mode biases: important lights sort before automatic ones, not-important ones after.
constexpr float kImportantBias = 1000.0F;
// Importance gaps this large separate render modes; no fade is computed across them.
constexpr float kFadeGapLimit = 1000.0F;
// At most this many lights reach a vertex-lit object, and four are per-vertex lights of a forward base pass.
constexpr int kMaxVertexLitLights = 8;
constexpr int kMaxForwardVertexLights = 4;

// Coefficient 0 of the ambient term: 2 √π.
constexpr float kAmbientSHScale = 3.5449078F;
// 16π/17: the harmonics weight of one light.
constexpr float kLightSHScale = 2.956793F;

// The weights add up to 1, so white gives 1 and pure red 0.3. The colour is taken as stored,
// without a colour space conversion, as the result only ranks lights.
float Luminance(const ColorRGBAf& c)
{
    return 0.3F * c.r + 0.59F * c.g + 0.11F * c.b;
}

// Indices of the built-in shader values and the vertex-light keyword, looked up by name once so
// that the uploads work with integers instead of strings.
struct BuiltinNames
{
    int shA[3], shB[3], shC;
    int posX, posY, posZ, atten;
    int lightColor[4];
    int worldSpaceLightPos0, lightColor0, lightMatrix0;
    ShaderKeyword vertexLightOn;

    BuiltinNames()
    {
        const char* a[3] = {"kesto_SHAr", "kesto_SHAg", "kesto_SHAb"};
        const char* b[3] = {"kesto_SHBr", "kesto_SHBg", "kesto_SHBb"};
        for (int i = 0; i < 3; ++i)
        {
            shA[i] = BuiltinVectorIndex(a[i]);
            shB[i] = BuiltinVectorIndex(b[i]);
        }
        shC = BuiltinVectorIndex("kesto_SHC");
        posX = BuiltinVectorIndex("kesto_4LightPosX0");
        posY = BuiltinVectorIndex("kesto_4LightPosY0");
        posZ = BuiltinVectorIndex("kesto_4LightPosZ0");
        atten = BuiltinVectorIndex("kesto_4LightAtten0");
        const char* colors[4] = {"kesto_LightColor0", "kesto_LightColor1", "kesto_LightColor2", "kesto_LightColor3"};
        for (int i = 0; i < 4; ++i)
            lightColor[i] = BuiltinVectorIndex(colors[i]);
        worldSpaceLightPos0 = BuiltinVectorIndex("_WorldSpaceLightPos0");
        lightColor0 = BuiltinVectorIndex("_LightColor0");
        lightMatrix0 = BuiltinMatrixIndex("_LightMatrix0");
        vertexLightOn = keywords::Create("VERTEXLIGHT_ON");
    }
};

// The function-local static is built on the first call, so the lookups do not depend on the order
// of static initialization across source files.
const BuiltinNames& Names()
{
    static const BuiltinNames names;
    return names;
}

// The real basis of three bands for a unit direction.
void SHBasis(const Vector3f& d, float out[9])
{
    // The minus signs on terms 1, 3, 5 and 7 are cancelled by those in SetSHConstants, so both
    // places must change together.
    out[0] = 0.2820948F;
    out[1] = -0.48860252F * d.y;
    out[2] = 0.48860252F * d.z;
    out[3] = -0.48860252F * d.x;
    out[4] = 1.0925485F * d.x * d.y;
    out[5] = -1.0925485F * d.y * d.z;
    out[6] = 0.9461747F * (d.z * d.z - 1.0F / 3.0F);
    out[7] = -1.0925485F * d.z * d.x;
    out[8] = 0.54627424F * (d.x * d.x - d.y * d.y);
}

float FadeBetween(const dynamic_array<CulledLight>& sorted, int index)
{
    const float gap = sorted[index - 1].importance - sorted[index + 1].importance;
    const float fade = (sorted[index].importance - sorted[index + 1].importance) / (gap + 0.001F);
    return std::min(std::max(fade, 0.0F), 1.0F);
}

// Neighbours at 1002 and 1 are 1001 apart and allow no fade, because the mode bias rather than the
// brightness would decide the ratio.
bool FadeGapAllows(const dynamic_array<CulledLight>& sorted, int index)
{
    return sorted[index - 1].importance - sorted[index + 1].importance < kFadeGapLimit;
}

// Copies raw bytes, so T must be trivially copyable. Growth may move the storage, which voids
// every pointer into the buffer; callers therefore keep offsets and fetch the block again.
template <class T> void AppendBytes(dynamic_array<uint8_t>& buffer, const T& value)
{
    const size_t offset = buffer.size();
    buffer.resize_uninitialized(offset + sizeof(T));
    std::memcpy(buffer.data() + offset, &value, sizeof(T));
}
} // namespace

// ---- The manager ---------------------------------------------------------------------------------

void LightManager::InitializeClass()
{
    // A second call keeps the existing manager and its list.
    if (s_LightManager == nullptr)
        s_LightManager = new LightManager();
}

void LightManager::CleanupClass()
{
    delete s_LightManager;
    s_LightManager = nullptr;
}

LightManager& GetLightManager()
{
    return *s_LightManager;
}

LightManager* GetLightManagerPtr()
{
    return s_LightManager;
}

void LightManager::AddLight(Light* light)
{
    // The node is unlinked before it is appended because it can sit in one place of the chain
    // only.
    Light::LightListNode& node = light->GetManagerNode();
    node.RemoveFromList();
    m_Lights.push_back(node);
}

void LightManager::RemoveLight(Light* light)
{
    light->GetManagerNode().RemoveFromList();
}

std::vector<Light*> LightManager::GetLights(LightType type, int layer)
{
    std::vector<Light*> result;
    GetLights(type, layer, result);
    return result;
}

void LightManager::GetLights(LightType type, int layer, std::vector<Light*>& out)
{
    out.clear();
    // The modulo keeps the shift below the mask's 32 bits, since a larger shift is undefined;
    // layer 33 tests bit 1.
    const uint32_t bit = 1u << (static_cast<unsigned>(layer) % 32u);
    for (Lights::Node* node = m_Lights.begin(); node != m_Lights.end(); node = node->GetNext())
    {
        Light* light = node->GetData();
        if (light->GetType() == type && (light->GetCullingMask() & bit) != 0)
            out.push_back(light);
    }
}

// ---- Selection -----------------------------------------------------------------------------------

float GetLightImportance(const ActiveLight& active, const Vector3f& center)
{
    const Light& light = *active.light;
    float importance = light.GetIntensity() * Luminance(light.GetColor());
    if (light.GetType() == kLightDirectional)
    {
        // A directional light has no falloff with distance. With shadows it counts 16 times, so a
        // white one of intensity 0.5 scores 8.
        if (light.GetShadows() != 0)
            importance *= 16.0F;
    }
    else
        importance *= light.AttenuateApprox(SqrMagnitude(center - light.GetWorldPosition()));
    // The bias comes after the brightness, so the modes form separate bands while brightness stays
    // well below 1000: a score of 2 becomes 1002 or -998.
    if (active.renderMode == kLightRenderModeImportant)
        importance += kImportantBias;
    else if (active.renderMode == kLightRenderModeNotImportant)
        importance -= kImportantBias;
    return importance;
}

void SortLights(dynamic_array<CulledLight>& out, const unsigned* indices, unsigned count, const ActiveLights& lights,
                const Vector3f& center)
{
    // Each element is written below, so no initial value is needed. The stored index refers to
    // lights.lights, not to a place in indices. The sort is not stable, so equally important
    // lights may come in either order.
    out.resize_uninitialized(count);
    for (unsigned i = 0; i < count; ++i)
        out[i] = CulledLight{indices[i], GetLightImportance(lights.lights[indices[i]], center)};
    std::sort(out.begin(), out.end(),
              [](const CulledLight& a, const CulledLight& b) { return a.importance > b.importance; });
}

void AddLightToSH(const LitObject& object, const Light& light, ForwardLightsBlock& block, float weight)
{
    const Vector3f center = object.worldAABB.GetCenter();
    Vector3f direction;
    float intensity = light.GetIntensity();
    if (light.GetType() == kLightDirectional)
        direction = -light.GetWorldDirection();
    else
    {
        const Vector3f toLight = light.GetWorldPosition() - center;
        const float distSqr = SqrMagnitude(toLight);
        const float dist = std::sqrt(distSqr);
        // At the object's centre the light has no direction, and dividing by a distance near zero
        // would give huge values, so the vector becomes zero.
        direction = dist > 1e-5F ? toLight / dist : Vector3f(0.0F, 0.0F, 0.0F);
        // Brings the local half-size to world scale; its squared length is the squared radius of a
        // sphere around the box.
        const Vector3f extents = object.localAABB.GetExtent() * (1.0F / object.invScale);
        const float radiusSqr = SqrMagnitude(extents);
        // An object bigger than the light's range gets a dimmer light: range 5 and radius 10 give
        // 25 / 100, a quarter.
        const float rangeSqr = light.GetRange() * light.GetRange();
        if (radiusSqr > rangeSqr)
            intensity *= rangeSqr / radiusSqr;
        // Falloff is taken no nearer than the object's own radius, so a light inside the box does
        // not light the whole object at close-range strength.
        intensity *= light.AttenuateApprox(std::max(radiusSqr, distSqr));
    }
    const ColorRGBAf color = GammaToActiveColorSpace(light.GetColor());
    const float channels[3] = {color.r, color.g, color.b};
    float basis[9];
    SHBasis(direction, basis);
    for (int c = 0; c < 3; ++c)
    {
        // With the factors of SetSHConstants the basis sums to 17 / (16π) for a surface facing the
        // light. kLightSHScale is the inverse, which leaves 2 x weight x intensity x colour, the
        // same doubling the per-vertex lights get. The result is added, so block.sh must be
        // initialized before.
        const float k = 2.0F * weight * intensity * channels[c] * kLightSHScale;
        for (int j = 0; j < 9; ++j)
            block.sh[j][c] += k * basis[j];
    }
}

size_t FindForwardLightsForObject(dynamic_array<uint8_t>& buffer, const ForwardLightsRequest& request,
                                  const ActiveLights& lights, const LitObject& object)
{
    const LightingServices& services = GetLightingServices();
    // Both callbacks are tested here, so the probe step at the end can call addLightProbes without
    // another check.
    const bool probeLit =
        object.renderer != nullptr && services.isProbeLit != nullptr && services.addLightProbes != nullptr &&
        object.renderer->GetRendererType() != kRendererOneFrameMesh && services.isProbeLit(*object.renderer);
    // Vertex-lit objects keep their off-screen lights. From here on n, not request.lightCount, is
    // the length of the sorted list.
    unsigned n = request.lightCount;
    if (!request.vertexLit)
    {
        // On-screen lights are listed before off-screen ones; the off-screen ones are left out.
        for (unsigned i = 0; i < request.lightCount; ++i)
            if (lights.lights[request.lightIndices[i]].offScreen)
            {
                n = i;
                break;
            }
    }
    dynamic_array<CulledLight> sorted(kMemTempAlloc);
    SortLights(sorted, request.lightIndices, n, lights, object.worldAABB.GetCenter());

    // Callers get an offset instead of a pointer because later appends may move the buffer.
    const size_t offset = buffer.size();
    ForwardLightsBlock header = {};
    header.lastAddLightFade = 1.0F;
    header.lastVertexLightFade = 1.0F;

    if (request.vertexLit)
    {
        // The most important lights win: of 10 lights, 8 are written if the device allows that
        // many. Such a block has no main light, no additive lights and zero harmonics.
        const int count = std::min(std::min<int>(n, kMaxVertexLitLights), gGraphicsCaps.maxLights);
        header.vertexLightCount = std::max(count, 0);
        AppendBytes(buffer, header);
        for (int i = 0; i < header.vertexLightCount; ++i)
            AppendBytes(buffer, static_cast<const ActiveLight*>(&lights.lights[sorted[i].index]));
        return offset;
    }

    // Record 0 can become the main light ahead of the sorted walk, so a more important directional
    // light does not displace it. It must reach the object's layer and have no cookie.
    const ActiveLight* firstRecord = lights.lights.empty() ? nullptr : &lights.lights[0];
    if (lights.mainLightFirst && firstRecord != nullptr &&
        (firstRecord->cullingMask & (1u << (static_cast<unsigned>(object.layer) % 32u))) != 0 &&
        !firstRecord->hasCookie)
    {
        if (!(probeLit && !request.dualLightmaps && firstRecord->lightmapUse == kLightmappingAuto))
            header.mainLight = firstRecord;
    }
    // The scale is the inverse of c0 in SetSHConstants: ambient 0.5 is stored as about 1.7725 and
    // comes out as 0.5 again.
    header.sh[0][0] = request.ambient.r * kAmbientSHScale;
    header.sh[0][1] = request.ambient.g * kAmbientSHScale;
    header.sh[0][2] = request.ambient.b * kAmbientSHScale;

    // Additive pointers go straight behind the header; the (at most four) vertex lights wait here
    // because a faded additive light may still be put in front of them.
    AppendBytes(buffer, header);
    const ActiveLight* vertexLights[kMaxForwardVertexLights + 1];
    // Place in the sorted list of the automatic light that took the last per-pixel slot; -1 means
    // there is nothing to fade.
    int fadeIndex = -1;
    for (unsigned i = 0; i < n; ++i)
    {
        const ActiveLight& a = lights.lights[sorted[i].index];
        const int mode = a.renderMode;
        // On a lightmapped object a realtime-only light passes both main-light branches and goes
        // on to the additive test.
        const bool realtimeOnly = request.lightmapped && a.lightmapUse == kLightmappingRealtimeOnly;
        if (header.mainLight != nullptr && &a == firstRecord && !realtimeOnly)
            continue;
        if (header.mainLight == nullptr && a.lightType == kLightDirectional && mode != kLightRenderModeNotImportant &&
            !realtimeOnly && !a.hasCookie)
        {
            header.mainLight = &a;
            continue;
        }
        // Important lights ignore the limit but use it up: with pixelLightCount 2 and three
        // important lights, all three are additive and no automatic one is. With noAddPass the
        // light falls through to the vertex or harmonics choice, unless the object is lightmapped.
        const bool wantsAdditive =
            mode == kLightRenderModeImportant ||
            (mode != kLightRenderModeNotImportant && header.addLightCount < request.pixelLightCount);
        if (wantsAdditive && !request.noAddPass)
        {
            AppendBytes(buffer, &a);
            ++header.addLightCount;
            if (mode != kLightRenderModeImportant && header.addLightCount == request.pixelLightCount)
                fadeIndex = static_cast<int>(i);
            continue;
        }
        if (request.lightmapped)
            continue; // lightmapped objects take nothing beyond their pixel lights
        // Fetched for each light because AppendBytes may have moved the storage. Harmonics are
        // summed in the buffered block, so header.sh keeps just the ambient term.
        ForwardLightsBlock* block = reinterpret_cast<ForwardLightsBlock*>(buffer.data() + offset);
        // A directional light has no position to put in the vertex arrays, and a fifth positional
        // light finds no slot, so both go into the harmonics.
        if (a.lightType == kLightDirectional || header.vertexLightCount >= kMaxForwardVertexLights)
            AddLightToSH(object, *a.light, *block, 1.0F);
        else
            vertexLights[header.vertexLightCount++] = &a;
    }

    const int vertexCountBefore = header.vertexLightCount;
    int lastVertexPosition = header.addLightCount + vertexCountBefore - 1;
    // The fade compares the neighbours on both sides, so the first and the last sorted light keep
    // full weight.
    if (fadeIndex > 0 && fadeIndex < static_cast<int>(n) - 1 && FadeGapAllows(sorted, fadeIndex))
    {
        header.lastAddLightFade = FadeBetween(sorted, fadeIndex);
        // The rest of the faded light's weight lights the object too; a light at full weight has
        // none left, and lighting it twice would brighten it.
        if (!request.lightmapped && header.lastAddLightFade < 1.0F)
        {
            const ActiveLight& faded = lights.lights[sorted[fadeIndex].index];
            if (faded.lightType == kLightDirectional)
            {
                ForwardLightsBlock* block = reinterpret_cast<ForwardLightsBlock*>(buffer.data() + offset);
                AddLightToSH(object, *faded.light, *block, 1.0F - header.lastAddLightFade);
            }
            else
            {
                // The faded light takes slot 0, where SetupForwardBaseLights looks for it, and the
                // others move back one. Of 4 vertex lights 3 are kept, the last drops out and the
                // count stays 4; with 2 the count becomes 3. Moving from the back avoids
                // overwriting an entry not yet moved.
                const int kept = std::min(header.vertexLightCount, kMaxForwardVertexLights - 1);
                for (int j = kept; j > 0; --j)
                    vertexLights[j] = vertexLights[j - 1];
                vertexLights[0] = &faded;
                if (header.vertexLightCount == kMaxForwardVertexLights)
                    lastVertexPosition = header.addLightCount + vertexCountBefore - 2;
                header.vertexLightCount = kept + 1;
            }
        }
    }
    if (header.vertexLightCount > 0)
    {
        const int k = lastVertexPosition;
        if (k > 0 && k < static_cast<int>(n) - 1 && FadeGapAllows(sorted, k))
            header.lastVertexLightFade = FadeBetween(sorted, k);
    }
    // Vertex pointers go in only now, because GetVertexLights expects them right behind the last
    // additive pointer.
    for (int j = 0; j < header.vertexLightCount; ++j)
        AppendBytes(buffer, vertexLights[j]);

    // Fetched again after the appends. The fields are copied singly because header.sh lacks the
    // lights already summed in the buffer; assigning the whole header would erase them.
    ForwardLightsBlock* block = reinterpret_cast<ForwardLightsBlock*>(buffer.data() + offset);
    block->mainLight = header.mainLight;
    block->addLightCount = header.addLightCount;
    block->vertexLightCount = header.vertexLightCount;
    block->lastAddLightFade = header.lastAddLightFade;
    block->lastVertexLightFade = header.lastVertexLightFade;
    if (probeLit)
    {
        // The sum runs index by index, so the probe values must share the layout of sh:
        // coefficient j of channel c lies at 3 * j + c.
        float probe[27] = {};
        services.addLightProbes(*object.renderer, object.worldAABB, probe);
        float* sh = &block->sh[0][0];
        for (int i = 0; i < 27; ++i)
            sh[i] += probe[i];
    }
    return offset;
}

size_t FindVertexLightsForObject(dynamic_array<uint8_t>& buffer, const unsigned* lightIndices, unsigned lightCount,
                                 const ActiveLights& lights, const LitObject& object)
{
    dynamic_array<CulledLight> sorted(kMemTempAlloc);
    SortLights(sorted, lightIndices, lightCount, lights, object.worldAABB.GetCenter());
    const int count = std::max(0, std::min(std::min<int>(lightCount, kMaxVertexLitLights), gGraphicsCaps.maxLights));
    const size_t offset = buffer.size();
    // The count is written even when it is 0, so the returned offset has a block behind it in
    // every case.
    AppendBytes(buffer, count);
    for (int i = 0; i < count; ++i)
        AppendBytes(buffer, static_cast<const ActiveLight*>(&lights.lights[sorted[i].index]));
    return offset;
}

// ---- Uploads -------------------------------------------------------------------------------------

void SetSHConstants(const float sh[9][3], BuiltinShaderParamValues& params)
{
    const BuiltinNames& names = Names();
    // Each factor is a constant from SHBasis times the cosine weight of its band, which is 1, 2/3
    // or 1/4: c1 is 0.4886 x 2/3 = 0.3257, and c2 is 1.0925 / 4 = 0.2731.
    const float s = 1.7724539F; // √π
    const float c0 = 1.0F / (2.0F * s);
    const float c1 = std::sqrt(3.0F) / (3.0F * s);
    const float c2 = std::sqrt(15.0F) / (8.0F * s);
    const float c3 = std::sqrt(5.0F) / (16.0F * s);
    const float c4 = c2 * 0.5F;
    for (int ch = 0; ch < 3; ++ch)
    {
        // Term 6 has the form 3z² - 1 and is split: the -1 joins the constant in w here, and the
        // 3z² goes into the z component of shB.
        params.SetVectorParam(
            names.shA[ch], Vector4f(-c1 * sh[3][ch], -c1 * sh[1][ch], c1 * sh[2][ch], c0 * sh[0][ch] - c3 * sh[6][ch]));
        params.SetVectorParam(names.shB[ch],
                              Vector4f(c2 * sh[4][ch], -c2 * sh[5][ch], 3.0F * c3 * sh[6][ch], -c2 * sh[7][ch]));
    }
    params.SetVectorParam(names.shC, Vector4f(c4 * sh[8][0], c4 * sh[8][1], c4 * sh[8][2], 1.0F));
}

void LightManager::SetupForwardBaseLights(const ForwardLightsBlock& block)
{
    const BuiltinNames& names = Names();
    GfxDevice& device = GetGfxDevice();
    BuiltinShaderParamValues& params = device.GetBuiltinParamValues();
    SetSHConstants(block.sh, params);

    // A block built for a vertex-lit object may hold up to 8 lights, while the shader values have
    // four slots.
    const int vertexCount = std::min(block.vertexLightCount, kMaxForwardVertexLights);
    if (vertexCount > 0)
    {
        const ActiveLight* const* vertexLights = block.GetVertexLights();
        // Slot 0 holds the faded additive light when it went on as a vertex light.
        const bool fadedFirst = block.lastAddLightFade != 1.0F && block.addLightCount > 0 &&
                                block.GetLights()[block.addLightCount - 1] == vertexLights[0];
        // Stored by component, so posX holds the x of all four lights.
        Vector4f posX(0.0F, 0.0F, 0.0F, 0.0F), posY(0.0F, 0.0F, 0.0F, 0.0F), posZ(0.0F, 0.0F, 0.0F, 0.0F);
        Vector4f atten(1.0F, 1.0F, 1.0F, 1.0F);
        for (int j = 0; j < kMaxForwardVertexLights; ++j)
        {
            // Unused slots get black, so no light from an earlier upload stays behind.
            Vector4f color(0.0F, 0.0F, 0.0F, 0.0F);
            if (j < vertexCount)
            {
                const Light& light = *vertexLights[j]->light;
                float w = 2.0F * light.GetIntensity();
                // Slot 0 gets what the additive light leaves over: a lastAddLightFade of 0.7 gives
                // weight 0.3. A single faded light is both first and last, and the else keeps it
                // from being scaled twice.
                if (j == 0 && fadedFirst)
                    w *= 1.0F - block.lastAddLightFade;
                else if (j == vertexCount - 1)
                    w *= block.lastVertexLightFade;
                const ColorRGBAf c = GammaToActiveColorSpace(light.GetColor());
                color = Vector4f(c.r * w, c.g * w, c.b * w, c.a * w);
                const Vector3f& p = light.GetWorldPosition();
                posX[j] = p.x;
                posY[j] = p.y;
                posZ[j] = p.z;
                atten[j] = Light::CalcQuadFac(light.GetRange());
            }
            params.SetVectorParam(names.lightColor[j], color);
        }
        params.SetVectorParam(names.posX, posX);
        params.SetVectorParam(names.posY, posY);
        params.SetVectorParam(names.posZ, posZ);
        params.SetVectorParam(names.atten, atten);
        g_ShaderKeywords.Enable(names.vertexLightOn);
    }
    else
        g_ShaderKeywords.Disable(names.vertexLightOn);

    if (block.mainLight != nullptr)
    {
        const Light& light = *block.mainLight->light;
        const Vector3f dir = -light.GetWorldDirection();
        // The w of 0 marks a direction; SetupForwardAddLight stores 1 with a position.
        params.SetVectorParam(names.worldSpaceLightPos0, Vector4f(dir.x, dir.y, dir.z, 0.0F));
        Matrix4x4f matrix = params.GetMatrixParam(names.lightMatrix0);
        light.GetMatrix(&light.GetWorldToLocalMatrix(), &matrix);
        params.SetMatrixParam(names.lightMatrix0, matrix);
        light.SetLightKeyword();
        light.SetPropsToFennic(1.0F);
    }
    else
        params.SetVectorParam(names.lightColor0, Vector4f(0.0F, 0.0F, 0.0F, 0.0F));
}

// Writes the same position, matrix and keyword state as the main light in SetupForwardBaseLights,
// so one light's values must be used before the next is set up.
void LightManager::SetupForwardAddLight(const Light* light, float fade)
{
    const BuiltinNames& names = Names();
    BuiltinShaderParamValues& params = GetGfxDevice().GetBuiltinParamValues();
    if (light->GetType() == kLightDirectional)
    {
        const Vector3f dir = -light->GetWorldDirection();
        params.SetVectorParam(names.worldSpaceLightPos0, Vector4f(dir.x, dir.y, dir.z, 0.0F));
    }
    else
    {
        const Vector3f& p = light->GetWorldPosition();
        params.SetVectorParam(names.worldSpaceLightPos0, Vector4f(p.x, p.y, p.z, 1.0F));
    }
    Matrix4x4f matrix = params.GetMatrixParam(names.lightMatrix0);
    light->GetMatrix(&light->GetWorldToLocalMatrix(), &matrix);
    params.SetMatrixParam(names.lightMatrix0, matrix);
    light->SetLightKeyword();
    light->SetPropsToFennic(fade);
}

void LightManager::SetupVertexLights(int count, const ActiveLight* const* lights)
{
    // A negative count becomes 0. After the loop, m is also the first slot not filled, and
    // DisableLights receives it even when there are no lights.
    const int m = std::max(0, std::min(count, gGraphicsCaps.maxLights));
    for (int i = 0; i < m; ++i)
        // The record is the camera's; the light only refreshes its cached fixed-function form.
        const_cast<Light*>(lights[i]->light)->SetupVertexLight(i, lights[i]->fade);
    GetGfxDevice().DisableLights(m);
}
