/*
 * Runs the goal celebration as a chain of callbacks and coroutines. Enabling the object resets the
 * scene and hooks the ball's flight; a step of the flight swaps in the shaking net, its end starts
 * the ball's shake and the card slides, and the shake's end opens the popup and the wait before
 * the caller's end action. SetGoalReward runs beside this chain: it counts the goal, requests the
 * scorer's picture and starts the voice. It has to come after OnEnable, which clears the reward
 * flag it may set, and before the popup opens, where that flag is read.
 */
#include "game/player/HeldCards.h"
#include "game/battle-ui/BattleGoalEffect.h"

#include <algorithm>
#include <cstdio>

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/battle-ui/SequenceSteps.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/GameActions.h"
#include "game/core/OptionManager.h"
#include "game/core/RoadLog.h"
#include "game/dbmanager/DBManager.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CBattleGameContent.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/resources/ResourceManager.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "game/core/KeptDelegates.h" // KeptWait
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/input/Input.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
using steps::SetActive;

// Replays the ball's scale tween from its start; EndBallShake calls this once the shake is over.
void BattleGoalEffectBall::StartBallScaleOrigin()
{
    brask::Ref<zunda::TweenScale> scale = TwScaleOrigin;
    scale->set_enabled(true);
    scale->Reset();
}

void BattleGoalEffectBall::Register(brask::ClassBuilder<BattleGoalEffectBall>& c)
{
    using Self = BattleGoalEffectBall;
    c.Name("", "BattleGoalEffectBall")
        .Field("TwScaleOrigin", &Self::TwScaleOrigin)
        .Method("StartBallScaleOrigin", &Self::StartBallScaleOrigin);
}

// The still net and the shaking net are separate objects; driving both from one flag keeps them
// from showing together or vanishing together.
void BattleGoalEffect::ShowNet(bool shaking)
{
    SetActive(ParentNetEffect.Get(), shaking);
    SetActive(ParentNet.Get(), !shaking);
}

void BattleGoalEffect::OnEnable()
{
    // SetGoalReward only ever raises this flag, so it is lowered here for each showing; a leftover
    // true would reveal the reward sprite for a rival's goal.
    m_bShowReward = false;
    ShowNet(false);
    SetActive(ParentEffect.Get(), true);
    // The shake stays off during the flight; BallShakeCoroutine turns it on after the ball has
    // arrived.
    brask::Ref<CShakePosition>(BallShake)->set_enabled(false);
    brask::Ref<CListTween> flight = BallListTween;
    // Drops the step actions of an earlier showing before EnableShakeNet is added again below.
    flight->ClearTweenAction();
    SetActive(flight.Get(), true);
    flight->EndListTween = CListTween::OnFinished::Create(this, "EndBallListTween");
    flight->AddAction(c_nShakeNetStep, steps::ActionOf(this, "EnableShakeNet"));
    SetActive(ParentPopupGoal.Get(), false);
    SetActive(SprGoalReward.Get(), false);
    SetActive(TwPosUser.Get(), false);
    SetActive(TwPosRival.Get(), false);
    // The goal's whistle plays whatever the sound option says.
    brask::Ref<CSoundManager> sounds = CSoundManager::get_Instance();
    brask::Ref<AssetBundleManager>(AssetBundleManager::get_Instance())
        ->ExecutePlaySoundAssetLoad(sounds->GetDefaultSource(), brask::String::New("snd_match_goal"),
                                    KestoEngine::TypeOfClass(brask::ClassOf<KestoEngine::AudioClip>()), true);
}

