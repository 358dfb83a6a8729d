#pragma once
// The script side of the maker's notice module: the plugin component whose operations each call
// one of the module's exports, the two result receivers, and the module's codes. The module sends
// its results by method name ("setPellowCallback", "setPellowCallbackWithData") to the plugin's
// game object through the engine's send-message queue.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
// Receives the module's results.
class IPellowCallback : public brask::Object
{
    BRASK_CLASS(IPellowCallback, brask::Object)
public:
    virtual void onPellowResult(int32_t result) {}
};

// Receives the module's results that carry data (a JSON text).
class IPellowCallbackWithData : public brask::Object
{
    BRASK_CLASS(IPellowCallbackWithData, brask::Object)
public:
    virtual void onPellowResultWithData(int32_t result, brask::String* jsonData) {}
};

// The notice module's codes and its operations. Abstract: only the module's plugin below has
// instances; these bodies only let the runtime lay the class out.
class IPellowPlugin : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(IPellowPlugin, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t PELLOW_SUCCESS = 0;
    static constexpr int32_t PELLOW_FAILED = -1;
    static constexpr int32_t PELLOW_OPEN = -6;
    static constexpr int32_t PELLOW_CLOSE = -7;
    static constexpr int32_t PELLOW_FORCED_OPEN = -8;
    static constexpr int32_t PELLOW_FORCED_CLOSE = -9;
    static constexpr int32_t PELLOW_NOTICE_OPEN = -10;
    static constexpr int32_t PELLOW_NOTICE_CLOSE = -11;
    static constexpr int32_t PELLOW_CUSTOM_OPEN = -12;
    static constexpr int32_t PELLOW_CUSTOM_CLOSE = -13;
    static constexpr int32_t PELLOW_REVIEW_OPEN = -14;
    static constexpr int32_t PELLOW_REVIEW_CLOSE = -15;
    static constexpr int32_t PELLOW_MOREGAMES_OPEN = -16;
    static constexpr int32_t PELLOW_MOREGAMES_CLOSE = -17;
    static constexpr int32_t PELLOW_MOREGAMES_CLOSE_WITH_APP_TERMINATION = -18;
    static constexpr int32_t PELLOW_NETWORK_DISCONNECT = -19;
    static constexpr int32_t PELLOW_SHOW_EVENT = -11;
    static constexpr int32_t PELLOW_SHOW_NOTICE_TOP = -12;
    static constexpr int32_t PELLOW_SHOW_NOTICE_BOTTOM = -13;
    static constexpr int32_t PELLOW_SHOW_FORCED_NOTICE_TOP = -14;
    static constexpr int32_t PELLOW_SHOW_FORCED_NOTICE_BOTTOM = -15;
    static constexpr int32_t PELLOW_SHOW_NOTICE_ONLY = -16;
    static constexpr int32_t PELLOW_SHOW_FORCED_NOTICE_ONLY = -17;
    static constexpr int32_t PELLOW_SHOW_CUSTOM_BASE = 100000;
    static constexpr int32_t PELLOW_SHOW_FORCED_CUSTOM_BASE = 200000;
    static constexpr int32_t PELLOW_BADGE_FOR_EVENT = -20;
    static constexpr int32_t PELLOW_BADGE_FOR_NOTICE = -21;
    static constexpr int32_t PELLOW_BADGE_FOR_NOTICE_ONLY = -22;
    static constexpr int32_t PELLOW_BADGE_FOR_NONE = -23;
    static constexpr int32_t PELLOW_BADGE_FOR_CUSTOM_BASE = 100000;
    static constexpr int32_t PELLOW_BADGE_FOR_CUSTOM = 100000;
    static constexpr int32_t PELLOW_BADGE_FOR_CUSTOM_MAX = 300000;
    static constexpr int32_t PELLOW_BADGE_TYPE_NONE = -24;
    static constexpr int32_t PELLOW_BADGE_TYPE_NEW = -25;
    static constexpr int32_t PELLOW_BADGE_TYPE_MAX = -26;

    using S = brask::String*;
    virtual void createPlugin() {}
    virtual void setCallback(IPellowCallback* cb) {}
    virtual void setLog(bool isLog) {}
    virtual void setIsUsingStaging(bool isUsingStaging) {}
    virtual void setUid(S uid) {}
    virtual void setResumed() {}
    virtual void setPaused() {}
    virtual void pellowShowEx(S uid, int32_t pellowShowType, S additionalInfo) {}
    virtual void pellowGetCustomViewInfo(S uid, int32_t viewID, IPellowCallbackWithData* customViewCallback) {}
    virtual int32_t pellowShowReviewPopup(S uid, S vid, S did) { return 0; }
    virtual int32_t pellowShowMoregamesPopup(S uid, S vid, S did) { return 0; }
    virtual void pellowGetBadge(int32_t showType) {}
    virtual void showForNotice(S uid) {}
    virtual void forcedShowForNotice(S uid) {}
    virtual void showForEvent(S uid) {}
    virtual void forcedShowForEvent(S uid) {}
};

class QelPellowPlugin : public IPellowPlugin
{
    BRASK_CLASS(QelPellowPlugin, IPellowPlugin)
public:
    void createPlugin() override {}
    // Keeps the receiver and has the module send its results to this plugin's game object.
    void setCallback(IPellowCallback* cb) override;
    void setLog(bool isLog) override;
    void setIsUsingStaging(bool isUsingStaging) override;
    void setUid(S uid) override;
    void setResumed() override {}
    void setPaused() override {}
    void pellowShowEx(S uid, int32_t pellowShowType, S additionalInfo) override;
    void pellowGetCustomViewInfo(S uid, int32_t viewID, IPellowCallbackWithData* customViewCallback) override;
    int32_t pellowShowReviewPopup(S uid, S vid, S did) override;
    int32_t pellowShowMoregamesPopup(S uid, S vid, S did) override;
    void pellowGetBadge(int32_t showType) override;
    void showForNotice(S uid) override;
    void forcedShowForNotice(S uid) override;
    void showForEvent(S uid) override;
    void forcedShowForEvent(S uid) override;

    // The module's entry points: the result in decimal, and the result, a tab and the data.
    // A result that is no decimal integer is logged and goes to no receiver.
    void setPellowCallback(S strResult);
    void setPellowCallbackWithData(S strResult);

    // The receivers, one of each per process.
    static brask::Ref<IPellowCallback> pellowCB;
    static brask::Ref<IPellowCallbackWithData> pellowCBWithData;
};

// The manager's receiver: a close or failure result ends the open page.
class PellowCallback : public IPellowCallback
{
    BRASK_CLASS(PellowCallback, IPellowCallback)
public:
    void onPellowResult(int32_t result) override;
};
} // namespace game
