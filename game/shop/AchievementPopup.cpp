/*
 * Shows queued achievement notices one at a time and animates each from entry to removal.
 * ShowMissionRewardPopup takes the front entry, instantiates its prefab and passes itself along as
 * the action to run on closing, so each closed notice brings up the next. An ordinary notice then
 * runs as a chain of tween callbacks: the flag slides in, the title effect scales, the title fades
 * in, and after a timeout or a tap the flag slides out and the object is destroyed. The queue
 * lives in ShopState rather than in the manager.
 */
#include "game/shop/AchievementPopup.h"

#include <string>

#include "game/cards/CharChainAchievementPopup.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/ScreenCall.h"
#include "game/core/Singleton.h"
#include "game/core/TutorialService.h"
#include "game/dbmanager/DBManager.h"
#include "game/shop/MissionListItem.h"
#include "game/shop/MissionViews.h"
#include "game/shop/ShopState.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h" // MissionNotices
#include "game/ui-widgets/controls/UILocalizeSprite.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/audio/AudioSource.h" // AudioClip
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace mv = missionviews;

namespace
{
// The notices sit this far in front of the anchor they are attached to.
constexpr float kNoticeDepth = 200.0f;

// A missing or destroyed tween is skipped, so callers can pass their references unchecked. The
// direction is set by Play before Reset is called.
void PlayFromStart(zunda::UITweener* tween, bool forward)
{
    if (!brask::IsAlive(tween))
        return;
    tween->Play(forward);
    tween->Reset();
}

void SetSprite(zunda::UISprite* sprite, const char* name)
{
    if (brask::IsAlive(sprite))
        sprite->set_spriteName(mv::S(name));
}

// Turns a missing or destroyed component into null instead of calling into it.
KestoEngine::GameObject* ObjectOf(KestoEngine::Component* c)
{
    return brask::IsAlive(c) ? c->get_gameObject() : nullptr;
}

// "[colour]{0} [-]" with the title's text, then the rest.
brask::String* Headline(const char* colour, brask::String* title, brask::String* rest)
{
    // A null string counts as empty. Colour A7F703, title "X" and rest "Y" give "[A7F703]X [-]Y";
    // the rest is appended after formatting, so braces in it are not read as placeholders.
    auto utf8 = [](brask::String* s) { return s != nullptr ? s->ToUTF8() : std::string(); };
    return mv::S(mv::Format(std::string("[") + colour + "]{0} [-]", utf8(title)) + utf8(rest));
}

// The reward box shows the queued notices once it closes: installed as the program starts.
[[maybe_unused]] const bool kMissionNoticesInstalled = [] {
    // The manager is fetched inside the callback, not here, so this start-up code does not create
    // it.
    MissionNotices::Install([] { MissionRewardManager::get_Instance()->ShowMissionRewardPopup(); });
    MissionRewardManager::InstallNoticeCalls();
    return true;
}();
} // namespace

// ---- MissionRewardManager

MissionRewardManager* MissionRewardManager::get_Instance()
{
    return Singleton<MissionRewardManager>::get_Instance();
}

// Returns the shared queue itself, not a copy: erasing from it removes the notice for every user
// of ShopState.
std::vector<AchievementClear>& MissionRewardManager::MissionIdList()
{
    return ShopState::Instance().missions.notices;
}

void MissionRewardManager::InstallNoticeCalls()
{
    InstallScreenCalls({ScreenCallKind::MissionRewardManager_ShowMissionRewardPopup}, [](const ScreenCall&) {
        get_Instance()->ShowMissionRewardPopup();
        return true;
    });
}

// The queue has to be cleared separately, since it does not belong to the singleton and would
// outlive its reset.
void MissionRewardManager::ResetForTests()
{
    MissionIdList().clear();
    Singleton<MissionRewardManager>::ResetForTests();
}

