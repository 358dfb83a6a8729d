#pragma once
// BattleLogManager: the battle scene's log of notable events, one running stack of lines per side
// beside its backdrop. Each line is a copy of the prefab "Prefab/Battle_New/BattleLog" under the
// side's "Log" object, carrying one component of the Log_Base family chosen by the event kind,
// which fills its label "LabelLog". The stack itself (list, layout, moves) lives on the side's
// User: a side's first line slides in from its start position in 0.2 s, a line made meanwhile
// waits at its park position and joins when the slide ends, later lines take the newest slot at
// once and push the older ones one step away; every line fades out after its prefab's time.
//
// A passive or active skill line that repeats a live line of the same kind, skill and log index
// on that side is dropped; the log index counts the chosen commands of a match.
//
// A line whose fade ended is parked (inactive, at most c_nParkedLines of them) rather than destroyed,
// and the next line of its kind on its side is made from it, rewound to the prefab's state, instead
// of a new copy of the prefab.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UITweener;
}

namespace game
{
class Card;
class User;

enum class eBATTLELOG : int32_t
{
    LOG_Critical = 0,
    LOG_Counter = 1,
    LOG_ElementBonus = 2,
    LOG_ShootChance = 3,
    LOG_GKDown = 4,
    LOG_SkillPassive = 5,
    LOG_SkillActive = 6,
    LOG_SkillItem = 7,
};

class BattleLogManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleLogManager, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fLogMoveTime = 0.2f;
    static constexpr const char* c_strLogPrefab = "Prefab/Battle_New/BattleLog";
    // The kinds of line (eBATTLELOG's values).
    static constexpr int32_t c_nLogKinds = 8;
    // Room for a line of each kind on each side: what PrepareLines parks before kick-off.
    static constexpr int32_t c_nParkedLines = 2 * c_nLogKinds;

    // The live manager, or null outside the battle scene.
    static BattleLogManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests() { s_Instance = nullptr; }

    void Ctor();
    void Awake();
    void OnDestroy();

    void CreateLog(Card* CardInfo, User* player, eBATTLELOG type, int32_t value1 = 0, int32_t value2 = 0,
                   int32_t value3 = 0);
    // CreateLog with no card after fDelay seconds of game time.
    void CreateLogDelay(float fDelay, User* player, eBATTLELOG type, int32_t value1 = 0, int32_t value2 = 0,
                        int32_t value3 = 0);
    void IncreaseLogIndex() { ++m_nLogIndex; }
    // Before kick-off: loads the prefab and parks a line of each kind under each side's log, so
    // that the first line of a kind on a side in the match is taken from the park instead of
    // being copied from the prefab while the match plays. Kinds already parked there are kept.
    void PrepareLines(User* user, User* rival);
    static void DestroyLog(KestoEngine::GameObject* LogObject);
    // Parks a line whose fade ended for a later line of its kind and side; false when the line
    // cannot be kept (the parking is full, or it is no log line), and the caller destroys it.
    bool ParkLog(KestoEngine::GameObject* LogObject);
    int32_t get_ParkedCount();
    // Takes the tween's line off the side's list and destroys it.
    static void EndTweenAlpha(zunda::UITweener* tween, User* player);
    // The manager's own re-layout of a side's stack once a line's move ended.
    void EndMoveAddObject(zunda::UITweener* tween);
    void EndMoveGapPos(zunda::UITweener* tween);

    // The current log index, one per chosen command, starting at 1.
    int32_t m_nLogIndex;

private:
    // A parked line of the kind under `parent`, rewound to the prefab's state and active again; null
    // when there is none.
    KestoEngine::GameObject* TakeParked(BraskClass* kind, KestoEngine::Transform* parent);
    bool HasParked(BraskClass* kind, KestoEngine::Transform* parent);
    KestoEngine::GameObject* Prefab();
    brask::Ref<KestoEngine::Object> m_Prefab;
    brask::Ref<System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>> m_ParkedLines;
    brask::Enumerator CreateLogCoroutine(float fDelay, User* player, eBATTLELOG type, int32_t value1, int32_t value2,
                                         int32_t value3);
    static inline brask::StaticRef<BattleLogManager> s_Instance;
};
} // namespace game
BRASK_ENUM(game::eBATTLELOG)
