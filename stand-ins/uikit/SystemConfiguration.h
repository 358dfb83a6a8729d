#pragma once
// Network reachability as the shell asks for it: the internet connection's status, which the
// device profile's "network" decides. The notifier only records that it was started (the headless
// device's network never changes while a test runs).
#include <memory>

enum NetworkStatus : int
{
    NotReachable = 0,
    ReachableViaWiFi = 1,
    ReachableViaWWAN = 2,
};

class Reachability
{
public:
    static std::shared_ptr<Reachability> reachabilityForInternetConnection();
    bool startNotifier();
    void stopNotifier() { m_Notifying = false; }
    bool notifying() const { return m_Notifying; }
    NetworkStatus currentReachabilityStatus() const;

private:
    bool m_Notifying = false;
};