void MissionRewardManager::AttachZundaAnchor(KestoEngine::GameObject* go)
{
    KestoEngine::Transform* t = go->get_transform();
    // Must come before the parent is read below, as the layer is taken from the anchor the notice
    // now hangs under.
    UIUtil::AttachZundaAnchor(t, kNoticeDepth);
    // Touches reach the notice only on the layer of the camera that draws it.
    KestoEngine::Transform* parent = t->get_parent();
    if (brask::IsAlive(parent))
        zunda::ZundaTools::SetLayer(go, brask::Ref<KestoEngine::GameObject>(parent->get_gameObject())->get_layer());
}

// Shows at most one notice per call. With A and B queued, the first call shows A, closing A calls
// this again and shows B, and closing B finds the queue empty and stops.
void MissionRewardManager::ShowMissionRewardPopup()
{
    std::vector<AchievementClear>& queue = MissionIdList();
    if (queue.empty())
        return;
    // During either kind of tutorial nothing is removed, so the notices wait for a later call.
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsProgressTutorial(eTutorialType::NORMAL) || tutorial.IsProgressTutorial(eTutorialType::TRIGGER))
        return;
    // A copy, because the entry is erased from the queue before its fields are used.
    const AchievementClear entry = queue.front();
    const char* path = entry.CharChainMission ? c_strChainPopupPath : c_strPopupPath;
    brask::Ref<KestoEngine::Object> prefab = KestoEngine::Resources::Load(mv::S(path));
    if (prefab == nullptr && entry.CharChainMission)
    {
        // A chain notice that cannot be shown is dropped, so the ones behind it still show.
        KestoEngine::Debug::LogError(
            mv::S(std::string("MissionRewardManager: no prefab \"") + path + "\"; the chain notice is skipped"));
        // Erasing before the recursive call is what makes the recursion end: each round has one
        // entry fewer. The other two skip paths below rely on the same order.
        queue.erase(queue.begin());
        ShowMissionRewardPopup();
        return;
    }
    if (prefab == nullptr)
    {
        // Without the notice prefab nothing can show: the notices stay queued.
        KestoEngine::Debug::LogError(
            mv::S(std::string("MissionRewardManager: no prefab \"") + path + "\"; the notices wait"));
        return;
    }
    // Removed before the notice opens, so that a call made while it is showing cannot show the
    // same entry again.
    queue.erase(queue.begin());
    auto* go = reinterpret_cast<KestoEngine::GameObject*>(KestoEngine::Object::Instantiate(prefab.Get()));
    AttachZundaAnchor(go);
    if (entry.CharChainMission)
    {
        CharChainAchievementPopup* chain = go->GetComponent<CharChainAchievementPopup>();
        if (!brask::IsAlive(chain))
        {
            KestoEngine::Debug::LogError(mv::S(std::string("MissionRewardManager: \"") + path +
                                               "\" carries no chain notice; the notice is skipped"));
            KestoEngine::Object::Destroy(go);
            ShowMissionRewardPopup();
            return;
        }
        // The completed link of the character's chain row.
        Character* row = TableHolders::GetCharacter(entry.MissionId);
        // A character without a row, or a row without links, leads to a null link being passed to
        // Open. MissionIndex counts from 1 here and GetMissionInfo from 0, so index 1 reads entry
        // 0.
        CharacterCh* links = row != nullptr ? TableHolders::GetCharacterCh(row->get_Ch_Chain_Id()) : nullptr;
        chain->Open(entry.MissionId, links != nullptr ? links->GetMissionInfo(entry.MissionIndex - 1) : nullptr,
                    boxes::ActionOf(this, GetClass(), "ShowMissionRewardPopup"));
        return;
    }
    AchievementPopup* popup = go->GetComponent<AchievementPopup>();
    if (!brask::IsAlive(popup))
    {
        KestoEngine::Debug::LogError(
            mv::S(std::string("MissionRewardManager: \"") + path + "\" carries no notice; the notice is skipped"));
        KestoEngine::Object::Destroy(go);
        ShowMissionRewardPopup();
        return;
    }
    // Unlike in the chain branch, the index goes on unchanged; SetAchievementPopup treats it as
    // counting from 0.
    popup->SetAchievementPopup(entry.MissionId, entry.MissionIndex, entry.Evolution, entry.bCharChainFullCompleted,
                               boxes::ActionOf(this, GetClass(), "ShowMissionRewardPopup"));
}

