#pragma once
// The world of the shader-asset and material tests: the run-time shader fixture (recording OpenGL
// ES 3.0 device, stand-in GPU programs), the asset classes registered, the shader services and the
// built-in error shader installed, an optional name registry, and every object destroyed after the
// test with the shader policy's process-wide state reset.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/External/fennic/RuntimeShaderTestSupport.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderServices.h"
#include "tools/builders/BuiltinShaders.h"

void RegisterClass_EditorExtension();
void RegisterClass_NamedObject();
void RegisterClass_TextAsset();
void RegisterClass_GameManager();
void RegisterClass_GlobalGameManager();

class ShaderAssetWorld : public RuntimeShaderTest
{
protected:
    static void SetUpTestSuite()
    {
        // Once per program: both suites share the class tables.
        static bool registered = false;
        if (registered)
            return;
        registered = true;
        RegisterClass_EditorExtension();
        RegisterClass_NamedObject();
        RegisterClass_TextAsset();
        RegisterClass_Shader();
        RegisterClass_Material();
        RegisterClass_GameManager();
        RegisterClass_GlobalGameManager();
        RegisterClass_ScriptMapper();
        Object::InitializeAllClasses();
        ManagerContextInitializeClasses();
    }
    void SetUp() override
    {
        RuntimeShaderTest::SetUp();
        InstallShaderServices();
        s_ErrorShader = NewShader(builders::kErrorShaderText);
        SetBuiltinShaderSource(
            [](const std::string& name) { return name == "Internal-ErrorShader.shader" ? s_ErrorShader : nullptr; });
        Shader::LoadDefaultShaders();
    }
    void TearDown() override
    {
        // Materials first: they point at shaders; the error shader last: others share its form.
        std::stable_partition(m_Objects.begin(), m_Objects.end(),
                              [](Object* o) { return o->GetClassID() == ClassID(Material); });
        for (Object* object : m_Objects)
            if (object != s_ErrorShader)
                DestroySingleObject(object);
        DestroySingleObject(s_ErrorShader);
        s_ErrorShader = nullptr;
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        Material::ResetDefaultsForTests();
        Shader::ResetForTests();
        SetBuiltinShaderSource(nullptr);
        RuntimeShaderTest::TearDown();
    }

    Shader* NewShader(const std::string& text)
    {
        auto* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        m_Objects.push_back(shader);
        shader->SetScript(text);
        return shader;
    }
    // A shader whose text waits for a parse, as one read on the loading thread.
    Shader* NewUnparsedShader(const std::string& text)
    {
        auto* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        m_Objects.push_back(shader);
        shader->SetScriptDontDirty(text);
        shader->AwakeFromLoadThreaded();
        return shader;
    }
    Material* NewMaterial(Shader* shader)
    {
        Material* material = Material::CreateMaterial(*shader, 0);
        m_Objects.push_back(material);
        return material;
    }
    // The name registry in the manager context, made on first use.
    ScriptMapper& Registry()
    {
        if (m_Registry == nullptr)
        {
            m_Registry = static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper)));
            m_Objects.push_back(m_Registry);
            SetManagerPtrInContext(ManagerContext::kScriptMapper, m_Registry);
        }
        return *m_Registry;
    }
    void Forget(Object* object) { m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), object)); }

    static inline Shader* s_ErrorShader = nullptr;
    std::vector<Object*> m_Objects;
    ScriptMapper* m_Registry = nullptr;
};
