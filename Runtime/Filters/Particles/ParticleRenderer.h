#pragma once
// The legacy particle renderer: draws the particles of the legacy emitter on its game object as
// camera-facing or axis-aligned quads (six render modes, rotated forms, stretching along the
// velocity), with texture-sheet frames over the lifetime. It finds the emitter by class id on
// every call and owns nothing of the particles; the quads are written on the processor, already in
// view space, straight into the device's dynamic buffer and drawn with an identity view.
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Filters/Particles/ParticleStruct.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"

class Camera;
class ParticleEmitter;

enum ParticleRenderMode
{
    kParticleBillboard = 0,
    kParticleStretchedForward = 1,
    kParticleSortedBillboard = 2,
    kParticleStretchedBack = 3,
    kParticleHorizontalBillboard = 4,
    kParticleVerticalBillboard = 5,
};

// The texture sheet: columns, rows and passes through it over a particle's life.
struct UVAnimation
{
    int xTile = 1;
    int yTile = 1;
    float cycles = 1.0f;

    static const char* GetTypeString() { return "UVAnimation"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(xTile, "x Tile", 2048);
        transfer.Transfer(yTile, "y Tile", 2048);
        transfer.Transfer(cycles, "cycles", 2048);
    }
};

// One corner of a legacy particle quad: view-space position, normal, colour, texture coordinate.
struct LegacyParticleVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    float u, v;
};
// Position, normal, colour and first texture coordinate.
constexpr uint32_t kLegacyParticleVertexChannels = 0x0F;

// What one draw reads of the camera and the renderer's settings.
struct LegacyParticleDrawInput
{
    Matrix4x4f matrix;                         // particle space to view space
    Vector3f cameraVelocity{0.0f, 0.0f, 0.0f}; // in particle space
    Vector3f axisA{0.0f, 0.0f, 0.0f};          // horizontal and vertical modes, particle space
    Vector3f axisB{0.0f, 0.0f, 0.0f};
    float sizeLimitBase = 0.0f; // the size limit is base + slope * view depth
    float sizeLimitSlope = 0.0f;
    int mode = kParticleBillboard;
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;
    float cameraVelocityScale = 0.0f;
    const Rectf* uvFrames = nullptr;
    int uvFrameCount = 0;
    float uvFramesPerLife = 1.0f; // the integer part of frames x cycles
};

// Writes four vertices per particle of [0, count) for the input's mode.
void WriteLegacyParticleQuads(LegacyParticleVertex* out, const Particle* particles, size_t count,
                              const LegacyParticleDrawInput& input);
// Sorts the array in place by ascending depth (third row of matrix, without translation, times
// the position), stably; an already sorted array costs one pass. The depths live in a scratch
// array shared by every renderer.
void SortParticlesByDepth(ParticleArray& particles, const Matrix4x4f& matrix);

class ParticleRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(ParticleRenderer, Renderer)
    DECLARE_OBJECT_SERIALIZE()

public:
    ParticleRenderer(MemLabelId label, ObjectCreationMode mode);
    ~ParticleRenderer() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    // The emitter's end-of-frame call: the next update of all renderers refreshes this one.
    void UpdateParticleRenderer() { UpdateManagerState(true); }
    void GenerateUVFrames();
    void AdjustBoundsForStretch(const ParticleEmitter& emitter, MinMaxAABB& box) const;
    // The draw constants for this renderer under the camera and device view matrix.
    LegacyParticleDrawInput MakeDrawInput(const ParticleEmitter& emitter, const Camera& camera,
                                          const Matrix4x4f& view) const;

    int GetRenderMode() const { return m_StretchParticles; }
    void SetRenderMode(int mode) { m_StretchParticles = mode; }
    float GetLengthScale() const { return m_LengthScale; }
    void SetLengthScale(float scale) { m_LengthScale = scale; }
    float GetVelocityScale() const { return m_VelocityScale; }
    void SetVelocityScale(float scale) { m_VelocityScale = scale; }
    float GetMaxParticleSize() const { return m_MaxParticleSize; }
    void SetMaxParticleSize(float size) { m_MaxParticleSize = size; }
    float GetCameraVelocityScale() const { return m_CameraVelocityScale; }
    void SetCameraVelocityScale(float scale) { m_CameraVelocityScale = scale; }
    const UVAnimation& GetUVAnimation() const { return m_UVAnimation; }
    void SetUVAnimation(const UVAnimation& animation) { m_UVAnimation = animation; }
    int GetUVFrameCount() const { return m_NumUVFrames; }
    const Rectf* GetUVFrames() const { return m_UVFrames; }

    // Frees the sorted mode's shared depth scratch (tests).
    static void ReleaseDepthScratch();

private:
    void FreeUVFrames();

    int m_StretchParticles = kParticleBillboard;
    float m_LengthScale = 2.0f;
    float m_VelocityScale = 0.0f;
    float m_MaxParticleSize = 0.25f;
    UVAnimation m_UVAnimation;
    float m_CameraVelocityScale = 0.0f;
    int m_NumUVFrames = 0;
    Rectf* m_UVFrames = nullptr;
};

template <class TransferFunction> void ParticleRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_StretchParticles, "m_StretchParticles", 2048);
    transfer.Transfer(m_LengthScale, "m_LengthScale", 2048);
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_UVAnimation, "UV Animation");
}

void RegisterClass_ParticleRenderer();
