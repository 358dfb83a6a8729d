#pragma once
// CoreMotion as the shell uses it: the accelerometer, whose samples come only from the scenario
// (uikit::SendAccelerometerSample) and reach each started manager's handler on its queue; and the
// gyroscope and device motion, which the shell reads as the latest data (the scenario's
// uikit::SendGyroSample and uikit::SendDeviceMotion) once their updates are started. Time stamps
// come from the shell's clock.
#include <functional>
#include <memory>
#include <vector>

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

struct CMRotationRate
{
    double x = 0, y = 0, z = 0; // radians per second
};

struct CMGyroData
{
    CMRotationRate rotationRate;
    double timestamp = 0;
};

struct CMQuaternion
{
    double x = 0, y = 0, z = 0, w = 1;
};

struct CMDeviceMotion
{
    CMQuaternion attitude;
    CMRotationRate rotationRate; // unbiased
    CMAcceleration gravity;
    CMAcceleration userAcceleration;
    double timestamp = 0;
};

class CMMotionManager : public objc::Object
{
    KESTO_OBJC_CLASS(CMMotionManager, objc::Object)
public:
    using AccelerometerHandler = std::function<void(const CMAccelerometerData* data, const NSError* error)>;
    CMMotionManager();
    ~CMMotionManager() override;

    bool isAccelerometerAvailable() const;
    // As the device profile says.
    bool isGyroAvailable() const;
    bool isDeviceMotionAvailable() const;
    double accelerometerUpdateInterval() const { return m_Interval; }
    void setAccelerometerUpdateInterval(double seconds) { m_Interval = seconds; }
    // The queue must outlive the updates (stop them first).
    void startAccelerometerUpdatesToQueue(NSOperationQueue* queue, AccelerometerHandler handler);
    void startAccelerometerUpdates() { startAccelerometerUpdatesToQueue(nullptr, nullptr); }
    void stopAccelerometerUpdates();
    bool isAccelerometerActive() const { return m_Active; }
    // The latest sample (null before the first).
    std::shared_ptr<const CMAccelerometerData> accelerometerData() const;

    // Gyroscope and device motion: started updates keep the latest data (null before the first
    // and while stopped).
    void startGyroUpdates();
    void stopGyroUpdates();
    bool isGyroActive() const { return m_GyroActive; }
    double gyroUpdateInterval() const { return m_GyroInterval; }
    void setGyroUpdateInterval(double seconds) { m_GyroInterval = seconds; }
    std::shared_ptr<const CMGyroData> gyroData() const;
    void startDeviceMotionUpdates();
    void stopDeviceMotionUpdates();
    bool isDeviceMotionActive() const { return m_MotionActive; }
    double deviceMotionUpdateInterval() const { return m_MotionInterval; }
    void setDeviceMotionUpdateInterval(double seconds) { m_MotionInterval = seconds; }
    std::shared_ptr<const CMDeviceMotion> deviceMotion() const;

    // Scenario side: hands a sample to every active manager.
    static void deliverSample(const CMAcceleration& acceleration);
    static void deliverGyro(const CMRotationRate& rate);
    static void deliverDeviceMotion(const CMDeviceMotion& motion);
    // Managers alive now (tests count started updates through them).
    static std::vector<CMMotionManager*> liveManagers();
    // How often accelerometer updates were started on this manager.
    int accelerometerStarts() const { return m_AccelerometerStarts; }

private:
    double m_Interval = 0.01;
    bool m_Active = false;
    NSOperationQueue* m_Queue = nullptr;
    AccelerometerHandler m_Handler;
    std::shared_ptr<CMAccelerometerData> m_Latest;
    int m_AccelerometerStarts = 0;
    bool m_GyroActive = false;
    double m_GyroInterval = 0.01;
    std::shared_ptr<CMGyroData> m_LatestGyro;
    bool m_MotionActive = false;
    double m_MotionInterval = 0.01;
    std::shared_ptr<CMDeviceMotion> m_LatestMotion;
};
