#pragma once
// The world of a mesh test: every class registered, a recording device installed as the
// main-thread device (fence ids, uploads and waits are read from it), the mesh id generator reset,
// report lines captured, and every object the test makes destroyed after it (before the device
// goes, so buffers are freed through it).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "tests/Support/LogCapture.h"

class MeshTestWorld : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    void SetUp() override
    {
        m_Device = std::make_unique<RecordingGfxDevice>();
        SetGfxDevice(m_Device.get());
        Mesh::ResetIDGeneratorForTests();
        m_Log = std::make_unique<LogCapture>();
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        m_Objects.clear();
        SetGfxDevice(nullptr);
        m_Device.reset();
        m_Log.reset();
    }
    // A new object of the class, destroyed after the test.
    template <class T> T* Make()
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID));
        m_Objects.push_back(object);
        return object;
    }
    // A mesh awake as made at run time (no data yet).
    Mesh* NewMesh()
    {
        Mesh* mesh = Make<Mesh>();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return mesh;
    }
    // Positions 0..count-1 along x, one per vertex.
    static std::vector<Vector3f> Row(uint32_t count)
    {
        std::vector<Vector3f> positions(count);
        for (uint32_t i = 0; i < count; ++i)
            positions[i] = Vector3f(float(i), 0, 0);
        return positions;
    }
    RecordingGfxDevice& Device() { return *m_Device; }

    std::unique_ptr<RecordingGfxDevice> m_Device;
    std::unique_ptr<LogCapture> m_Log;
    std::vector<Object*> m_Objects;
};
