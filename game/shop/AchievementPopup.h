#pragma once
// The notices of cleared missions, awakenings and finished character chains.
// MissionRewardManager holds the queue of pending notices (AchievementClear entries, oldest first)
// and shows them one at a time, never while a tutorial runs: each notice's end asks for the next.
// AchievementPopup is one notice: its flag moves in, the sound plays, the title scales and fades
// in; after three seconds of fixed steps, or at the first touch, the flag moves out and the notice
// destroys itself and calls its end action.
#include <cstdint>
#include <vector>

#include "game/player/AchievementClear.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class TweenAlpha;
class TweenPosition;
class TweenScale;
class UILabel;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class UILocalizeSprite;

class MissionRewardManager : public brask::Object
{
    BRASK_CLASS(MissionRewardManager, brask::Object)
public:
    static constexpr const char* c_strPopupPath = "Prefab/Main/AchievementPopup";
    static constexpr const char* c_strChainPopupPath = "Prefab/CharChainAchievementPopup";

    bool Alive;

    static MissionRewardManager* get_Instance();
    // The pending notices, oldest first; the replies append to it.
    static std::vector<AchievementClear>& MissionIdList();
    // Shows the first pending notice, when there is one and no tutorial runs.
    void ShowMissionRewardPopup();
    static void ResetForTests();
    // Installs the carrier of the replies' call for the queued notices (they show once a reply's
    // own boxes and calls are carried out).
    static void InstallNoticeCalls();

private:
    void AttachZundaAnchor(KestoEngine::GameObject* go);
};

class AchievementPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(AchievementPopup, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* c_strTypeTitle = "mm_na_";
    static constexpr const char* c_strTypeDesc = "mm_sc_";
    static constexpr float c_fTotalShowTime = 3.0f;
    static constexpr float c_fShowRewardTime = 0.5f;

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::Transform> m_ParentGroupFlag;
    brask::Ref<zunda::UILabel> m_LabelDesc;
    brask::Ref<zunda::UISprite> m_SprBack;
    brask::Ref<UILocalizeSprite> m_SprText;
    brask::Ref<zunda::TweenPosition> m_TwPosText;
    brask::Ref<zunda::TweenScale> m_TwScaleText;
    brask::Ref<zunda::TweenAlpha> m_TwAlphaText;
    bool m_bShowReward;
    bool m_bEnableTouch;
    brask::Ref<System::Action> m_ActionUpdateShow;
    float m_fShowTime;

    void SetAchievementPopup(int32_t nMissionId, int32_t nMissionIndex, uint8_t Evolution, bool bCharChainFullCompleted,
                             System::Action* UpdateAndShow);
    // 1 an achievement row has the id; else 3 a dated sponsor row, 2 an undated one; else 0.
    static int32_t GetMission(int32_t nMissionId);
    static brask::String* GetDesc(brask::String* typeName, int32_t value);
    static brask::String* GetSTitle(brask::String* typeName);
    void TouchScreenClick();

    void EndMoveFlg(zunda::UITweener* tween);
    void EndScaleText(zunda::UITweener* tween);
    void EndMoveOutFlag(zunda::UITweener* tween);
    void FixedUpdate();

private:
    zunda::TweenPosition* FlagTween();
    void BeginClosing();
    void SetTexts(const char* infoKey, brask::String* desc);
};
} // namespace game
