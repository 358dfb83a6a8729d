#pragma once
// A world of cameras on game objects, with the render manager made fresh for every test, a
// 1024 × 768 window, and the frame's render steps recorded by camera name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSeams.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/VectorExpectations.h"

// Members are public: table cases build their worlds through them. Base is the test fixture the
// world stands on (a device world for the tests that draw).
template <class Base> class CameraWorldOn : public Base
{
public:
    static constexpr float kWindowWidth = 1024.0F;
    static constexpr float kWindowHeight = 768.0F;

    static void SetUpTestSuite()
    {
        // As the engine's start-up does: the classes' hooks (the render manager, the cameras'
        // transform messages), then the message tables.
        StartEngineClassesWithMessagesOnce();
    }
    void SetUp() override
    {
        Base::SetUp();
        if (Base::HasFatalFailure())
            return;
        // The manager is process-wide: a fresh one for every test.
        RenderManager::CleanupClass();
        RenderManager::InitializeClass();
        RenderManager::SetWindowRect({0.0F, 0.0F, kWindowWidth, kWindowHeight});
        Steps().clear();
        s_OnCull = nullptr;
        SetRenderSeamObserver(&Record);
    }
    void TearDown() override
    {
        SetRenderSeamObserver(nullptr);
        s_OnCull = nullptr;
        DestroyAllGameObjectsAndComponents();
        for (RenderTexture* rt : m_Textures)
            DestroySingleObject(rt);
        m_Textures.clear();
        RenderManager::SetWindowRect({});
        Base::TearDown();
    }

    // An enabled camera on a new active game object of that name.
    Camera* NewCamera(const char* name, float depth = 0.0F, bool addToManager = true)
    {
        GameObject* go = NewGameObjectWithTransform(name, false);
        Camera* camera = static_cast<Camera*>(AddComponent(*go, ClassID(Camera)));
        camera->SetDepth(depth);
        if (addToManager)
            go->Activate();
        return camera;
    }
    RenderTexture* NewTexture(int width, int height)
    {
        RenderTexture* rt = static_cast<RenderTexture*>(Object::Produce(ClassID(RenderTexture)));
        rt->Reset();
        rt->SetWidth(width);
        rt->SetHeight(height);
        rt->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_Textures.push_back(rt);
        return rt;
    }
    static std::string NameOf(const Camera* camera)
    {
        return camera != nullptr && camera->GetGameObjectPtr() != nullptr ? camera->GetGameObjectPtr()->GetName()
                                                                          : std::string("?");
    }
    static std::vector<std::string> Names(const RenderManager::CameraContainer& list)
    {
        std::vector<std::string> names;
        for (const PPtr<Camera>& c : list)
            names.push_back(NameOf(c.Resolve()));
        return names;
    }

    // The render steps of the frame so far: "cull a", "render a", "begin", "end", "renderers".
    static std::vector<std::string>& Steps()
    {
        static std::vector<std::string> steps;
        return steps;
    }
    // The camera names drawn ("render ...") in order.
    static std::vector<std::string> Rendered()
    {
        std::vector<std::string> names;
        for (const std::string& step : Steps())
            if (step.rfind("render ", 0) == 0)
                names.push_back(step.substr(7));
        return names;
    }
    // Runs while the named camera culls (before its step is recorded).
    static inline void (*s_OnCull)(Camera& culling) = nullptr;

    std::vector<RenderTexture*> m_Textures;

private:
    static void Record(RenderSeam seam, Camera* camera)
    {
        switch (seam)
        {
            case RenderSeam::kCull:
                if (s_OnCull != nullptr)
                    s_OnCull(*camera);
                Steps().push_back("cull " + NameOf(camera));
                break;
            case RenderSeam::kRender: Steps().push_back("render " + NameOf(camera)); break;
            case RenderSeam::kBeginCameraRender: Steps().push_back("begin"); break;
            case RenderSeam::kEndCameraRender: Steps().push_back("end"); break;
            case RenderSeam::kUpdateRenderers: Steps().push_back("renderers"); break;
        }
    }
};

typedef CameraWorldOn<::testing::Test> CameraTestWorld;
