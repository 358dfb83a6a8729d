#pragma once
// MainBuffItem: one buff item of the lobby's buff list (the buff's multiplier and remaining time).
// Built so far: the buff it is asked to draw, written as a line to Calls, until its widgets come
// with the lobby.
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class BasicBuffInfo;

class MainBuffItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MainBuffItem, KestoEngine::ZedaDurerurod)
public:
    // Recorded as "CreateBuffItem <buff id> <remaining seconds>"; "CreateBuffItem none" without one.
    void CreateBuffItem(const BasicBuffInfo* _BuffInfo);
    static std::vector<std::string>& Calls();

    int32_t m_BuffId;
};
} // namespace game
