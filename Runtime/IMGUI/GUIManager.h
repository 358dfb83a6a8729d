#pragma once
// The immediate-mode GUI manager's lifetime: created at engine start-up, destroyed at shut-down.
// The GUI state shared by every OnGUI pass is kept here as the GUI system grows.

class GUIManager
{
};

void InitGUIManager();
void CleanupGUIManager();
// Null before InitGUIManager and after CleanupGUIManager.
GUIManager* GetGUIManagerPtr();
