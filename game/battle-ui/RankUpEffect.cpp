/*
 * Drives the rank-up banner step by step and fills the popup that compares the limits of two
 * ranks. The banner advances by method names: StartEffect plays the background tween, then finish
 * callbacks and delayed Invoke calls reach each next step through a name string, until the closing
 * background tween ends in OnEndClose. Init has to take and hook the tweens before a step can
 * play, and Reset returns a used effect to its hidden state. The helpers at the top skip null
 * tweens, objects and labels, so a prefab may lack some parts. The popup reads two rank rows and
 * writes each limit through SetValue.
 */
#include "game/battle-ui/RankUpEffect.h"

#include <string>

#include "game/battle-ui/PopupPanelManager.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/NeighbourServices.h" // GetText
#include "game/dbmanager/DBManager.h"
#include "game/tables/EvolutionsRows.gen.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenColor.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h" // the flash's label reference

namespace game
{
namespace
{
using KGameObject = KestoEngine::GameObject;
using KTransform = KestoEngine::Transform;
using OnFinished = zunda::UITweener::OnFinished;

brask::String* Str(const char* text)
{
    return brask::String::New(text);
}

// The `index`-th component T on `go`, null when it carries fewer.
template <class T> T* Nth(KGameObject* go, int32_t index)
{
    if (go == nullptr)
        return nullptr;
    brask::Array<brask::Ref<T>>* all = go->GetComponents<T>();
    // With two components, index 2 fails the test and gives null; a negative index turns into a
    // huge unsigned value and fails the same way.
    return all != nullptr && static_cast<uintptr_t>(index) < all->Length() ? (*all)[index].Get() : nullptr;
}

// From its start, forward.
void PlayForward(zunda::UITweener* tween)
{
    if (tween == nullptr)
        return;
    // Play sets the direction first, because Reset then rewinds to the end from which that
    // direction starts.
    tween->Play(true);
    tween->Reset();
}

// From its end, backward.
void PlayBackward(zunda::UITweener* tween)
{
    if (tween == nullptr)
        return;
    // The same order as in PlayForward; with the direction set to backward, Reset puts the tween
    // at its far end.
    tween->Play(false);
    tween->Reset();
}

// Replaces the finish callback of the tween; a null method name removes it, which StartClose
// relies on. The name has to match a method listed in Register.
void OnEnd(zunda::UITweener* tween, brask::Object* owner, const char* method)
{
    if (tween != nullptr)
        tween->onFinished = method != nullptr ? OnFinished::Create(owner, method) : nullptr;
}

void SetShown(KGameObject* go, bool shown)
{
    // Goes through the engine's own object test, so a part that the prefab lacks is simply
    // skipped.
    if (KestoEngine::Object::op_Implicit(go))
        go->SetActive(shown);
}

// The path is relative to the parent and may go down several levels, as in "BtnOk/Label". A null
// parent, a missing child or a child without a label leaves everything unchanged.
void SetText(KTransform* parent, const char* path, brask::String* text)
{
    KTransform* t = parent != nullptr ? parent->Find(Str(path)) : nullptr;
    if (zunda::UILabel* label = t != nullptr ? t->GetComponent<zunda::UILabel>() : nullptr)
        label->set_text(text);
}

brask::String* Decimal(int32_t value)
{
    return Str(std::to_string(value).c_str());
}

// The rank row of `rank`; the first row below the table (a level of 0 or less has no row of its
// own), the last above it; none while the table is empty.
Rank* RankRow(int32_t rank)
{
    DBManager* db = DBManager::get_Instance();
    if (db == nullptr || db->m_Ranks == nullptr || db->m_Ranks->get_Count() == 0)
        return nullptr;
    // Ranks 0 and -3 both ask for row 1, while 7 is passed on unchanged.
    return db->GetRank(rank < 1 ? 1 : rank);
}
} // namespace

// Restarting while an earlier run is still playing replaces its end action without calling it.
void RankUpEffect::StartEffect(int32_t rank, System::Action* onEndFunc)
{
    // Init precedes Reset because Reset hooks the rank label's alpha tween, which Init has to find
    // first.
    Init();
    get_gameObject()->SetActive(true);
    Reset();
    OnEndFunc = onEndFunc;
    SetShown(m_BgObj.Get(), true);
    PlayForward(m_TwScaleBgIn.Get());
    PlayForward(m_TwAlphaBg.Get());
    // The number is written after Reset, which blanks the label. It stays out of sight until
    // StartRankLabelEffect shows its object.
    if (m_RankLabel != nullptr)
        m_RankLabel->set_text(Decimal(rank));
    if (CSoundManager* sounds = CSoundManager::get_Instance())
        sounds->PlaySound(Str("snd_upgrade_rankup"), true);
}

// Runs its body once per instance. Several tweens of one type sit on the same object, so their
// order on the prefab decides which is the in, slide or out step; reordering the components there
// changes the animation.
void RankUpEffect::Init()
{
    if (IsInit)
        return;
    m_TwScaleBgIn = Nth<zunda::TweenScale>(m_BgObj.Get(), 0);
    m_TwScaleBgOut = Nth<zunda::TweenScale>(m_BgObj.Get(), 1);
    m_TwAlphaBg = Nth<zunda::TweenAlpha>(m_BgObj.Get(), 0);
    m_TwRotLights = Nth<Tween360Rotation>(m_LightsObj.Get(), 0);
    m_TwPosRankTxtIn = Nth<zunda::TweenPosition>(m_RankTxtObj.Get(), 0);
    m_TwPosRankTxtSlide = Nth<zunda::TweenPosition>(m_RankTxtObj.Get(), 1);
    m_TwPosRankTxtOut = Nth<zunda::TweenPosition>(m_RankTxtObj.Get(), 2);
    m_TwPosUpTxtIn = Nth<zunda::TweenPosition>(m_UpTxtObj.Get(), 0);
    m_TwPosUpTxtSlide = Nth<zunda::TweenPosition>(m_UpTxtObj.Get(), 1);
    m_TwPosUpTxtOut = Nth<zunda::TweenPosition>(m_UpTxtObj.Get(), 2);
    m_TwScaleRankLabelIn = Nth<zunda::TweenScale>(m_RankLabelObj.Get(), 0);
    m_TwScaleRankLabelOut = Nth<zunda::TweenScale>(m_RankLabelObj.Get(), 1);
    m_TwAlphaRankLabel = Nth<zunda::TweenAlpha>(m_RankLabelObj.Get(), 0);
    m_TwColorRankLabel = Nth<zunda::TweenColor>(m_RankLabelObj.Get(), 0);
    // The club screens' version has no "up" text; its tweens are only wanted with its object.
    const bool upTextMissing = m_UpTxtObj != nullptr && m_TwPosUpTxtOut == nullptr;
    // Testing the highest index is enough for a group: if the third position tween exists, so do
    // the first two. A shortage is logged and the hooks below are still set for the tweens that
    // were found.
    if (m_TwScaleBgIn == nullptr || m_TwScaleBgOut == nullptr || m_TwPosRankTxtOut == nullptr || upTextMissing ||
        m_TwScaleRankLabelOut == nullptr || m_TwAlphaRankLabel == nullptr)
        KestoEngine::Debug::LogError(
            Str("RankUpEffect: its objects carry fewer tweens than the effect plays; the missing steps are skipped"));

    // These callbacks stay in place for the life of the effect. The rank label's alpha tween is
    // left out here because its callback is removed and set again in each run, by StartClose and
    // Reset.
    OnEnd(m_TwScaleBgIn.Get(), this, "OnEndBgIn");
    OnEnd(m_TwPosRankTxtIn.Get(), this, "OnEndRankTxtIn");
    OnEnd(m_TwPosRankTxtSlide.Get(), this, "OnEndRankTxtSlide");
    OnEnd(m_TwPosRankTxtOut.Get(), this, "OnEndTxtOut");
    OnEnd(m_TwPosUpTxtIn.Get(), this, "OnEndUpTxtIn");
    OnEnd(m_TwPosUpTxtSlide.Get(), this, "OnEndUpTxtSlide");
    OnEnd(m_TwPosUpTxtOut.Get(), this, "OnEndTxtOut");
    OnEnd(m_TwScaleBgOut.Get(), this, "OnEndClose");
    IsInit = true;
}

void RankUpEffect::Reset()
{
    // Without this, a StartNextEffect or StartRankLabelEffect still pending from the earlier run
    // would fire in the middle of the new one.
    CancelInvoke();
    SetShown(m_BgObj.Get(), false);
    SetShown(m_LightsObj.Get(), false);
    SetShown(m_RankTxtObj.Get(), false);
    SetShown(m_UpTxtObj.Get(), false);
    // The blue light is referenced by its tween rather than by its object, so the object is
    // reached through the tween.
    if (m_TwScaleBlueLight != nullptr)
        SetShown(m_TwScaleBlueLight->get_gameObject(), false);
    SetShown(m_RankLabelObj.Get(), false);
    if (m_RankLabel != nullptr)
        m_RankLabel->set_text(Str(""));
    // Puts back the callback that StartClose took off, so that the number tints again in the next
    // run.
    OnEnd(m_TwAlphaRankLabel.Get(), this, "OnEndRankLabelAlpha");
}

// Called by name from OnEndBgIn after the delay. Each object is shown before its tween is played;
// the rank and up texts then go on separately through their own callbacks.
void RankUpEffect::StartNextEffect()
{
    SetShown(m_LightsObj.Get(), true);
    PlayForward(m_TwRotLights.Get());
    if (m_TwScaleBlueLight != nullptr)
        SetShown(m_TwScaleBlueLight->get_gameObject(), true);
    PlayForward(m_TwScaleBlueLight.Get());
    SetShown(m_RankTxtObj.Get(), true);
    PlayForward(m_TwPosRankTxtIn.Get());
    SetShown(m_UpTxtObj.Get(), true);
    PlayForward(m_TwPosUpTxtIn.Get());
}

// Called by name from OnEndRankTxtIn. The scale and alpha tweens run together, and the end of the
// alpha tween starts the tint.
void RankUpEffect::StartRankLabelEffect()
{
    SetShown(m_RankLabelObj.Get(), true);
    PlayForward(m_TwScaleRankLabelIn.Get());
    PlayForward(m_TwAlphaRankLabel.Get());
}

void RankUpEffect::StartClose()
{
    // The light rotation has no finish callback here, so it is stopped by hand.
    if (m_TwRotLights != nullptr)
        m_TwRotLights->set_enabled(false);
    SetShown(m_LightsObj.Get(), false);
    // The end of this tween calls OnEndClose, so its length decides when the whole effect is over;
    // the fades below have to fit within it to be seen in full.
    PlayForward(m_TwScaleBgOut.Get());
    PlayBackward(m_TwAlphaBg.Get());
    // The alpha tween is about to run backward, and its end would otherwise call
    // OnEndRankLabelAlpha and start the tint on a number that is fading out.
    OnEnd(m_TwAlphaRankLabel.Get(), this, nullptr);
    PlayForward(m_TwScaleRankLabelOut.Get());
    PlayBackward(m_TwAlphaRankLabel.Get());
}

void RankUpEffect::OnEndClose(zunda::UITweener* /*tw*/)
{
    // Hides whatever is still visible, including an up text whose own chain has not finished yet.
    Reset();
    get_gameObject()->SetActive(false);
    // The action runs last, when the effect is already reset and switched off. It may therefore
    // call StartEffect again; if the object were switched off afterwards, that new run would be
    // hidden.
    if (OnEndFunc != nullptr)
        brask::Ref<System::Action>(OnEndFunc)->Invoke();
}

void RankUpEffect::OnEndBgIn(zunda::UITweener* /*tw*/)
{
    // The string is the name under which Register lists the method, so a rename has to change
    // both.
    Invoke(Str("StartNextEffect"), kNextEffectDelay);
}

// Starts the slide and the timer for the number together, so the number appears 0.2 s into the
// slide. The slide has to last longer than that, or the number would be shown after StartClose has
// begun.
void RankUpEffect::OnEndRankTxtIn(zunda::UITweener* /*tw*/)
{
    PlayForward(m_TwPosRankTxtSlide.Get());
    Invoke(Str("StartRankLabelEffect"), kRankLabelDelay);
}

// The rank text sets the pace of the ending: its slide starts the close, while the up text moves
// only itself.
void RankUpEffect::OnEndRankTxtSlide(zunda::UITweener* /*tw*/)
{
    PlayForward(m_TwPosRankTxtOut.Get());
    StartClose();
}

void RankUpEffect::OnEndUpTxtIn(zunda::UITweener* /*tw*/)
{
    PlayForward(m_TwPosUpTxtSlide.Get());
}

void RankUpEffect::OnEndUpTxtSlide(zunda::UITweener* /*tw*/)
{
    PlayForward(m_TwPosUpTxtOut.Get());
}

// Shared by the rank and up texts; the tween passed in tells which object to hide.
void RankUpEffect::OnEndTxtOut(zunda::UITweener* tw)
{
    if (tw != nullptr)
        tw->get_gameObject()->SetActive(false);
}

// Reached after the fade-in only, since StartClose removes the callback before it plays the fade
// backward.
void RankUpEffect::OnEndRankLabelAlpha(zunda::UITweener* /*tw*/)
{
    PlayForward(m_TwColorRankLabel.Get());
}

// Lists fields and methods under the names used at run time. Each name given to OnEnd or Invoke
// above appears here; Init and Reset do not, as they are called directly as virtual methods.
void RankUpEffect::Register(brask::ClassBuilder<RankUpEffect>& c)
{
    using Self = RankUpEffect;
    c.Name("", "RankUpEffect")
        .Field("m_BgObj", &Self::m_BgObj)
        .Field("m_LightsObj", &Self::m_LightsObj)
        .Field("m_RankTxtObj", &Self::m_RankTxtObj)
        .Field("m_UpTxtObj", &Self::m_UpTxtObj)
        .Field("m_TwScaleBlueLight", &Self::m_TwScaleBlueLight)
        .Field("m_RankLabelObj", &Self::m_RankLabelObj)
        .Field("m_RankLabel", &Self::m_RankLabel)
        .Field("m_TwScaleBgIn", &Self::m_TwScaleBgIn)
        .Field("m_TwScaleBgOut", &Self::m_TwScaleBgOut)
        .Field("m_TwAlphaBg", &Self::m_TwAlphaBg)
        .Field("m_TwRotLights", &Self::m_TwRotLights)
        .Field("m_TwPosRankTxtIn", &Self::m_TwPosRankTxtIn)
        .Field("m_TwPosRankTxtSlide", &Self::m_TwPosRankTxtSlide)
        .Field("m_TwPosRankTxtOut", &Self::m_TwPosRankTxtOut)
        .Field("m_TwPosUpTxtIn", &Self::m_TwPosUpTxtIn)
        .Field("m_TwPosUpTxtSlide", &Self::m_TwPosUpTxtSlide)
        .Field("m_TwPosUpTxtOut", &Self::m_TwPosUpTxtOut)
        .Field("m_TwScaleRankLabelIn", &Self::m_TwScaleRankLabelIn)
        .Field("m_TwScaleRankLabelOut", &Self::m_TwScaleRankLabelOut)
        .Field("m_TwAlphaRankLabel", &Self::m_TwAlphaRankLabel)
        .Field("m_TwColorRankLabel", &Self::m_TwColorRankLabel)
        .Field("IsInit", &Self::IsInit)
        .Field("OnEndFunc", &Self::OnEndFunc)
        .Method("StartEffect", &Self::StartEffect)
        .Method("StartNextEffect", &Self::StartNextEffect)
        .Method("StartRankLabelEffect", &Self::StartRankLabelEffect)
        .Method("StartClose", &Self::StartClose)
        .Method("OnEndClose", &Self::OnEndClose)
        .Method("OnEndBgIn", &Self::OnEndBgIn)
        .Method("OnEndRankTxtIn", &Self::OnEndRankTxtIn)
        .Method("OnEndRankTxtSlide", &Self::OnEndRankTxtSlide)
        .Method("OnEndUpTxtIn", &Self::OnEndUpTxtIn)
        .Method("OnEndUpTxtSlide", &Self::OnEndUpTxtSlide)
        .Method("OnEndTxtOut", &Self::OnEndTxtOut)
        .Method("OnEndRankLabelAlpha", &Self::OnEndRankLabelAlpha);
}

void RankUpRewardPopup::Awake()
{
    // Stored before SetStaticText, which looks up the button label through it. The popup then
    // hides itself until SetRankReward shows it.
    m_transform = get_transform();
    SetStaticText();
    get_gameObject()->SetActive(false);
}

// Being registered for the back key follows visibility: showing the popup adds it, and hiding or
// destroying it takes it out again through OnDisable.
void RankUpRewardPopup::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
}

