/*
 * Plays a draw as balls that fly in one per tap, then hands over to the finish popup.
 * GachaPerformPage::Open picks random start and landing points and fills a list of slots;
 * CreateShip uses up one slot and one card per tap and launches that slot's GachaShipBehaviour.
 * From there the ship runs by itself: star burst, delayed take-off, slow first stretch, and a
 * crash with effects graded by its rarity step. Using the last slot fades the prompt out, which
 * leads to OpenFinishPopup. Ships are reused between draws, so Open clears them first.
 */
#include "game/shop/GachaPerformPage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/CSoundManager.h"
#include "game/core/OptionManager.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h"
#include "game/resources/ResourceManager.h"
#include "game/shop/GachaViews.h"
#include "game/shop/GachaFinishPopupBehaviour.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/input/Input.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenTransform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using gachaview::Restart;
using gachaview::Show;

// The top step. It selects the special flying ball, the blue star, the special sounds, the
// full-body effect and the vibration.
constexpr int32_t kSpecialStep = 4;
constexpr float kShakeOfSmallBalls = 16.0f;
constexpr float kLaunchDelay = 0.4f;
constexpr float kEffectRepeatDelay = 1.0f;
constexpr int32_t kPerformTutorialStep = 98;

brask::String* Str(const std::string& text)
{
    return brask::String::New(text);
}

// An overload beside gachaview::Restart, so the calls below read the same for sprite animations
// and for tweens.
void Restart(UISpriteAnimationInstant* anim)
{
    if (brask::IsAlive(anim))
        anim->Reset();
}

void PlaySound(const char* name)
{
    if (CSoundManager* sound = CSoundManager::get_Instance())
        sound->PlaySound(Str(name), true);
}

// Disabled and hidden.
void Stop(UISpriteAnimationInstant* anim)
{
    if (!brask::IsAlive(anim))
        return;
    anim->set_enabled(false);
    Show(anim, false);
}

// Every tween in the object and its children (inactive ones too) played from its start.
void RestartAllTweens(KestoEngine::GameObject* holder)
{
    if (!brask::IsAlive(holder))
        return;
    // The fade callbacks hide the holder when they end, so it has to be switched on again for the
    // next crash.
    holder->SetActive(true);
    brask::Ref<brask::Array<brask::Ref<zunda::UITweener>>> tweens =
        holder->GetComponentsInChildren<zunda::UITweener>(true);
    for (uintptr_t i = 0; tweens != nullptr && i < tweens->Length(); ++i)
        Restart(tweens->Data()[i].Get());
}

// Draws one entry of `pool` per pick, without repetition.
void DrawFrom(int32_t poolSize, int32_t picks, GachaPerformPage::IntList* into)
{
    into->Clear();
    auto* pool = GachaPerformPage::IntList::New();
    for (int32_t i = 0; i < poolSize; ++i)
        pool->Add(i);
    // Stops early when the pool runs out: 12 picks from 10 points give 10 entries. The result can
    // therefore be shorter than asked for, and CreateShip checks the length before it reads.
    for (int32_t i = 0; i < picks && pool->get_Count() > 0; ++i)
    {
        // The upper bound is exclusive, as k indexes the pool directly. Removing the picked entry
        // is what prevents repeats.
        const int32_t k = KestoEngine::Random::Range(0, pool->get_Count());
        into->Add(pool->get_Item(k));
        pool->RemoveAt(k);
    }
}

void SeedFromClock()
{
    const System::DateTime now = System::DateTime::get_Now();
    // A tick is 100 nanoseconds, so dividing by 10000 gives milliseconds and the remainder is the
    // part within the second. At second 42 and millisecond 137 the seed is 179; seeds run from 0
    // to 1058.
    const int32_t millisecond = static_cast<int32_t>(now.get_Ticks() / 10000 % 1000);
    KestoEngine::Random::set_seed(now.get_Second() + millisecond);
}
} // namespace

