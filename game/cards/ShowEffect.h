#pragma once
// ShowEffect: the card acquisition effect. Built so far: the card it is started with, written as a
// line to Calls, and the end action run at once, until the effect's animation exists.
#include <optional>
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class InvenCard;

class ShowEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ShowEffect, KestoEngine::ZedaDurerurod)
public:
    // Recorded as "StartCardAni <character id>"; then the end action runs.
    void StartCardAni(InvenCard* card, System::Action* endAction, System::Action* endPlayRarityTextInAction = nullptr,
                      std::optional<float> endDelay = std::nullopt);
    // Recorded as "ResetAni".
    void ResetAni();
    static std::vector<std::string>& Calls();
};
} // namespace game
