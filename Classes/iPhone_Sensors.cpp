/*
 * Feeds motion, location and heading readings to the player, turned from the device's axes to the
 * content orientation. Accelerometer samples are pushed from the motion queue as they arrive,
 * while gyroscope and device motion are polled by KestoUpdateGyroData. KestoCoreMotionStart
 * creates the queue and manager behind both paths, and SensorsCleanup stops and releases them.
 * Location and heading come separately, through the delegate's callbacks.
 */
#include "Classes/iPhone_Sensors.h"

#include <atomic>
#include <memory>

#include "Classes/KestoAppController.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSensors.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "stand-ins/uikit/Motion.h"
#include "stand-ins/uikit/RunLoop.h"

namespace
{
// The manager gets a plain pointer to this queue, so the queue has to outlive the updates. Being
// declared first, it is also destroyed last.
std::unique_ptr<NSOperationQueue> gMotionQueue;
std::shared_ptr<CMMotionManager> gMotionManager;
// The gyroscope and device-motion update interval; nothing sets it.
const double kGyroUpdateInterval = 0.0;
// Orientation compensation is always on.
const bool gCompensateSensors = true;

// The content orientation as the motion queue's thread reads it: the main thread refreshes it at
// the motion start and every frame, so the queue never reaches into the view hierarchy.
std::atomic<int> gSampleOrientation{1};

// Orientation 1 means no turn: CompensateAttitude leaves its quaternion unchanged for it.
int ContentOrientation()
{
    return gCompensateSensors ? KestoCurrentOrientation() : 1;
}

void Compensated(int orientation, double x, double y, double z, float out[3])
{
    out[0] = static_cast<float>(x);
    out[1] = static_cast<float>(y);
    out[2] = static_cast<float>(z);
    // The turn is about the screen's normal, so it works in place on x and y, and z stays as
    // measured.
    CompensateVector(orientation, out[0], out[1]);
}

// Runs on the motion queue: the sample, turned to the content orientation, goes to the player.
void OnAccelerometerSample(const CMAccelerometerData* data, const NSError*)
{
    if (data == nullptr)
        return;
    float a[3];
    // Relaxed order is enough because the orientation is a lone value that publishes no other
    // data.
    Compensated(gSampleOrientation.load(std::memory_order_relaxed), data->acceleration.x, data->acceleration.y,
                data->acceleration.z, a);
    KestoDidAccelerate(a[0], a[1], a[2], data->timestamp);
}
} // namespace

void CompensateAttitude(int orientation, float q[4])
{
    // Each row is a rotation about z as (x, y, z, w). Negating a whole quaternion keeps its
    // rotation, so the last row equals (0, 0, 0.707, 0.707), a turn of +90 degrees, and the middle
    // one is -90 degrees.
    static const float kRotations[3][4] = {{0.0f, 0.0f, 1.0f, 0.0f},                  // portrait upside down
                                           {0.0f, 0.0f, 0.70710677f, -0.70710677f},   // landscape left
                                           {0.0f, 0.0f, -0.70710677f, -0.70710677f}}; // landscape right
    if (orientation < 2 || orientation > 4)
        return;
    const float* r = kRotations[orientation - 2];
    // The product overwrites q as it goes, so the old components are copied first. With the
    // identity (0, 0, 0, 1) and orientation 3 the result is the row itself, (0, 0, 0.707, -0.707).
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    // Hamilton product q × r.
    q[0] = w * r[0] + x * r[3] + y * r[2] - z * r[1];
    q[1] = w * r[1] - x * r[2] + y * r[3] + z * r[0];
    q[2] = w * r[2] + x * r[1] - y * r[0] + z * r[3];
    q[3] = w * r[3] - x * r[0] - y * r[1] - z * r[2];
}

void KestoCoreMotionStart()
{
    // Stored before any updates start, so the first sample on the queue already finds the current
    // orientation.
    gSampleOrientation.store(ContentOrientation(), std::memory_order_relaxed);
    if (!gMotionQueue)
        gMotionQueue = std::make_unique<NSOperationQueue>();
    // Noted before the manager is made, since afterwards the pointer no longer tells a first start
    // from a repeated one.
    const bool created = gMotionManager == nullptr;
    if (created)
        gMotionManager = std::make_shared<CMMotionManager>();
    if (gEnableGyroscope)
    {
        if (gMotionManager->isGyroAvailable())
        {
            gMotionManager->startGyroUpdates();
            gMotionManager->setGyroUpdateInterval(kGyroUpdateInterval);
        }
        if (gMotionManager->isDeviceMotionAvailable())
        {
            gMotionManager->startDeviceMotionUpdates();
            gMotionManager->setDeviceMotionUpdateInterval(kGyroUpdateInterval);
        }
    }
    // The accelerometer starts with the manager only: a second start leaves it running as it is.
    const int frequency = KestoGetAccelerometerFrequency();
    // The frequency test also guards the division below: 60 samples a second give an interval of
    // 1/60 s, and 0 leaves the accelerometer off.
    if (created && gMotionManager->isAccelerometerAvailable() && frequency > 0)
    {
        gMotionManager->startAccelerometerUpdatesToQueue(gMotionQueue.get(), &OnAccelerometerSample);
        gMotionManager->setAccelerometerUpdateInterval(1.0 / frequency);
    }
}

