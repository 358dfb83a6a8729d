/*
 * Turns the device profile's network name into a reachability status, read afresh on each call
 * instead of being kept in the object.
 */
#include "stand-ins/uikit/SystemConfiguration.h"

#include "stand-ins/uikit/DeviceProfile.h"

std::shared_ptr<Reachability> Reachability::reachabilityForInternetConnection()
{
    return std::make_shared<Reachability>();
}

bool Reachability::startNotifier()
{
    m_Notifying = true;
    return true;
}

NetworkStatus Reachability::currentReachabilityStatus() const
{
    const std::string network = uikit::GetDeviceNetwork();
    if (network == "wifi")
        return ReachableViaWiFi;
    if (network == "cellular")
        return ReachableViaWWAN;
    // Any other name, an empty one included, counts as no connection.
    return NotReachable;
}
