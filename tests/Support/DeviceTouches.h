#pragma once
// Touches fed to the device's touch table the way the shell feeds them: each event names one
// finger and lists every finger still down, so the table keeps the others and cancels none.
// Positions are points of a view of the screen's size, origin top left.
#include <algorithm>
#include <cstddef>
#include <iterator>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneInput.h"

class DeviceTouches
{
public:
    static constexpr int kFingers = 16;
    static constexpr int kEnded = 3, kCanceled = 4;

    // No finger down.
    void Reset() { std::fill(std::begin(m_Down), std::end(m_Down), false); }
    // One touch event of `finger` in `phase` at the screen pixel (x, y), origin bottom left, of a
    // view of viewWidth × viewHeight points at scale 1.
    void Send(int finger, int phase, float x, float y, float viewWidth, float viewHeight, int tapCount = 1)
    {
        const float px = x;
        const float py = viewHeight - y;
        PlatformTouch touch{&m_Fingers[finger], phase, 0.0, tapCount, px, py, px, py, viewWidth, viewHeight};
        m_Down[finger] = true;
        const void* all[kFingers];
        size_t count = 0;
        for (int i = 0; i < kFingers; ++i)
            if (m_Down[i])
                all[count++] = &m_Fingers[i];
        iphone::OnProcessTouchEvents(&touch, 1, all, count);
        if (phase == kEnded || phase == kCanceled)
            m_Down[finger] = false;
    }

private:
    int m_Fingers[kFingers] = {}; // their addresses stand for the platform's touch objects
    bool m_Down[kFingers] = {};
};
