#pragma once
// ForumPanel: the character forum popup of the forum screen. Until that screen comes, Open only
// records what it was asked ("Open true <character id>"), so the card detail's forum button reaches
// it in the message-box manager's tree.
#include <cstdint>
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class ForumPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ForumPanel, KestoEngine::ZedaDurerurod)
public:
    // Opens (flag true) or closes the forum of the character.
    void Open(bool flag, int32_t charId);
    static std::vector<std::string>& Calls();
};
} // namespace game
