/*
 * Plays the result popup as a chain of tweens, the end of one starting the next. Init binds the
 * end handlers, Open resets the popup and starts the background, and OnBgFinished, OnMainFinished
 * and OnValueFinished then lead to Close, whose tween ends in OnHidden. No timer drives the steps,
 * so a tween that does not finish holds up those behind it.
 */
#include "game/cards/PlusBonusResultEffectBehaviour.h"

#include "game/core/ScreenBasics.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using OnFinished = zunda::UITweener::OnFinished;

void PlayBonusTween(zunda::UITweener* tween)
{
    if (!brask::IsAlive(tween))
        return;
    tween->set_enabled(true);
    // The direction is set before the rewind, so a tween that has already run starts over
    // forwards.
    tween->Play(true);
    tween->Reset();
}

zunda::TweenAlpha* LabelTween(zunda::UILabel* label)
{
    return brask::IsAlive(label) ? brask::Ref<GameObject>(label->get_gameObject())->GetComponent<zunda::TweenAlpha>()
                                 : nullptr;
}
} // namespace

void PlusBonusResultEffectBehaviour::Ctor()
{
    m_IsInit = false;
}

void PlusBonusResultEffectBehaviour::Init()
{
    if (m_IsInit)
        return;
    // Handlers are bound by name, so each one must stay listed in Register under the same string.
    if (brask::IsAlive(m_BgTw.Get()))
        m_BgTw->onFinished = OnFinished::Create(this, "OnBgFinished");
    for (GameObject* obj : {m_SuccessObj.Get(), m_FailObj.Get()})
        if (TweenAlphaGroup* fade = brask::IsAlive(obj) ? obj->GetComponent<TweenAlphaGroup>() : nullptr)
            fade->onFinished = OnFinished::Create(this, "OnMainFinished");
    if (zunda::UILabel* label = m_ValueLabel.Get(); brask::IsAlive(label))
    {
        label->set_text(brask::String::New(""));
        label->set_alpha(0.0f);
        if (zunda::TweenAlpha* flicker = LabelTween(label))
            flicker->onFinished = OnFinished::Create(this, "OnValueFinished");
    }
    if (zunda::UITweener* own = GetComponent<zunda::UITweener>())
        own->onFinished = OnFinished::Create(this, "OnHidden");
    m_IsInit = true;
}

void PlusBonusResultEffectBehaviour::Open(const PlusBonusResultInfo& info, System::Action* onCloseFunc)
{
    // The close action is neither kept nor called here, so a caller waiting for it has to check
    // IsTried itself.
    if (!info.IsTried)
        return;
    Init();
    m_OnCloseFunc = onCloseFunc;
    brask::Ref<GameObject>(get_gameObject())->SetActive(true);
    // This is the closing tween. It is rewound and stopped, or a closing still under way could end
    // in OnHidden and hide the popup just opened.
    if (zunda::UITweener* own = GetComponent<zunda::UITweener>())
        own->ResetAndStop();
    SetActive(m_SuccessObj.Get(), false);
    SetActive(m_FailObj.Get(), false);
    m_MainObj = info.get_IsTrySuccess() ? m_SuccessObj : m_FailObj;
    SetValueLabel(info);
    if (brask::IsAlive(m_ValueLabel.Get()))
        SetActive(brask::Ref<GameObject>(m_ValueLabel->get_gameObject()).Get(), false);
    PlayBonusTween(m_BgTw.Get());
}

void PlusBonusResultEffectBehaviour::StartMainObjFadeIn()
{
    GameObject* main = m_MainObj.Get();
    if (!brask::IsAlive(main))
        return;
    main->SetActive(true);
    // The object is activated first because passing false leaves inactive objects out of the
    // search. Only the TweenAlphaGroup on the object itself reports to OnMainFinished.
    if (auto* tweens = main->GetComponentsInChildren<zunda::UITweener>(false))
        for (const brask::Ref<zunda::UITweener>& tween : *tweens)
            PlayBonusTween(tween.Get());
}

void PlusBonusResultEffectBehaviour::StartValueLabelFlicker()
{
    if (!brask::IsAlive(m_ValueLabel.Get()))
        return;
    SetActive(brask::Ref<GameObject>(m_ValueLabel->get_gameObject()).Get(), true);
    // Runs after a failure too, with an empty label, because the end of this tween is what calls
    // Close.
    PlayBonusTween(LabelTween(m_ValueLabel.Get()));
}

void PlusBonusResultEffectBehaviour::Close()
{
    if (zunda::UITweener* own = GetComponent<zunda::UITweener>())
        PlayBonusTween(own);
    if (m_OnCloseFunc != nullptr)
    {
        // Clearing the field before the call makes the action run once and lets it call Open with
        // a new action, which clearing afterwards would wipe. The local reference keeps the action
        // alive meanwhile.
        brask::Ref<System::Action> close = m_OnCloseFunc;
        m_OnCloseFunc = nullptr;
        close->Invoke();
    }
}

void PlusBonusResultEffectBehaviour::OnHidden(zunda::UITweener*)
{
    brask::Ref<GameObject>(get_gameObject())->SetActive(false);
}

void PlusBonusResultEffectBehaviour::SetValueLabel(const PlusBonusResultInfo& info)
{
    std::string text;
    // A tried chance whose counts are all 0 is a failure; the empty text then replaces that of an
    // earlier run.
    if (info.get_IsTrySuccess())
    {
        BuildValueText(text, "ui_ch_array_pow", info.POWPlusCnt);
        BuildValueText(text, "ui_ch_array_tec", info.TECPlusCnt);
        BuildValueText(text, "ui_ch_array_phy", info.PHYPlusCnt);
        BuildValueText(text, "ui_ch_array_spd", info.SPDPlusCnt);
    }
    if (brask::IsAlive(m_ValueLabel.Get()))
        m_ValueLabel->set_text(brask::String::New(text));
}

void PlusBonusResultEffectBehaviour::BuildValueText(std::string& sb, const char* titleTxtID, int32_t val)
{
    // Returning before the separator is added avoids stray spaces: counts of 0, 3, 0 and 1 give
    // the TEC title with +3, one space, then the SPD title with +1.
    if (val <= 0)
        return;
    if (!sb.empty())
        sb += ' ';
    sb += FormatValues("{0} +{1}",
                       brask::Ref<brask::String>(TableHolders::GetText(brask::String::New(titleTxtID)))->ToUTF8(), val);
}

void PlusBonusResultEffectBehaviour::Register(brask::ClassBuilder<PlusBonusResultEffectBehaviour>& c)
{
    using Self = PlusBonusResultEffectBehaviour;
    c.Name("", "PlusBonusResultEffectBehaviour")
        .Field("m_BgTw", &Self::m_BgTw)
        .Field("m_SuccessObj", &Self::m_SuccessObj)
        .Field("m_FailObj", &Self::m_FailObj)
        .Field("m_ValueLabel", &Self::m_ValueLabel)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Field("m_MainObj", &Self::m_MainObj, BRASK_FIELD_PRIVATE)
        .Field("m_OnCloseFunc", &Self::m_OnCloseFunc, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("OnBgFinished", &Self::OnBgFinished)
        .Method("OnMainFinished", &Self::OnMainFinished)
        .Method("OnValueFinished", &Self::OnValueFinished)
        .Method("OnHidden", &Self::OnHidden);
}
} // namespace game
