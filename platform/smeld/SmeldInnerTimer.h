#pragma once
// A repeating timer object on the main run loop that calls its action with itself.
#include <functional>
#include <memory>

class NSTimer;

class SmeldInnerTimer : public std::enable_shared_from_this<SmeldInnerTimer>
{
public:
    using Action = std::function<void(SmeldInnerTimer&)>;

    static SmeldInnerTimer& sharedInstance();
    // A new timer (not the shared one), started; the running timer keeps it until stop.
    static std::shared_ptr<SmeldInnerTimer> addSchedule(double interval, Action action);

    void start();
    void stop();
    double interval() const { return m_Interval; }
    void setInterval(double seconds) { m_Interval = seconds; }
    void setAction(Action action) { m_Action = std::move(action); }

private:
    void _tick();
    std::shared_ptr<NSTimer> m_Timer;
    double m_Interval = 0.0;
    Action m_Action;
};
