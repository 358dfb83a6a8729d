/*
 * Calls one registration function per built-in module; the call order becomes the table order, and
 * so the order in which their callbacks later run.
 */
#include "Runtime/Modules/RegisterStaticallyLinkedModules.h"

void RegisterModule_Navigation();
void RegisterModule_Animation();
void RegisterModule_Physics();
void RegisterModule_Terrain();
void RegisterModule_Physics2D();
void RegisterModule_Audio();
void RegisterModule_UI();

void RegisterStaticallyLinkedModules()
{
    RegisterModule_Navigation();
    RegisterModule_Animation();
    RegisterModule_Physics();
    RegisterModule_Terrain();
    RegisterModule_Physics2D();
    RegisterModule_Audio();
    RegisterModule_UI();
}
