#pragma once
// What applying a server reply asks of the screens and of the connection: the message boxes it
// opens (kind, title, text, button keys, a reward's numbers or the amount a text is formatted
// with), the screen calls it makes (typed, game/core/ScreenCall.h)
// and the requests it sends on its own (with the frames to wait first). The reply handlers carry
// these out; tests read them.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/ScreenCall.h"
#include "game/messages/MessageRegistry.h"

namespace game
{
struct ReplyOutcomes
{
    struct Box
    {
        std::string kind; // "Notice", "YN", "MissionReward", ...
        std::string title;
        std::string text;
        std::string button;
        // The request the box's confirm button sends (0: none).
        uint16_t confirmSends = 0;
        // The reply whose one kept confirm action the box takes (0: none).
        uint16_t keptActionOf = 0;
        // A reward box's reward, as numbers: the kind of reward and its amount. The kind is a
        // mission reward type in the missions' and the tutorial's boxes ("MissionReward",
        // "Reward"), a reward type in the mail's ("Reward", "RandomBoxReward") and the gift box's
        // ("GiftResult").
        struct Reward
        {
            int32_t kind = 0;
            int32_t value = 0;
            bool operator==(const Reward&) const = default;
        };
        Reward reward;
        // The number a "FullText" box's text is formatted with (its "{0}").
        int64_t amount = 0;
        bool operator==(const Box&) const = default;
    };
    struct Send
    {
        MSG_COMMAND command;
        int framesLater;
        bool operator==(const Send&) const = default;
    };
    std::vector<Box> boxes;
    std::vector<ScreenCall> screenCalls;
    std::vector<Send> sends;

    void Clear() { *this = ReplyOutcomes(); }
};
} // namespace game
