#pragma once
// BackBarPanelManager: the battle scene's head-up layer around the pitch. For each side it holds
// the command backdrop that slides in behind the acting card with that card's picture, the Vorn
// gauge with its three segment flip-books (one per 100 Vorns, all lit segments on one frame), the
// goalkeeper marks (blinking in phase with the card panel's messenger fade) and the parent of the
// side's battle-log lines; it also shows the ace-skill bars at the start of a match, the kick-off
// backdrop, the "Auto" and "Menu" buttons and a shake of the whole layer.
//
// A side's scene objects are found by name: "UserPlayer" / "RivalPlayer" under m_BackPanel (with
// "CommandBGPanel" holding "BG" and "ImgTexture", "StatusGK" and "Log") and under m_ParentStatusGK,
// and the bars "PlayerSkillInfo" / "RivalSkillInfo" (each with "LeftInfo" and "RightInfo", which
// hold "SprCard" and "LabelInfo" with "LabelInfoTitle" and "LabelInfoDesc", and "SprText" with
// "LeftSprText" and "RightSprText").
#include <cstdint>
#include <optional>

#include "game/core/KeptDelegates.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "zunda/UITweener.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class UISlider;
class UISpriteAnimation;
} // namespace zunda

namespace game
{
class Card;
class CCameraShakeLocal;
class FriendInfo;
class InvenCard;
class User;
enum class eHELPCARD : int32_t;

class BackBarPanelManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BackBarPanelManager, KestoEngine::ZedaDurerurod)
public:
    using TransformArray = brask::Array<brask::Ref<KestoEngine::Transform>>;

    static constexpr const char* c_strSkillInfoTitle = "[FF351A]{0}";
    static constexpr const char* c_strSkillInfoDesc = "[FFF098]{0}";
    static constexpr int32_t c_nMaxVorns = 300;
    static constexpr int32_t c_nVornsPerSegment = 100;

    static BackBarPanelManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests() { s_Instance = nullptr; }

    void Awake();
    void OnDestroy();
    void FixedUpdate();
    void Initialize();

    KestoEngine::Transform* GetCommandBGParent(User* player);
    KestoEngine::Transform* GetPlayerBackPanel(User* player);
    KestoEngine::Transform* GetPlayerStatusGK(User* player);
    // The side's ace-skill bar, or null once destroyed.
    KestoEngine::Transform* GetSkillInfoParent(User* player);

    void EnableCommandBG(User* player, bool bEnable, InvenCard* card,
                         zunda::UITweener::OnFinished* EndMoveCommandBG = nullptr);
    void DisableAllCommandBG();
    void EndDisableAll(zunda::UITweener* tween);
    void MoveBGBySpecialAttackDefense(zunda::UITweener::OnFinished* EndMoveBGSpeical);
    void InitPosCommandBG();
    void HideCommandCardTexture();

    void SetEnableStatusGK(bool Enable, User* player);
    bool IsEnableStatusGK(User* player);

    void UpdateVorns(KestoEngine::Transform* ParentSlider, User* player);
    void SetEnableVornsEff(TransformArray* ParentEffs, User* player);

    void ShowAceSkillInfoBar(User* player, Card* AceCard, FriendInfo* _FriendInfo, std::optional<eHELPCARD> eHelp);
    void ShowAceSkillInfoBar(User* player, int32_t nAceSkillId);
    void SetShowAceSkillInfo();
    void UnShowAceSkillInfo();
    void EndUnShowSkillInfo(zunda::UITweener* tween);

    void SetMenuBtns();
    void ShowAuto(bool bShow);
    void ShowMenu(bool bShow);
    void EnableKickOff(bool bEnable, zunda::UITweener::OnFinished* EndKickOff);
    void HideKickOffBG();
    void SetCameraShake();

    // Fields in declaration order.
    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::Transform> m_BackPanel;
    brask::Ref<KestoEngine::Transform> m_BackKickOff;
    brask::Ref<KestoEngine::Transform> m_ParentStatusGK;
    brask::Ref<KestoEngine::Transform> m_ParentUserSkillInfo;
    brask::Ref<KestoEngine::Transform> m_ParentRivalSkillInfo;
    brask::Ref<KestoEngine::Transform> m_ParentUserVorns;
    brask::Ref<KestoEngine::Transform> m_ParentRivalVorns;
    brask::Ref<TransformArray> m_ParentUserVornsEffs;
    brask::Ref<TransformArray> m_ParentRivalVornsEffs;
    brask::Ref<CCameraShakeLocal> m_CameraShake;
    float m_fCommandBGCenterPosY;
    float m_fCommandBGOriginPosY;
    // The backdrops' depth as the content places them: every slide keeps it.
    float m_fCommandBGDepthZ;

private:
    using FlipBooks = brask::Array<brask::Ref<zunda::UISpriteAnimation>>;
    // The last gauge's slider and the last segments' flip-books looked up, with what they were
    // looked up for: each fixed update asks for the same two of each.
    zunda::UISlider* SliderOf(KestoEngine::Transform* gauge);
    FlipBooks* FlipBooksOf(TransformArray* segments);
    brask::Ref<KestoEngine::Transform> m_SliderGauges[2];
    brask::Ref<zunda::UISlider> m_Sliders[2];
    brask::Ref<TransformArray> m_FlipBookSegments[2];
    brask::Ref<FlipBooks> m_FlipBooks[2];
    static inline brask::StaticRef<BackBarPanelManager> s_Instance;

private:
    // The delegates to this object's own methods it hands out, each made once.
    KeptDelegates<16> m_KeptDelegates;
};
} // namespace game