void RankUpRewardPopup::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
}

// Fills in the captions that do not depend on the rank, so one call from Awake is enough.
void RankUpRewardPopup::SetStaticText()
{
    SetText(m_transform.Get(), "BtnOk/Label", services::GetText(Str("ui_ch_array_confirm")));
    struct Row
    {
        KTransform* parent;
        const char* text;
    };
    // Pairs each limit's parent with its text key. A parent that is not set is passed over by
    // SetText.
    const Row rows[] = {{m_ParentStamina.Get(), "ui_rankup_stamina"},
                        {m_ParentFriend.Get(), "ui_rankup_friend"},
                        {m_ParentCost.Get(), "ui_rankup_cost"},
                        {m_ParentBP.Get(), "ui_rankup_bp"}};
    for (const Row& row : rows)
        SetText(row.parent, "LabelText", services::GetText(Str(row.text)));
}

void RankUpRewardPopup::SetRankReward(int32_t nPrevRank, int32_t nNextRank)
{
    // Awake left the popup hidden, so it is switched on first, which also registers it for the
    // back key through OnEnable.
    get_gameObject()->SetActive(true);
    Rank* prev = RankRow(nPrevRank);
    Rank* next = RankRow(nNextRank);
    if (prev != nullptr && next != nullptr)
    {
        // The stamina row takes the St limit and the BP row takes the Sp limit; the two getters
        // differ by one letter and are easily swapped.
        SetValue(m_ParentStamina.Get(), prev->get_Pl_Max_St(), next->get_Pl_Max_St());
        SetValue(m_ParentFriend.Get(), prev->get_Pl_Max_Friend(), next->get_Pl_Max_Friend());
        SetValue(m_ParentCost.Get(), prev->get_Pl_Max_Cost(), next->get_Pl_Max_Cost());
        SetValue(m_ParentBP.Get(), prev->get_Pl_Max_Sp(), next->get_Pl_Max_Sp());
    }
    else
        KestoEngine::Debug::LogError(Str("RankUpRewardPopup: the rank table has no rows; the limits stay empty"));
    // Written even when the table is empty, because the rank number comes from the argument and
    // needs no row.
    SetText(m_transform.Get(), "LabelRank", Decimal(nNextRank));
}