// ---- The ball

int32_t GachaShipBehaviour::RarityStepOf(int32_t rarity)
{
    // Rarities 1 and 2 share step 1, 3 gives 2, 4 gives 3, and 5 to 8 share step 4. Anything else,
    // including the 0 that CreateShip passes for a card without a character row, gives step 0, for
    // which OnCrash starts no shake, window, full-body or steam effect.
    if (rarity == 1 || rarity == 2)
        return 1;
    if (rarity == 3)
        return 2;
    if (rarity == 4)
        return 3;
    if (rarity >= 5 && rarity <= 8)
        return 4;
    return 0;
}

// Links the stages of a flight: the star burst's end leads to take-off, the tween's end to the
// crash, and the ends of the window and full-body effects to their own repeats.
void GachaShipBehaviour::Awake()
{
    if (m_TwTrans != nullptr)
    {
        m_TwTrans->onFinished = zunda::UITweener::OnFinished::Create(this, "OnCrash");
        // Remembered here because StartMove stretches the tween's duration; later flights are
        // worked out from this value and not from an already stretched one.
        DefaultMoveDuration = m_TwTrans->duration;
    }
    if (m_StarEff != nullptr)
        m_StarEff->set_OnFinished(boxes::ActionOf(this, StaticClass(), "OnStarFinished"));
    if (m_WindowEff != nullptr)
        m_WindowEff->set_OnFinished(boxes::ActionOf(this, StaticClass(), "OnWindowEffFinished"));
    if (m_FullbodyEff != nullptr)
        m_FullbodyEff->set_OnFinished(boxes::ActionOf(this, StaticClass(), "OnFullbodyEffFinished"));
    if (m_GpEff != nullptr)
        m_GpEff->onFinished = zunda::UITweener::OnFinished::Create(this, "OnGpFinished");
}

// Prepares a flight and starts the star burst; the movement itself follows from OnStarFinished.
// The step, shake and splash action are stored because OnCrash needs them much later.
void GachaShipBehaviour::Create(int32_t rarity, KestoEngine::Transform* from, KestoEngine::Transform* to,
                                CCameraShakeLocal* shake, System::Action* splashEffectFunc, int32_t gp)
{
    // Clear leaves the ship inactive, so it is switched on before anything is played on it.
    get_gameObject()->SetActive(true);
    Gp = gp;
    int32_t step = 0;
    brask::String* stopBall = nullptr;
    if (ResourceManager* resources = ResourceManager::get_Instance())
        stopBall = resources->GetGachaStopBallSprName(rarity, step);
    else
        step = RarityStepOf(rarity);
    if (m_StopBallSpr != nullptr)
    {
        m_StopBallSpr->set_spriteName(stopBall);
        m_StopBallSpr->MakePixelPerfect();
    }
    RarityStep = step;
    Shake = shake;
    SplashEffectFunc = splashEffectFunc;
    // Steps below the special one share one sprite whose name carries the step, such as
    // "flyball_2". The special ball has a sprite object of its own.
    if (step < kSpecialStep)
    {
        FlyBallSpr = m_FlyBallNormal;
        if (m_FlyBallNormal != nullptr)
            m_FlyBallNormal->set_spriteName(Str("flyball_" + std::to_string(step)));
    }
    else
        FlyBallSpr = m_FlyBallSpecial;
    if (brask::IsAlive(from) && brask::IsAlive(to))
    {
        const KestoEngine::Vector3 a = from->get_localPosition();
        const KestoEngine::Vector3 b = to->get_localPosition();
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        float angle = 0.0f;
        // The angle between the x axis and the line from landing point to start, in degrees. A
        // start 300 to the right of and 400 above the landing point gives a length of 500, a
        // cosine of 0.6 and about 53 degrees. Equal points keep 0 and avoid dividing by zero; the
        // clamp stops a rounding error from pushing acos outside its domain.
        if (len > 0.0f)
            angle = std::acos(std::clamp(dx / len, -1.0f, 1.0f)) * 57.29578f;
        const KestoEngine::Quaternion turn = KestoEngine::Quaternion::Euler(0.0f, 0.0f, angle);
        // Both end points get the same turn, so the direction does not change between them.
        // OnCrash sets the ship upright again.
        from->set_localRotation(turn);
        to->set_localRotation(turn);
        if (m_TwTrans != nullptr)
        {
            m_TwTrans->from = from;
            m_TwTrans->to = to;
        }
        // The ship waits at the start point during the star burst and the launch delay, before the
        // tween has moved it.
        brask::Ref<KestoEngine::Transform> self = get_transform();
        self->set_localPosition(a);
        self->set_localScale(KestoEngine::Vector3(1, 1, 1));
        self->set_localRotation(KestoEngine::Quaternion::identity());
    }
    if (m_StarEff != nullptr)
    {
        m_StarEff->set_namePrefix(Str(step == kSpecialStep ? "star_blue" : "star_yellow"));
        m_StarEff->Reset();
    }
    else
        OnStarFinished(); // a ball without a star burst takes off as if it had ended
    PlaySound(step == kSpecialStep ? "snd_card_special_fly" : "snd_card_normal_fly");
}

