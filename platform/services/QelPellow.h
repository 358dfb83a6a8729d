#pragma once
// The maker's notice module as the game's scripts call it, in its least form: a module whose
// server never has a page to show. Each page request is answered at once with the close result of
// its kind (as the module does when nothing is left to show): -7 for the pages requested as at
// start or with the pop-up check, -9 for the forced button pages, -11 for the notice-only pages,
// -13 for custom pages. Results go as decimal texts to "setPellowCallback" of the object named by
// Qel_PellowKestoSetCallback, through the engine's send-message queue, which the player installs
// with Qel_PellowSetSendMessage; without one, or without a registered object, they are dropped.
#include <string>
#include <vector>

using QelPellowSendMessage = void (*)(const char* objectName, const char* methodName, const char* message);
void Qel_PellowSetSendMessage(QelPellowSendMessage send);

extern "C"
{
    void Qel_PellowKestoSetCallback(const char* objectName);
    void Qel_PellowSetLog(int isLog);
    void Qel_PellowSetIsUsingStaging(int isUsingStaging);
    void Qel_PellowSetUid(const char* uid);
    void Qel_PellowShowEx(const char* uid, int showType, const char* additionalInfo);
    void Qel_PellowShowForNotice(const char* uid);
    void Qel_PellowForcedShowForNotice(const char* uid);
    void Qel_PellowShowForEvent(const char* uid);
    void Qel_PellowForcedShowForEvent(const char* uid);
    // -1 at once without a user id; otherwise the answer "-1", a tab and a JSON error object
    // (there is no custom page) goes to "setPellowCallbackWithData".
    int Qel_PellowGetCustomViewInfoKesto(const char* uid, int viewID, const char* objectName);
    // The prompt has nothing to ask: 0, and the close result -15 follows.
    int Qel_PellowShowReviewPopup(const char* uid, const char* vid, const char* did);
    int Qel_PellowShowMoregamesPopup(const char* uid, const char* vid, const char* did);
    // The badge state "nothing new" (-24) follows.
    void Qel_PellowGetBadge(int showType);
}

namespace qel
{
struct PellowRequest
{
    std::string uid;
    int showType = 0;
    std::string additionalInfo;
};
// The page requests made so far, in order (what a page would have been asked of the server with).
std::vector<PellowRequest>& PellowRequests();
// The user id given with Qel_PellowSetUid and whether the staging server was chosen.
std::string PellowUid();
bool PellowUsesStaging();
// Forgets the object name, the requests, the settings and the message queue (tests).
void ResetPellowExports();
} // namespace qel
