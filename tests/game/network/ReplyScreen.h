#pragma once
// What the connection tests share: a screen registered for replies that notes every handler call,
// and the server's frames they send it (built byte by byte, independent of the generated writers).
#include <cstdint>
#include <string>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "scripting-api/behaviours/Behaviours.h"

namespace NetworkManagerProbes
{
// Every handler call in order, as "who:what".
std::vector<std::string>& Calls();

// A screen waiting for replies; when a ping reaches it, notes whether the manager still holds the
// request parked behind that ping (the manager's own handler releases it after the receivers).
class Screen : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Screen, KestoEngine::ZedaDurerurod)
public:
    void OnRecv_SC_Ping(game::SC_Ping* msg);
    void OnRecv_SC_ServerDate(game::SC_ServerDate* msg, int32_t offset);
    void OnRecv_SC_Box(game::SC_Box*);
};

std::vector<uint8_t> Ping(int64_t timestamp);
// A frame of `id` whose body is `bodyBytes` zeros.
std::vector<uint8_t> Empty(game::MSG_COMMAND id, size_t bodyBytes);
std::vector<uint8_t> ServerDate(int16_t year, int32_t listNum = 5);
// Pings, dates, a box and an unknown id between them: five receiver calls for a screen
// registered for pings, dates and boxes.
std::vector<std::vector<uint8_t>> MixedReplies();
} // namespace NetworkManagerProbes
