/*
 * Plays the opening of a new league or quest as a chain of callbacks, where each finished tween or
 * shake starts the next step. An entry point stores the kind and its list, and Play then prepares
 * all three stages before anything moves. From the end of the hill tween the steps bind their
 * successors by method name, so the order lives in the handlers and not in one central place.
 * Several steps call the next one directly when their part is missing, which keeps the chain going
 * to EndTwScaleFragment. That method closes the effect, reports to the caller and raises any
 * follow-up boxes.
 */
#include "game/modes/LeagueOpenEffect.h"

#include <string>

#include "game/core/AppBackButtonManager.h"
#include "game/core/AppSettings.h"
#include "game/core/CSoundManager.h"
#include "game/modes/ModesLobby.h"
#include "game/login/PartytrackManager.h"
#include "game/modes/GameList.h"
#include "game/player/PlayerState.h"
#include "game/player/UserPrefs.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/ParticleSystem.h"
#include "scripting-api/services/Application.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenRotation.h"
#include "zunda/TweenScale.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;

brask::String* S(const char* text)
{
    return brask::String::New(text);
}

// A dead component gives null, so callers need only one test before using the object.
GameObject* ObjectOf(KestoEngine::Component* c)
{
    return brask::IsAlive(c) ? brask::Ref<GameObject>(c->get_gameObject()).Get() : nullptr;
}

void Show(KestoEngine::Component* c, bool shown)
{
    if (GameObject* go = ObjectOf(c))
        go->SetActive(shown);
}

void Show(GameObject* go, bool shown)
{
    if (brask::IsAlive(go))
        go->SetActive(shown);
}

// Null covers three cases at once: a dead component, an object without a T, and a T that is itself
// dead.
template <class T> T* On(KestoEngine::Component* c)
{
    GameObject* go = ObjectOf(c);
    T* found = go != nullptr ? go->GetComponent<T>() : nullptr;
    return brask::IsAlive(found) ? found : nullptr;
}

void SetSprite(zunda::UISprite* sprite, const char* name)
{
    if (brask::IsAlive(sprite))
        sprite->set_spriteName(S(name));
}

void PlaySound(const char* name)
{
    if (CSoundManager* sound = CSoundManager::get_Instance(); brask::IsAlive(sound))
        sound->PlaySound(S(name), true);
}

ModesLobby* Lobby()
{
    return ModesLobby::Running();
}

void ResetAlpha(KestoEngine::Component* c)
{
    if (auto* alpha = On<zunda::TweenAlpha>(c))
        alpha->Reset();
}
} // namespace

// The kind must be stored before Play, because InitStage0 and InitStage1 choose their sprites by
// it. Only the list of this kind is set, and MoveListGrid and ShowListChapter pick the list by the
// same kind.
void LeagueOpenEffect::PlayLeagueOpenEffect(GameListNORMAL* LeagueOpenGameList, System::Action* EndLeagueOpenEffect)
{
    m_Type = eOpenType::LEAGUE;
    m_LeagueOpenGameList = LeagueOpenGameList;
    Play(EndLeagueOpenEffect);
}

void LeagueOpenEffect::PlayQuestOpenEffect(GameListSPECIAL* OpenGameList, System::Action* EndOpenEffect)
{
    m_Type = eOpenType::QUEST;
    m_QuestOpenGameList = OpenGameList;
    Play(EndOpenEffect);
}

void LeagueOpenEffect::Play(System::Action* end)
{
    // Set before the stages are prepared, since EndTwScaleFragment does nothing while this is
    // false.
    IsShowing = true;
    m_ActionEndLeagueOpenEffect = end;
    InitStage0();
    InitStage1();
    InitStage2();
    PlaySound("snd_match_Chapter_1");
}

// Both flags are set again on every update, so the cover and the waiting back key hold even if
// other code clears them in between. Nothing in this class sets them back to false.
void LeagueOpenEffect::Update()
{
    if (ModesLobby* menu = Lobby())
        menu->SetScreenCover(true);
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->set_Waiting(true);
}

