/*
 * Keeps one replaceable tracking client in a single slot; the recording client turns every call
 * into a text line appended to its list. Callers reach the current client through AdTracking(),
 * and installing or resetting swaps the one that later calls reach.
 */
#include "game/ui-widgets/scenes/AdTrackingClient.h"

namespace game
{
namespace
{
std::unique_ptr<AdTrackingClient>& Slot()
{
    // Built on first use and never deleted, so it stays usable while other statics are destroyed
    // at exit.
    static auto* slot = new std::unique_ptr<AdTrackingClient>(std::make_unique<RecordingAdTrackingClient>());
    return *slot;
}
} // namespace

void RecordingAdTrackingClient::Start(int32_t appId, const std::string& appKey)
{
    // The key is the app's credential at the service: only whether one was given is kept.
    calls.push_back("Start " + std::to_string(appId) + (appKey.empty() ? " (no key)" : " (key)"));
}
void RecordingAdTrackingClient::DisableAdOptimisation()
{
    calls.push_back("DisableAdOptimisation");
}
void RecordingAdTrackingClient::SendEvent(int32_t eventId)
{
    calls.push_back("Event " + std::to_string(eventId));
}

AdTrackingClient& AdTracking()
{
    return *Slot();
}

void SetAdTracking(std::unique_ptr<AdTrackingClient> client)
{
    // Assigning destroys the previous client, so references and recorder pointers taken earlier
    // must be fetched again.
    Slot() = client != nullptr ? std::move(client) : std::make_unique<RecordingAdTrackingClient>();
}

RecordingAdTrackingClient* AdTrackingRecorder()
{
    return dynamic_cast<RecordingAdTrackingClient*>(Slot().get());
}

void ResetAdTrackingForTests()
{
    Slot() = std::make_unique<RecordingAdTrackingClient>();
}
} // namespace game
