#pragma once
// GuestBindFlow: a guest binds the guest account to a member account of the account platform. The
// platform offers a candidate member uid, the game server says whether that member has game data
// (the player then chooses whose data survive), the platform binds, the member's profile is fetched
// once if needed, and the game server binds; on success the login scene loads again and the next
// login is the member's. The flow ends with the wait off and the data error box where a step cannot
// go on: a uid the request field cannot hold, a platform refusal, or a profile fetch failing three
// times. It reaches the game client only through the screens' seam (ServerLink); its two replies
// are installed in the reply table with the login library's.
#include <cstdint>
#include <string>

#include "game/core/Singleton.h"
#include "stand-ins/brask/Brask.h"

namespace System
{
class Action;
}

namespace game
{
class SC_GuestExistData;
class SC_GuestBind;

class GuestBindFlow : public SingletonBehaviour<GuestBindFlow>
{
    BRASK_CLASS(GuestBindFlow, SingletonBehaviour<GuestBindFlow>)
public:
    static GuestBindFlow* get_Instance() { return SingletonBehaviour<GuestBindFlow>::get_Instance(); }

    // Starts the bind: the platform is asked for the candidate member uid.
    void DovraGuestBind();
    void AcquireUidDone();
    void OnGuestExistData(SC_GuestExistData* msg);
    void GuestBindData(bool useGuest);
    // The choice box's two buttons.
    void GuestBindKeepGuest();
    void GuestBindTakeMember();
    void GuestBindDone();
    void BindDovraUserCallback(brask::String* strJSON);
    void OnGuestBind(SC_GuestBind* msg);

    brask::Ref<brask::String> m_jsonBind;
    bool saveUseGuest;
    // Profile fetches of the bind under way.
    int32_t m_BindProfileFetches;

private:
    System::Action* OwnAction(const char* method);
    void EndGuestBind(const std::string& why);
};

// Installs the guest bind's replies (whether the member has game data, the bind's answer).
void InstallGuestBindReplies();
} // namespace game
