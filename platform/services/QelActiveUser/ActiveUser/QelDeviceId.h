#pragma once
// The device id as the notice and push modules ask for it: the active-user object's answer (on
// its own queue: the id, an error code, 0 when found, and a text), or a test's stand-in query.
#include <functional>
#include <string>

namespace qel
{
using DeviceIdAnswer = std::function<void(const std::string& did, long long code, const std::string& text)>;
using DeviceIdQuery = std::function<void(const DeviceIdAnswer& answer)>;

void AskDeviceId(const DeviceIdAnswer& answer);
// Tests: answers every question instead of the active-user object (empty: the object again).
void SetDeviceIdQueryForTesting(DeviceIdQuery query);
} // namespace qel