void LeagueOpenEffect::InitStage0()
{
    Show(m_ParentStage0.Get(), true);
    SetSprite(m_SprText0.Get(), m_Type == eOpenType::LEAGUE ? "leagueOpen_txt_league" : "questOpen_txt_quest");
    if (brask::IsAlive(m_SprText0.Get()))
        m_SprText0->MakePixelPerfect();
    // The hill tween's end is what starts the chain; the later handlers are bound step by step
    // from there.
    if (brask::IsAlive(m_ListTweenEffectHill.Get()))
        m_ListTweenEffectHill->EndListTween = CListTween::OnFinished::Create(this, "EndEffectHillListTween");
}

// The stage's parent is shown while its bar, icon and flash stay hidden until the hill tween ends.
// The bar's sprite is chosen while it is hidden, so the wrong kind is not seen first.
void LeagueOpenEffect::InitStage1()
{
    Show(m_ParentStage1.Get(), true);
    Show(m_ListTWeenScaleChapter.Get(), false);
    Show(m_SprChapterItem.Get(), false);
    SetSprite(m_SprChapterItem.Get(), m_Type == eOpenType::LEAGUE ? "leagueOpen_listBar" : "questOpen_listBar");
    Show(m_SprChapterItemIcon.Get(), false);
    Show(m_SprChapterFlash.Get(), false);
}

void LeagueOpenEffect::InitStage2()
{
    Show(m_ParentStage2.Get(), true);
    // Bound already here, although the fragments appear only in EndChapterItemIconScale2, so the
    // handler is in place before they are shown.
    if (brask::IsAlive(m_TwScaleFragment.Get()))
        m_TwScaleFragment->onFinished = zunda::UITweener::OnFinished::Create(this, "EndTwScaleFragment");
    Show(m_SprChapterFlash2.Get(), false);
    ResetAlpha(m_SprChapterFlash2.Get());
    Show(m_StarSpread.Get(), false);
    // The particles are held back here and started in EndChapterItemIconScale2, together with the
    // flash.
    if (brask::IsAlive(m_StarSpread.Get()))
        if (auto* particles = m_StarSpread->GetComponent<KestoEngine::ParticleSystem>(); brask::IsAlive(particles))
            particles->Stop();
    Show(m_SprChapterItemIcon2.Get(), false);
    ResetAlpha(m_SprChapterItemIcon2.Get());
    if (brask::IsAlive(m_GroupFragments.Get()))
    {
        brask::Ref<Transform> group = m_GroupFragments->get_transform();
        auto* sprites = group->GetComponentsInChildren<zunda::UISprite>(true);
        // The null test sits in the loop condition, so a missing array simply means no rounds.
        // Tweens are fetched by their base type, which resets scale, alpha and other kinds alike
        // before the group is hidden.
        for (uintptr_t i = 0; sprites != nullptr && i < sprites->Length(); ++i)
        {
            auto* tweens = ObjectOf((*sprites)[i].Get())->GetComponents<zunda::UITweener>();
            for (uintptr_t k = 0; tweens != nullptr && k < tweens->Length(); ++k)
                (*tweens)[k]->Reset();
        }
        m_GroupFragments->SetActive(false);
    }
}

// The kind is tested along with the list, so a list of the other kind is not touched. If the
// matching list has died in the meantime, the animation goes on without scrolling.
void LeagueOpenEffect::MoveListGrid()
{
    if (m_Type == eOpenType::LEAGUE && brask::IsAlive(m_LeagueOpenGameList.Get()))
        m_LeagueOpenGameList->MoveGridByMCNewLeague();
    else if (m_Type == eOpenType::QUEST && brask::IsAlive(m_QuestOpenGameList.Get()))
        m_QuestOpenGameList->MoveGridByMCNewLeague();
}

void LeagueOpenEffect::ShowListChapter()
{
    if (m_Type == eOpenType::LEAGUE && brask::IsAlive(m_LeagueOpenGameList.Get()))
        m_LeagueOpenGameList->ShowNewChapterByMCNewLeague();
    else if (m_Type == eOpenType::QUEST && brask::IsAlive(m_QuestOpenGameList.Get()))
        m_QuestOpenGameList->ShowNewChapterByMCNewLeague();
}

