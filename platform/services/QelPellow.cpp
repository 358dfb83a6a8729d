#include "platform/services/QelPellow.h"

#include <string>

namespace
{
struct PellowState
{
    QelPellowSendMessage send = nullptr;
    std::string objectName;
    std::string uid;
    bool staging = false;
    std::vector<qel::PellowRequest> requests;
};

PellowState& State()
{
    static PellowState state;
    return state;
}

std::string TextOf(const char* text)
{
    return text != nullptr ? text : "";
}

void Report(const char* method, const std::string& text)
{
    const PellowState& state = State();
    if (state.send == nullptr || state.objectName.empty())
        return;
    state.send(state.objectName.c_str(), method, text.c_str());
}

// The close result of a page request of this show type.
int CloseResultOf(int showType)
{
    switch (showType)
    {
        case -11:
        case -12:
        case -13: return -7;
        case -14:
        case -15: return -9;
        case -16:
        case -17: return -11;
        default: return -13;
    }
}
} // namespace

void Qel_PellowSetSendMessage(QelPellowSendMessage send)
{
    State().send = send;
}

extern "C"
{
    void Qel_PellowKestoSetCallback(const char* objectName)
    {
        State().objectName = TextOf(objectName);
    }

    void Qel_PellowSetLog(int) {}

    void Qel_PellowSetIsUsingStaging(int isUsingStaging)
    {
        State().staging = isUsingStaging != 0;
    }

    void Qel_PellowSetUid(const char* uid)
    {
        State().uid = TextOf(uid);
    }

    void Qel_PellowShowEx(const char* uid, int showType, const char* additionalInfo)
    {
        State().requests.push_back({TextOf(uid), showType, TextOf(additionalInfo)});
        Report("setPellowCallback", std::to_string(CloseResultOf(showType)));
    }

    void Qel_PellowShowForNotice(const char* uid)
    {
        Qel_PellowShowEx(uid, -12, "");
    }

    void Qel_PellowForcedShowForNotice(const char* uid)
    {
        Qel_PellowShowEx(uid, -14, "");
    }

    void Qel_PellowShowForEvent(const char* uid)
    {
        Qel_PellowShowEx(uid, -11, "");
    }

    void Qel_PellowForcedShowForEvent(const char* uid)
    {
        Qel_PellowShowEx(uid, -15, "");
    }

    int Qel_PellowGetCustomViewInfoKesto(const char* uid, int viewID, const char* objectName)
    {
        if (uid == nullptr || *uid == '\0')
            return -1;
        State().objectName = TextOf(objectName);
        Report("setPellowCallbackWithData",
               "-1\t{\"error\":\"no custom view\",\"view_id\":" + std::to_string(viewID) + "}");
        return 0;
    }

    int Qel_PellowShowReviewPopup(const char*, const char*, const char*)
    {
        Report("setPellowCallback", "-15");
        return 0;
    }

    int Qel_PellowShowMoregamesPopup(const char*, const char*, const char*)
    {
        return 0;
    }

    void Qel_PellowGetBadge(int)
    {
        Report("setPellowCallback", "-24");
    }
}

namespace qel
{
std::vector<PellowRequest>& PellowRequests()
{
    return State().requests;
}

std::string PellowUid()
{
    return State().uid;
}

bool PellowUsesStaging()
{
    return State().staging;
}

void ResetPellowExports()
{
    State() = PellowState{};
}
} // namespace qel
