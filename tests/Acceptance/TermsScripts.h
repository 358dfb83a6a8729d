#pragma once
// Engine side of the terms acceptance test: the account manager's game object "QelDovraManager"
// with a behaviour that keeps every result the active-user module sends to its two methods
// (neutral header).
#include <string>
#include <vector>

namespace accept
{
// Makes the object with the receiving behaviour (methods "UserAgreeCallback", "ActiveUserCallback").
bool AddAccountManagerReceiver();
// "<method>=<text>", in the order delivered.
std::vector<std::string> AccountManagerResults();
} // namespace accept
