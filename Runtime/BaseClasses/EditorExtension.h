#pragma once
// The common base of every object that can live in a file.
#include "Runtime/BaseClasses/BaseObject.h"

class EditorExtension : public Object
{
    REGISTER_DERIVED_CLASS(EditorExtension, Object)

public:
    EditorExtension(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

void RegisterClass_EditorExtension();
