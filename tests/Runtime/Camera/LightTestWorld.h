#pragma once
// A world of lights on game objects over the recording device: every class registered with its
// hooks (the render settings make the light manager), the process-wide lighting state made fresh
// for every test (light manager, flare table, built-in spot cookie, global fog mode, keywords), and the
// scene's render settings and halo manager in the manager context.
#include <gtest/gtest.h>

#include <vector>

#include "External/fennic/Library/fennic.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/TestGameObjects.h"

class LightTestWorld : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        // As the engine's start-up does: the classes' hooks (the render manager, the cameras'
        // transform messages), then the message tables.
        StartEngineClassesWithMessagesOnce();
    }

protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        RenderSettings::CleanupClass();
        RenderSettings::InitializeClass();
        RenderSettings::ResetForTests();
        FlareManager::ResetForTests();
        g_ShaderKeywords.Reset();
        m_Settings = static_cast<RenderSettings*>(Object::Produce(ClassID(RenderSettings)));
        m_Settings->Reset();
        SetManagerPtrInContext(ManagerContext::kRenderSettings, m_Settings);
        m_Halos = static_cast<HaloManager*>(Object::Produce(ClassID(HaloManager)));
        SetManagerPtrInContext(ManagerContext::kHaloManager, m_Halos);
    }
    void TearDown() override
    {
        DestroyAllGameObjectsAndComponents();
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        m_Objects.clear();
        SetManagerPtrInContext(ManagerContext::kRenderSettings, nullptr);
        SetManagerPtrInContext(ManagerContext::kHaloManager, nullptr);
        DestroySingleObject(m_Settings);
        DestroySingleObject(m_Halos);
        SetLightingServices(LightingServices());
        RenderSettings::ResetForTests();
        FlareManager::ResetForTests();
        g_ShaderKeywords.Reset();
        SetGfxDevice(nullptr);
    }

    // An enabled light of that type on a new active game object at position, shining along dir.
    Light* NewLight(int type, const Vector3f& position = Vector3f(0.0F, 0.0F, 0.0F),
                    const Vector3f& dir = Vector3f(0.0F, 0.0F, 1.0F), const char* name = "light")
    {
        GameObject* go = NewGameObjectWithTransform(name, false);
        Transform* transform = go->GetTransformPtr();
        transform->SetPosition(position);
        transform->SetRotation(FromToRotation(Vector3f(0.0F, 0.0F, 1.0F), dir));
        Light* light = static_cast<Light*>(AddComponent(*go, ClassID(Light)));
        light->SetType(type);
        go->Activate();
        return light;
    }
    static Quaternionf FromToRotation(const Vector3f& from, const Vector3f& to)
    {
        Matrix4x4f m;
        m.SetFromToRotation(Normalize(from), Normalize(to));
        Quaternionf q;
        MatrixToQuaternion(m, q);
        return q;
    }
    template <class T> T* Make()
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID));
        m_Objects.push_back(object);
        return object;
    }
    const Vector4f& Builtin(const char* name) const
    {
        return m_Device.GetBuiltinParamValues().GetVectorParam(BuiltinVectorIndex(name));
    }

    RecordingGfxDevice m_Device;
    RenderSettings* m_Settings = nullptr;
    HaloManager* m_Halos = nullptr;
    std::vector<Object*> m_Objects;
};
