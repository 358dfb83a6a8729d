#pragma once
// ChatElement: the short pop-up chat line the lobby and the battle show under their anchor. Least
// form until the chat screens exist: it shows the line's text on its label and accepts every line
// until it is being removed; each line it is given is recorded ("SetChatMessage <text>").
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UILabel;
}

namespace game
{
class ChatMessage;

class ChatElement : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ChatElement, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> m_Label;
    // Set once the element is on its way out: it takes no more lines.
    bool m_Removing;

    // Shows the line; false when the element is being removed.
    bool SetChatMessage(ChatMessage* cm);
    // A plain "MiniChatItem" object with a label and this component, for a build without the
    // prefab.
    static KestoEngine::GameObject* MakeLeast();
    static std::vector<std::string>& Calls();
};
} // namespace game
