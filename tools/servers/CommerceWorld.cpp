/*
 * Installs the four commerce areas on one server through their own Serve functions, keeping no
 * state and answering no request itself.
 */
#include "tools/servers/CommerceWorld.h"

#include "tools/servers/MissionWorld.h"
#include "tools/servers/PvpWorld.h"
#include "tools/servers/ShopWorld.h"
#include "tools/servers/StoreWorld.h" // the daily packages

namespace servers
{
void ServeTheCommerce(LoopbackGameServer& server)
{
    ServeTheShop(server);
    ServeTheMissions(server);
    ServeThePvpMatches(server);
    ServeTheDailyPackages(server);
}
} // namespace servers
