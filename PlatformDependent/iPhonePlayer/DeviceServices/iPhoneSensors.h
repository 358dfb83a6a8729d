#pragma once
// Motion sensors, game controllers and location. Accelerometer samples are grouped by the event
// frame in which they arrive (they come from the motion queue, any thread); gyroscope and
// device-motion readings, location and heading are kept as the latest values; controller sticks
// and buttons of the platform's game-controller framework become joystick positions and key
// states of the input manager once per frame.
#include <vector>

struct AccelerationSample
{
    float x, y, z;
    float deltaTime; // seconds since the previous sample; 0 for the first
};

namespace iphone
{
// A sample from the motion queue (compensated for the orientation already).
void OnDidAccelerate(float x, float y, float z, double timestamp);
// Empties the samples of the current frame and zeroes the last acceleration (the last time stamp
// stays).
void ResetAccelerations();
// The samples of the current event frame and the last acceleration.
std::vector<AccelerationSample> GetAccelerations();
void GetLastAcceleration(float out[3]);
// The event frame that samples are grouped by (the touch step advances it).
unsigned GetCurrentEventFrame();
} // namespace iphone

// Turns a device vector to the game view's orientation (1 portrait, 2 upside down, 3 landscape
// left, 4 landscape right); z never changes.
void CompensateVector(int orientation, float& x, float& y);
// A magnetic or true heading in degrees turned to the orientation.
float CompensateHeading(int orientation, float heading);

// The latest motion readings (sensor index ignored), as the shell stores them.
struct MotionReadings
{
    float rotationRate[3] = {0, 0, 0};
    float rotationRateUnbiased[3] = {0, 0, 0};
    float gravity[3] = {0, 0, 0};
    float userAcceleration[3] = {0, 0, 0};
    float attitude[4] = {0, 0, 0, 1}; // quaternion x, y, z, w
};
namespace iphone
{
void SetGyroRotationRate(int index, float x, float y, float z);
void SetGyroRotationRateUnbiased(int index, float x, float y, float z);
void SetGravity(int index, float x, float y, float z);
void SetUserAcceleration(int index, float x, float y, float z);
void SetAttitude(int index, float x, float y, float z, float w);
MotionReadings GetMotionReadings();
} // namespace iphone

// Location and heading; status 0 stopped, 2 running, 3 failed.
struct LocationReading
{
    double timestamp = 0; // seconds since 1970
    float latitude = 0, longitude = 0, altitude = 0, horizontalAccuracy = 0, verticalAccuracy = 0;
};
struct HeadingReading
{
    float magneticHeading = 0, trueHeading = 0, headingAccuracy = 0; // the accuracy is never written
    float rawX = 0, rawY = 0, rawZ = 0;
    double timestamp = 0;
};
enum LocationServiceStatus
{
    kLocationServiceStopped = 0,
    kLocationServiceRunning = 2,
    kLocationServiceFailed = 3,
};
void KestoSetLastLocation(double timestamp, float latitude, float longitude, float altitude, float horizontalAccuracy,
                          float verticalAccuracy);
void KestoSetLastHeading(float magneticHeading, float trueHeading, float rawX, float rawY, float rawZ,
                         double timestamp);
void KestoSetLocationStatus(int status);
void KestoSetHeadingStatus(int status);
LocationReading GetLastLocation();
HeadingReading GetLastHeading();
int GetLocationStatus();
int GetHeadingStatus();

// The input manager as the controller poll writes it: a joystick position (rows outside the
// matrix ignored), and a controller's button as its two keys, "joystick J button B" and
// "joystick button B" (a name without a key code changes nothing).
void SetControllerJoystickPosition(int joystick, int axis, float value);
void SetJoystickButtonState(int joystick, int button, bool pressed);

// Once per process: the game-controller framework's bundle is loaded and its controller class
// kept when it answers "controllers" (later calls return at once).
void KestoInitJoysticks();
// Once per frame: sticks and buttons of every connected controller into the input manager; a
// pause press reads as button 0 held for one poll. Nothing without the controller class.
void KestoUpdateJoystickData();
