#pragma once
// The world of a texture test: every class registered, a device of the test's kind that textures
// reach through Texture's device source, the textures' process-wide state reset around each test,
// and every object the test makes destroyed after it.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Graphics/PlaceholderClasses.h"

template <class Device> class TextureTestWorld : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    void SetUp() override
    {
        sDevice = &m_Device;
        Texture::SetDeviceSource(&TestDevice);
        Texture::ResetGlobalStateForTests();
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        Texture::SetDeviceSource(nullptr);
        Texture::ResetGlobalStateForTests();
        sDevice = nullptr;
    }
    static GfxDevice* TestDevice() { return sDevice; }
    template <class T> T* Make()
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID));
        m_Objects.push_back(object);
        return object;
    }

    static inline GfxDevice* sDevice = nullptr;
    Device m_Device;
    std::vector<Object*> m_Objects;
};