// For limits of 20 and 25 the three labels read "20", "25" and "5"; a limit that drops from 25 to
// 20 gives "-5". It uses no popup state, so it can be static.
void RankUpRewardPopup::SetValue(KTransform* Parent, int32_t nPrevValue, int32_t nNextValue)
{
    if (Parent == nullptr)
        return;
    SetText(Parent, "LabelPrevValue", Decimal(nPrevValue));
    SetText(Parent, "LabelNextValue", Decimal(nNextValue));
    SetText(Parent, "LabelValue", Decimal(nNextValue - nPrevValue));
    KTransform* next = Parent->Find(Str("LabelNextValue"));
    if (next == nullptr)
        return;
    CLabelColorAlphaFlash* flash = next->GetComponent<CLabelColorAlphaFlash>();
    // With 30 and 30 the new value is dimmed and its flash is turned off; with 30 and 32 the flash
    // is turned on. A row without a flash component still gets its numbers.
    if (nPrevValue == nNextValue)
    {
        if (zunda::UILabel* label = next->GetComponent<zunda::UILabel>())
            label->set_alpha(0.5f);
        if (flash != nullptr)
            flash->set_enabled(false);
    }
    else if (flash != nullptr)
        flash->set_enabled(true);
}

void RankUpRewardPopup::OkBtnClick()
{
    // Destroy takes effect only later in the frame, so switching off first hides the popup at once
    // and lets OnDisable remove it from the back key list.
    get_gameObject()->SetActive(false);
    KestoEngine::Object::Destroy(get_gameObject());
    // The manager would otherwise go on pointing at a destroyed popup.
    if (PopupPanelManager* popups = PopupPanelManager::get_Instance())
        popups->m_TransformRankupReward = nullptr;
}

void RankUpRewardPopup::Register(brask::ClassBuilder<RankUpRewardPopup>& c)
{
    using Self = RankUpRewardPopup;
    c.Name("", "RankUpRewardPopup")
        .Field("m_transform", &Self::m_transform)
        .Field("m_ParentStamina", &Self::m_ParentStamina)
        .Field("m_ParentFriend", &Self::m_ParentFriend)
        .Field("m_ParentCost", &Self::m_ParentCost)
        .Field("m_ParentBP", &Self::m_ParentBP)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("SetRankReward", &Self::SetRankReward)
        .Method("OkBtnClick", &Self::OkBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game
