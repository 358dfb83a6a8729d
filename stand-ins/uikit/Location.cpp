/*
 * Keeps a list of living managers, joined in the constructor and left in the destructor, and
 * passes each scenario update to those that have started that kind. Locations and headings are
 * stamped once before the loop, so all managers get the same time.
 */
#include "stand-ins/uikit/Location.h"

#include <algorithm>

#include "stand-ins/uikit/Clock.h"

namespace
{
std::vector<CLLocationManager*>& Managers()
{
    static std::vector<CLLocationManager*> managers;
    return managers;
}

// A copy of the list: a delegate may make or drop managers while it is told.
std::vector<CLLocationManager*> Snapshot()
{
    return Managers();
}
} // namespace

CLLocationManager::CLLocationManager()
{
    Managers().push_back(this);
}

CLLocationManager::~CLLocationManager()
{
    std::erase(Managers(), this);
}

void CLLocationManager::deliverLocation(CLLocation location)
{
    location.timestamp = uikit::GetClock().now();
    for (CLLocationManager* m : Snapshot())
    {
        if (!m->m_UpdatingLocation)
            continue;
        // Taken before m_Last changes, and all zeros on the first delivery. m_Last is set before
        // the call so that location() already answers the new one there, and it is kept even
        // without a delegate.
        const CLLocation previous = m->m_Last;
        m->m_Last = location;
        if (m->m_Delegate != nullptr)
            m->m_Delegate->didUpdateToLocation(m, location, previous);
    }
}

void CLLocationManager::deliverHeading(CLHeading heading)
{
    heading.timestamp = uikit::GetClock().now();
    for (CLLocationManager* m : Snapshot())
        if (m->m_UpdatingHeading && m->m_Delegate != nullptr)
            m->m_Delegate->didUpdateHeading(m, heading);
}

void CLLocationManager::deliverFailure(const NSError& error)
{
    for (CLLocationManager* m : Snapshot())
        if ((m->m_UpdatingLocation || m->m_UpdatingHeading) && m->m_Delegate != nullptr)
            m->m_Delegate->didFailWithError(m, error);
}
