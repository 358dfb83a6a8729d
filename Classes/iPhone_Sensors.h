#pragma once
// The shell's motion and location code: the motion manager started with graphics (accelerometer
// samples on their own queue, gyroscope and device motion behind the gyroscope switch), the
// per-frame readout of gyroscope and device motion, the location-manager delegate, and the
// orientation compensation of every reading. KestoCoreMotionStart and KestoUpdateGyroData are
// the entry points' shell callbacks (KestoEntryPoints.h).
#include "stand-ins/uikit/Location.h"

// Stops every motion update and releases the motion manager and its queue (the application
// controller's destruction).
void SensorsCleanup();
// The motion manager of KestoCoreMotionStart (null before it and after the clean-up).
class CMMotionManager;
CMMotionManager* GetSensorsMotionManager();

// A quaternion (x, y, z, w) of the device's attitude turned to the content orientation: q × r
// with r the rotation of orientation 2, 3 or 4.
void CompensateAttitude(int orientation, float q[4]);

// Stores location and heading (compensated for the content orientation) as the player's latest
// readings, with their statuses.
class LocationServiceDelegate : public CLLocationManagerDelegate
{
    KESTO_OBJC_CLASS(LocationServiceDelegate, CLLocationManagerDelegate)
public:
    void didUpdateToLocation(CLLocationManager* manager, const CLLocation& location,
                             const CLLocation& previous) override;
    void didUpdateHeading(CLLocationManager* manager, const CLHeading& heading) override;
    bool shouldDisplayHeadingCalibration(CLLocationManager* manager) override { return false; }
    void didFailWithError(CLLocationManager* manager, const NSError& error) override;
};
