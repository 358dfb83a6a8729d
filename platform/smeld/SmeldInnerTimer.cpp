#include "platform/smeld/SmeldInnerTimer.h"

#include "stand-ins/uikit/RunLoop.h"

SmeldInnerTimer& SmeldInnerTimer::sharedInstance()
{
    static const std::shared_ptr<SmeldInnerTimer> shared = std::make_shared<SmeldInnerTimer>();
    return *shared;
}

std::shared_ptr<SmeldInnerTimer> SmeldInnerTimer::addSchedule(double interval, Action action)
{
    auto timer = std::make_shared<SmeldInnerTimer>();
    timer->setInterval(interval);
    timer->setAction(std::move(action));
    timer->start();
    return timer;
}

void SmeldInnerTimer::start()
{
    if (m_Timer != nullptr)
        return;
    // The running system timer holds this object, as the platform's timer retains its target.
    std::shared_ptr<SmeldInnerTimer> self = weak_from_this().lock();
    SmeldInnerTimer* raw = this;
    m_Timer = NSTimer::scheduledTimer(m_Interval, true, [self, raw](NSTimer&) { raw->_tick(); });
}

void SmeldInnerTimer::stop()
{
    if (m_Timer == nullptr)
        return;
    std::shared_ptr<NSTimer> timer = std::move(m_Timer);
    timer->invalidate();
}

void SmeldInnerTimer::_tick()
{
    if (m_Action)
        m_Action(*this);
}
