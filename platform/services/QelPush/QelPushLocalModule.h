#pragma once
// The push module's local notifications: schedules and cancels the game's notifications by a
// numeric id (user information {"idType": "QelLocalPush", "pushID": id}; one pending notification
// per id; other notifications of the app are never touched) and tells the host's callback
// (kind 2, push id, module notifications still pending) when one is delivered while the app is not
// active, that is when the player opened the app from it.
#include <memory>
#include <string>

struct UILocalNotification;

using QelPushCallback = int (*)(int kind, int pushId, int remaining);

class QelPushLocalModule
{
public:
    static constexpr const char* kIdType = "QelLocalPush";

    static QelPushLocalModule& sharedInstance();
    // Tests: forgets the shared instance (its observers go with it).
    static void resetForTesting();

    QelPushLocalModule();
    ~QelPushLocalModule();

    void registerLocalNotification(int id, const std::string& message, const std::string& soundName, int delaySeconds);
    void unRegisterLocalNotification(int id);
    void registerCallBack(QelPushCallback callback) { m_Callback = callback; }
    void unRegisterCallBack() { m_Callback = nullptr; }
    QelPushCallback callback() const { return m_Callback; }
    void processingLocalNotification(const UILocalNotification& notification);
    bool becomeActive() const { return m_BecomeActive; }

    // Whether a notification is one of this module's, and of that id.
    static bool isModuleNotification(const UILocalNotification& notification);
    static bool isModuleNotification(const UILocalNotification& notification, int id);

private:
    bool m_BecomeActive = false;
    QelPushCallback m_Callback = nullptr;
};
