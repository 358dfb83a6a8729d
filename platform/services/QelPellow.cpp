#include "platform/services/QelPellow.h"

#include <string>

#include "platform/services/QelPellow/Pellow.h"

namespace
{
QelPellowSendMessage gSend = nullptr;

std::string& ObjectName()
{
    static std::string name;
    return name;
}

std::string TextOf(const char* text)
{
    return text != nullptr ? text : "";
}

void Send(const char* method, const std::string& text)
{
    if (gSend == nullptr || ObjectName().empty())
        return;
    gSend(ObjectName().c_str(), method, text.c_str());
}

void kestoPellowCallback(int code)
{
    Send("setPellowCallback", std::to_string(code));
}

void kestoPellowCallbackWithData(int code, const char* data)
{
    Send("setPellowCallbackWithData", std::to_string(code) + "\t" + TextOf(data));
}
} // namespace

void Qel_PellowSetSendMessage(QelPellowSendMessage send)
{
    gSend = send;
}

namespace qel
{
const char* PellowObjectName()
{
    return ObjectName().c_str();
}
} // namespace qel

extern "C"
{
    void Qel_PellowSetCallBack(void (*callback)(int code))
    {
        Pellow::setResultCallback(callback);
    }

    void Qel_PellowKestoSetCallback(const char* objectName)
    {
        ObjectName() = TextOf(objectName);
        Pellow::setResultCallback(&kestoPellowCallback);
    }

    void Qel_PellowSetLog(int) {}

    void Qel_PellowSetIsUsingStaging(int isUsingStaging)
    {
        Pellow::getInstance().setIsUsingStagingURL(isUsingStaging != 0);
    }

    void Qel_PellowSetUid(const char* uid)
    {
        Pellow::getInstance().setUserid(TextOf(uid));
    }

    void Qel_PellowShowEx(const char* uid, int showType, const char* additionalInfo)
    {
        std::optional<std::string> info;
        if (additionalInfo != nullptr)
            info = additionalInfo;
        Pellow::getInstance().requestShow(TextOf(uid), showType, info);
    }

    void Qel_PellowShowForNotice(const char* uid)
    {
        Pellow::getInstance().requestShowForNoticeWith(TextOf(uid), std::string());
    }

    void Qel_PellowForcedShowForNotice(const char* uid)
    {
        Pellow::getInstance().requestForcedShowForNoticeWith(TextOf(uid), std::string());
    }

    void Qel_PellowShowForEvent(const char* uid)
    {
        Pellow::getInstance().requestShowForEventWith(TextOf(uid), std::string());
    }

    void Qel_PellowForcedShowForEvent(const char* uid)
    {
        Pellow::getInstance().requestForcedShowForEventWith(TextOf(uid), std::string());
    }

    int Qel_PellowGetCustomViewInfo(const char* uid, int viewID, void (*callback)(int code, const char* json))
    {
        if (uid == nullptr || callback == nullptr)
            return -1;
        Pellow* pellow = Pellow::existingInstance();
        if (pellow == nullptr)
            return 0;
        return pellow->requestCustomViewInfo(uid, viewID, callback);
    }

    int Qel_PellowGetCustomViewInfoKesto(const char* uid, int viewID, const char* objectName)
    {
        ObjectName() = TextOf(objectName);
        return Qel_PellowGetCustomViewInfo(uid, viewID, &kestoPellowCallbackWithData);
    }

    int Qel_PellowShowReviewPopup(const char* uid, const char* vid, const char* did)
    {
        Pellow* pellow = Pellow::existingInstance();
        if (pellow == nullptr)
            return 0;
        return pellow->requestShowAppReviewPopup(TextOf(uid), TextOf(vid), TextOf(did));
    }

    int Qel_PellowShowMoregamesPopup(const char*, const char*, const char*)
    {
        return 0;
    }

    void Qel_PellowGetBadge(int showType)
    {
        if (Pellow* pellow = Pellow::existingInstance())
            pellow->getBadge(showType);
    }
}
