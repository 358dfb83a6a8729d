#pragma once
// ChatPanel: the chat popup of the chat screen. Built so far: opening shows its object and closing
// hides it, each written as a line to Calls, until the panel's widgets come with its screen.
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class ChatMessage;
class ChatPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ChatPanel, KestoEngine::ZedaDurerurod)
public:
    // True opens the panel, false closes it (with its sub-popups); recorded as "Open true|false".
    void Open(bool flag);
    // Shows a chat line in the panel's list; recorded as "PrintChatMessage".
    void PrintChatMessage(ChatMessage* cm);
    static std::vector<std::string>& Calls();
};
} // namespace game
