/*
 * Gives each test a fresh SDK and scene and checks afterwards that the memory taken was given
 * back. SetUp passes the allocator and the error stream to the SDK by pointer, so both must
 * outlive it; TearDown releases the SDK while they still exist and then reads the allocator's
 * balance. Tests advance the world through Step, which returns only after it has fetched the
 * step's results.
 */
#pragma once
// The world of the physics kit's tests: an SDK over an allocator that counts what is still
// given out, an error stream that keeps what it is told, and one scene with gravity -10 whose
// simulate calls advance by exactly the time given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "stand-ins/physics-kit/PhysicsKit.h"

inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kInf = std::numeric_limits<float>::infinity();

class CountingAllocator final : public NxUserAllocator
{
public:
    void* mallocDebug(size_t size, const char*, int, const char*, int) override { return malloc(size); }
    void* malloc(size_t size) override
    {
        ++live;
        ++made;
        // aligned_alloc wants a size that is a multiple of the alignment, so a request for 20
        // bytes is rounded up to 32.
        return std::aligned_alloc(16, (size + 15) / 16 * 16);
    }
    void* realloc(void*, size_t) override { return nullptr; }
    void free(void* memory) override
    {
        // A null free gives nothing back; counting it would push live below the true balance.
        if (memory != nullptr)
            --live;
        std::free(memory);
    }
    long live = 0;
    long made = 0; // every allocation so far
};

class RecordingErrors final : public NxUserOutputStream
{
public:
    void reportError(int code, const char* message, const char*, int) override
    {
        codes.push_back(code);
        messages.push_back(message);
    }
    int reportAssertViolation(const char*, const char*, int) override { return 0; }
    void print(const char*) override {}
    std::vector<int> codes;
    std::vector<std::string> messages;
};

class PhysicsKit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        physicskit::ResetForTests();
        m_SDK = NxCreatePhysicsSDK(kNxSdkVersion, &m_Allocator, &m_Errors, NxPhysicsSDKDesc(), nullptr);
        ASSERT_NE(m_SDK, nullptr);
        NxSceneDesc desc;
        desc.gravity = NxVec3{0.0f, -10.0f, 0.0f};
        m_Scene = m_SDK->createScene(desc);
        m_Scene->setTiming(1.0f, 8, kNxTimestepVariable);
    }
    void TearDown() override
    {
        if (m_SDK != nullptr)
            m_SDK->release();
        // Read only after the release, when nothing should still be held.
        EXPECT_EQ(m_Allocator.live, 0) << "every kit allocation is given back through the allocator";
        physicskit::ResetForTests();
    }
    NxActor* Body(NxVec3 position = {0, 0, 0}, uint32_t flags = 0)
    {
        NxBodyDesc body;
        body.mass = 1.0f;
        body.massSpaceInertia = NxVec3{1, 1, 1};
        body.flags |= flags;
        NxActorDesc actor;
        actor.position = position;
        actor.body = &body;
        return m_Scene->createActor(actor);
    }
    void Step(float dt)
    {
        m_Scene->simulate(dt);
        m_Scene->flushStream();
        // The true waits for the step to finish, so a test may read the results straight after
        // Step.
        m_Scene->fetchResults(kNxRigidBodyFinished, true);
    }

    CountingAllocator m_Allocator;
    RecordingErrors m_Errors;
    NxPhysicsSDK* m_SDK = nullptr;
    NxScene* m_Scene = nullptr;
};
