#pragma once
// The install-attribution tracker the game reports to: set-up with the advertiser id and the
// conversion key, its delegate callbacks and its Facebook event logging, app sessions, the user id
// and named events. No tracker library runs on this machine; the recording tracker keeps each call
// as a line ("Init 123456 <key>", "MeasureSession", "SetUserId U", "MeasureEvent name", …) so
// tests and the player's log can see what the game told it.
#include <memory>
#include <string>
#include <vector>

namespace game
{
class AttributionTracker
{
public:
    virtual ~AttributionTracker() = default;
    virtual void Init(const std::string& advertiserId, const std::string& conversionKey) = 0;
    virtual void SetDelegate(bool enable) = 0;
    virtual void SetFacebookEventLogging(bool enable, bool limit) = 0;
    virtual void MeasureSession() = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void MeasureEvent(const std::string& eventName) = 0;
};

class RecordingTracker : public AttributionTracker
{
public:
    void Init(const std::string& advertiserId, const std::string& conversionKey) override;
    void SetDelegate(bool enable) override;
    void SetFacebookEventLogging(bool enable, bool limit) override;
    void MeasureSession() override;
    void SetUserId(const std::string& userId) override;
    void MeasureEvent(const std::string& eventName) override;

    std::vector<std::string> calls;
};

// The tracker in use: a recording one unless another was installed.
AttributionTracker& Tracker();
void SetTracker(std::unique_ptr<AttributionTracker> tracker);
// The recording tracker in use, or null when another is installed.
RecordingTracker* TrackerRecorder();
// A fresh recording tracker.
void ResetTrackerForTests();
} // namespace game
