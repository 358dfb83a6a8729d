#pragma once
// The pool of temporary render textures. Nothing renders into temporary textures yet, so the pool
// only keeps its frame count; it exists from engine start-up to shut-down.
class RenderBufferManager
{
public:
    static void InitRenderBufferManager()
    {
        if (s_Instance == nullptr)
            s_Instance = new RenderBufferManager();
    }
    static void CleanupRenderBufferManager()
    {
        delete s_Instance;
        s_Instance = nullptr;
    }
    // Destroys every pooled and handed-out temporary texture.
    void Cleanup() {}
    // Advances the frame count and drops pooled textures unused for more than the given frames.
    void GarbageCollect(int) { m_FrameCount++; }
    int GetFrameCount() const { return m_FrameCount; }

    static inline RenderBufferManager* s_Instance = nullptr;

private:
    int m_FrameCount = 0;
};

inline RenderBufferManager* GetRenderBufferManagerPtr()
{
    return RenderBufferManager::s_Instance;
}
inline RenderBufferManager& GetRenderBufferManager()
{
    return *RenderBufferManager::s_Instance;
}
