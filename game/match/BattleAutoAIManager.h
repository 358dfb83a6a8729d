#pragma once
// BattleAutoAIManager: automatic play, the component behind the match screen's auto button
// (Instance from its Awake until its OnDestroy). It keeps whether automatic play is on for the
// current turn, what the user asked for the turns to come and whether the computer has taken over
// the current turn of a user's card; it remembers the choice across matches under "AutoAI" and
// allows automatic play only in some kinds of match (the player-versus-player league always plays
// automatically).
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UIButtonMessage;
}

namespace game
{
class Match;
enum class eCHAPTER : int32_t;

class BattleAutoAIManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleAutoAIManager, KestoEngine::ZedaDurerurod)
public:
    // The player-preference key: 1 when automatic play was on, 0 otherwise.
    static constexpr const char* c_strSaveAutoAI = "AutoAI";

    static BattleAutoAIManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests() { s_Instance = nullptr; }

    void Awake() { s_Instance = this; }
    void OnDestroy();
    // The flags and the button at the start of a match.
    void Start();

    // Free, special, colosseum, league and arena chapters allow automatic play; `MatchData` is
    // not read.
    static bool IsValidAutoAI(Match* MatchData, eCHAPTER ChapterType);
    // The auto button's handler.
    void AutoAIBtnClick();
    void SetEnableAutoAI() { m_EnableAuto = m_ReserveAuto; }
    void SaveAutoAI();

    bool get_m_ReserveAuto() { return m_ReserveAuto; }
    bool get_m_EnableAuto() { return m_EnableAuto; }
    bool get_AutoAIPlaying() { return AutoAIPlaying; }

    // The auto button; its children "Enable" and "Disable" show the state, one of them active.
    brask::Ref<zunda::UIButtonMessage> m_BtnAutoAI;
    bool m_ReserveAuto;
    bool m_EnableAuto;
    bool AutoAIPlaying;

private:
    // "Enable" shown exactly when `on`, "Disable" exactly when not.
    void ShowButton(bool on);
    static inline brask::Ref<BattleAutoAIManager> s_Instance;
};
} // namespace game
