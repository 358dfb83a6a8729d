#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/Mono/PlaceholderClasses.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"

#include <map>
#include <string>

class Shader;
class Texture;

// The material in its least form: its shader, its main texture with offset and scale, and the
// vector and texture properties set on it by name, recorded for whoever draws or inspects it.
class Material : public NamedObject
{
    REGISTER_DERIVED_CLASS(Material, NamedObject)

public:
    Material(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

    PPtr<Shader> m_Shader;
    PPtr<Texture> m_MainTexture;
    Vector2f m_MainTextureOffset = Vector2f(0, 0);
    Vector2f m_MainTextureScale = Vector2f(1, 1);
    std::map<std::string, Vector4f> m_Vectors;
    std::map<std::string, PPtr<Texture>> m_Textures;

    // "_MainTex" always; any other name once a vector or texture of that name was set.
    bool HasProperty(const std::string& name) const
    {
        return name == "_MainTex" || m_Vectors.count(name) != 0 || m_Textures.count(name) != 0;
    }
    // Takes every property of `other` (not its shader).
    void CopyPropertiesFrom(const Material& other)
    {
        m_MainTexture = other.m_MainTexture;
        m_MainTextureOffset = other.m_MainTextureOffset;
        m_MainTextureScale = other.m_MainTextureScale;
        m_Vectors = other.m_Vectors;
        m_Textures = other.m_Textures;
    }
};

class ComputeShader : public NamedObject
{
    REGISTER_DERIVED_CLASS(ComputeShader, NamedObject)

public:
    ComputeShader(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class Shader : public TextAsset
{
    REGISTER_DERIVED_CLASS(Shader, TextAsset)

public:
    Shader(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

    // Loads the default shaders at graphics start-up; there are none yet.
    static void LoadDefaultShaders() {}
};

class CGProgram : public TextAsset
{
    REGISTER_DERIVED_CLASS(CGProgram, TextAsset)

public:
    CGProgram(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

void RegisterClass_Material();
void RegisterClass_ComputeShader();
void RegisterClass_Shader();
void RegisterClass_CGProgram();
