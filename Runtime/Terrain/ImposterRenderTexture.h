#pragma once
// The billboard atlas of one tree renderer: one horizontal strip per tree prototype, each a live
// snapshot of the prototype seen from the viewing camera's angle, rendered by a hidden
// orthographic camera. Snapshots are taken again whenever the viewing camera turns by 0.1 degree
// or more; after 16 renders without a turn they are taken once more into a mipmapped atlas, used
// until the camera turns again.
#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"

class Camera;
class GameObject;
class RenderTexture;
class TreeDatabase;

class ImposterRenderTexture
{
public:
    static constexpr int kTextureHeight = 256;
    static constexpr int kMaxTextureWidth = 2048;
    static constexpr int kStillFrames = 16;
    // The smallest turn that takes new snapshots: 0.1 degree.
    static constexpr float kMinAngleChange = 0.0017453292F;

    // The atlas width and one strip per aspect ratio (each taken as at most 1).
    struct Layout
    {
        int width = 0;
        std::vector<Rectf> areas;
    };
    static Layout LayOut(const std::vector<float>& aspectRatios, int textureHeight, int maxTextureWidth);
    // Whether the angle moved by at least the smallest turn since the stored one (+infinity: never
    // stored); the difference is wrapped into (-pi, pi].
    static bool AngleChanged(float stored, float now);
    // Two numbers of the snapshot's pitch (radians) for the billboard shaders.
    static void BillboardParams(float angleX, float& out1, float& out2);

    // The database must have at least one prototype record.
    explicit ImposterRenderTexture(TreeDatabase& database);
    ~ImposterRenderTexture();
    ImposterRenderTexture(const ImposterRenderTexture&) = delete;
    ImposterRenderTexture& operator=(const ImposterRenderTexture&) = delete;

    // Refreshes the snapshots when needed; true when the texture in use changed in this call.
    bool UpdateImposters(const Camera& viewingCamera);
    void GetBillboardParams(float& out1, float& out2) const { BillboardParams(m_AngleX, out1, out2); }

    // Whether render textures were available when the atlas was made (else it has no textures).
    bool HasRenderTextures() const { return m_HasRenderTextures; }
    RenderTexture* GetTexture() const { return m_UsingMipmappedTexture ? m_MipmappedTexture : m_Texture; }
    RenderTexture* GetPlainTexture() const { return m_Texture; }
    RenderTexture* GetMipmappedTexture() const { return m_MipmappedTexture; }
    bool IsUsingMipmappedTexture() const { return m_UsingMipmappedTexture; }
    const std::vector<Rectf>& GetAreas() const { return m_Areas; }
    int GetWidth() const { return m_Width; }
    const Matrix4x4f& GetCameraToWorld() const { return m_CameraToWorld; }
    Camera* GetCamera() const { return m_Camera; }
    int GetFramesUnchanged() const { return m_FramesUnchanged; }
    // Snapshots taken so far (each renders every prototype's strip).
    int GetSnapshotCount() const { return m_SnapshotCount; }

private:
    void UseTexture(bool mipmapped);
    void Render(float angleX, float angleY);
    void RenderPrototype(const Rectf& area, int index);

    TreeDatabase& m_Database;
    std::vector<Rectf> m_Areas;
    int m_Width = 0;
    bool m_HasRenderTextures = false;
    GameObject* m_CameraObject = nullptr;
    Camera* m_Camera = nullptr;
    RenderTexture* m_Texture = nullptr;
    RenderTexture* m_MipmappedTexture = nullptr;
    float m_AngleX;
    float m_AngleY;
    bool m_UsingMipmappedTexture = true;
    int m_FramesUnchanged = 0;
    int m_SnapshotCount = 0;
    Matrix4x4f m_CameraToWorld;
};
