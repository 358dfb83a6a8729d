#pragma once
// The script side of the account platform module: the app's platform identity (QelDovra), the
// plugin interface every caller goes through, the plugin that calls the module's exports, a
// plugin that refuses every call (where no module exists), and the platform's constant tables.
// Calls are made on the main thread; replies arrive later through the engine's send-message
// queue, as the JSON text of the platform's response, at the object and method named in the call.
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}

namespace QelDovra2Plugin
{
class QelDovra2PluginiOS;

// The platform's synchronous results and the "error_code" values of its replies.
struct ErrorCode
{
    static constexpr int32_t SUCCESS = 0;
    static constexpr int32_t INUSE = -8;
    static constexpr int32_t INVALID = -9;
    static constexpr int32_t NOTSUP = -16;
    static constexpr int32_t NOMEMORY = -17;
    static constexpr int32_t NOTEXIST = -28;
    static constexpr int32_t FBNOTOPEN = -100;
    static constexpr int32_t SOCIAL_NOTSUP = -101;
    static constexpr int32_t UNKNOWN = 1100;
    static constexpr int32_t NOT_CONNECT_DB = 1101;
    static constexpr int32_t INVALID_URL = 1200;
    static constexpr int32_t INVALID_JSON = 1201;
    static constexpr int32_t AUTH_FAIL = 1300;
    static constexpr int32_t DEVICE_DENIED = 1400;
    static constexpr int32_t USER_DENIED = 1401;
    static constexpr int32_t GUEST_API_DENIED = 1402;
    static constexpr int32_t GATEWAY_TIMEOUT = 1500;
    static constexpr int32_t GATEWAY_BAD_RESPONSE = 1501;
    static constexpr int32_t SYSTEM_ERROR = 2000;
    static constexpr int32_t DIALOG_CLOSE = 2001;
    static constexpr int32_t SOCIAL_AUTH_FAIL = 2002;
    static constexpr int32_t SOCIAL_ACTION_FAIL = 2003;
    static constexpr int32_t SOCIAL_USER_CANCELLED = 2004;
    static constexpr int32_t SOCIAL_PGS_TRUE = 1;
    static constexpr int32_t SOCIAL_PGS_FALSE = 0;
};

// The social services the platform knows.
struct SocialService
{
    static constexpr const char* Facebook = "facebook";
    static constexpr const char* GooglePlus = "googleplus";
    static constexpr const char* SinaWeibo = "sinaweibo";
};

// The request names of the platform's social service.
struct SocialRequestType
{
    static constexpr const char* Share = "social/share_app_activity";
    static constexpr const char* AppMessage = "social/send_app_message";
    static constexpr const char* AppInvitation = "social/send_app_invitation";
    static constexpr const char* InvitationList = "social/request_invitation_list";
    static constexpr const char* Query = "social/query";
    static constexpr const char* BusinessModel = "social/business_model";
    static constexpr const char* InviteDialog = "social/invite_dialog";
    static constexpr const char* ReceivedInvite = "social/received_invite";
    static constexpr const char* UserProfileImage = "social/user_profile_image";
};

// The plugin operations. Each returns 0 when the request was accepted, otherwise a code of
// ErrorCode; an accepted request gets exactly one reply at callbackObject's callbackFunction.
// An interface: it has no instances, and the bodies here only let the runtime lay the class out.
class IQelDovra2Plugin : public brask::Object
{
    BRASK_CLASS(IQelDovra2Plugin, brask::Object)
public:
    using GameObject = KestoEngine::GameObject;
    virtual int32_t Initialize() { return ErrorCode::NOTSUP; }
    virtual int32_t Uninitialize() { return ErrorCode::NOTSUP; }
    virtual int32_t Auth(GameObject* callbackObject, brask::String* callbackFunction) { return ErrorCode::NOTSUP; }
    virtual int32_t Logout(GameObject* callbackObject, brask::String* callbackFunction) { return ErrorCode::NOTSUP; }
    virtual int32_t GuestAcquireUid(GameObject* callbackObject, brask::String* callbackFunction)
    {
        return ErrorCode::NOTSUP;
    }
    virtual int32_t GuestBind(brask::String* guestUid, brask::String* candidateUid, GameObject* callbackObject,
                              brask::String* callbackFunction)
    {
        return ErrorCode::NOTSUP;
    }
    virtual int32_t ShowDialog(brask::String* relativePath, GameObject* callbackObject, brask::String* callbackFunction)
    {
        return ErrorCode::NOTSUP;
    }
    virtual int32_t AsyncRequest(brask::String* requestName, brask::String* param, GameObject* callbackObject,
                                 brask::String* callbackFunction)
    {
        return ErrorCode::NOTSUP;
    }
    virtual int32_t SocialRequest(brask::String* socialService, brask::String* requestName, brask::String* param,
                                  GameObject* callbackObject, brask::String* callbackFunction)
    {
        return ErrorCode::NOTSUP;
    }
    virtual int32_t PgsLoginProc(GameObject* callbackObject, brask::String* callbackFunction)
    {
        return ErrorCode::NOTSUP;
    }
    virtual int32_t GetIsPGS() { return ErrorCode::NOTSUP; }
    virtual int32_t SetOption(brask::String* key, brask::String* value) { return ErrorCode::NOTSUP; }
};

// Calls the module's exports: the callback object goes by its game-object name, texts as UTF-8
// copies that live for the call, and the export's result comes back unchanged.
class QelDovra2PluginiOS : public IQelDovra2Plugin
{
    BRASK_CLASS(QelDovra2PluginiOS, IQelDovra2Plugin)
public:
    int32_t Initialize() override;
    int32_t Uninitialize() override;
    int32_t Auth(GameObject* callbackObject, brask::String* callbackFunction) override;
    int32_t Logout(GameObject* callbackObject, brask::String* callbackFunction) override;
    int32_t GuestAcquireUid(GameObject* callbackObject, brask::String* callbackFunction) override;
    int32_t GuestBind(brask::String* guestUid, brask::String* candidateUid, GameObject* callbackObject,
                      brask::String* callbackFunction) override;
    int32_t ShowDialog(brask::String* relativePath, GameObject* callbackObject,
                       brask::String* callbackFunction) override;
    int32_t AsyncRequest(brask::String* requestName, brask::String* param, GameObject* callbackObject,
                         brask::String* callbackFunction) override;
    int32_t SocialRequest(brask::String* socialService, brask::String* requestName, brask::String* param,
                          GameObject* callbackObject, brask::String* callbackFunction) override;
    int32_t PgsLoginProc(GameObject*, brask::String*) override { return ErrorCode::SUCCESS; }
    int32_t GetIsPGS() override { return ErrorCode::SUCCESS; }
    int32_t SetOption(brask::String*, brask::String*) override { return ErrorCode::SUCCESS; }
};

// Where no platform module exists: every operation answers NOTSUP and nothing ever replies.
class QelDovra2PluginDummy : public IQelDovra2Plugin
{
    BRASK_CLASS(QelDovra2PluginDummy, IQelDovra2Plugin)
public:
    int32_t Initialize() override { return ErrorCode::NOTSUP; }
    int32_t Uninitialize() override { return ErrorCode::NOTSUP; }
    int32_t Auth(GameObject*, brask::String*) override { return ErrorCode::NOTSUP; }
    int32_t Logout(GameObject*, brask::String*) override { return ErrorCode::NOTSUP; }
    int32_t GuestAcquireUid(GameObject*, brask::String*) override { return ErrorCode::NOTSUP; }
    int32_t GuestBind(brask::String*, brask::String*, GameObject*, brask::String*) override
    {
        return ErrorCode::NOTSUP;
    }
    int32_t ShowDialog(brask::String*, GameObject*, brask::String*) override { return ErrorCode::NOTSUP; }
    int32_t AsyncRequest(brask::String*, brask::String*, GameObject*, brask::String*) override
    {
        return ErrorCode::NOTSUP;
    }
    int32_t SocialRequest(brask::String*, brask::String*, brask::String*, GameObject*, brask::String*) override
    {
        return ErrorCode::NOTSUP;
    }
    int32_t PgsLoginProc(GameObject*, brask::String*) override { return ErrorCode::NOTSUP; }
    int32_t GetIsPGS() override { return ErrorCode::NOTSUP; }
    int32_t SetOption(brask::String*, brask::String*) override { return ErrorCode::NOTSUP; }
};

// The app's identity on the account platform and the one plugin every caller uses. The fields
// are filled at first use of the class.
class QelDovra : public brask::Object
{
    BRASK_CLASS(QelDovra, brask::Object)
public:
    // The version built into the game, "0.5.51".
    static brask::String* get_BUNDLE_VERSION();
    // The app's bundle identifier, handed to the platform's initialization.
    static brask::String* get_APP_ID();
    // The game's number on the platform, "2590" (a decimal text).
    static brask::String* get_GAME_INDEX();
    static void set_GAME_INDEX(brask::String* value);
    static bool get_USE_TEST_SERVER();
    static IQelDovra2Plugin* get_plugin();

    // Fills the fields again with their first values (tests).
    static void ResetForTests();
    // Puts a test's plugin in place of the module's until the next reset (tests that force a code).
    static void SetPluginForTests(IQelDovra2Plugin* plugin);
};
} // namespace QelDovra2Plugin
