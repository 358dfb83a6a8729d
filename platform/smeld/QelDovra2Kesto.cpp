/*
 * The exports turn C text arguments into optional strings, call the matching Smeld operation and
 * return its status code. The asynchronous ones wrap the caller's object and method names in a
 * completion from ReplyTo, which later passes the JSON reply to the function held in gSendMessage.
 * Guest binding checks its own arguments first, because it builds a path from them.
 */
#include "platform/smeld/QelDovra2Kesto.h"

#include <atomic>

#include "platform/smeld/Smeld.h"
#include "stand-ins/uikit/RunLoop.h"

namespace
{
// Atomic, so installing the function and reading it at delivery may happen on different threads.
std::atomic<QelDovraSendMessage> gSendMessage{nullptr};

// CStringToNSString: a null text is absent.
std::optional<std::string> CStringToNSString(const char* text)
{
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

// The completion of an export: it remembers the reply's object and method (copies, so the caller
// may free its texts) and, when a method was given, posts the reply to the main queue.
SmeldCompletion ReplyTo(const char* object, const char* method)
{
    // An empty method name still counts as given; only a null one suppresses the reply, hence the
    // flag beside the text.
    const bool hasMethod = method != nullptr;
    std::string objectName = object != nullptr ? object : "";
    std::string methodName = hasMethod ? method : "";
    return [hasMethod, objectName, methodName](const SmeldReply& reply, const SmeldError& error) {
        if (!hasMethod)
            return;
        DispatchAsyncMain([objectName, methodName, reply, error] {
            const std::string json = Smeld::parseResponse(reply, error);
            // Read at delivery, not at request time, so a function installed while the request was
            // running is the one used. The texts passed to it are owned by this block and last
            // only for the call.
            if (QelDovraSendMessage send = gSendMessage.load())
                send(objectName.c_str(), methodName.c_str(), json.c_str());
        });
    };
}
} // namespace

void Qel_kesto_dovraSetSendMessage(QelDovraSendMessage send)
{
    gSendMessage = send;
}

int32_t Qel_kesto_dovraInitialize(const char* appId, const char* gameIndex, bool isTestServer)
{
    return Smeld::initializeAppId(CStringToNSString(appId), CStringToNSString(gameIndex), isTestServer);
}

int32_t Qel_kesto_dovraUninitialize()
{
    return Smeld::unInitialize();
}

int32_t Qel_kesto_dovraAuth(const char* object, const char* method)
{
    return Smeld::auth(ReplyTo(object, method));
}

int32_t Qel_kesto_dovraLogout(const char* object, const char* method)
{
    return Smeld::logout(ReplyTo(object, method));
}

int32_t Qel_kesto_dovraShowDialog(const char* path, const char* object, const char* method)
{
    return Smeld::showDialog(CStringToNSString(path), ReplyTo(object, method));
}

int32_t Qel_kesto_dovraAsyncRequest(const char* path, const char* params, const char* object, const char* method)
{
    return Smeld::asyncRequest(CStringToNSString(path), CStringToNSString(params), ReplyTo(object, method));
}

int32_t Qel_kesto_dovraGuestAcquireUid(const char* object, const char* method)
{
    return Smeld::showDialog(std::string(SmeldGuestAcquireUidPath), ReplyTo(object, method));
}

int32_t Qel_kesto_dovraGuestBind(const char* guestUid, const char* candidateUid, const char* object, const char* method)
{
    // Nulls are refused before the strings are built, since constructing std::string from a null
    // pointer is undefined.
    if (guestUid == nullptr || candidateUid == nullptr)
        return kSmeldStatusInvalidArgument;
    const std::string guest = guestUid, candidate = candidateUid;
    if (guest.empty() || candidate.empty())
        return kSmeldStatusInvalidArgument;
    // Guest "12" and candidate "34" give SmeldGuestBindPath followed by "/12/34"; an empty id
    // would leave an empty path segment.
    const std::string path = std::string(SmeldGuestBindPath) + "/" + guest + "/" + candidate;
    // Passes false for isViewVisibleMode, whereas the guest uid export uses the overload that
    // passes true.
    return Smeld::showDialog(path, false, ReplyTo(object, method));
}

int32_t Qel_kesto_dovraSocialRequest(const char* service, const char* action, const char* params, const char* object,
                                     const char* method)
{
    return Smeld::socialRequest(CStringToNSString(service), CStringToNSString(action), CStringToNSString(params),
                                ReplyTo(object, method));
}

void Qel_kesto_dovraApplicationDidBecomeActive()
{
    Smeld::applicationDidBecomeActive();
}

bool Qel_kesto_dovraApplicationOpenURL(const std::optional<std::string>& url,
                                       const std::optional<std::string>& sourceApplication, const std::any& annotation)
{
    return Smeld::applicationHandleOpenURL(url, sourceApplication, annotation);
}
