#pragma once
// The recording script of the UI controls acceptance scenes: the target of the controls'
// persistent listeners, written into the scenes by make-ui-controls-fixtures and run in the player.
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"

namespace uicontrolsaccept
{
class UIControlsRecorder : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIControlsRecorder, KestoEngine::ZedaDurerurod)
public:
    // Hears "Clicked".
    void Clicked();
    // Hears "ValueChanged <value>" with the value to four decimals.
    void ValueChanged(float value);
};

// What the recorders heard since the last clear, in order.
std::vector<std::string>& RecorderHeard();
} // namespace uicontrolsaccept