void BattleGoalEffect::SetGoalReward(Card* GoalInCard, int32_t rarity, uint8_t GoalRewardType, int32_t GoalRewardId,
                                     System::Action* EndActionGoalEffect)
{
    // The voice coroutine reads the card after its delay, and EndCoroutine takes the action at the
    // very end, so both have to outlive this call.
    m_GoalInCard = GoalInCard;
    m_nRewardRarity = rarity;
    m_nRewardType = GoalRewardType;
    m_nRewardId = GoalRewardId;
    m_EndActionGoalEffect = EndActionGoalEffect;
    // The scoreboard counts the goal here.
    brask::Ref<BattlePlayManager> engine = BattlePlayManager::get_Instance();
    // The point goes to the side in the engine's GoalInUser, which must therefore be set before
    // this call, while the picture and the reward follow the card's own side. Each call adds one
    // point, so it belongs once to a goal.
    brask::Ref<CBattleGameContent> score = engine->GetGameContent(engine->GoalInUser.Get());
    score->set_Score(score->get_Score() + 1);
    brask::Ref<Card> scorer = GoalInCard;
    const bool user = scorer->IsUserPlayerCard();
    {
        brask::Ref<CBattleGameContent> own = engine->GetGameContent(ePLAYER::PLAYER_USER);
        brask::Ref<CBattleGameContent> rival = engine->GetGameContent(ePLAYER::PLAYER_RIVAL);
        // Formatted on the stack: a goal makes no heap string for its line.
        char detail[128];
        const int n = std::snprintf(detail, sizeof detail, "goal for the %s in turn %d by card %d, %d-%d",
                                    user ? "player" : "rival", static_cast<int>(engine->get_TurnCount()),
                                    static_cast<int>(RawOf(scorer->data)->get_ID()), static_cast<int>(own->get_Score()),
                                    static_cast<int>(rival->get_Score()));
        // snprintf returns the length the whole line needs, which can exceed the buffer: a result
        // of 140 is cut to 127, the characters really stored before the terminator, and a negative
        // error result gives an empty line.
        RoadEvent("match", std::string_view(detail, n > 0 ? std::min(static_cast<size_t>(n), sizeof detail - 1) : 0));
    }
    brask::Ref<AssetBundleManager>(AssetBundleManager::get_Instance())
        ->ExecutePlayTextureAssetLoad(brask::Ref<zunda::UITexture>(user ? TexCardUser : TexCardRival)->get_gameObject(),
                                      ResourceManager::get_Instance()->GetCardImageCSName(RawOf(scorer->data)),
                                      KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()), eASSETSHADER::NONE);
    const eCONTENT content = BattleInfo::get_Instance()->m_eContentType;
    // Any other content type leaves the flag as OnEnable set it, so the popup opens without a
    // reward. Within these two, a rival's goal also blanks the sprite's name.
    if (content == eCONTENT::NORMAL || content == eCONTENT::SPECIAL)
    {
        if (user)
        {
            m_bShowReward = true;
            SprGoalReward->set_spriteName(ResourceManager::get_Instance()->GetBoxBackSprName(rarity));
        }
        else
            SprGoalReward->set_spriteName(brask::String::New(""));
    }
    StartCoroutine(VoiceCoroutine());
}

// After the delay it asks for the scorer's voice and hands over GoalSpeechBubble as the callback
// that receives the sound's name and opens the bubble.
brask::Enumerator BattleGoalEffect::VoiceCoroutine()
{
    co_yield KeptWait(c_fPlayShootSoundDelay);
    brask::Ref<CSoundManager>(CSoundManager::get_Instance())
        ->PlayCharWinSound(RawOf(m_GoalInCard->data)->get_SoundID(), c_nGoalVoice, false,
                           StringAction::Create(this, "GoalSpeechBubble"), true);
}

void BattleGoalEffect::GoalSpeechBubble(brask::String* soundName)
{
    StartCoroutine(BubbleCoroutine(soundName));
}

brask::Enumerator BattleGoalEffect::BubbleCoroutine(brask::String* soundName)
{
    // The name is used one frame after the callback that delivered it, so the coroutine keeps its
    // own Ref across the yield.
    brask::Ref<brask::String> name = soundName;
    co_yield nullptr;
    brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance())
        ->CreateSpeechBubble(
            brask::Ref<SWFPanelManager>(SWFPanelManager::get_Instance())->get_transform(), 0.0f, c_fBubbleY,
            steps::IsUserSide(brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->GoalInUser.Get()),
            name.Get(), c_fBubbleDepth);
}

void BattleGoalEffect::EnableShakeNet()
{
    ShowNet(true);
}

