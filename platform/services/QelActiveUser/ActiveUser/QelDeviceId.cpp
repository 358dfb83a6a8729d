/*
 * Sends each question for the device id to the query a test has installed, or else to the shared
 * active-user object.
 */
#include "platform/services/QelActiveUser/ActiveUser/QelDeviceId.h"

#include <mutex>

#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"

namespace qel
{
namespace
{
struct Query
{
    std::mutex mutex;
    DeviceIdQuery query;
};
Query& TestQuery()
{
    static auto* query = new Query;
    return *query;
}
} // namespace

void AskDeviceId(const DeviceIdAnswer& answer)
{
    DeviceIdQuery query;
    {
        // Copied under the lock but called after its release, so a query may install another one
        // without deadlock.
        std::lock_guard<std::mutex> lock(TestQuery().mutex);
        query = TestQuery().query;
    }
    if (query)
        query(answer);
    else
        ActiveUser::sharedObject().getDIDWithCompletionHandler(answer);
}

void SetDeviceIdQueryForTesting(DeviceIdQuery query)
{
    std::lock_guard<std::mutex> lock(TestQuery().mutex);
    TestQuery().query = std::move(query);
}
} // namespace qel
