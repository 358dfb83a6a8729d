#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"
#include "Runtime/Graphics/Transform/PlaceholderClasses.h"
#include "Runtime/UI/RectTransform.h"

class CanvasRenderer : public Component
{
    REGISTER_DERIVED_CLASS(CanvasRenderer, Component)

public:
    CanvasRenderer(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class Canvas : public Behaviour
{
    REGISTER_DERIVED_CLASS(Canvas, Behaviour)

public:
    Canvas(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class CanvasGroup : public Behaviour
{
    REGISTER_DERIVED_CLASS(CanvasGroup, Behaviour)

public:
    CanvasGroup(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

void RegisterClass_CanvasRenderer();
void RegisterClass_Canvas();
void RegisterClass_RectTransform();
void RegisterClass_CanvasGroup();

struct ClassRegistrationContext;
// The UI module's class registration (per-class registration of its classes) and its
// internal calls for scripts (none yet).
void RegisterUIClasses(ClassRegistrationContext& context);
void RegisterUIICallModule();
// Appends the UI module to the module table.
void RegisterModule_UI();
