#pragma once
// The queue of the PvP league screen's result popups (away wins, league reward, promotion), shown
// one at a time. The screen creates each pending popup inactive and adds it; ProcNextPopup shows the
// most recently added one through its "PVPPopListCall" operation; a shown popup leaves the queue in
// its own disable handler (Remove), which shows the next one. So the popups appear last in, first
// out, and the queue outlives the PvP screen.
#include "game/core/Singleton.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class CPVPPopListManager : public brask::Object
{
    BRASK_CLASS(CPVPPopListManager, brask::Object)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<brask::Object>>;
    static CPVPPopListManager* get_Instance() { return Singleton<CPVPPopListManager>::get_Instance(); }
    // The operation every queued popup has: it activates and fills the popup.
    static constexpr const char* c_strPopListCall = "PVPPopListCall";

    // The queued popup components, oldest first; a shown popup stays until it is disabled.
    brask::Ref<ObjectList> PopupList;

    void Ctor();
    // Appends the popup; it is not shown.
    void AddPopup(brask::Object* PopupMono);
    // Drops the first entry that is the popup (nothing when none is), then shows the next one.
    void Remove(brask::Object* PopupMono);
    // Whether the very object is queued.
    bool IsHaveObject(brask::Object* checkObject);
    // Calls "PVPPopListCall" of the last entry (again when it already shows); nothing on an empty
    // queue or when the last entry has no such operation. Destroyed entries at the end are dropped
    // first.
    void ProcNextPopup();
};
} // namespace game
