#pragma once
// Shaders that name lookups find (Shader.Find, the default diffuse material): a shader of the given
// name with a main texture and a tint, registered in the name registry, which is made and put in
// the manager context when the test world has none. The shader and the registry are ordinary
// objects: the world's clean-up destroys them, and the registry then skips the shader.
#include <string>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

inline ScriptMapper& TestShaderRegistry()
{
    ScriptMapper* registry = GetScriptMapperPtr();
    if (registry == nullptr)
    {
        registry = static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper)));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, registry);
    }
    return *registry;
}

inline Shader* FindOrMakeRegisteredShader(const char* name)
{
    ScriptMapper& registry = TestShaderRegistry();
    if (Shader* found = registry.FindShader(name))
        return found;
    auto* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
    shader->Reset();
    shader->SetScript(
        std::string("Shader \"") + name +
        "\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} _Color (\"Tint\", Color) = (1, 1, 1, 1) }"
        // A shadow-caster pass: a world without a graphics device cannot run it, and such a pass
        // is only counted out of use, so the shader stays usable there too.
        " SubShader { Pass { Tags { \"LightMode\"=\"ShadowCaster\" } } } }");
    registry.AddShader(shader, name);
    return shader;
}
