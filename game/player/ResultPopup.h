#pragma once
// The lobby's after-match result popup as the match, colosseum, league and arena results ask for
// it: whether it may show, and the lobby making, filling and queueing it.
#include <algorithm>
#include <cstdint>

#include "game/player/ReplyOutcomes.h"
#include "game/player/ScreenServices.h"

namespace game
{
// The lobby's after-match popup may show: no tutorial of any kind runs and the lobby is there;
// with `unlessPlaying`, also no match is being played (MatchManager.cpp).
bool LobbyResultPopup(bool unlessPlaying);

// The lobby makes, fills and queues the result popup the reply asked for; what the lobby cannot
// show stays asked for.
template <class Msg> void QueueRewardPopup(const Msg& msg, ReplyOutcomes& out)
{
    const ScreenCall queue{ScreenCallKind::MainDirectShowPopupManager_Queue, {"MainMatchRewardPopup", int64_t{6}}};
    auto asked = std::find(out.screenCalls.begin(), out.screenCalls.end(), queue);
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    if (asked != out.screenCalls.end() && lobby != nullptr && lobby->QueueMatchRewardPopup(msg))
        out.screenCalls.erase(asked);
}
} // namespace game