void GachaShipBehaviour::OnStarFinished()
{
    // Scheduled by name, so the string must match the entry in Register.
    Invoke(Str("StartMove"), kLaunchDelay);
}

void GachaShipBehaviour::StartMove()
{
    Show(FlyBallSpr.Get(), true);
    if (m_TwTrans == nullptr)
        return;
    // The flight begins slowed down by the rate: with a default of 0.5 seconds and a rate of 4 it
    // would start out at 2 seconds. MoveRoutine returns to the default after the slow section.
    m_TwTrans->duration = DefaultMoveDuration * m_SlowMotionRate;
    Restart(m_TwTrans.Get());
    // Starts invisible; MoveRoutine fades the ball in as it moves.
    if (FlyBallSpr != nullptr)
        FlyBallSpr->set_alpha(0.0f);
    // A routine left from an earlier flight would go on writing the same alpha and duration.
    StopAllCoroutines();
    StartCoroutine(MoveRoutine(m_TwTrans.Get()));
}

// Watches the running tween rather than moving the ship itself. While the tween is within the slow
// section the alpha follows its progress: with a section of 0.25, a factor of 0.1 gives 0.4. After
// that the ball is opaque and the tween returns to normal duration for the rest of the flight.
brask::Enumerator GachaShipBehaviour::MoveRoutine(zunda::TweenTransform* tween)
{
    brask::Ref<zunda::TweenTransform> flight = tween;
    while (flight != nullptr && flight->get_tweenFactor() <= m_SlowMotionSection)
    {
        if (FlyBallSpr != nullptr)
            FlyBallSpr->set_alpha(std::clamp(flight->get_tweenFactor() / m_SlowMotionSection, 0.0f, 1.0f));
        co_yield nullptr;
    }
    // Set outright, since the last step inside the loop may have stopped short of full alpha.
    if (FlyBallSpr != nullptr)
        FlyBallSpr->set_alpha(1.0f);
    if (flight != nullptr)
        flight->duration = DefaultMoveDuration;
    PlaySound(get_IsSpecialRarity() ? "snd_card_special_burst_part1" : "snd_card_normal_burst_part1");
}

