#pragma once
// Per-frame rendering statistics of a graphics device: what the back ends, the batching code and
// the client count while a frame is drawn (draw calls, primitives, uploads, batches, times), and
// the screen's memory figures that the shadow code sizes its maps against. The device keeps the
// current record and a saved copy.
#include <cstdint>

class GfxDeviceStats
{
public:
    struct DrawStats
    {
        int renderTargetChanges = 0;
        int vertexUploads = 0;
        int vertexUploadBytes = 0;
        int indexUploads = 0;
        int indexUploadBytes = 0;
        int calls = 0;
        int triangles = 0;
        int trianglesSent = 0;
        int vertices = 0;
        int batches = 0;
        int batchedMeshes = 0;
        int batchedTriangles = 0;
        int batchedVertices = 0;
        // Ticks of the profiler clock (GetProfileTicks) spent drawing and batching.
        uint64_t drawTime = 0;
        uint64_t batchTime = 0;
        // Ticks spent clearing targets, shadow-caster draws and screen grabs of the frame.
        uint64_t clearTime = 0;
        int shadowCasters = 0;
        int grabs = 0;
    };
    // Kept by the threaded client; reset and copied apart from the draw statistics.
    struct ClientStats
    {
        int commandCount = 0;
        int waitCount = 0;
        uint64_t commandBytes = 0;
        uint64_t waitTime = 0;
    };

    GfxDeviceStats();
    virtual ~GfxDeviceStats() = default;

    // Stores the size; each byte size and the sample count only when not negative. Recomputes the
    // screen bytes.
    virtual void SetScreenParams(int width, int height, int backBpp, int frontBpp, int depthBpp, int samples);
    virtual void AccumulateUsedTextureUsage() {}

    // Zeroes the draw statistics, the client's command count and both 64-bit client values.
    void ResetFrame();
    void ResetClientStats();
    void BeginFrameStats();
    void EndClientFrameStats();
    void EndRenderFrameStats();
    void CopyAllDrawStats(const GfxDeviceStats& other);
    void CopyClientStats(const GfxDeviceStats& other);

    // Called by every draw of every back end.
    void AddDrawCall(int primitives, int vertices)
    {
        ++m_Draw.calls;
        m_Draw.triangles += primitives;
        m_Draw.trianglesSent += primitives;
        m_Draw.vertices += vertices;
    }
    void AddBatch(int meshes, int primitives, int vertices, uint64_t ticks)
    {
        ++m_Draw.batches;
        m_Draw.batchedMeshes += meshes;
        m_Draw.batchedTriangles += primitives;
        m_Draw.batchedVertices += vertices;
        m_Draw.batchTime += ticks;
    }

    DrawStats& GetDrawStats() { return m_Draw; }
    const DrawStats& GetDrawStats() const { return m_Draw; }
    ClientStats& GetClientStats() { return m_Client; }
    const ClientStats& GetClientStats() const { return m_Client; }

    int GetScreenWidth() const { return m_ScreenWidth; }
    int GetScreenHeight() const { return m_ScreenHeight; }
    int GetScreenBytes() const { return m_ScreenBytes; }
    int GetAntiAliasing() const { return m_AntiAliasing; }
    // Bytes of render textures and of other textures on the device, kept by the texture code.
    int64_t GetRenderTextureBytes() const { return m_RenderTextureBytes; }
    void ChangeRenderTextureBytes(int64_t delta) { m_RenderTextureBytes += delta; }
    int64_t GetTextureBytes() const { return m_TextureBytes; }
    void ChangeTextureBytes(int64_t delta) { m_TextureBytes += delta; }

    bool IsInFrame() const { return m_InFrame; }
    double GetFrameStartTime() const { return m_FrameStartTime; }
    float GetClientFrameTime() const { return m_ClientFrameTime; }
    float GetRenderFrameTime() const { return m_RenderFrameTime; }
    // The threaded device takes the time its threads spent waiting on each other out of these.
    void SetClientFrameTime(float seconds) { m_ClientFrameTime = seconds; }
    void SetRenderFrameTime(float seconds) { m_RenderFrameTime = seconds; }

private:
    DrawStats m_Draw;
    ClientStats m_Client;
    int m_ScreenWidth = 64;
    int m_ScreenHeight = 64;
    int m_FrontBufferBpp = 4;
    int m_BackBufferBpp = 4;
    int m_DepthBpp = 4;
    int m_AntiAliasing = 0;
    int m_ScreenBytes = 0;
    int64_t m_RenderTextureBytes = 0;
    int64_t m_TextureBytes = 0;
    double m_FrameStartTime = 0.0;
    float m_ClientFrameTime = 0.0F;
    float m_RenderFrameTime = 0.0F;
    bool m_InFrame = false;
};
