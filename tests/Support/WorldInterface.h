#pragma once
// The device's one network interface for tests that register a host: "lo", up, at the test world's
// loopback address. Installed with SetInterfaceSource(&testworld::WorldInterfaces()), a host's
// registration holds an address also on a machine (a network namespace) whose only interface is
// loopback, where the system's own list gives none. (No socket header here: an acceptance program
// has a namespace named like the sockets' accept.)
#include "Runtime/Network/NetworkUtility.h"

namespace testworld
{
const InterfaceSource& WorldInterfaces();
} // namespace testworld
