/*
 * Shows an amount of gold and gp for a short time and then closes itself. Open prepares the texts
 * and starts the background tween; its end fades the amounts in, and the end of the gold fade
 * starts two timers, one for CanSkip and one for Close. Close plays the closing tween, whose end
 * deactivates the object, and calls the action given to Open. Stop ends everything at once without
 * calling that action. Each step is started by the finish handler of the one before, and Init
 * connects those handlers.
 */
#include "game/cards/GetGoldGpDisplayBehaviour.h"

#include <string>

#include "game/core/CSoundManager.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // TextWith
#include "game/core/ScreenBasics.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UITweener.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;

// Both times count from the end of the gold fade-in, so a click can shorten the display only
// during the last 1.5 of the 2 seconds.
constexpr float kSkipAfterSeconds = 0.5f;
constexpr float kCloseAfterSeconds = 2.0f;

// "+" and the reward text of the amount; empty for none.
void WriteAmount(zunda::UILabel* label, const char* key, int32_t amount)
{
    if (!brask::IsAlive(label))
        return;
    std::string text;
    if (amount > 0)
        text = FormatValues("+{0}", boxes::TextWith(key, amount)->ToUTF8());
    label->set_text(S(text.c_str()));
}

// A null array runs the loop zero times, and destroyed tweens are passed over, so the callback can
// use its tween without a check.
template <class Each> void ForEachChildTween(GameObject* obj, Each each)
{
    brask::Ref<brask::Array<brask::Ref<zunda::UITweener>>> tweens =
        obj->GetComponentsInChildren<zunda::UITweener>(true);
    for (uintptr_t i = 0; tweens != nullptr && i < tweens->Length(); ++i)
        if (zunda::UITweener* tween = (*tweens)[i].Get(); brask::IsAlive(tween))
            each(tween);
}

void PlayFromStart(zunda::UITweener* tween)
{
    tween->Reset();
    tween->set_tweenFactor(0.0f);
    tween->set_enabled(true);
    tween->Play(true);
}
} // namespace

// Open, Stop and StartMainObjFadeIn use the list without a null check, so it has to exist from
// construction on.
void GetGoldGpDisplayBehaviour::Ctor()
{
    m_MainObjList = brask::NewObject<ObjList>();
}

// Open calls this each time, but the handlers are connected only once. They are given by name, and
// the names must match the methods listed in Register.
void GetGoldGpDisplayBehaviour::Init()
{
    if (m_IsInit)
        return;
    m_IsInit = true;
    if (brask::IsAlive(m_BgTw.Get()))
        m_BgTw->onFinished = zunda::UITweener::OnFinished::Create(this, "OnBgTweenFinished");
    if (brask::IsAlive(m_GoldObj.Get()))
        if (TweenAlphaGroup* fade = m_GoldObj->GetComponent<TweenAlphaGroup>())
            fade->onFinished = zunda::UITweener::OnFinished::Create(this, "OnGoldFadeInFinished");
    if (zunda::UITweener* closing = GetComponent<zunda::UITweener>())
        closing->onFinished = zunda::UITweener::OnFinished::Create(this, "OnCloseTweenFinished");
}

void GetGoldGpDisplayBehaviour::Open(int32_t gold, int32_t gp, System::Action* onCloseFunc)
{
    Init();
    IsCanSkip = false;
    m_OnCloseFunc = onCloseFunc;
    brask::Ref<GameObject>(get_gameObject())->SetActive(true);
    // A closing tween left from an earlier showing must not run on, because its finish handler
    // would deactivate the object that was just opened.
    if (zunda::UITweener* closing = GetComponent<zunda::UITweener>())
        closing->ResetAndStop();
    m_MainObjList->Clear();

    WriteAmount(m_GoldLabel.Get(), "dailyevent_reward4", gold);
    WriteAmount(m_GpLabel.Get(), "dailyevent_reward6", gp);
    SetActive(m_GoldObj.Get(), false);
    SetActive(m_GpObj.Get(), false);

    KestoEngine::Vector3 infoAt{0.0f, 0.0f, 0.0f};
    if (gp >= 1)
        m_MainObjList->Add(m_GpObj);
    else if (brask::IsAlive(m_GoldObj.Get()))
        // The gold amount alone: move it to the middle.
        infoAt.x = -brask::Ref<KestoEngine::Transform>(m_GoldObj->get_transform())->get_localPosition().x;
    // Written on every opening, so the shift of an earlier gold-only showing is undone when gp is
    // shown again. With gold at x = 80 and no gp, the parent goes to x = -80 and the two cancel
    // out.
    if (brask::IsAlive(m_InfoParentObj.Get()))
        brask::Ref<KestoEngine::Transform>(m_InfoParentObj->get_transform())->set_localPosition(infoAt);
    // Gold is listed even when its amount is 0 and its text is empty, because the end of its fade
    // is what starts the timers.
    m_MainObjList->Add(m_GoldObj);

    if (brask::IsAlive(m_BgTw.Get()))
        PlayFromStart(m_BgTw.Get());
}

