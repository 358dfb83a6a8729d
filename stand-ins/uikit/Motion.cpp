/*
 * Keeps a list of the live motion managers and hands the scenario's samples to those whose updates
 * are on. Managers join the list when constructed and leave it when destroyed, and one mutex
 * guards the list as well as the starts, stops and reads of the latest data. Accelerometer samples
 * are stored and also queued to a handler, while gyroscope and device motion data are only stored
 * for reading.
 */
#include "stand-ins/uikit/Motion.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/RunLoop.h"

namespace
{
// The list of live managers is never destroyed: a manager held in another file's static storage is
// destroyed at exit after this file's statics would be, and still takes itself off the list.
struct ManagerList
{
    std::recursive_mutex mutex;
    std::vector<CMMotionManager*> managers;
};
ManagerList& Managers()
{
    static ManagerList* list = new ManagerList();
    return *list;
}
} // namespace

CMMotionManager::CMMotionManager()
{
    std::lock_guard<std::recursive_mutex> lock(Managers().mutex);
    Managers().managers.push_back(this);
}

CMMotionManager::~CMMotionManager()
{
    std::lock_guard<std::recursive_mutex> lock(Managers().mutex);
    // Done under the lock, so a delivery walking the list on another thread finishes first and
    // later ones no longer see this manager.
    std::erase(Managers().managers, this);
}

bool CMMotionManager::isAccelerometerAvailable() const
{
    return uikit::GetDeviceProfile().accelerometer;
}

void CMMotionManager::startAccelerometerUpdatesToQueue(NSOperationQueue* queue, AccelerometerHandler handler)
{
    std::lock_guard<std::recursive_mutex> lock(Managers().mutex);
    // Without the hardware nothing changes: no start is counted and an earlier handler stays in
    // place.
    if (!isAccelerometerAvailable())
        return;
    // Starting again while active replaces the queue and the handler and counts as another start.
    m_Queue = queue;
    m_Handler = std::move(handler);
    m_Active = true;
    ++m_AccelerometerStarts;
}

bool CMMotionManager::isGyroAvailable() const
{
    return uikit::GetDeviceProfile().gyroscope;
}

bool CMMotionManager::isDeviceMotionAvailable() const
{
    return uikit::GetDeviceProfile().deviceMotion;
}

void CMMotionManager::startGyroUpdates()
{
    std::lock_guard<std::recursive_mutex> lock(Managers().mutex);
    // On a device without a gyroscope the start silently leaves the updates off.
    m_GyroActive = isGyroAvailable();
}

void CMMotionManager::stopGyroUpdates()
{
    std::lock_guard<std::recursive_mutex> lock(Managers().mutex);
    m_GyroActive = false;
    // Reads give null again until a sample arrives after the next start. Stopping the
    // accelerometer, in contrast, keeps its last sample.
    m_LatestGyro.reset();
}

std::shared_ptr<const CMGyroData> CMMotionManager::gyroData() const
{
    std::lock_guard<std::recursive_mutex> lock(Managers().mutex);
    // The caller shares ownership, and each delivery makes a new object instead of changing the
    // old one, so a sample once read stays as it was.
    return m_LatestGyro;
}

void CMMotionManager::startDeviceMotionUpdates()
{
    std::lock_guard<std::recursive_mutex> lock(Managers().mutex);
    m_MotionActive = isDeviceMotionAvailable();
}

void CMMotionManager::stopDeviceMotionUpdates()
{
    std::lock_guard<std::recursive_mutex> lock(Managers().mutex);
    m_MotionActive = false;
    m_LatestMotion.reset();
}

std::shared_ptr<const CMDeviceMotion> CMMotionManager::deviceMotion() const
{
    std::lock_guard<std::recursive_mutex> lock(Managers().mutex);
    return m_LatestMotion;
}

void CMMotionManager::deliverGyro(const CMRotationRate& rate)
{
    std::lock_guard<std::recursive_mutex> lock(Managers().mutex);
    // One object with one time stamp is shared by all the managers that take it.
    auto data = std::make_shared<CMGyroData>(CMGyroData{rate, uikit::GetClock().now()});
    for (CMMotionManager* m : Managers().managers)
        if (m->m_GyroActive)
            m->m_LatestGyro = data;
}

void CMMotionManager::deliverDeviceMotion(const CMDeviceMotion& motion)
{
    std::lock_guard<std::recursive_mutex> lock(Managers().mutex);
    auto data = std::make_shared<CMDeviceMotion>(motion);
    // Replaces whatever time stamp the caller filled in.
    data->timestamp = uikit::GetClock().now();
    for (CMMotionManager* m : Managers().managers)
        if (m->m_MotionActive)
            m->m_LatestMotion = data;
}

std::vector<CMMotionManager*> CMMotionManager::liveManagers()
{
    std::lock_guard<std::recursive_mutex> lock(Managers().mutex);
    // The list is a copy, but its pointers own nothing and hold only while the managers live.
    return Managers().managers;
}

void CMMotionManager::stopAccelerometerUpdates()
{
    std::lock_guard<std::recursive_mutex> lock(Managers().mutex);
    m_Active = false;
    m_Queue = nullptr;
    m_Handler = nullptr;
}

std::shared_ptr<const CMAccelerometerData> CMMotionManager::accelerometerData() const
{
    std::lock_guard<std::recursive_mutex> lock(Managers().mutex);
    return m_Latest;
}

void CMMotionManager::deliverSample(const CMAcceleration& acceleration)
{
    std::lock_guard<std::recursive_mutex> lock(Managers().mutex);
    auto data = std::make_shared<CMAccelerometerData>(CMAccelerometerData{acceleration, uikit::GetClock().now()});
    for (CMMotionManager* m : Managers().managers)
    {
        if (!m->m_Active)
            continue;
        // Stored before the handler check, so a manager started without a queue or handler can
        // still be polled.
        m->m_Latest = data;
        // The operation carries its own copies of the handler and the sample, so clearing
        // m_Handler or delivering a newer sample does not affect one already queued.
        if (m->m_Queue && m->m_Handler)
            m->m_Queue->addOperation([handler = m->m_Handler, data] { handler(data.get(), nullptr); });
    }
}
