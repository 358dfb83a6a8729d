#include "platform/services/QelActiveUser/QelActiveUserPlugin.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/services/QelActiveUser/UserAgree/ActiveUserResources.h"

namespace
{
std::atomic<QelActiveUserSendMessage> gSend{nullptr};
UIView* gHostView = nullptr;

// One script target: the object and method a result goes to.
struct Target
{
    std::mutex mutex;
    std::string object, method;
    bool set = false;

    void assign(const char* o, const char* m)
    {
        std::lock_guard<std::mutex> lock(mutex);
        object = o != nullptr ? o : "";
        method = m != nullptr ? m : "";
        set = true;
    }
    void send(int result)
    {
        std::string o, m;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!set)
                return;
            o = object;
            m = method;
        }
        QelActiveUserSendMessage sendMessage = gSend.load();
        if (sendMessage == nullptr)
            return;
        char text[16];
        std::snprintf(text, sizeof(text), "%d", result);
        sendMessage(o.c_str(), m.c_str(), text);
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        object.clear();
        method.clear();
        set = false;
    }
};
Target gAgreeTarget, gActiveUserTarget;

void kestoUserAgreeCallback(int result)
{
    gAgreeTarget.send(result);
}

void kestoActiveUserCallback(int result)
{
    gActiveUserTarget.send(result);
}

std::optional<std::string> Text(const char* text)
{
    if (text == nullptr)
        return std::nullopt;
    return std::string(text);
}
} // namespace

void Qel_ActiveUserSetSendMessage(QelActiveUserSendMessage send)
{
    gSend = send;
}

namespace qel
{
UIView* UserAgreeHostView()
{
    return gHostView;
}

void ResetActiveUserExports()
{
    gHostView = nullptr;
    gAgreeTarget.clear();
    gActiveUserTarget.clear();
    gSend = nullptr;
    SetUserAgreeCallback(nullptr);
}
} // namespace qel

extern "C"
{
    void Qel_ActiveUserStart()
    {
        ActiveUser::startSessionShared();
    }

    void Qel_ActiveUserUseTestServer(int) {}

    int Qel_ActiveUserGetVersion(char* buffer, int capacity)
    {
        const std::string version = ActiveUser::getVersion();
        if (buffer == nullptr || capacity < static_cast<int>(version.size()) + 1)
            return -2;
        std::memset(buffer, 0, static_cast<size_t>(capacity));
        std::memcpy(buffer, version.c_str(), version.size() + 1);
        return 0;
    }

    const char* Qel_ActiveUserGetDID()
    {
        // Kept per thread, so a caller's copy is never overwritten by another thread's call.
        thread_local std::string did;
        did = ActiveUser::getDIDString();
        return did.c_str();
    }

    void Qel_ActiveUserSetLogged(int) {}

    void Qel_ActiveUserSetCallback(void (*callback)(int))
    {
        ActiveUser::activeUserCB(callback);
    }

    void (*Qel_UserAgreeSetCallback(void (*callback)(int)))(int)
    {
        qel::SetUserAgreeCallback(callback);
        return callback;
    }

    void Qel_UserAgreeShowUI(UIView* view)
    {
        ActiveUser::setParentView(view);
        ActiveUser::showAgreeUI();
    }

    void Qel_UserAgreeShowUIEx(UIView* view, int)
    {
        Qel_UserAgreeShowUI(view);
    }

    void Qel_UserAgreeShowTermsUI(UIView* view)
    {
        ActiveUser::setParentView(view);
        ActiveUser::showAgreeTermsUI();
    }

    void Qel_UserAgreeShowTermsUIEx(UIView* view, const char* url)
    {
        ActiveUser::setParentView(view);
        ActiveUser::showAgreeTermsUIWithURL(Text(url));
    }

    void Qel_UserAgreeReset()
    {
        ActiveUser::userAgreeReset();
    }

    void Qel_UserAgreeSetView(UIView* view)
    {
        gHostView = view;
    }

    char* Qel_ActiveUserKestoGetVersion()
    {
        constexpr int kFirstCapacity = 9;
        char* buffer = static_cast<char*>(std::malloc(kFirstCapacity));
        if (buffer == nullptr)
            return nullptr;
        if (Qel_ActiveUserGetVersion(buffer, kFirstCapacity) == -2)
        {
            const int needed = static_cast<int>(ActiveUser::getVersion().size()) + 1;
            std::free(buffer);
            buffer = static_cast<char*>(std::malloc(static_cast<size_t>(needed)));
            if (buffer == nullptr)
                return nullptr;
            Qel_ActiveUserGetVersion(buffer, needed);
        }
        return buffer;
    }

    void Qel_UserAgreeKestoSetCallback(const char* objectName, const char* methodName)
    {
        gAgreeTarget.assign(objectName, methodName);
        Qel_UserAgreeSetCallback(&kestoUserAgreeCallback);
    }

    void Qel_ActiveUserKestoSetCallback(const char* objectName, const char* methodName)
    {
        gActiveUserTarget.assign(objectName, methodName);
        Qel_ActiveUserSetCallback(&kestoActiveUserCallback);
    }

    void Qel_UserAgreeKestoShowUI()
    {
        Qel_UserAgreeShowUI(gHostView);
    }

    void Qel_UserAgreeKestoShowUIEx(int value)
    {
        Qel_UserAgreeShowUIEx(gHostView, value);
    }

    void Qel_UserAgreeKestoShowTermsUI()
    {
        Qel_UserAgreeShowTermsUI(gHostView);
    }

    void Qel_UserAgreeKestoShowTermsUIEx(const char* url)
    {
        Qel_UserAgreeShowTermsUIEx(gHostView, url);
    }
}