void GetGoldGpDisplayBehaviour::StartMainObjFadeIn()
{
    for (int32_t i = 0; i < m_MainObjList->get_Count(); ++i)
    {
        GameObject* obj = m_MainObjList->get_Item(i).Get();
        if (!brask::IsAlive(obj))
            continue;
        // Open left the amounts inactive; each is activated before its tweens are started.
        obj->SetActive(true);
        ForEachChildTween(obj, PlayFromStart);
    }
    if (CSoundManager* sounds = CSoundManager::get_Instance(); brask::IsAlive(sounds))
        sounds->PlaySound(S("snd_sell"), true);
}

void GetGoldGpDisplayBehaviour::OnClick()
{
    if (IsCanSkip)
        Close();
}

// Reached by a click or by the timer. Cancelling both delayed calls keeps the timer from closing a
// second time after a click, and clearing IsCanSkip makes further clicks during the closing tween
// do nothing.
void GetGoldGpDisplayBehaviour::Close()
{
    CancelDelayedCalls();
    IsCanSkip = false;
    if (zunda::UITweener* closing = GetComponent<zunda::UITweener>())
        PlayFromStart(closing);
    else
        brask::Ref<GameObject>(get_gameObject())->SetActive(false);
    // Taken first: the action may open the display again.
    brask::Ref<System::Action> onClose = m_OnCloseFunc;
    // Called as soon as closing begins, not when the closing tween has ended.
    if (onClose != nullptr)
        onClose->Invoke();
}

// Unlike Close, this drops the action uncalled and hides the display without a tween. On an
// inactive display it returns at once and changes nothing.
void GetGoldGpDisplayBehaviour::Stop()
{
    GameObject* self = get_gameObject();
    if (!brask::IsAlive(self) || !self->get_activeSelf())
        return;
    CancelDelayedCalls();
    m_OnCloseFunc = nullptr;
    IsCanSkip = false;
    if (brask::IsAlive(m_BgTw.Get()))
        m_BgTw->set_enabled(false);
    for (int32_t i = 0; i < m_MainObjList->get_Count(); ++i)
    {
        GameObject* obj = m_MainObjList->get_Item(i).Get();
        if (!brask::IsAlive(obj) || !obj->get_activeSelf())
            continue;
        ForEachChildTween(obj, [](zunda::UITweener* tween) { tween->set_enabled(false); });
        obj->SetActive(false);
    }
    // The closing tween may be halfway when Stop is called; disabled, it does not go on after the
    // object is hidden.
    if (zunda::UITweener* closing = GetComponent<zunda::UITweener>())
        closing->set_enabled(false);
    self->SetActive(false);
}

// The names must be the same as those passed to Invoke in OnGoldFadeInFinished, or the calls stay
// pending.
void GetGoldGpDisplayBehaviour::CancelDelayedCalls()
{
    CancelInvoke(S("CanSkip"));
    CancelInvoke(S("Close"));
}

void GetGoldGpDisplayBehaviour::OnBgTweenFinished(zunda::UITweener* /*tween*/)
{
    StartMainObjFadeIn();
}

// Only the gold fade has this handler, so the timers start once per showing even when gp fades in
// beside it.
void GetGoldGpDisplayBehaviour::OnGoldFadeInFinished(zunda::UITweener* /*tween*/)
{
    Invoke(S("CanSkip"), kSkipAfterSeconds);
    Invoke(S("Close"), kCloseAfterSeconds);
}

void GetGoldGpDisplayBehaviour::OnCloseTweenFinished(zunda::UITweener* /*tween*/)
{
    brask::Ref<GameObject>(get_gameObject())->SetActive(false);
}

// Besides the methods for callers, this lists the ones reached by name: the three tween handlers
// from Init and the delayed CanSkip and Close. Renaming one means changing its string there too.
void GetGoldGpDisplayBehaviour::Register(brask::ClassBuilder<GetGoldGpDisplayBehaviour>& c)
{
    using Self = GetGoldGpDisplayBehaviour;
    c.Name("", "GetGoldGpDisplayBehaviour")
        .Constructor(&Self::Ctor)
        .Field("m_BgTw", &Self::m_BgTw)
        .Field("m_InfoParentObj", &Self::m_InfoParentObj)
        .Field("m_GoldObj", &Self::m_GoldObj)
        .Field("m_GoldLabel", &Self::m_GoldLabel)
        .Field("m_GpObj", &Self::m_GpObj)
        .Field("m_GpLabel", &Self::m_GpLabel)
        .Method("Open", &Self::Open)
        .Method("Stop", &Self::Stop)
        .Method("Close", &Self::Close)
        .Method("OnClick", &Self::OnClick)
        .Method("CanSkip", &Self::CanSkip)
        .Method("Init", &Self::Init)
        .Method("StartMainObjFadeIn", &Self::StartMainObjFadeIn)
        .Method("OnBgTweenFinished", &Self::OnBgTweenFinished)
        .Method("OnGoldFadeInFinished", &Self::OnGoldFadeInFinished)
        .Method("OnCloseTweenFinished", &Self::OnCloseTweenFinished);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterGetGoldGpDisplayBehaviourClasses()
{
    brask::ClassOf<GetGoldGpDisplayBehaviour>();
}
} // namespace game