// The list scrolls as the bar appears over it, so the new row can be in place before
// ShowListChapter reveals it.
void LeagueOpenEffect::EndEffectHillListTween(CListTween* listTween)
{
    MoveListGrid();
    Show(m_ListTWeenScaleChapter.Get(), true);
    Show(m_SprChapterItem.Get(), true);
    Show(m_SprChapterItemIcon.Get(), true);
    Show(m_SprChapterFlash.Get(), true);
    // Bound only now, when the bar is first shown; its end leads to the shake.
    if (brask::IsAlive(m_ListTWeenScaleChapter.Get()))
        m_ListTWeenScaleChapter->EndListTween = CListTween::OnFinished::Create(this, "EndScaleChapterListTween");
    PlaySound("snd_match_Chapter_2");
}

void LeagueOpenEffect::EndScaleChapterListTween(CListTween* listTween)
{
    if (auto* shake = On<CCameraShake2>(m_ListTWeenScaleChapter.Get()))
    {
        // Only the bar's shake carries an end action. The icon shakes alongside it without driving
        // the sequence, so EndChapterRotate is not started twice.
        shake->SetEndCameraShakeAction(boxes::ActionOf(this, GetClass(), "EndChapterRotate"));
        shake->StartShake(8.0f, 3.0f, 0.6f, 0.06f);
    }
    else
        EndChapterRotate();
    if (auto* iconShake = On<CCameraShake2>(m_SprChapterItemIcon.Get()))
        iconShake->StartShake(5.0f, 2.0f, 0.5f, 0.05f);
}

void LeagueOpenEffect::EndChapterRotate()
{
    auto* scale = On<zunda::TweenScale>(m_SprChapterItemIcon.Get());
    // With no scale tween to wait for, the next step is called directly. The handlers do not read
    // their tween argument, so null is enough.
    if (scale == nullptr)
        return EndChapterItemIconScale1(nullptr);
    scale->Reset();
    scale->set_enabled(true);
    scale->onFinished = zunda::UITweener::OnFinished::Create(this, "EndChapterItemIconScale1");
    scale->Play(true);
}

void LeagueOpenEffect::EndChapterItemIconScale1(zunda::UITweener* tween)
{
    GameObject* icon = ObjectOf(m_SprChapterItemIcon.Get());
    if (icon == nullptr)
        return EndChapterItemIconScale2(nullptr);
    // A quarter turn about the vertical axis leaves the flat icon edge-on. This is the moment when
    // EndChapterItemIconRotation1 can swap its sprite unnoticed.
    m_TwRotationIcon = zunda::TweenRotation::Begin(icon, 0.15f, KestoEngine::Quaternion::Euler(0, 90, 0));
    m_TwRotationIcon->onFinished = zunda::UITweener::OnFinished::Create(this, "EndChapterItemIconRotation1");
}

void LeagueOpenEffect::EndChapterItemIconRotation1(zunda::UITweener* tween)
{
    // Both kinds turn to this same sprite; unlike the banner and the bar, it does not depend on
    // m_Type.
    SetSprite(m_SprChapterItemIcon.Get(), "leagueOpen_listBtn_blue");
    if (!brask::IsAlive(m_TwRotationIcon.Get()))
        return EndChapterItemIconRotation2(nullptr);
    // The handler is replaced before the tween runs again. Otherwise the second run would end in
    // this method once more and the icon would keep turning.
    m_TwRotationIcon->onFinished = zunda::UITweener::OnFinished::Create(this, "EndChapterItemIconRotation2");
    m_TwRotationIcon->Play(false);
}

void LeagueOpenEffect::EndChapterItemIconRotation2(zunda::UITweener* tween)
{
    auto* scale = On<zunda::TweenScale>(m_SprChapterItemIcon.Get());
    if (scale == nullptr)
        return EndChapterItemIconScale2(nullptr);
    // This is the same tween that EndChapterRotate used, now with a smaller start size: a from of
    // 1.0 becomes 0.8 on each axis. Its handler has to be replaced as well, or the end would lead
    // back to EndChapterItemIconScale1 and repeat the turn.
    scale->from = scale->from * 0.8f;
    scale->method = zunda::UITweener::Method::EaseIn;
    scale->onFinished = zunda::UITweener::OnFinished::Create(this, "EndChapterItemIconScale2");
    scale->Play(false);
}

