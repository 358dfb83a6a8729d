#pragma once
// The light component: a spot, directional, point or area light on a game object. It keeps its
// stored settings, the values derived from them and from its transform (world matrix, position,
// shader colour, the texture the shaders sample with its matrix kind, the light keyword), joins
// the light manager while enabled, and gives its halo and lens flare their values.
//
// Sections: kinds and stored data; life cycle; derived values and uploads; halo and flare.
#include <cstdint>

#include "Runtime/Camera/Camera.h" // BitField
#include "Runtime/Camera/Flare.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GfxDevice/GfxDeviceUtils.h" // GfxVertexLight
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

class Texture;

enum LightType
{
    kLightSpot = 0,
    kLightDirectional = 1,
    kLightPoint = 2,
    kLightArea = 3,
};

enum LightRenderMode
{
    kLightRenderModeAuto = 0,
    kLightRenderModeImportant = 1,
    kLightRenderModeNotImportant = 2,
};

enum LightmappingMode
{
    kLightmappingRealtimeOnly = 0,
    kLightmappingAuto = 1,
    kLightmappingBakedOnly = 2,
};

// What the texture matrix of GetMatrix projects with.
enum LightTextureMatrixKind
{
    kLightMatrixSpot = 0,
    kLightMatrixPoint = 1,
    kLightMatrixDirectionalCookie = 2,
    kLightMatrixNone = 3,
};

struct ShadowSettings
{
    int m_Type;       // 0: the light casts no shadows
    int m_Resolution; // -1: the quality level's shadow resolution
    float m_Strength;
    float m_Bias;
    float m_Softness;
    float m_SoftnessFade;

    ShadowSettings() { Reset(); }
    void Reset()
    {
        m_Type = 0;
        m_Resolution = -1;
        m_Strength = 1.0F;
        m_Bias = 0.05F;
        m_Softness = 4.0F;
        m_SoftnessFade = 1.0F;
    }

    static const char* GetTypeString() { return "ShadowSettings"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Type, "m_Type", 0x800);
        transfer.Transfer(m_Resolution, "m_Resolution");
        transfer.Transfer(m_Strength, "m_Strength");
        transfer.Transfer(m_Bias, "m_Bias");
        transfer.Transfer(m_Softness, "m_Softness");
        transfer.Transfer(m_SoftnessFade, "m_SoftnessFade");
    }
};

class Light : public Behaviour
{
    REGISTER_DERIVED_CLASS(Light, Behaviour)
    DECLARE_OBJECT_SERIALIZE()

public:
    typedef ListNode<Light> LightListNode;

    Light(MemLabelId label, ObjectCreationMode mode);
    ~Light() override;

    static void InitializeClass();
    static void CleanupClass() {}

    // -- Life cycle ----------------------------------------------------------------------------
    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void TransformChanged();

    // -- Stored data ---------------------------------------------------------------------------
    int GetType() const { return m_Type; }
    void SetType(int type)
    {
        m_Type = type;
        Changed();
    }
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    float GetIntensity() const { return m_Intensity; }
    void SetIntensity(float intensity)
    {
        m_Intensity = intensity;
        Changed();
    }
    float GetRange() const { return m_Range; }
    void SetRange(float range)
    {
        m_Range = range;
        Changed();
    }
    float GetSpotAngle() const { return m_SpotAngle; }
    void SetSpotAngle(float angle)
    {
        m_SpotAngle = angle;
        Changed();
    }
    float GetCookieSize() const { return m_CookieSize; }
    void SetCookieSize(float size)
    {
        m_CookieSize = size;
        Changed();
    }
    const ShadowSettings& GetShadowSettings() const { return m_Shadows; }
    ShadowSettings& GetShadowSettingsForWriting() { return m_Shadows; }
    int GetShadows() const { return m_Shadows.m_Type; }
    void SetShadows(int type) { m_Shadows.m_Type = type; }
    Texture* GetCookie() const;
    PPtr<Texture> GetCookiePPtr() const { return m_Cookie; }
    void SetCookie(PPtr<Texture> cookie)
    {
        m_Cookie = cookie;
        Changed();
    }
    bool GetDrawHalo() const { return m_DrawHalo; }
    void SetDrawHalo(bool draw)
    {
        m_DrawHalo = draw;
        Changed();
    }
    bool GetActuallyLightmapped() const { return m_ActuallyLightmapped; }
    void SetActuallyLightmapped(bool value) { m_ActuallyLightmapped = value; }
    PPtr<Flare> GetFlare() const { return m_Flare; }
    void SetFlare(PPtr<Flare> flare)
    {
        m_Flare = flare;
        Changed();
    }
    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    uint32_t GetCullingMask() const { return m_CullingMask.m_Bits; }
    void SetCullingMask(uint32_t mask) { m_CullingMask.m_Bits = mask; }
    int GetLightmappingMode() const { return m_Lightmapping; }
    void SetLightmappingMode(int mode) { m_Lightmapping = mode; }

