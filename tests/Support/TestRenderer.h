#pragma once
// A renderer type for the tests and benchmarks of culling and rendering: a Renderer whose local
// bounds the test sets, which records what it draws, and whose game object answers
// "OnWillRenderObject" when asked (the callback then runs a test hook) and runs another hook on
// "OnPreCull" (sent to a camera's game object before it culls). Register it with
// RegisterTestRenderer before the classes are initialised.
#include <cstdint>
#include <functional>
#include <vector>

#include "Runtime/Filters/Renderer.h"

constexpr int ClassID_TestRenderer = 16;

class TestRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(TestRenderer, Renderer)

public:
    TestRenderer(MemLabelId label, ObjectCreationMode mode) : Super(label, mode, kRendererMesh) {}

    static void InitializeClass();
    static void CleanupClass() {}

    // The bounds in the game object's space; BoundsChanged follows.
    void SetLocalBounds(const AABB& bounds);
    void UpdateLocalAABB() override { m_TransformInfo.localAABB = m_LocalBounds; }
    void Render(int subsetIndex, const ChannelAssigns& channels) override
    {
        drawn.push_back(subsetIndex);
        drawnAt.push_back(++s_Draws);
        if (onRender)
            onRender(*this);
    }
    // Records the batch's size, then draws its instances one by one.
    void RenderBatch(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels) override
    {
        batchesLed.push_back(count);
        RenderInstancesOneByOne(instances, count, channels);
    }
    int CalculateSupportedMessages() override { return wantsCullCallback ? 16 : 0; }

    // Runs when the game object receives "OnWillRenderObject".
    std::function<void(TestRenderer&)> onWillRender;
    // Runs when the game object receives "OnPreCull" (the renderer sits on a camera's object).
    std::function<void(TestRenderer&)> onPreCull;
    // Runs at each draw, after it is recorded (the device's state is the draw's).
    std::function<void(TestRenderer&)> onRender;
    bool wantsCullCallback = false;
    std::vector<int> drawn;
    // Each draw's place among the draws of every test renderer of the process.
    std::vector<uint64_t> drawnAt;
    // The sizes of the batches this renderer drew as the first of several instances.
    std::vector<size_t> batchesLed;
    // "OnBecameVisible" and "OnBecameInvisible" received.
    int becameVisibleMessages = 0;
    int becameInvisibleMessages = 0;

private:
    static inline uint64_t s_Draws = 0;
    AABB m_LocalBounds{Vector3f::zero, Vector3f(0.5F, 0.5F, 0.5F)};
};

void RegisterClass_TestRenderer();
// Registers the class (once per process).
void RegisterTestRenderer();