void MissionRewardManager::Register(brask::ClassBuilder<MissionRewardManager>& c)
{
    c.Name("", "MissionRewardManager")
        .Field("Alive", &MissionRewardManager::Alive)
        .Method("ShowMissionRewardPopup", &MissionRewardManager::ShowMissionRewardPopup);
}

// ---- AchievementPopup

int32_t AchievementPopup::GetMission(int32_t nMissionId)
{
    DBManager* db = DBManager::get_Instance();
    if (!brask::IsAlive(db))
        return 0;
    if (db->GetCMission(nMissionId) != nullptr)
        return 1;
    SMission* sponsor = db->GetSMission(nMissionId);
    if (sponsor == nullptr)
        return 0;
    return sponsor->get_mission_start_day() != 0 ? 3 : 2;
}

brask::String* AchievementPopup::GetDesc(brask::String* typeName, int32_t value)
{
    return MissionListItem::Desc(typeName != nullptr ? typeName->ToUTF8().c_str() : "", value);
}

brask::String* AchievementPopup::GetSTitle(brask::String* typeName)
{
    return MissionListItem::TypeText(c_strTypeTitle, typeName != nullptr ? typeName->ToUTF8().c_str() : "");
}

// Gives null both for a missing group and for a missing or destroyed tween, so callers need just
// one test.
zunda::TweenPosition* AchievementPopup::FlagTween()
{
    if (m_ParentGroupFlag == nullptr)
        return nullptr;
    zunda::TweenPosition* tween =
        brask::Ref<KestoEngine::GameObject>(m_ParentGroupFlag->get_gameObject())->GetComponent<zunda::TweenPosition>();
    return brask::IsAlive(tween) ? tween : nullptr;
}

void AchievementPopup::SetTexts(const char* infoKey, brask::String* desc)
{
    mv::SetText(mv::LabelOf(m_ParentGroupFlag.Get(), "LabelInfo"), mv::Text(infoKey));
    mv::SetText(m_LabelDesc.Get(), desc);
}

