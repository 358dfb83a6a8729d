#pragma once
// A text asset registered beside the shader: program text with two extra strings, the second of
// which names its script class. It has no behaviour of its own.
#include <string>

#include "Runtime/Mono/TextAsset.h"

class CGProgram : public TextAsset
{
    REGISTER_DERIVED_CLASS(CGProgram, TextAsset)

public:
    CGProgram(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

    const std::string& GetScriptClassName() const override { return m_ScriptClassName; }

private:
    std::string m_ProgramName;
    std::string m_ScriptClassName;
};

void RegisterClass_CGProgram();
