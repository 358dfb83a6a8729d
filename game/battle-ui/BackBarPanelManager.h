#pragma once
// BackBarPanelManager: the match's back bar behind the command panel. Built so far: the command
// backgrounds switched off and each side's keeper-down status, recorded in call order until the
// bar exists (always there, a plain singleton).
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class User;

class BackBarPanelManager : public brask::Object
{
    BRASK_CLASS(BackBarPanelManager, brask::Object)
public:
    static BackBarPanelManager* get_Instance() { return Singleton<BackBarPanelManager>::get_Instance(); }
    static void ResetForTests();

    // Every command background off: recorded ("DisableAllCommandBG").
    void DisableAllCommandBG();
    // The side's keeper-down status on or off ("SetEnableStatusGK <true|false>"), and whether it
    // is on (off for a side never set).
    void SetEnableStatusGK(bool bEnable, User* player);
    bool IsEnableStatusGK(User* player);
    static std::vector<std::string>& Calls();

private:
    // The sides whose status is on (compared by identity only).
    static std::vector<const void*>& EnabledSides();
};
} // namespace game
