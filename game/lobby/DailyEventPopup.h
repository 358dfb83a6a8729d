#pragma once
// The daily attendance popup and the returning-user popup, in their least form: each may show
// while the account says the day's reward waits (PlayerAsset.ShowDailyEvent); the button's
// opening is recorded.
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class DailyEventPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(DailyEventPopup, KestoEngine::ZedaDurerurod)
public:
    // bLogin: asked by the lobby's own opening rather than by the button.
    virtual bool IsValidShowDailyEvent(bool bLogin);
    void EnableByButtonClick();
};

class QuietDailyEventPopup : public DailyEventPopup
{
    BRASK_CLASS(QuietDailyEventPopup, DailyEventPopup)
};
} // namespace game
