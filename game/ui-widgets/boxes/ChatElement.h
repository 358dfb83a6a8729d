#pragma once
// ChatElement: the mini chat line the lobby and the battle show under their first active anchor
// while no chat screen is open. It shows a line for 2.0 seconds after it was last given one, then
// plays the position tween on its own object backward and destroys the object when the tween ends;
// from the moment it starts leaving it refuses new lines. The chat client makes one from the
// prefab "Prefab/Main/MiniChatItem" when there is none or the one there refuses.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UILabel;
class UITweener;
} // namespace zunda

namespace game
{
class ChatMessage;

class ChatElement : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ChatElement, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* c_PrefabPath = "Prefab/Main/MiniChatItem";
    static constexpr float c_DestroyTime = 2.0f;

    brask::Ref<zunda::UILabel> LabelText;

    void Ctor();
    // False (and nothing shown) once the element has started to leave.
    bool SetChatMessage(ChatMessage* cm);
    void FixedUpdate();
    // The finish action of the leaving tween.
    void EndChatMessage(zunda::UITweener* tween);

    bool get_IsLeaving() const { return bIsDestory; }
    float get_LocalTime() const { return fLocalTime; }

private:
    float fDestoryTime;
    float fLocalTime;
    bool bIsDestory;
};
} // namespace game
