#pragma once
// ManagerUseSkillPopup: the lobby's short popup showing a manager using his skill. The card part
// and the skill bar slide in, slide out again while the manager's action voice plays, and the popup
// closes; for a scouter it then goes on with what the skill produced: the gacha screen when a card
// draw waits in the cross-scene messages, else the produced Vorn stone in the reward box. While
// shown it takes the back key and ignores it.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class TweenPosition;
class UITexture;
class UITweener;
} // namespace zunda

namespace game
{
class SkillBarInfoPopup;
class VornStone;

class ManagerUseSkillPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ManagerUseSkillPopup, KestoEngine::ZedaDurerurod)
public:
    using TweenArray = brask::Array<brask::Ref<zunda::TweenPosition>>;
    brask::Ref<zunda::UITexture> m_CharacterImg;
    brask::Ref<SkillBarInfoPopup> m_SkillBarInfoPopup;
    // Each carries two position tweens: the first slides it in, the second out.
    brask::Ref<KestoEngine::GameObject> m_MainObj;
    brask::Ref<KestoEngine::GameObject> m_BottomObj;
    // Entry 0 of the card part, entry 1 of the skill bar.
    brask::Ref<TweenArray> m_InTweens;
    brask::Ref<TweenArray> m_OutTweens;

    void Awake() { Init(); }
    // Once: collects the tweens; the card part's drive the sequence.
    void Init();
    void Open(int32_t charID, int32_t charLv, int32_t skID, int32_t skLv);
    void StartOutTween(zunda::UITweener* tween);
    void OnFinishOutTween(zunda::UITweener* tween);
    // The stone animation's end: the produced stone in the reward box.
    void OpenStoneReward();
    void AppBackButtonClick() {}
    void OnEnable();
    void OnDisable();
    int32_t get_CharID() const { return m_CharID; }

private:
    void OpenProducedStone();
    brask::Ref<VornStone> m_ProducedStone;
    bool m_IsInit = false;
    int32_t m_CharID = 0;
};
} // namespace game