// Swaps the flying ball for the resting one and starts effects by step. Step 1 just shakes; step 2
// adds the window effect; step 3 has its own shake, the window effect, steam and splash; step 4
// has the strong shake, the full-body effect, steam, splash and, if the option is on, vibration.
// The shock animation plays for every step.
void GachaShipBehaviour::OnCrash(zunda::UITweener*)
{
    Show(m_StopBallSpr.Get(), true);
    brask::Ref<KestoEngine::Transform> self = get_transform();
    self->set_localRotation(KestoEngine::Quaternion::identity());
    self->set_localScale(KestoEngine::Vector3(1, 1, 1));
    Show(FlyBallSpr.Get(), false);
    Restart(m_ShockEff.Get());
    if (Shake != nullptr)
    {
        Shake->set_enabled(true);
        // Returns the shaken object to its origin first, so an earlier shake that is still running
        // leaves no offset behind.
        brask::Ref<KestoEngine::Transform>(Shake->get_transform())->set_localPosition(KestoEngine::Vector3(0, 0, 0));
        if (RarityStep == 1 || RarityStep == 2)
            Shake->StartShake(kShakeOfSmallBalls, false);
        else if (RarityStep == 3)
            Shake->Shake(false);
        else if (RarityStep == kSpecialStep)
            Shake->Shake(true);
    }
    if (RarityStep == kSpecialStep)
    {
        OptionManager* options = OptionManager::get_Instance();
        if (options != nullptr && options->Vibration)
            KestoEngine::Handheld::Vibrate();
        Restart(m_FullbodyEff.Get());
    }
    else if (RarityStep == 2 || RarityStep == 3)
        Restart(m_WindowEff.Get());
    if (RarityStep == 3 || RarityStep == kSpecialStep)
    {
        Restart(m_SteamEff.Get());
        // Leads back to GachaPerformPage::StartSplashEffect, as the large steam and splash objects
        // belong to the page and are shared by all ships.
        if (SplashEffectFunc != nullptr)
            SplashEffectFunc->Invoke();
    }
    if (Gp > 0 && m_GpEff != nullptr)
    {
        brask::Ref<KestoEngine::GameObject> gp = m_GpEff->get_gameObject();
        // OnGpFinished hides the object when its tween ends, so it has to be shown again before
        // both tweens on it restart.
        gp->SetActive(true);
        Restart(gp->GetComponent<zunda::TweenPosition>());
        Restart(m_GpEff.Get());
    }
    PlaySound(get_IsSpecialRarity() ? "snd_card_special_burst_part2" : "snd_card_normal_burst_part2");
}

void GachaShipBehaviour::OnWindowEffFinished()
{
    // With RestartWindowEff this forms an endless loop: the effect ends, one second passes, it
    // plays again. Clear breaks the loop.
    Invoke(Str("RestartWindowEff"), kEffectRepeatDelay);
}

void GachaShipBehaviour::OnFullbodyEffFinished()
{
    Invoke(Str("RestartFullbodyEff"), kEffectRepeatDelay);
}

void GachaShipBehaviour::RestartWindowEff()
{
    Restart(m_WindowEff.Get());
}

void GachaShipBehaviour::RestartFullbodyEff()
{
    Restart(m_FullbodyEff.Get());
}

void GachaShipBehaviour::OnGpFinished(zunda::UITweener* tw)
{
    if (brask::IsAlive(tw))
        Show(tw, false);
}

// Returns a ship to its idle state for the next draw.
void GachaShipBehaviour::Clear()
{
    Show(m_FlyBallNormal.Get(), false);
    Show(m_FlyBallSpecial.Get(), false);
    Show(m_StopBallSpr.Get(), false);
    Stop(m_ShockEff.Get());
    Stop(m_SteamEff.Get());
    // A repeat may be waiting in its one-second gap; left pending, it would bring the effect back
    // after the ship was cleared.
    CancelInvoke(Str("RestartWindowEff"));
    CancelInvoke(Str("RestartFullbodyEff"));
    Stop(m_WindowEff.Get());
    Stop(m_FullbodyEff.Get());
    if (m_GpEff != nullptr)
    {
        m_GpEff->set_enabled(false);
        Show(m_GpEff.Get(), false);
    }
    get_gameObject()->SetActive(false);
}

