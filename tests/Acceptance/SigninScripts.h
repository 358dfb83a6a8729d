#pragma once
// Engine side of the sign-in acceptance test: a script behaviour on a game object "PM" that keeps
// every text the platform module's replies deliver to its methods (neutral header).
#include <string>
#include <vector>

namespace accept
{
struct DeliveredReply
{
    std::string method, text;
};
// Makes the game object "PM" with the receiving behaviour (its methods: "AuthCallback",
// "GuestCallback", "AcquireUidCallback", "DeviceRegisterdCallback", "SocialCallback",
// "LogoutCallback").
bool AddPlatformReceiver();
std::vector<DeliveredReply> DeliveredReplies();
} // namespace accept
