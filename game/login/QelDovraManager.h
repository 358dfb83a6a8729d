#pragma once
// QelDovraManager: the game side of the account platform bridge, in its least form. It holds what
// the platform reports (user and guest ids, device id, session key, MAC address text, the
// candidate uid of a guest bind, the "user/me" profile as JSON), each settable, and turns them with
// the platform settings' game index (QelDovra.GAME_INDEX) into the login's inputs. The platform calls
// themselves (sign-in, guest uid acquisition and binding) arrive with the platform bridge.
#include "game/core/Singleton.h"
#include "game/messages/LoginRules.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class QelDovraManager : public brask::Object
{
    BRASK_CLASS(QelDovraManager, brask::Object)
public:
    static QelDovraManager* get_Instance() { return Singleton<QelDovraManager>::get_Instance(); }

    // The signed-in platform user id, or the guest uid when no member is signed in.
    brask::String* get_UID() { return m_MemberUID ? m_MemberUID.Get() : m_GuestUID.Get(); }
    brask::String* get_GuestUID() { return m_GuestUID; }
    brask::String* get_DID() { return m_DID; }
    brask::String* get_SessionKey() { return m_SessionKey; }
    brask::String* get_MacAddress() { return m_MacAddress; }
    brask::String* get_CandidateUID() { return m_CandidateUID; }
    // The "user/me" answer, or null before it was fetched.
    brask::String* get_ProfileJson() { return m_ProfileJson; }
    bool get_IsGuest() { return !m_MemberUID; }

    void set_MemberUID(brask::String* v) { m_MemberUID = v; }
    void set_GuestUID(brask::String* v) { m_GuestUID = v; }
    void set_DID(brask::String* v) { m_DID = v; }
    void set_SessionKey(brask::String* v) { m_SessionKey = v; }
    void set_MacAddress(brask::String* v) { m_MacAddress = v; }
    void set_CandidateUID(brask::String* v) { m_CandidateUID = v; }
    void set_ProfileJson(brask::String* v) { m_ProfileJson = v; }

    // The login's inputs: this bridge's ids and profile, the options' known language, the
    // device's language, model and system, and the saved patch data's version.
    LoginFill MakeLoginFill(brask::String* gameVersion);

    static void ResetForTests();

    brask::Ref<brask::String> m_MemberUID;
    brask::Ref<brask::String> m_GuestUID;
    brask::Ref<brask::String> m_DID;
    brask::Ref<brask::String> m_SessionKey;
    brask::Ref<brask::String> m_MacAddress;
    brask::Ref<brask::String> m_CandidateUID;
    brask::Ref<brask::String> m_ProfileJson;
};
} // namespace game