    // -- Derived values ------------------------------------------------------------------------
    const Matrix4x4f& GetWorldToLocalMatrix() const { return m_WorldToLightMatrix; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    const ColorRGBAf& GetShaderColor() const { return m_ShaderColor; }
    float GetCotanHalfSpotAngle() const { return m_HalfAngleCot; }
    float GetInvCosHalfSpotAngle() const { return m_HalfAngleSec; }
    PPtr<Texture> GetShaderTexture() const { return m_ShaderTexture; }
    int GetTextureMatrixKind() const { return m_TextureMatrixKind; }
    int GetKeywordIndex() const { return m_KeywordIndex; }
    // The transform's z axis in world space (the direction the light shines along).
    Vector3f GetWorldDirection() const;
    LightListNode& GetManagerNode() { return m_ManagerNode; }

    // Recomputes the derived values, then the halo and flare.
    void Precalc();
    // Enables this light's kind keyword (one of the first five), disabling the other four.
    void SetLightKeyword() const;
    // "_LightColor0" = shader colour × fade; "_LightTexture0" = the shader texture when there is one.
    void SetPropsToFennic(float fade) const;
    // The texture matrix for the given world-to-light matrix; leaves out alone for kind "none".
    void GetMatrix(const Matrix4x4f* worldToLight, Matrix4x4f* out) const;
    // The fixed-function form; the geometry stays unwritten for a type outside 0..2.
    void ComputeGfxLight(GfxVertexLight& light) const;
    void SetupVertexLight(int index, float fade);
    bool IsValidToRender() const;
    int GetFinalShadowResolution() const;

    static float CalcQuadFac(float range) { return 25.0F / (range * range); }
    float AttenuateApprox(float distSqr) const { return 1.0F / (1.0F + distSqr * 25.0F / (m_Range * m_Range)); }
    // The falloff over the normalized squared distance, reaching 0 at the range.
    static float AttenuateNormalized(float x);

    // -- Halo and flare ------------------------------------------------------------------------
    void SetupHalo();
    void SetupFlare();
    int GetHaloHandle() const { return m_HaloHandle; }
    int GetFlareHandle() const { return m_FlareHandle; }

private:
    // A stored value changed: the vertex light is stale and the derived values are recomputed.
    void Changed()
    {
        m_VertexLightValid = false;
        Precalc();
    }
    void RefreshTransformCache();
    bool IsShining() const; // enabled, and on an active game object
    void DeleteHalo();
    void DeleteFlare();

    int m_Type;
    ColorRGBAf m_Color;
    float m_Intensity;
    float m_Range;
    float m_SpotAngle;
    float m_CookieSize;
    ShadowSettings m_Shadows;
    PPtr<Texture> m_Cookie;
    bool m_DrawHalo;
    bool m_ActuallyLightmapped;
    PPtr<Flare> m_Flare;
    int m_RenderMode;
    BitField m_CullingMask;
    int m_Lightmapping;

    LightListNode m_ManagerNode;
    Matrix4x4f m_WorldToLightMatrix;
    Vector3f m_WorldPosition;
    ColorRGBAf m_ShaderColor;
    float m_HalfAngleCot;
    float m_HalfAngleSec;
    PPtr<Texture> m_ShaderTexture;
    int m_TextureMatrixKind;
    int m_KeywordIndex;
    int m_HaloHandle;
    int m_FlareHandle;
    GfxVertexLight m_VertexLight;
    bool m_VertexLightValid;
};

template <class TransferFunction> void Light::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Cookie, "m_Cookie");
        transfer.Transfer(m_Flare, "m_Flare");
        return;
    }
    transfer.SetVersion(3);
    transfer.Transfer(m_Type, "m_Type", 0x800);
    transfer.Transfer(m_Color, "m_Color", 0x800);
    transfer.Transfer(m_Intensity, "m_Intensity");
    transfer.Transfer(m_Range, "m_Range", 0x800);
    transfer.Transfer(m_SpotAngle, "m_SpotAngle", 0x800);
    transfer.Transfer(m_CookieSize, "m_CookieSize");
    transfer.Transfer(m_Shadows, "m_Shadows");
    transfer.Transfer(m_Cookie, "m_Cookie");
    transfer.Transfer(m_DrawHalo, "m_DrawHalo", 0x800);
    transfer.Transfer(m_ActuallyLightmapped, "m_ActuallyLightmapped", 0x800000);
    transfer.Align();
    transfer.Transfer(m_Flare, "m_Flare");
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_Lightmapping, "m_Lightmapping");
}

void RegisterClass_Light();
