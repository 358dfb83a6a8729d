/*
 * Holds the tracker in use in one slot and supplies the recording tracker, which writes each call
 * with its arguments as one text line in call order. Game code goes through Tracker(), while tests
 * read the lines through TrackerRecorder().
 */
#include "game/ui-widgets/scenes/AttributionTracker.h"

namespace game
{
namespace
{
std::unique_ptr<AttributionTracker>& Slot()
{
    // Starts with a recorder, so Tracker() has an object to return before SetTracker() is ever
    // called.
    static auto* slot = new std::unique_ptr<AttributionTracker>(std::make_unique<RecordingTracker>());
    return *slot;
}

const char* OnOff(bool value)
{
    return value ? "true" : "false";
}
} // namespace

void RecordingTracker::Init(const std::string& advertiserId, const std::string& conversionKey)
{
    // The key is the maker's credential at the tracker: only whether one was given is kept.
    calls.push_back("Init " + advertiserId + (conversionKey.empty() ? " (no key)" : " (key)"));
}
void RecordingTracker::SetDelegate(bool enable)
{
    calls.push_back(std::string("SetDelegate ") + OnOff(enable));
}
void RecordingTracker::SetFacebookEventLogging(bool enable, bool limit)
{
    calls.push_back(std::string("SetFacebookEventLogging ") + OnOff(enable) + " " + OnOff(limit));
}
void RecordingTracker::MeasureSession()
{
    calls.push_back("MeasureSession");
}
void RecordingTracker::SetUserId(const std::string& userId)
{
    calls.push_back("SetUserId " + userId);
}
void RecordingTracker::MeasureEvent(const std::string& eventName)
{
    calls.push_back("MeasureEvent " + eventName);
}

AttributionTracker& Tracker()
{
    return *Slot();
}

void SetTracker(std::unique_ptr<AttributionTracker> tracker)
{
    // Null installs a fresh recorder instead of emptying the slot, because Tracker() dereferences
    // it unchecked. The old tracker and its recorded lines are destroyed here.
    Slot() = tracker != nullptr ? std::move(tracker) : std::make_unique<RecordingTracker>();
}

RecordingTracker* TrackerRecorder()
{
    return dynamic_cast<RecordingTracker*>(Slot().get());
}

void ResetTrackerForTests()
{
    Slot() = std::make_unique<RecordingTracker>();
}
} // namespace game