// The animated bar and icon give way to the second icon and the burst, and the list shows its own
// row in their place. This step is reached from the icon's last scaling, or directly when the icon
// or its tween is missing.
void LeagueOpenEffect::EndChapterItemIconScale2(zunda::UITweener* tween)
{
    Show(m_SprChapterItem.Get(), false);
    Show(m_SprChapterItemIcon.Get(), false);
    Show(m_SprChapterItemIcon2.Get(), true);
    // The handler bound here has an empty body, so the end of this fade does not move the sequence
    // on. The fragments' scale tween does that.
    if (auto* alpha = On<zunda::TweenAlpha>(m_SprChapterItemIcon2.Get()))
        alpha->onFinished = zunda::UITweener::OnFinished::Create(this, "EndChapterItemIcon2Alpha");
    Show(m_SprFlash2.Get(), true);
    Show(m_SprChapterFlash2.Get(), true);
    Show(m_StarSpread.Get(), true);
    if (brask::IsAlive(m_StarSpread.Get()))
        if (auto* particles = m_StarSpread->GetComponent<KestoEngine::ParticleSystem>(); brask::IsAlive(particles))
            particles->Play();
    Show(m_GroupFragments.Get(), true);
    ShowListChapter();
    // Without the fragments' last tween the effect ends here.
    if (!brask::IsAlive(m_TwScaleFragment.Get()))
        EndTwScaleFragment(nullptr);
}

void LeagueOpenEffect::EndTwScaleFragment(zunda::UITweener* tween)
{
    // The end can be reached from the tween or by the direct call in EndChapterItemIconScale2. The
    // flag lets only the first one through, so the caller's action runs once.
    if (!IsShowing)
        return;
    IsShowing = false;
    Show(m_ParentStage0.Get(), false);
    Show(m_ParentStage1.Get(), false);
    Show(m_ParentStage2.Get(), false);
    // The stages are hidden before the caller's action runs, so whatever it opens does not appear
    // under them. The two calls after Destroy read none of the effect's fields, only constants and
    // shared state.
    boxes::Run(m_ActionEndLeagueOpenEffect.Get());
    KestoEngine::Object::Destroy(get_gameObject());
    OfferReview();
    NoticeHarderMode();
}

void LeagueOpenEffect::OfferReview()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    // Every condition must hold: a running lobby, no stored answer, the chapter started last being
    // 1003, and a usable box. Only a yes stores the answer, so after a cancel the prompt can be
    // offered again.
    if (Lobby() == nullptr || UserPrefs::GetInt(c_strSaveReview) != 0 ||
        PlayerState::Instance().matches.m_PlayStartChapterId != c_nReviewChapterId || !brask::IsAlive(boxes) ||
        boxes->MsgBoxYN == nullptr)
        return;
    // The action has no target object, which fits the static OkMsgBoxYN.
    boxes->MsgBoxYN->Open(boxes::ActionOf(nullptr, GetClass(), "OkMsgBoxYN"), S(""), S("ui_review_contents"),
                          S("ui_ch_array_confirm"), S("ui_ch_button_cancel"));
}

void LeagueOpenEffect::OkMsgBoxYN()
{
    // Stored before the address is looked up, so a yes counts as answered even when no page opens.
    UserPrefs::SetInt(c_strSaveReview, 1);
    // The review page's address is the deployment's; without one nothing opens.
    const std::string url = AppTextSetting(c_ReviewUrlSetting, "");
    if (!url.empty())
        KestoEngine::Application::OpenURL(S(url.c_str()));
}

