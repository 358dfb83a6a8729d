#pragma once
// Step 1 of the normal tutorial, the choice of the starting character. STEP_CHARACTER_SEL puts
// the screen "Prefab/Tutorial/STEP_CHARACTER_SEL" under "CurObjects"; TP_CharacterSelect on its
// root fills it, slides the two characters open and closed, plays their voices and sends the
// choice (CS_DefaultCard), which also becomes the account's default card.
#include <cstdint>

#include "game/tutorial/TutorialState.h"

namespace zunda
{
class UITweener;
}

namespace game
{
class STEP_CHARACTER_SEL : public TutorialState
{
    BRASK_CLASS(STEP_CHARACTER_SEL, TutorialState)
public:
    static constexpr const char* c_strPrefab = "Prefab/Tutorial/STEP_CHARACTER_SEL";
    void Awake();
};

class TP_CharacterSelect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TP_CharacterSelect, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fMoveCharPosX = 600.0f;
    static constexpr float c_fMoveCharInfoPosX = 580.0f;
    static constexpr float c_fRightInfoPosX = 660.0f;
    static constexpr float c_fLeftPosX = -40.0f;
    static constexpr float c_fRightPosX = 40.0f;
    static constexpr int32_t c_nLeftCharId = 10101;
    static constexpr int32_t c_nLeftSub0Id = 10121;
    static constexpr int32_t c_nLeftSub1Id = 10122;
    static constexpr int32_t c_nLeftSub2Id = 40181;
    static constexpr int32_t c_nRightCharId = 10201;
    static constexpr int32_t c_nRightSub0Id = 10202;
    static constexpr int32_t c_nRightSub1Id = 10226;
    static constexpr int32_t c_nRightSub2Id = 40282;
    static constexpr int32_t c_nMaxSoundCount = 3;

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::Transform> m_ParentLeft;
    brask::Ref<KestoEngine::Transform> m_ParentLeftInfo;
    brask::Ref<KestoEngine::Transform> m_ParentRight;
    brask::Ref<KestoEngine::Transform> m_ParentRightInfo;
    int32_t m_nCurIndex;
    bool m_nEnableSelect;
    bool m_bSendDefaultCardMsg;
    int32_t m_nCurSoundIndex;

    void Ctor();
    int32_t get_CurSoundIndex() { return m_nCurSoundIndex; }
    void set_CurSoundIndex(int32_t value) { m_nCurSoundIndex = value < c_nMaxSoundCount ? value : 0; }

    void Awake();
    void SetStaticChildText();
    static void SetStaticSubCharacterText(KestoEngine::Transform* Parent, int32_t Sub0Id, int32_t Sub1Id,
                                          int32_t Sub2Id, int32_t TextIdx);

    void MainLeftBtnClick();
    void MainRightBtnClick();
    void BackBtnClick();
    void LeftSelectBtnClick();
    void RightSelectBtnClick();
    void LeftSndBtnClick();
    void RightSndBtnClick();
    void LeftSound0BtnClick();
    void LeftSound1BtnClick();
    void LeftSound2BtnClick();
    void RightSound0BtnClick();
    void RightSound1BtnClick();
    void RightSound2BtnClick();

    void EndRightMove(zunda::UITweener* tween);
    void EndMoveRightInfo(zunda::UITweener* tween);
    void EndMoveLeftInfo(zunda::UITweener* tween);
    void MoveLeftInfo(bool forward);

private:
    void SendChoice();
    void PlayBattleVoice(int32_t charId);
    void PlayReadyVoice(int32_t charId);
    // The main button's message and check sprite: "BackBtnClick" with the open arrow, or the
    // opening function with the check.
    static void SetMainButton(KestoEngine::Transform* parent, const char* button, const char* function, bool open);
};
} // namespace game
