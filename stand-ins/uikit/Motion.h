#pragma once
// CoreMotion's accelerometer as the shell uses it: samples come only from the scenario
// (uikit::SendAccelerometerSample) and reach each started manager's handler on its queue.
#include <functional>
#include <memory>

#include "stand-ins/uikit/ObjCRuntime.h"
#include "stand-ins/uikit/UIKit.h"

class NSOperationQueue;

struct CMAcceleration
{
    double x = 0, y = 0, z = 0; // in g
};

struct CMAccelerometerData
{
    CMAcceleration acceleration;
    double timestamp = 0;
};

class CMMotionManager : public Object
{
    KESTO_OBJC_CLASS(CMMotionManager, Object)
public:
    using AccelerometerHandler = std::function<void(const CMAccelerometerData* data, const NSError* error)>;
    CMMotionManager();
    ~CMMotionManager() override;

    bool isAccelerometerAvailable() const;
    bool isGyroAvailable() const { return false; }
    bool isDeviceMotionAvailable() const { return false; }
    double accelerometerUpdateInterval() const { return m_Interval; }
    void setAccelerometerUpdateInterval(double seconds) { m_Interval = seconds; }
    // The queue must outlive the updates (stop them first).
    void startAccelerometerUpdatesToQueue(NSOperationQueue* queue, AccelerometerHandler handler);
    void startAccelerometerUpdates() { startAccelerometerUpdatesToQueue(nullptr, nullptr); }
    void stopAccelerometerUpdates();
    bool isAccelerometerActive() const { return m_Active; }
    // The latest sample (null before the first).
    std::shared_ptr<const CMAccelerometerData> accelerometerData() const;

    // Scenario side: hands a sample to every active manager.
    static void deliverSample(const CMAcceleration& acceleration);

private:
    double m_Interval = 0.01;
    bool m_Active = false;
    NSOperationQueue* m_Queue = nullptr;
    AccelerometerHandler m_Handler;
    std::shared_ptr<CMAccelerometerData> m_Latest;
};
