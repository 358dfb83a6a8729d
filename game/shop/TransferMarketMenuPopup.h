#pragma once
// TransferMarketMenuPopup: the lobby's small market menu (the remaining season of each market and
// the way into either), in its least form until the market screens come: Open shows or hides it.
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class TransferMarketMenuPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TransferMarketMenuPopup, KestoEngine::ZedaDurerurod)
public:
    void Open(bool flag);
};
} // namespace game
