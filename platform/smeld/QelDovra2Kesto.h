#pragma once
// The account platform's exports for the game's scripts and the shell. Each asynchronous export
// answers at once with the status of the Smeld operation behind it and, when accepted, later
// delivers exactly one JSON text to the script object and method the caller named, through the
// engine's native-to-script message, posted from the main queue. The shell calls three of them
// as hooks (activation, opened URLs, termination).
//
// The module sits below the engine: the player installs the engine's message queue
// (KestoSendMessage) with Qel_kesto_dovraSetSendMessage when it starts; without one, replies are
// dropped.
#include <any>
#include <cstdint>
#include <optional>
#include <string>

using QelDovraSendMessage = void (*)(const char* objectName, const char* methodName, const char* message);
void Qel_kesto_dovraSetSendMessage(QelDovraSendMessage send);

extern "C"
{
    int32_t Qel_kesto_dovraInitialize(const char* appId, const char* gameIndex, bool isTestServer);
    int32_t Qel_kesto_dovraUninitialize();
    int32_t Qel_kesto_dovraAuth(const char* object, const char* method);
    int32_t Qel_kesto_dovraLogout(const char* object, const char* method);
    int32_t Qel_kesto_dovraShowDialog(const char* path, const char* object, const char* method);
    int32_t Qel_kesto_dovraAsyncRequest(const char* path, const char* params, const char* object, const char* method);
    int32_t Qel_kesto_dovraGuestAcquireUid(const char* object, const char* method);
    int32_t Qel_kesto_dovraGuestBind(const char* guestUid, const char* candidateUid, const char* object,
                                     const char* method);
    int32_t Qel_kesto_dovraSocialRequest(const char* service, const char* action, const char* params,
                                         const char* object, const char* method);
    void Qel_kesto_dovraApplicationDidBecomeActive();
}

// True when a social service consumed the URL. A missing value is an empty optional / empty any.
bool Qel_kesto_dovraApplicationOpenURL(const std::optional<std::string>& url,
                                       const std::optional<std::string>& sourceApplication, const std::any& annotation);