// Resets the state, picks texts and sprites for the kind of notice, then starts the slide-in. The
// given action is kept until EndMoveOutFlag runs it.
void AchievementPopup::SetAchievementPopup(int32_t nMissionId, int32_t nMissionIndex, uint8_t Evolution,
                                           bool bCharChainFullCompleted, System::Action* UpdateAndShow)
{
    m_transform = get_transform();
    m_ActionUpdateShow = UpdateAndShow;
    m_bShowReward = false;
    m_bEnableTouch = false;
    m_fShowTime = 0.0f;
    const char* back = "results_layerPopupBg";
    const char* title = "results_title";
    const char* effect = "results_title_EF_01";
    // The order sets the priority: a fully completed chain wins over Evolution, so an entry with
    // both gets the violet background. The mission id and index matter only when neither applies.
    if (bCharChainFullCompleted)
    {
        SetTexts("ui_chain_allclear_information",
                 Headline("A7F703", mv::Text("ui_chain_allclear_title"), mv::Text("ui_chain_allclear_awakening")));
        back = "results_layerPopupBg_violet";
    }
    else if (Evolution == 1)
    {
        SetTexts("ui_ch_evol_awakening_information",
                 Headline("A7F703", mv::Text("ui_ch_evol_awakening_title"), mv::Text("ui_ch_evol_awakening")));
        back = "results_layerPopupBg_blue";
        title = "results_title2";
        effect = "results_title2_EF_01";
    }
    else
    {
        // A nonzero kind means that the database was alive and the row found, which is why both
        // are used below without a check. Kind 0 sets no texts, but the sprites and the animation
        // still follow.
        const int32_t kind = GetMission(nMissionId);
        DBManager* db = DBManager::get_Instance();
        if (kind == 1)
        {
            CMission* row = db->GetCMission(nMissionId);
            SetTexts("ui_sp_match_information",
                     Headline("ACFA00", TableHolders::GetText(row->get_cmission_na_id1_Symbol()),
                              MissionListItem::Desc(EnumName(row->get_cmission_type1()), row->get_cmission_target1())));
        }
        else if (kind == 2 || kind == 3)
        {
            SMission* row = db->GetSMission(nMissionId);
            brask::Array<int32_t>* types = row->get_arMissionType();
            brask::Array<int32_t>* targets = row->get_arMissionTarget();
            // The index must fit both arrays, as the type and target are read in parallel;
            // otherwise the description is empty and the title still shows.
            const bool inRange = nMissionIndex >= 0 && types != nullptr && targets != nullptr &&
                                 nMissionIndex < static_cast<int32_t>(types->Length()) &&
                                 nMissionIndex < static_cast<int32_t>(targets->Length());
            brask::String* desc =
                inRange ? MissionListItem::Desc(EnumName(static_cast<eMissionType>((*types)[nMissionIndex])),
                                                (*targets)[nMissionIndex])
                        : mv::S("");
            // The text key joins id and index: mission 12 with index 0 gives "ma_tt_1201", and
            // index 2 gives "ma_tt_1203".
            SetTexts(
                "ui_sp_match_information",
                Headline("ACFA00", mv::Text("ma_tt_" + std::to_string(nMissionId * 100 + nMissionIndex + 1)), desc));
        }
    }
    SetSprite(m_SprBack.Get(), back);
    SetSprite(m_SprText.Get(), title);
    if (m_TwPosText != nullptr)
        SetSprite(brask::Ref<KestoEngine::GameObject>(m_TwPosText->get_gameObject())->GetComponent<UILocalizeSprite>(),
                  effect);
    // Both stay hidden while the flag slides in. EndMoveFlg reveals the effect and EndScaleText
    // the title.
    mv::SetActive(ObjectOf(m_SprText.Get()), false);
    mv::SetActive(ObjectOf(m_TwPosText.Get()), false);
    zunda::TweenPosition* flag = FlagTween();
    // Without a flag tween the title steps never start, but FixedUpdate still closes the notice in
    // time.
    if (flag != nullptr)
    {
        PlayFromStart(flag, true);
        flag->onFinished = zunda::UITweener::OnFinished::Create(this, "EndMoveFlg");
    }
}

void AchievementPopup::EndMoveFlg(zunda::UITweener* tween)
{
    // The same tween later plays backwards to close the notice, so the arrival handler must not
    // stay on it.
    if (zunda::TweenPosition* flag = FlagTween())
        flag->onFinished = nullptr;
    CSoundManager* sounds = CSoundManager::get_Instance();
    AssetBundleManager* bundles = AssetBundleManager::get_Instance();
    if (brask::IsAlive(sounds) && brask::IsAlive(bundles))
        bundles->ExecutePlaySoundAssetLoad(sounds->GetDefaultSource(), mv::S("snd_achievement"),
                                           KestoEngine::TypeOfClass(brask::ClassOf<KestoEngine::AudioClip>()), true);
    // Activated before its tweens start, as SetAchievementPopup had hidden it.
    mv::SetActive(ObjectOf(m_TwPosText.Get()), true);
    PlayFromStart(m_TwPosText.Get(), true);
    // EndScaleText is reached only through this tween, so without it the title sprite stays
    // hidden.
    if (m_TwScaleText != nullptr)
    {
        PlayFromStart(m_TwScaleText.Get(), true);
        m_TwScaleText->onFinished = zunda::UITweener::OnFinished::Create(this, "EndScaleText");
    }
}