void GachaShipBehaviour::Register(brask::ClassBuilder<GachaShipBehaviour>& c)
{
    using Self = GachaShipBehaviour;
    // Methods reached by name, through Invoke or a callback's Create, must be listed here under
    // exactly that name.
    c.Name("", "GachaShipBehaviour")
        .Field("m_StarEff", &Self::m_StarEff)
        .Field("m_FlyBallNormal", &Self::m_FlyBallNormal)
        .Field("m_FlyBallSpecial", &Self::m_FlyBallSpecial)
        .Field("m_StopBallSpr", &Self::m_StopBallSpr)
        .Field("m_ShockEff", &Self::m_ShockEff)
        .Field("m_SteamEff", &Self::m_SteamEff)
        .Field("m_WindowEff", &Self::m_WindowEff)
        .Field("m_FullbodyEff", &Self::m_FullbodyEff)
        .Field("m_GpEff", &Self::m_GpEff)
        .Field("m_TwTrans", &Self::m_TwTrans)
        .Field("FlyBallSpr", &Self::FlyBallSpr)
        .Field("RarityStep", &Self::RarityStep)
        .Field("Shake", &Self::Shake)
        .Field("SplashEffectFunc", &Self::SplashEffectFunc)
        .Field("DefaultMoveDuration", &Self::DefaultMoveDuration)
        .Field("Gp", &Self::Gp)
        .Method("Awake", &Self::Awake)
        .Method("Create", &Self::Create)
        .Method("OnStarFinished", &Self::OnStarFinished)
        .Method("StartMove", &Self::StartMove)
        .Method("MoveRoutine", &Self::MoveRoutine)
        .Method("OnCrash", &Self::OnCrash)
        .Method("Clear", &Self::Clear)
        .Method("RestartWindowEff", &Self::RestartWindowEff)
        .Method("RestartFullbodyEff", &Self::RestartFullbodyEff)
        .Method("OnWindowEffFinished", &Self::OnWindowEffFinished)
        .Method("OnFullbodyEffFinished", &Self::OnFullbodyEffFinished)
        .Method("OnGpFinished", &Self::OnGpFinished);
}

// ---- The page

void GachaPerformPage::Ctor()
{
    // The lists exist from construction, so the methods below read their counts without a null
    // check.
    m_StartPointList = TransformList::New();
    m_LandingPointList = TransformList::New();
    m_ShipList = ShipList::New();
    m_LpIdxList = IntList::New();
    m_SpIdxList = IntList::New();
    m_PlayIdxList = IntList::New();
}

void GachaPerformPage::Init()
{
    // Open calls this each time, but it must run once: CreateShip sets the fade-in delay to 0 at
    // the end of a draw, and a second run would store that 0 as the default.
    if (m_IsInit)
        return;
    m_IsInit = true;
    if (m_GroundTw != nullptr)
        m_GroundTw->onFinished = zunda::UITweener::OnFinished::Create(this, "OnGroundArrived");
    // The tween sits on a child found by name, while its callback hides the whole holder.
    if (m_LargeSteamEffObj != nullptr)
        if (brask::Ref<KestoEngine::Transform> steam = m_LargeSteamEffObj->get_transform()->Find(Str("LargeSteamEff")))
            if (zunda::TweenAlpha* fade =
                    brask::Ref<KestoEngine::GameObject>(steam->get_gameObject())->GetComponent<zunda::TweenAlpha>())
                fade->onFinished = zunda::UITweener::OnFinished::Create(this, "OnLargeSteamFaded");
    if (m_SplashEffObj != nullptr)
        if (TweenAlphaGroup* fade = m_SplashEffObj->GetComponent<TweenAlphaGroup>())
            fade->onFinished = zunda::UITweener::OnFinished::Create(this, "OnSplashFaded");
    if (m_TouchScreenEffObj != nullptr)
    {
        brask::Ref<brask::Array<brask::Ref<TweenAlphaGroup>>> groups =
            m_TouchScreenEffObj->GetComponents<TweenAlphaGroup>();
        for (uintptr_t i = 0; groups != nullptr && i < groups->Length(); ++i)
        {
            TweenAlphaGroup* group = groups->Data()[i].Get();
            if (group == nullptr)
                continue;
            // The prompt object carries two tween groups that differ in style: the looping one
            // flickers and the one that plays once fades in. If a style occurs twice, the later
            // one wins.
            if (group->style == zunda::UITweener::Style::Loop)
                m_TouchScreenEffFlickerTw = group;
            else if (group->style == zunda::UITweener::Style::Once)
                m_TouchScreenEffFadeInTw = group;
        }
        if (m_TouchScreenEffFadeInTw != nullptr)
            m_TouchScreenEffFadeInTwDefaultDelay = m_TouchScreenEffFadeInTw->delay;
    }
}

