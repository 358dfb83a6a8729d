#pragma once
// What the tutorial acceptances' children read and do in the running player: the normal step,
// a tap as a finger gives it, and the current step's caption as its label shows it.
#include <algorithm>
#include <string>

#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPieces.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "zunda/UILabel.h"

namespace tutorialplay
{
// The normal step, -1 without a manager.
inline int Step()
{
    game::TutorialManager* m = game::TutorialManager::Existing();
    return m != nullptr ? m->m_NormalCurrentStep : -1;
}

// A tap as a finger gives it: down, a tick, up, a tick.
inline bool Tap(CGPoint at)
{
    uikit::SendTouches({{0, UITouchPhaseBegan, at}});
    if (!accept::RunPasses(1))
        return false;
    uikit::SendTouches({{0, UITouchPhaseEnded, at}});
    return accept::RunPasses(1);
}

// The step's caption text as its label shows it ("hidden" while the label is off).
inline std::string CaptionShown()
{
    game::TutorialManager* m = game::TutorialManager::Existing();
    KestoEngine::GameObject* piece = m != nullptr ? m->GetObject(brask::String::New("TT_DescLeft")) : nullptr;
    game::TP_Caption* caption = piece != nullptr ? piece->GetComponent<game::TP_Caption>() : nullptr;
    zunda::UILabel* label = caption != nullptr ? caption->LabelCaption.Get() : nullptr;
    if (label == nullptr)
        return "no caption";
    if (!label->get_enabled())
        return "hidden";
    // A line the typing's wrap broke reads as the space it replaced.
    std::string text = label->get_text() != nullptr ? label->get_text()->ToUTF8() : std::string();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}
} // namespace tutorialplay
