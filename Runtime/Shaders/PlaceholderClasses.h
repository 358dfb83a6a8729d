#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/Mono/PlaceholderClasses.h"

class Material : public NamedObject
{
    REGISTER_DERIVED_CLASS(Material, NamedObject)

public:
    Material(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class ComputeShader : public NamedObject
{
    REGISTER_DERIVED_CLASS(ComputeShader, NamedObject)

public:
    ComputeShader(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class ScriptMapper : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(ScriptMapper, GlobalGameManager)

public:
    ScriptMapper(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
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
void RegisterClass_ScriptMapper();
void RegisterClass_Shader();
void RegisterClass_CGProgram();