void GachaPerformPage::OnGroundArrived(zunda::UITweener*)
{
    // Open hides this object, and it returns once the ground tween has ended.
    Show(m_CenterBottomBgObj.Get(), true);
}

void GachaPerformPage::OnLargeSteamFaded(zunda::UITweener*)
{
    Show(m_LargeSteamEffObj.Get(), false);
}

void GachaPerformPage::OnSplashFaded(zunda::UITweener*)
{
    Show(m_SplashEffObj.Get(), false);
}

void GachaPerformPage::Open(CardList* cards, NewList* isNews, bool isRareGacha)
{
    Init();
    IsRareGacha = isRareGacha;
    SeedFromClock();
    // Nothing is shown for an empty draw or for lists of different length, since cards and flags
    // are paired by index.
    if (cards == nullptr || cards->get_Count() == 0 || isNews == nullptr || cards->get_Count() != isNews->get_Count())
        return;
    get_gameObject()->SetActive(true);
    Show(m_CenterBottomBgObj.Get(), false);
    Cards = cards;
    IsNews = isNews;
    for (int32_t i = 0; i < m_ShipList->get_Count(); ++i)
        if (brask::Ref<GachaShipBehaviour> ship = m_ShipList->get_Item(i); ship != nullptr)
            ship->Clear();
    const int32_t count = cards->get_Count();
    DrawFrom(m_LandingPointList->get_Count(), count, m_LpIdxList.Get());
    // The landing points are random but handed out in rising order: drawn as 7, 2, 5 they become
    // 2, 5, 7, so slot 1 lands on point 5. The start points stay in drawn order.
    std::sort(m_LpIdxList->begin(), m_LpIdxList->end());
    DrawFrom(m_StartPointList->get_Count(), count, m_SpIdxList.Get());
    m_PlayIdxList->Clear();
    // One entry per slot, from 0 to count minus 1; CreateShip takes them out in random order.
    for (int32_t i = 0; i < count; ++i)
        m_PlayIdxList->Add(i);
    CurCardIdx = 0;
    // The finish popup gets its cards now, long before it opens, because its Open relies on that
    // layout.
    if (m_GachaFinishPopup != nullptr)
        m_GachaFinishPopup->SetData(cards, isNews);
    if (m_TouchScreenCountLabel != nullptr)
        m_TouchScreenCountLabel->set_text(Str(std::to_string(count)));
    Restart(m_SkyTw.Get());
    Restart(m_GroundTw.Get());
    if (m_TouchScreenEffFadeInTw != nullptr)
    {
        // The end of the previous draw set the delay to 0 and pointed the callback at
        // OnPromptFadedOut. Both must be put back, or this fade-in would open the finish popup.
        m_TouchScreenEffFadeInTw->delay = m_TouchScreenEffFadeInTwDefaultDelay;
        m_TouchScreenEffFadeInTw->onFinished = zunda::UITweener::OnFinished::Create(this, "OnPromptFadedIn");
        Restart(m_TouchScreenEffFadeInTw.Get());
    }
}