void BattleGoalEffect::EndBallListTween(CListTween* /*listTween*/)
{
    StartCoroutine(BallShakeCoroutine());
    // Both panels slide in, whichever side scored.
    for (zunda::TweenPosition* slide : {TwPosUser.Get(), TwPosRival.Get()})
    {
        brask::Ref<zunda::TweenPosition> s = slide;
        SetActive(s.Get(), true);
        // Puts the panel at the start of its slide at once, so it is not seen at the place where
        // an earlier slide left it before the tween first moves it.
        s->get_transform()->set_localPosition(s->from);
        s->set_enabled(true);
        s->Reset();
    }
}

brask::Enumerator BattleGoalEffect::BallShakeCoroutine()
{
    co_yield nullptr;
    brask::Ref<CShakePosition> shake = BallShake;
    shake->set_enabled(true);
    // The end action is set before the shake starts, because the rest of the chain hangs on it:
    // without EndBallShake the popup would not open and the caller's end action would not run.
    shake->SetEndCameraShakeAction(steps::ActionOf(this, "EndBallShake"));
    shake->StartShake(c_fBallShakeStrength);
    if (OptionManager::get_Instance()->Vibration)
        KestoEngine::Handheld::Vibrate();
}

void BattleGoalEffect::EndBallShake()
{
    brask::Ref<BattleGoalEffectBall>(GoalEffectBall)->StartBallScaleOrigin();
    ShowNet(false);
    SetActive(ParentEffect.Get(), false);
    SetActive(ParentPopupGoal.Get(), true);
    // OnEnable hid the reward sprite, so with the flag down it simply stays hidden inside the
    // popup.
    if (m_bShowReward)
        SetActive(SprGoalReward.Get(), true);
    StartCoroutine(EndCoroutine());
}

brask::Enumerator BattleGoalEffect::EndCoroutine()
{
    co_yield KeptWait(c_fEndDelay);
    brask::Ref<System::Action> end = m_EndActionGoalEffect;
    // Cleared before the call, so the action cannot run twice, and an action that starts another
    // goal effect can store a new one here without losing it on return. The local Ref keeps the
    // old one for the call.
    m_EndActionGoalEffect = nullptr;
    steps::Invoke(end.Get());
}

void BattleGoalEffect::Register(brask::ClassBuilder<BattleGoalEffect>& c)
{
    using Self = BattleGoalEffect;
    // The strings given to Create and ActionOf above match the method names registered here, so a
    // rename has to change both places. The coroutines are started by direct call and need no
    // entry.
    c.Name("", "BattleGoalEffect")
        .Field("ParentNet", &Self::ParentNet)
        .Field("ParentNetEffect", &Self::ParentNetEffect)
        .Field("ParentEffect", &Self::ParentEffect)
        .Field("BallListTween", &Self::BallListTween)
        .Field("BallShake", &Self::BallShake)
        .Field("GoalEffectBall", &Self::GoalEffectBall)
        .Field("ParentPopupGoal", &Self::ParentPopupGoal)
        .Field("SprGoalReward", &Self::SprGoalReward)
        .Field("TwPosUser", &Self::TwPosUser)
        .Field("TwPosRival", &Self::TwPosRival)
        .Field("TexCardUser", &Self::TexCardUser)
        .Field("TexCardRival", &Self::TexCardRival)
        .Field("m_GoalInCard", &Self::m_GoalInCard)
        .Field("m_nRewardRarity", &Self::m_nRewardRarity)
        .Field("m_nRewardType", &Self::m_nRewardType)
        .Field("m_nRewardId", &Self::m_nRewardId)
        .Field("m_EndActionGoalEffect", &Self::m_EndActionGoalEffect)
        .Field("m_bShowReward", &Self::m_bShowReward)
        .Method("OnEnable", &Self::OnEnable)
        .Method("SetGoalReward", &Self::SetGoalReward)
        .Method("EnableShakeNet", &Self::EnableShakeNet)
        .Method("EndBallListTween", &Self::EndBallListTween)
        .Method("EndBallShake", &Self::EndBallShake)
        .Method("GoalSpeechBubble", &Self::GoalSpeechBubble);
}
} // namespace game
