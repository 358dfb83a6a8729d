#include "Runtime/IMGUI/GUIManager.h"

namespace
{
GUIManager* gGUIManager = nullptr;
}

void InitGUIManager()
{
    if (gGUIManager == nullptr)
        gGUIManager = new GUIManager();
}

void CleanupGUIManager()
{
    delete gGUIManager;
    gGUIManager = nullptr;
}

GUIManager* GetGUIManagerPtr()
{
    return gGUIManager;
}