void GachaPerformPage::OnPromptFadedIn(zunda::UITweener*)
{
    Restart(m_TouchScreenEffFlickerTw.Get());
}

void GachaPerformPage::OnPromptFadedOut(zunda::UITweener*)
{
    // Reached after the last ship has been launched, so the delay also gives that ship time to
    // land.
    Invoke(Str("OpenFinishPopup"), c_OpenPopupDelay);
}

void GachaPerformPage::OnClickScreen()
{
    // Taps are ignored while the prompt fades in or out, as both directions use this tween.
    if (m_TouchScreenEffFadeInTw != nullptr && m_TouchScreenEffFadeInTw->get_enabled())
        return;
    // While slots are left, a tap launches a ship. After that it goes to the finish popup,
    // provided that is already open.
    if (!CreateShip() && m_GachaFinishPopup != nullptr && m_GachaFinishPopup->get_gameObject()->get_activeSelf())
        m_GachaFinishPopup->OnClick();
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsNormalState(kPerformTutorialStep))
        tutorial.SetNextStep();
}

// Returns true if the tap used up a card and false once none are left. The cards go in list order
// while the slot is random: the first tap may send card 0 to slot 6.
bool GachaPerformPage::CreateShip()
{
    if (m_PlayIdxList->get_Count() == 0 || Cards == nullptr || CurCardIdx >= Cards->get_Count())
        return false;
    const int32_t k = KestoEngine::Random::Range(0, m_PlayIdxList->get_Count());
    const int32_t slot = m_PlayIdxList->get_Item(k);
    m_PlayIdxList->RemoveAt(k);
    brask::Ref<InvenCard> card = Cards->get_Item(CurCardIdx);
    int32_t rarity = 0;
    if (card != nullptr)
        if (Character* row = card->get_CharInfo())
            rarity = row->get_Ch_Value();
    // More cards than ships gives null here. The card is then counted without a flight, so the
    // draw still reaches its end.
    brask::Ref<GachaShipBehaviour> ship = slot < m_ShipList->get_Count() ? m_ShipList->get_Item(slot) : nullptr;
    if (ship != nullptr && slot < m_SpIdxList->get_Count() && slot < m_LpIdxList->get_Count())
    {
        const int32_t sp = m_SpIdxList->get_Item(slot);
        const int32_t lp = m_LpIdxList->get_Item(slot);
        ship->Create(rarity, m_StartPointList->get_Item(sp).Get(), m_LandingPointList->get_Item(lp).Get(),
                     get_gameObject()->GetComponent<CCameraShakeLocal>(),
                     boxes::ActionOf(this, StaticClass(), "StartSplashEffect"), GetGp(rarity));
    }
    ++CurCardIdx;
    if (m_PlayIdxList->get_Count() > 0)
    {
        // Shows the ships still to come: after the first of ten it reads 9. After the last one the
        // label keeps its 1 while the prompt fades out.
        if (m_TouchScreenCountLabel != nullptr)
            m_TouchScreenCountLabel->set_text(Str(std::to_string(m_PlayIdxList->get_Count())));
        return true;
    }
    if (m_TouchScreenEffFadeInTw != nullptr)
    {
        // The fade-in tween is played backwards to fade the prompt out, at once and with a
        // different callback.
        m_TouchScreenEffFadeInTw->delay = 0.0f;
        m_TouchScreenEffFadeInTw->onFinished = zunda::UITweener::OnFinished::Create(this, "OnPromptFadedOut");
        // The flicker works on the same prompt and would disturb the fade-out.
        if (m_TouchScreenEffFlickerTw != nullptr)
            m_TouchScreenEffFlickerTw->set_enabled(false);
        m_TouchScreenEffFadeInTw->Play(false);
    }
    else
        OnPromptFadedOut(nullptr);
    return true;
}