// Updates stop before the queue is drained, so no new samples join it during the wait. A second
// call finds both pointers null and does nothing; a later KestoCoreMotionStart builds everything
// anew, accelerometer included.
void SensorsCleanup()
{
    if (gMotionManager)
    {
        gMotionManager->stopGyroUpdates();
        gMotionManager->stopDeviceMotionUpdates();
        gMotionManager->stopAccelerometerUpdates();
        gMotionManager.reset();
    }
    if (gMotionQueue)
    {
        // Samples already queued finish before the queue goes.
        gMotionQueue->waitUntilAllOperationsAreFinished();
        gMotionQueue.reset();
    }
}

// The pointer is borrowed: SensorsCleanup drops the owning reference, so callers should not keep
// it past that.
CMMotionManager* GetSensorsMotionManager()
{
    return gMotionManager.get();
}

void KestoUpdateGyroData()
{
    // Read once, so all the readings of this call are turned by the same orientation.
    const int orientation = ContentOrientation();
    gSampleOrientation.store(orientation, std::memory_order_relaxed);
    CMRotationRate rate;
    CMDeviceMotion motion; // identity attitude, zero readings
    // Without a manager or a first sample the values declared above are still sent on.
    if (gMotionManager)
    {
        if (std::shared_ptr<const CMGyroData> gyro = gMotionManager->gyroData())
            rate = gyro->rotationRate;
        if (std::shared_ptr<const CMDeviceMotion> latest = gMotionManager->deviceMotion())
            motion = *latest;
    }
    float v[3];
    Compensated(orientation, rate.x, rate.y, rate.z, v);
    KestoSensorsSetGyroRotationRate(0, v[0], v[1], v[2]);
    Compensated(orientation, motion.rotationRate.x, motion.rotationRate.y, motion.rotationRate.z, v);
    KestoSensorsSetGyroRotationRateUnbiased(0, v[0], v[1], v[2]);
    Compensated(orientation, motion.userAcceleration.x, motion.userAcceleration.y, motion.userAcceleration.z, v);
    KestoSensorsSetUserAcceleration(0, v[0], v[1], v[2]);
    Compensated(orientation, motion.gravity.x, motion.gravity.y, motion.gravity.z, v);
    KestoSensorsSetGravity(0, v[0], v[1], v[2]);
    float q[4] = {static_cast<float>(motion.attitude.x), static_cast<float>(motion.attitude.y),
                  static_cast<float>(motion.attitude.z), static_cast<float>(motion.attitude.w)};
    // The attitude is a rotation, not a vector, so it needs the quaternion product instead of
    // Compensated.
    CompensateAttitude(orientation, q);
    KestoSensorsSetAttitude(0, q[0], q[1], q[2], q[3]);
}

// ---- location ------------------------------------------------------------------------------

void LocationServiceDelegate::didUpdateToLocation(CLLocationManager*, const CLLocation& location, const CLLocation&)
{
    KestoSetLocationStatus(kLocationServiceRunning);
    KestoSetLastLocation(location.timestamp, static_cast<float>(location.latitude),
                         static_cast<float>(location.longitude), static_cast<float>(location.altitude),
                         static_cast<float>(location.horizontalAccuracy),
                         static_cast<float>(location.verticalAccuracy));
}

void LocationServiceDelegate::didUpdateHeading(CLLocationManager*, const CLHeading& heading)
{
    KestoSetHeadingStatus(kLocationServiceRunning);
    const int orientation = ContentOrientation();
    float raw[3];
    Compensated(orientation, heading.x, heading.y, heading.z, raw);
    // The two angles and the raw vector are turned by different functions but with one
    // orientation, so they agree.
    KestoSetLastHeading(CompensateHeading(orientation, static_cast<float>(heading.magneticHeading)),
                        CompensateHeading(orientation, static_cast<float>(heading.trueHeading)), raw[0], raw[1], raw[2],
                        heading.timestamp);
}

// The error is not examined, so both services are marked failed; the next location or heading
// update sets its own status back to running.
void LocationServiceDelegate::didFailWithError(CLLocationManager*, const NSError&)
{
    KestoSetLocationStatus(kLocationServiceFailed);
    KestoSetHeadingStatus(kLocationServiceFailed);
}
