#pragma once
// The ad-tracking (install attribution) service's client library as the game uses it: start with
// the application id and key, switch its advertisement optimisation off, send an event by id. No
// such library runs on this machine: the recording client keeps each call as a line ("Start 3974
// (key)", "DisableAdOptimisation", "Event 31841") so tests and the player's log see what the game
// told it, and nothing leaves the machine.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game
{
class AdTrackingClient
{
public:
    virtual ~AdTrackingClient() = default;
    virtual void Start(int32_t appId, const std::string& appKey) = 0;
    virtual void DisableAdOptimisation() = 0;
    virtual void SendEvent(int32_t eventId) = 0;
};

class RecordingAdTrackingClient : public AdTrackingClient
{
public:
    void Start(int32_t appId, const std::string& appKey) override;
    void DisableAdOptimisation() override;
    void SendEvent(int32_t eventId) override;

    std::vector<std::string> calls;
};

// The client in use: a recording one unless another was installed.
AdTrackingClient& AdTracking();
void SetAdTracking(std::unique_ptr<AdTrackingClient> client);
// The recording client in use, or null when another is installed.
RecordingAdTrackingClient* AdTrackingRecorder();
// A fresh recording client.
void ResetAdTrackingForTests();
} // namespace game