void GachaPerformPage::OpenFinishPopup()
{
    // The page passes itself as the parent so that the popup hides it when the player closes the
    // results.
    if (m_GachaFinishPopup != nullptr)
        m_GachaFinishPopup->Open(get_gameObject());
}

void GachaPerformPage::StartSplashEffect()
{
    // Several ships can crash in one draw; each call restarts the shared effects from the
    // beginning.
    RestartAllTweens(m_LargeSteamEffObj.Get());
    RestartAllTweens(m_SplashEffObj.Get());
}

void GachaPerformPage::OnEnable()
{
    if (CSoundManager* sound = CSoundManager::get_Instance())
    {
        // The running music is stopped before the draw's own sound starts; OnDisable stops that
        // again when the page is hidden.
        sound->StopBGM();
        sound->PlayGachaBgSound2();
    }
}

void GachaPerformPage::OnDisable()
{
    if (CSoundManager* sound = CSoundManager::get_Instance())
        sound->StopBGM();
}

void GachaPerformPage::Register(brask::ClassBuilder<GachaPerformPage>& c)
{
    using Self = GachaPerformPage;
    // The callback names used in Init, Open and CreateShip are matched against these entries, so
    // rename them together.
    c.Name("", "GachaPerformPage")
        .Constructor(&Self::Ctor)
        .Field("m_StartPointList", &Self::m_StartPointList)
        .Field("m_LandingPointList", &Self::m_LandingPointList)
        .Field("m_ShipList", &Self::m_ShipList)
        .Field("m_LargeSteamEffObj", &Self::m_LargeSteamEffObj)
        .Field("m_SplashEffObj", &Self::m_SplashEffObj)
        .Field("m_GroundTw", &Self::m_GroundTw)
        .Field("m_SkyTw", &Self::m_SkyTw)
        .Field("m_TouchScreenEffObj", &Self::m_TouchScreenEffObj)
        .Field("m_TouchScreenCountLabel", &Self::m_TouchScreenCountLabel)
        .Field("m_CenterBottomBgObj", &Self::m_CenterBottomBgObj)
        .Field("m_GachaFinishPopup", &Self::m_GachaFinishPopup)
        .Field("m_LpIdxList", &Self::m_LpIdxList)
        .Field("m_SpIdxList", &Self::m_SpIdxList)
        .Field("m_PlayIdxList", &Self::m_PlayIdxList)
        .Field("m_TouchScreenEffFadeInTw", &Self::m_TouchScreenEffFadeInTw)
        .Field("m_TouchScreenEffFlickerTw", &Self::m_TouchScreenEffFlickerTw)
        .Field("m_TouchScreenEffFadeInTwDefaultDelay", &Self::m_TouchScreenEffFadeInTwDefaultDelay)
        .Field("m_IsInit", &Self::m_IsInit)
        .Field("Cards", &Self::Cards)
        .Field("IsNews", &Self::IsNews)
        .Field("CurCardIdx", &Self::CurCardIdx)
        .Field("IsRareGacha", &Self::IsRareGacha)
        .Method("Init", &Self::Init)
        .Method("Open", &Self::Open)
        .Method("OnClickScreen", &Self::OnClickScreen)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("GetGp", &Self::GetGp)
        .Method("CreateShip", &Self::CreateShip)
        .Method("OpenFinishPopup", &Self::OpenFinishPopup)
        .Method("StartSplashEffect", &Self::StartSplashEffect)
        .Method("OnGroundArrived", &Self::OnGroundArrived)
        .Method("OnLargeSteamFaded", &Self::OnLargeSteamFaded)
        .Method("OnSplashFaded", &Self::OnSplashFaded)
        .Method("OnPromptFadedIn", &Self::OnPromptFadedIn)
        .Method("OnPromptFadedOut", &Self::OnPromptFadedOut);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterGachaPerformPageClasses()
{
    brask::ClassOf<GachaShipBehaviour>();
    brask::ClassOf<GachaPerformPage>();
}
} // namespace game