void AchievementPopup::EndScaleText(zunda::UITweener* tween)
{
    mv::SetActive(ObjectOf(m_SprText.Get()), true);
    PlayFromStart(m_TwAlphaText.Get(), true);
}

// Called by the timer or a tap, whichever comes first. Closing during the slide-in replaces the
// EndMoveFlg handler, so the sound and title steps are then skipped.
void AchievementPopup::BeginClosing()
{
    // Despite its name, the flag records that closing has begun. Both callers test it, so the
    // closing runs once.
    m_bEnableTouch = true;
    zunda::TweenPosition* flag = FlagTween();
    if (flag == nullptr)
    {
        // With nothing to animate, the final step is called directly; otherwise the notice would
        // stay and the queue would stall.
        EndMoveOutFlag(nullptr);
        return;
    }
    PlayFromStart(flag, false);
    flag->onFinished = zunda::UITweener::OnFinished::Create(this, "EndMoveOutFlag");
}

void AchievementPopup::FixedUpdate()
{
    // Adds up fixed steps from the moment the component runs, so the slide-in counts towards the
    // show time.
    m_fShowTime += KestoEngine::Time::get_fixedDeltaTime();
    if (m_fShowTime > c_fTotalShowTime && !m_bEnableTouch)
        BeginClosing();
}

void AchievementPopup::TouchScreenClick()
{
    if (!m_bEnableTouch)
        BeginClosing();
}

void AchievementPopup::EndMoveOutFlag(zunda::UITweener* tween)
{
    if (zunda::TweenPosition* flag = FlagTween())
        flag->onFinished = nullptr;
    KestoEngine::Object::Destroy(get_gameObject());
    // The local reference keeps the action alive while the field is cleared, so it cannot be run
    // twice from here. It runs last, after this notice has been marked for destruction, because it
    // may open the next one.
    brask::Ref<System::Action> next = m_ActionUpdateShow;
    m_ActionUpdateShow = nullptr;
    boxes::Run(next.Get());
}

void AchievementPopup::Register(brask::ClassBuilder<AchievementPopup>& c)
{
    using Self = AchievementPopup;
    // "EndMoveFlg", "EndScaleText" and "EndMoveOutFlag" are also the names given to
    // OnFinished::Create; renaming one here alone would break the chain of callbacks.
    c.Name("", "AchievementPopup")
        .Field("m_transform", &Self::m_transform)
        .Field("m_ParentGroupFlag", &Self::m_ParentGroupFlag)
        .Field("m_LabelDesc", &Self::m_LabelDesc)
        .Field("m_SprBack", &Self::m_SprBack)
        .Field("m_SprText", &Self::m_SprText)
        .Field("m_TwPosText", &Self::m_TwPosText)
        .Field("m_TwScaleText", &Self::m_TwScaleText)
        .Field("m_TwAlphaText", &Self::m_TwAlphaText)
        .Field("m_bShowReward", &Self::m_bShowReward)
        .Field("m_bEnableTouch", &Self::m_bEnableTouch)
        .Field("m_ActionUpdateShow", &Self::m_ActionUpdateShow)
        .Field("m_fShowTime", &Self::m_fShowTime)
        .Method("SetAchievementPopup", &Self::SetAchievementPopup)
        .Method("TouchScreenClick", &Self::TouchScreenClick)
        .Method("EndMoveFlg", &Self::EndMoveFlg)
        .Method("EndScaleText", &Self::EndScaleText)
        .Method("EndMoveOutFlag", &Self::EndMoveOutFlag)
        .Method("FixedUpdate", &Self::FixedUpdate);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterAchievementPopupClasses()
{
    brask::ClassOf<MissionRewardManager>();
    brask::ClassOf<AchievementPopup>();
    // Also done by the static initialiser above; both install the same handler.
    MissionRewardManager::InstallNoticeCalls();
}
} // namespace game
