#pragma once
// MenuContent: one game-content button of the lobby's battle page (normal matches, special
// matches, the colosseum, the league). It shows the group child of its content and a lock while
// the player's home level is too low for that content.
#include "game/core/Chapter.h" // eCONTENT
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class MenuContent : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MenuContent, KestoEngine::ZedaDurerurod)
public:
    // The home levels from which the contents open.
    static constexpr int32_t c_SpecialOpenLevel = 5;
    static constexpr int32_t c_ColosseumOpenLevel = 8;
    static constexpr int32_t c_LeagueOpenLevel = 10;

    brask::Ref<KestoEngine::GameObject> lockObj;
    brask::Ref<KestoEngine::GameObject> UnlockGroup;
    brask::Ref<KestoEngine::GameObject> GroupNormal;
    brask::Ref<KestoEngine::GameObject> GroupSpecial;
    brask::Ref<KestoEngine::GameObject> GroupStory;
    brask::Ref<KestoEngine::GameObject> GroupLeague;
    brask::Ref<KestoEngine::GameObject> GroupColosseum;
    bool isLock;
    eCONTENT m_ContentType;

    eCONTENT get_ContentType() { return m_ContentType; }
    void set_ContentType(eCONTENT value) { m_ContentType = value; }
    void init(bool bLock, eCONTENT content);
    void SetShowLockByRank(brask::String* childName, bool bLock);
    void Start() {}
    brask::Enumerator StartLeagueEffectRoutine();
    // Whether the home level keeps the content locked.
    static bool IsLockedByLevel(eCONTENT content, int32_t homeLevel);
};
} // namespace game
