#pragma once
// The notice module's exports as the game's scripts call them (Pellow.h holds the module). Results
// go through the engine's send-message queue, which the player installs with
// Qel_PellowSetSendMessage: codes as decimal texts to "setPellowCallback" of the object named by
// Qel_PellowKestoSetCallback, and custom view info as the code, a tab and the JSON text to
// "setPellowCallbackWithData"; without a queue they are dropped.
using QelPellowSendMessage = void (*)(const char* objectName, const char* methodName, const char* message);
void Qel_PellowSetSendMessage(QelPellowSendMessage send);

extern "C"
{
    void Qel_PellowSetCallBack(void (*callback)(int code));
    void Qel_PellowKestoSetCallback(const char* objectName);
    void Qel_PellowSetLog(int isLog);
    void Qel_PellowSetIsUsingStaging(int isUsingStaging);
    void Qel_PellowSetUid(const char* uid);
    void Qel_PellowShowEx(const char* uid, int showType, const char* additionalInfo);
    void Qel_PellowShowForNotice(const char* uid);
    void Qel_PellowForcedShowForNotice(const char* uid);
    void Qel_PellowShowForEvent(const char* uid);
    void Qel_PellowForcedShowForEvent(const char* uid);
    // -1 without a user id or callback; 0 with no effect before the module was made.
    int Qel_PellowGetCustomViewInfo(const char* uid, int viewID, void (*callback)(int code, const char* json));
    int Qel_PellowGetCustomViewInfoKesto(const char* uid, int viewID, const char* objectName);
    int Qel_PellowShowReviewPopup(const char* uid, const char* vid, const char* did);
    int Qel_PellowShowMoregamesPopup(const char* uid, const char* vid, const char* did);
    void Qel_PellowGetBadge(int showType);
}

namespace qel
{
// The object the results go to (empty: none).
const char* PellowObjectName();
} // namespace qel
