/*
 * Keeps the newest sensor and location readings for the engine to fetch, and passes controller
 * input on to the input manager. Acceleration samples collect in a list behind one lock, and the
 * first sample of a later event frame empties it before going in. The other readings are single
 * records that a setter overwrites and a getter returns as a copy. The two compensation functions
 * hold no state and work only on what the caller passes.
 */
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSensors.h"

#include <cmath>
#include <cstdio>
#include <mutex>

#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"

unsigned GetTouchEventFrame(); // iPhoneInput.cpp

namespace
{
// Recursive: the append path may reset, which locks again.
std::recursive_mutex sAccelerationMutex;
// Guarded by sAccelerationMutex, as are the three values below.
std::vector<AccelerationSample> gAccelerations;
float gLastAcceleration[3] = {0, 0, 0};
// Below zero until a first sample has arrived, which gives that sample a delta of 0.
double gLastAccelerationTimestamp = -1.0;
unsigned gLastAccelerationEventFrame = 0;

MotionReadings gMotion;
LocationReading gLocation;
HeadingReading gHeading;
int gLocationStatus = kLocationServiceStopped;
int gHeadingStatus = kLocationServiceStopped;

// Taking the array by reference fixes its length at three, so the four-element attitude would not
// compile here; SetAttitude writes its own.
void Store3(float (&to)[3], float x, float y, float z)
{
    to[0] = x;
    to[1] = y;
    to[2] = z;
}
} // namespace

void SetJoystickButtonState(int joystick, int button, bool pressed)
{
    InputManager* input = GetInputManagerPtr();
    if (input == nullptr)
        return;
    // Names are built on the stack and looked up as they stand: the poll runs every frame and
    // allocates nothing. Controllers 12 and above have no key names of their own; code 0
    // ("no key") is never set, or every axis without a button would read as pressed.
    char name[64];
    // With two ints of at most 11 characters each this text has at most 39, so the buffer never
    // cuts a name short.
    std::snprintf(name, sizeof name, "joystick %d button %d", joystick, button);
    if (const int key = StringToKey(name))
        input->SetKeyState(key, pressed);
    std::snprintf(name, sizeof name, "joystick button %d", button);
    if (const int key = StringToKey(name))
        input->SetKeyState(key, pressed);
}

void SetControllerJoystickPosition(int joystick, int axis, float value)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetJoystickPosition(joystick, axis, value);
}

namespace iphone
{
unsigned GetCurrentEventFrame()
{
    return GetTouchEventFrame();
}

void ResetAccelerations()
{
    std::lock_guard<std::recursive_mutex> lock(sAccelerationMutex);
    gAccelerations.clear();
    gLastAcceleration[0] = gLastAcceleration[1] = gLastAcceleration[2] = 0.0f;
}

void OnDidAccelerate(float x, float y, float z, double timestamp)
{
    std::lock_guard<std::recursive_mutex> lock(sAccelerationMutex);
    const unsigned frame = GetCurrentEventFrame();
    // The reset also zeroes the last acceleration, but no reader sees that: the lock is held until
    // the new values are stored below.
    if (gLastAccelerationEventFrame != frame)
        ResetAccelerations();
    // Subtracted as doubles and narrowed afterwards, because a float would lose the small
    // difference between two large time stamps. Stamps 10.00 and 10.02 give 0.02, also across a
    // frame change, since a reset keeps the stamp.
    const float delta =
        gLastAccelerationTimestamp > 0.0 ? static_cast<float>(timestamp - gLastAccelerationTimestamp) : 0.0f;
    gAccelerations.push_back(AccelerationSample{x, y, z, delta});
    gLastAcceleration[0] = x;
    gLastAcceleration[1] = y;
    gLastAcceleration[2] = z;
    gLastAccelerationTimestamp = timestamp;
    gLastAccelerationEventFrame = frame;
}

std::vector<AccelerationSample> GetAccelerations()
{
    std::lock_guard<std::recursive_mutex> lock(sAccelerationMutex);
    // The copy is made under the lock, so the caller can walk it while new samples arrive.
    return gAccelerations;
}

void GetLastAcceleration(float out[3])
{
    std::lock_guard<std::recursive_mutex> lock(sAccelerationMutex);
    out[0] = gLastAcceleration[0];
    out[1] = gLastAcceleration[1];
    out[2] = gLastAcceleration[2];
}
} // namespace iphone

void CompensateVector(int orientation, float& x, float& y)
{
    // Both inputs are saved first, since x is overwritten before y is computed. For (0.5, -1),
    // orientation 3 gives (1, 0.5) and orientation 4 gives (-1, -0.5).
    const float ox = x, oy = y;
    switch (orientation)
    {
        case 2:
            x = -ox;
            y = -oy;
            break;
        case 3:
            x = -oy;
            y = ox;
            break;
        case 4:
            x = oy;
            y = -ox;
            break;
        default: break;
    }
}

float CompensateHeading(int orientation, float heading)
{
    const float d = orientation == 2 ? -180.0f : orientation == 3 ? -270.0f : orientation == 4 ? -90.0f : 0.0f;
    // fmod keeps the sign of its first argument, so 360 is added to keep the sum positive: the
    // largest turn is -270. Heading 10 in orientation 3 gives 10 + 360 - 270 = 100.
    return std::fmod(heading + 360.0f + d, 360.0f);
}

namespace iphone
{
void SetGyroRotationRate(int, float x, float y, float z)
{
    Store3(gMotion.rotationRate, x, y, z);
}
void SetGyroRotationRateUnbiased(int, float x, float y, float z)
{
    Store3(gMotion.rotationRateUnbiased, x, y, z);
}
void SetGravity(int, float x, float y, float z)
{
    Store3(gMotion.gravity, x, y, z);
}
void SetUserAcceleration(int, float x, float y, float z)
{
    Store3(gMotion.userAcceleration, x, y, z);
}
void SetAttitude(int, float x, float y, float z, float w)
{
    gMotion.attitude[0] = x;
    gMotion.attitude[1] = y;
    gMotion.attitude[2] = z;
    gMotion.attitude[3] = w;
}
MotionReadings GetMotionReadings()
{
    return gMotion;
}
} // namespace iphone

void KestoSetLastLocation(double timestamp, float latitude, float longitude, float altitude, float horizontalAccuracy,
                          float verticalAccuracy)
{
    // Values match fields by position, and five of the six are floats, so two swapped ones would
    // still compile.
    gLocation = LocationReading{timestamp, latitude, longitude, altitude, horizontalAccuracy, verticalAccuracy};
}

void KestoSetLastHeading(float magneticHeading, float trueHeading, float rawX, float rawY, float rawZ, double timestamp)
{
    // The whole record is replaced below, so the accuracy, which this call does not carry, is
    // taken over from the old one.
    const float accuracy = gHeading.headingAccuracy;
    gHeading = HeadingReading{magneticHeading, trueHeading, accuracy, rawX, rawY, rawZ, timestamp};
}

void KestoSetLocationStatus(int status)
{
    gLocationStatus = status;
}

void KestoSetHeadingStatus(int status)
{
    gHeadingStatus = status;
}

LocationReading GetLastLocation()
{
    return gLocation;
}

HeadingReading GetLastHeading()
{
    return gHeading;
}

int GetLocationStatus()
{
    return gLocationStatus;
}

int GetHeadingStatus()
{
    return gHeadingStatus;
}
