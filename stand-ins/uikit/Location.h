#pragma once
// CoreLocation as the shell uses it: a location manager that hands location and heading updates,
// and failures, to its delegate. Updates come only from the scenario (uikit::SendLocation,
// uikit::SendHeading, uikit::FailLocation) and reach every manager whose updates are started;
// time stamps are the shell clock's time. Main thread only.
#include <memory>
#include <vector>

#include "stand-ins/uikit/ObjCRuntime.h"
#include "stand-ins/uikit/UIKit.h"

struct CLLocation
{
    double latitude = 0, longitude = 0, altitude = 0;
    double horizontalAccuracy = 0, verticalAccuracy = 0;
    double timestamp = 0; // seconds
};

struct CLHeading
{
    double magneticHeading = 0, trueHeading = 0, headingAccuracy = 0; // degrees
    double x = 0, y = 0, z = 0;                                       // raw geomagnetic data
    double timestamp = 0;
};

class CLLocationManager;

// The delegate protocol; the default implementations do nothing and answer no.
class CLLocationManagerDelegate : public objc::Object
{
    KESTO_OBJC_CLASS(CLLocationManagerDelegate, objc::Object)
public:
    virtual void didUpdateToLocation(CLLocationManager* manager, const CLLocation& location, const CLLocation& previous)
    {
    }
    virtual void didUpdateHeading(CLLocationManager* manager, const CLHeading& heading) {}
    virtual bool shouldDisplayHeadingCalibration(CLLocationManager* manager) { return false; }
    virtual void didFailWithError(CLLocationManager* manager, const NSError& error) {}
};

class CLLocationManager : public objc::Object
{
    KESTO_OBJC_CLASS(CLLocationManager, objc::Object)
public:
    CLLocationManager();
    ~CLLocationManager() override;

    // The delegate is not owned.
    CLLocationManagerDelegate* delegate() const { return m_Delegate; }
    void setDelegate(CLLocationManagerDelegate* delegate) { m_Delegate = delegate; }
    void startUpdatingLocation() { m_UpdatingLocation = true; }
    void stopUpdatingLocation() { m_UpdatingLocation = false; }
    void startUpdatingHeading() { m_UpdatingHeading = true; }
    void stopUpdatingHeading() { m_UpdatingHeading = false; }
    // The last location delivered (the "previous" one of the next update).
    const CLLocation& location() const { return m_Last; }

    // Scenario side.
    static void deliverLocation(CLLocation location);
    static void deliverHeading(CLHeading heading);
    static void deliverFailure(const NSError& error);

private:
    CLLocationManagerDelegate* m_Delegate = nullptr;
    bool m_UpdatingLocation = false;
    bool m_UpdatingHeading = false;
    CLLocation m_Last;
};
