#pragma once
// BattleKickoff: the coin toss before the kick-off. A flipping coin, the winner's coin, a ring and
// a coin effect, a black band that switches toward the winner's side, then the kick-off text; 1.3 s
// after the text shows the pause action runs and the text holds until the match calls
// PlayPauseKickOff, after which the text leaves, the end action runs and the object switches off.
#include "game/core/KeptDelegates.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class UISpriteAnimationInstant;

class BattleKickoff : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleKickoff, KestoEngine::ZedaDurerurod)
public:
    void Ctor();
    // The coin's animation ends and the kick-off's scale end, made with the object and kept: each use hands out the
    // same ones.
    KeptDelegates<4> m_KeptDelegates;
    static constexpr float c_fWinBlackBGPosY = 320.0f;
    static constexpr const char* c_strWinCoinUser = "winCoinEFBlue05";
    static constexpr const char* c_strWinCoinRival = "winCoinEFOrg05";
    static constexpr float c_fCoinEffectDelay = 0.5f;
    static constexpr float c_fTextDelay = 0.5f;
    static constexpr float c_fTextHoldTime = 1.3f;

    void Initialize();
    void PlayBattleKickoff(bool UserKickoffWin, System::Action* EndKickoffAction, System::Action* PauseKickoffAction);
    void PlayPauseKickOff();
    void EndAnimWinFlippingCoin();
    void EndAnimWinCoin();
    void EndCoinWinEff();
    void EndBattleKickoff(zunda::UITweener* tween);
    brask::Enumerator CoinEffectCoroutine();
    brask::Enumerator TextCoroutine();

    brask::Ref<UISpriteAnimationInstant> SprAnimWinFlippingCoin;
    brask::Ref<UISpriteAnimationInstant> SprAnimWinCoinUser;
    brask::Ref<UISpriteAnimationInstant> SprAnimWinCoinRival;
    brask::Ref<UISpriteAnimationInstant> SprAnimCoinWinEff;
    brask::Ref<UISpriteAnimationInstant> SprAnimEffectRing;
    brask::Ref<zunda::UISprite> SprBlackBG;
    brask::Ref<zunda::UISprite> SprWinCoin;
    brask::Ref<KestoEngine::Transform> ParentKickoffText;
    brask::Ref<KestoEngine::Transform> ParentTextEffect;

    bool m_bUserKickoffWin;
    brask::Ref<System::Action> m_EndKickoffAction;
    brask::Ref<System::Action> m_PauseKickoffAction;
};
} // namespace game
