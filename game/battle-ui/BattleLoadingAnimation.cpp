/*
 * Start launches one coroutine that turns three absolute times into successive waits and, after
 * each, sends the receiver a message by name.
 */
#include "game/battle-ui/BattleLoadingAnimation.h"

#include <algorithm>

#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
void BattleLoadingAnimation::Start()
{
    StartCoroutine(Play());
}

brask::Enumerator BattleLoadingAnimation::Play()
{
    // The times are points on the animation's clock; each wait covers the gap to the next one.
    float at = 0.0f;
    // The clock is captured by reference, so each wait starts from the last point reached. Times
    // of 1.0, 2.5 and 4.0 give waits of 1.0, 1.5 and 1.5 s; a time earlier than the clock gives a
    // zero wait and leaves the clock as it is.
    const auto waitUntil = [&at](float time) {
        const float gap = std::max(0.0f, time - at);
        at = std::max(at, time);
        return KestoEngine::WaitForSeconds::New(gap);
    };
    co_yield waitUntil(m_PlayerFlashTime);
    Call("FuncFlash", m_PlayerBar.Get());
    co_yield waitUntil(m_RivalFlashTime);
    Call("FuncFlash", m_RivalBar.Get());
    co_yield waitUntil(m_LoopEndTime);
    Call("LoopEnd", nullptr);
}

void BattleLoadingAnimation::Call(const char* operation, brask::Object* value)
{
    // Without a receiver the call is dropped and the timeline runs on; a receiver without a method
    // of that name is no error either.
    if (m_Receiver.Get() != nullptr)
        m_Receiver->SendMessage(brask::String::New(operation), value,
                                KestoEngine::SendMessageOptions::DontRequireReceiver);
}

void BattleLoadingAnimation::Register(brask::ClassBuilder<BattleLoadingAnimation>& c)
{
    using Self = BattleLoadingAnimation;
    c.Name("", "BattleLoadingAnimation")
        .Field("m_Receiver", &Self::m_Receiver)
        .Field("m_PlayerBar", &Self::m_PlayerBar)
        .Field("m_RivalBar", &Self::m_RivalBar)
        .Field("m_PlayerFlashTime", &Self::m_PlayerFlashTime)
        .Field("m_RivalFlashTime", &Self::m_RivalFlashTime)
        .Field("m_LoopEndTime", &Self::m_LoopEndTime)
        .Method("Start", &Self::Start);
}
} // namespace game
