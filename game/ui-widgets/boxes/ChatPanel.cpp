#include "game/ui-widgets/boxes/ChatPanel.h"

#include "game/social/ChatMessage.h"

#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
std::vector<std::string>& ChatPanel::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void ChatPanel::Open(bool flag)
{
    get_gameObject()->SetActive(flag);
    Calls().push_back(flag ? "Open true" : "Open false");
}

void ChatPanel::PrintChatMessage(ChatMessage* cm)
{
    if (cm != nullptr)
        Calls().push_back("PrintChatMessage");
}

void ChatPanel::Register(brask::ClassBuilder<ChatPanel>& c)
{
    c.Name("", "ChatPanel").Method("Open", &ChatPanel::Open).Method("PrintChatMessage", &ChatPanel::PrintChatMessage);
}
} // namespace game
