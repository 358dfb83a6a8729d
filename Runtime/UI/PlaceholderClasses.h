#pragma once
// The UI module's classes and its registration.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"
#include "Runtime/Graphics/Transform/PlaceholderClasses.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"


struct ClassRegistrationContext;
// The UI module's class registration (per-class registration of its classes) and its
// internal calls for scripts (none yet).
void RegisterUIClasses(ClassRegistrationContext& context);
void RegisterUIICallModule();
// Appends the UI module to the module table.
void RegisterModule_UI();
