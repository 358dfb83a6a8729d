#pragma once
// The UI module's classes and its registration.
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"

struct ClassRegistrationContext;
// The UI module's class registration (per-class registration of its classes) and its
// internal calls for scripts (the script start-up adds the canvas family's).
void RegisterUIClasses(ClassRegistrationContext& context);
void RegisterUIICallModule();
// Appends the UI module to the module table.
void RegisterModule_UI();
