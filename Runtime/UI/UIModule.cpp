/*
 * Describes the UI module to the module table through two callbacks; the class callback registers
 * the four classes and ignores its context argument.
 */
#include "Runtime/UI/UIModule.h"
#include "Runtime/Modules/ModuleRegistration.h"

void RegisterUIClasses(ClassRegistrationContext&)
{
    RegisterClass_CanvasRenderer();
    RegisterClass_CanvasGroup();
    RegisterClass_RectTransform();
    RegisterClass_Canvas();
}

void RegisterUIICallModule() {}

void RegisterModule_UI()
{
    ModuleRegistrationInfo info;
    info.registerClassesCallback = &RegisterUIClasses;
    info.registerIcallsCallback = &RegisterUIICallModule;
    RegisterModuleInfo(info);
}