void LeagueOpenEffect::NoticeHarderMode()
{
    MatchManager& matches = PlayerState::Instance().matches;
    const eSTORYMODE mode = matches.CurrentMode;
    const int32_t index = matches.GetLeagueChapterIndex(mode);
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    // Without a box manager or its notice box, the text is dropped silently.
    auto notice = [boxes](const char* title, const char* text) {
        if (brask::IsAlive(boxes) && boxes->MsgBoxNotice != nullptr)
            boxes->MsgBoxNotice->Open(nullptr, S(title), S(text));
    };
    // The index must match exactly. In normal mode, index 30 with a saved value of 0 shows the
    // challenge notice, sends the event and then stores 1; a later pass at 30 skips both, and
    // index 31 enters neither branch.
    if (mode == eSTORYMODE::NORMAL && index == c_nChallengeOpenIndex)
    {
        if (MatchManager::GetSaveShowNewLeagueMCId(eSTORYMODE::CHALLENGE) == 0)
        {
            notice("ui_match_ui_challenge_open_title", "ui_match_ui_challenge_open");
            PartytrackManager::get_Instance()->SendEventOpenChallengeMode();
        }
        MatchManager::SetSaveShowNewLeagueMC(eSTORYMODE::CHALLENGE, 1);
    }
    else if (mode == eSTORYMODE::CHALLENGE && index == c_nHellOpenIndex)
    {
        // Follows the same pattern at index 76 of challenge mode, but sends no tracking event.
        if (MatchManager::GetSaveShowNewLeagueMCId(eSTORYMODE::HELL) == 0)
            notice("ui_match_ui_hell_open_title", "ui_match_ui_hell_open");
        MatchManager::SetSaveShowNewLeagueMC(eSTORYMODE::HELL, 1);
    }
}

void LeagueOpenEffect::Register(brask::ClassBuilder<LeagueOpenEffect>& c)
{
    using Self = LeagueOpenEffect;
    // The tween and box handlers are looked up by these texts, so renaming one means changing it
    // both here and where it is bound.
    c.Name("", "LeagueOpenEffect")
        .Field("m_ParentStage0", &Self::m_ParentStage0)
        .Field("m_ParentStage1", &Self::m_ParentStage1)
        .Field("m_ParentStage2", &Self::m_ParentStage2)
        .Field("m_ListTweenEffectHill", &Self::m_ListTweenEffectHill)
        .Field("m_SprText0", &Self::m_SprText0)
        .Field("m_ListTWeenScaleChapter", &Self::m_ListTWeenScaleChapter)
        .Field("m_SprChapterItem", &Self::m_SprChapterItem)
        .Field("m_SprChapterItemIcon", &Self::m_SprChapterItemIcon)
        .Field("m_SprChapterFlash", &Self::m_SprChapterFlash)
        .Field("m_SprChapterItemIcon2", &Self::m_SprChapterItemIcon2)
        .Field("m_SprChapterFlash2", &Self::m_SprChapterFlash2)
        .Field("m_SprFlash2", &Self::m_SprFlash2)
        .Field("m_StarSpread", &Self::m_StarSpread)
        .Field("m_GroupFragments", &Self::m_GroupFragments)
        .Field("m_TwScaleFragment", &Self::m_TwScaleFragment)
        .Field("m_TwRotationIcon", &Self::m_TwRotationIcon, BRASK_FIELD_PRIVATE)
        .Field("m_ActionEndLeagueOpenEffect", &Self::m_ActionEndLeagueOpenEffect, BRASK_FIELD_PRIVATE)
        .Field("m_LeagueOpenGameList", &Self::m_LeagueOpenGameList, BRASK_FIELD_PRIVATE)
        .Field("m_QuestOpenGameList", &Self::m_QuestOpenGameList, BRASK_FIELD_PRIVATE)
        .Field("IsShowing", &Self::IsShowing, BRASK_FIELD_PRIVATE)
        .Method("Update", &Self::Update)
        .Method("get_IsShowing", &Self::get_IsShowing)
        .Method("EndEffectHillListTween", &Self::EndEffectHillListTween)
        .Method("EndScaleChapterListTween", &Self::EndScaleChapterListTween)
        .Method("EndChapterRotate", &Self::EndChapterRotate)
        .Method("EndChapterItemIconScale1", &Self::EndChapterItemIconScale1)
        .Method("EndChapterItemIconRotation1", &Self::EndChapterItemIconRotation1)
        .Method("EndChapterItemIconRotation2", &Self::EndChapterItemIconRotation2)
        .Method("EndChapterItemIconScale2", &Self::EndChapterItemIconScale2)
        .Method("EndChapterItemIcon2Alpha", &Self::EndChapterItemIcon2Alpha)
        .Method("EndTwScaleFragment", &Self::EndTwScaleFragment)
        .Method("OkMsgBoxYN", &Self::OkMsgBoxYN);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterLeagueOpenEffectClasses()
{
    // Takes LeagueOpenEffect into the registration that RegisterGameModesClasses runs.
    brask::ClassOf<LeagueOpenEffect>();
}
} // namespace game
