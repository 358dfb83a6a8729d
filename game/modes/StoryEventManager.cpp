/*
 * Plays a story from its data: it picks the story row, shows the title, then steps through scenes
 * and captions as the player touches the screen. ExecuteProcStart or ExecuteProcStartReview leads
 * to BeginStory and SetFirstScene, and the end of the title fade calls SetScene. From there
 * NextClick moves to the next caption or, through SetNextScene, to the next scene, until the end
 * action runs. Each data row becomes a loader component on CurObjects, and the parts are placed
 * below that object, which lets AllClearCurrentStoryEvent remove them together. m_Step holds the
 * order of the current scene and is 0 after clearing.
 */
#include "game/modes/StoryEventManager.h"

#include <string>

#include "game/battle-ui/BattleInfo.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/StateMachine.h" // FindGameClass
#include "game/dbmanager/DBManager.h"
#include "game/modes/ModesLobby.h"
#include "game/modes/StoryEventParts.h"
#include "game/player/PlayerState.h"
#include "game/player/StoryEventService.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs
#include "scripting-api/assets/Resources.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIAtlas.h"
#include "zunda/UIPanel.h"
#include "zunda/ZundaTools.h"

namespace game
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using KestoEngine::Vector3;

namespace
{
// Makes a runtime string from C text for the calls that take brask::String.
brask::String* Str(const char* s)
{
    return brask::String::New(s);
}

void DestroyObject(KestoEngine::Object* o)
{
    if (brask::IsAlive(o))
        KestoEngine::Object::Destroy(o);
}

// Every loader under "CurObjects", inactive ones too: a scene's loaders all go with it.
void DestroyLoaders(GameObject* cur)
{
    if (!brask::IsAlive(cur))
        return;
    // The argument true includes inactive objects. The result may be null, which the loop
    // condition covers.
    brask::Ref<brask::Array<brask::Ref<SE_Common>>> loaders = cur->GetComponentsInChildren<SE_Common>(true);
    for (uintptr_t i = 0; loaders != nullptr && i < loaders->Length(); ++i)
        DestroyObject(reinterpret_cast<KestoEngine::Object*>(loaders->Data()[i].Get()));
}

// The speaker of a caption object; 0 when it shows none.
int32_t CaptionCardIDOf(GameObject* shown)
{
    // Works for inactive captions as well, so ShowNextCaption can ask for the speaker of the one
    // that is about to appear. A result of 0 therefore means that nobody on stage is speaking.
    SP_Caption* caption = brask::IsAlive(shown) ? shown->GetComponent<SP_Caption>() : nullptr;
    return caption != nullptr && caption->m_CaptionData != nullptr ? caption->m_CaptionData->get_CardID() : 0;
}

// Match 12 at event time 3 gives "StoryEvent_3_12". The key is stored on the device, so a change
// of format would make stories already seen count as new.
std::string StoryKey(int32_t MatchBaseID, int32_t eventTime)
{
    // "StoryEvent_{0}_{1}": the event time first, then the id.
    return "StoryEvent_" + std::to_string(eventTime) + "_" + std::to_string(MatchBaseID);
}
} // namespace

// ---- Life cycle

void StoryEventManager::Awake()
{
    SingletonBehaviour<StoryEventManager>::Awake();
    // The part classes have to be known before a scene is set, because NewLoader finds them by
    // name.
    RegisterStoryEventParts();
    RegisterStoryCardParts();
    get_gameObject()->set_layer(c_nLayer);
    m_transform = get_transform();
    m_ParentCurObject = UIUtil::AddPanelChild(m_transform.Get(), "CurObjects", c_nLayer);
    m_ScenarioMatchData = nullptr;
    m_EndActionStoryEventProc = nullptr;
    // The lists are made once here and later emptied rather than replaced, so methods such as
    // GetCurrentCaptionCardID can read them without a null test.
    m_CaptionDataList = CaptionList::New();
    m_SceneCaptionList = GameObjectList::New();
    AdditionAtlasList = AtlasList::New();
    AdditionAssetBundleList = ObjectList::New();
    m_MainTitle = brask::String::Empty();
    m_SubTitle = brask::String::Empty();
}

void StoryEventManager::OnDestroy()
{
    // Lets go of the caller's action, so it is not kept by a manager that has been destroyed.
    m_EndActionStoryEventProc = nullptr;
}

// ---- Doors for the screens

void StoryEventManager::Initialize()
{
    AttachZundaAnchor();
}

void StoryEventManager::AttachZundaAnchor()
{
    UIUtil::AttachZundaAnchor(m_transform.Get(), 200.0f);
}

// Takes the manager's object out from under the anchor without destroying it, so a later
// Initialize can attach it again.
void StoryEventManager::DetachZundaAnchor()
{
    if (brask::IsAlive(m_transform.Get()))
        m_transform->set_parent(nullptr);
}

// Starts a story that has not been seen yet; false means that nothing will play. An end action set
// before this call is lost, so the caller has to set it after a successful start.
bool StoryEventManager::ExecuteProcStart(int32_t match_base_id, eSE_TIME eTime)
{
    m_EndActionStoryEventProc = nullptr;
    const int32_t time = static_cast<int32_t>(eTime);
    m_ScenarioMatchData = DBManager::get_Instance()->GetScenarioMatch(match_base_id, time);
    if (m_ScenarioMatchData == nullptr || m_ScenarioMatchData->get_EventTime() != time)
        return false;
    if (eTime == eSE_TIME::LEAGUE_COMPLETE)
    {
        // Only once the match this one opens is there to be played.
        BattleInfo* battle = BattleInfo::get_Instance();
        Match* match = battle->get_BattleMatch();
        if (match == nullptr || battle->get_BattleChapter() == nullptr ||
            PlayerState::Instance().matches.GetMatchInfo(match->get_match_open()) == nullptr)
            return false;
    }
    // Stories in the course of the game play once: SaveKeyValue leaves a mark when one is skipped
    // or cleared, and a marked story is turned down here. ExecuteProcStartReview leaves this test
    // out so that old stories can be replayed.
    if (!IsValidKeyValue(m_ScenarioMatchData->get_ID(), m_ScenarioMatchData->get_EventTime()))
        return false;
    return BeginStory(eSTATEUSE::GAME);
}

bool StoryEventManager::ExecuteProcStartReview(int32_t match_base_id, int32_t eventTime)
{
    m_EndActionStoryEventProc = nullptr;
    m_ScenarioMatchData = DBManager::get_Instance()->GetScenarioMatch(match_base_id, eventTime);
    if (m_ScenarioMatchData == nullptr)
        return false;
    return BeginStory(eSTATEUSE::REVIEW);
}

bool StoryEventManager::BeginStory(eSTATEUSE use)
{
    SceneList* scenes = m_ScenarioMatchData->get_Scene();
    if (scenes == nullptr || scenes->get_Count() == 0)
    {
        // A story without scenes has nothing to show: it counts as absent.
        KestoEngine::Debug::LogError(Str(("StoryEventManager: story " + std::to_string(m_ScenarioMatchData->get_ID()) +
                                          " has no scene; nothing is played")
                                             .c_str()));
        return false;
    }
    // Playback begins with the first list element, and its order becomes the mark that
    // SetNextScene compares against. The state is set before SetFirstScene because that call
    // already starts loading and binds callbacks.
    m_SceneData = scenes->get_Item(0);
    m_Step = m_SceneData->get_Order();
    CaptionIndex = 0;
    CurFirstScene = true;
    EndTitleEffect = false;
    m_eStateUse = use;
    SetFirstScene(m_SceneData.Get());
    return true;
}

bool StoryEventManager::IsValidKeyValue(int32_t MatchBaseID, int32_t eventTime)
{
    // A key that was never written reads as 0, so an unknown story counts as not seen. Despite the
    // name, true means that the story may still be played.
    return KestoEngine::PlayerPrefs::GetInt(Str(StoryKey(MatchBaseID, eventTime).c_str()), 0) != 1;
}

void StoryEventManager::SaveKeyValue(int32_t MatchBaseID, int32_t eventTime)
{
    KestoEngine::PlayerPrefs::SetInt(Str(StoryKey(MatchBaseID, eventTime).c_str()), 1);
}

void StoryEventManager::AllClearStoryEvent()
{
    // Clearing comes first and detaching second, so the stage is emptied while it still hangs
    // under the anchor.
    AllClearCurrentStoryEvent();
    DetachZundaAnchor();
}

// ---- Services for the story parts

GameObject* StoryEventManager::AddPrefabObject(GameObject* PrefabObject)
{
    // Everything added here becomes a child of CurObjects, where the searches for cards and the
    // clearing loop look for it.
    return zunda::ZundaTools::AddChild(m_ParentCurObject.Get(), PrefabObject);
}

zunda::UIAtlas* StoryEventManager::GetAtlas(brask::String* SprName)
{
    return atlasbundles::Find(AdditionAtlasList.Get(), SprName);
}

int32_t StoryEventManager::GetCurrentCaptionCardID()
{
    // Element 0 is the caption on screen. While the list is empty the answer is 0, the same value
    // as for a caption without a speaker.
    if (m_SceneCaptionList->get_Count() == 0)
        return 0;
    return CaptionCardIDOf(m_SceneCaptionList->get_Item(0).Get());
}

brask::Array<brask::Ref<SP_SceneCard>>* StoryEventManager::ActiveSceneCards()
{
    // The argument false leaves out inactive objects, so cards that wait hidden for the caption's
    // typing are not found this way. StageSceneCards finds those too.
    return brask::IsAlive(m_ParentCurObject.Get()) ? m_ParentCurObject->GetComponentsInChildren<SP_SceneCard>(false)
                                                   : nullptr;
}

std::vector<SP_SceneCard*> StoryEventManager::StageSceneCards()
{
    // Goes through the direct children and takes inactive ones as well.
    // EndActionCaptionTypeWirterEffect needs that, since a new waiting card is switched off and
    // ActiveSceneCards would miss it.
    std::vector<SP_SceneCard*> cards;
    if (!brask::IsAlive(m_ParentCurObject.Get()))
        return cards;
    Transform* cur = m_ParentCurObject->get_transform();
    for (int32_t i = 0; i < cur->get_childCount(); ++i)
        if (SP_SceneCard* card = cur->GetChild(i)->get_gameObject()->GetComponent<SP_SceneCard>())
            cards.push_back(card);
    return cards;
}

SP_SceneCard* StoryEventManager::GetSamePosSceneCard(eSE_SCENECARD_POS ePos)
{
    // Searches active cards and takes the first match; null tells SE_SceneCard that the place is
    // free.
    brask::Ref<brask::Array<brask::Ref<SP_SceneCard>>> cards = ActiveSceneCards();
    for (uintptr_t i = 0; cards != nullptr && i < cards->Length(); ++i)
        if (cards->Data()[i]->Pos == ePos)
            return cards->Data()[i].Get();
    return nullptr;
}

SP_SceneCard* StoryEventManager::GetSameIDSceneCard(int32_t nID)
{
    // A card may be on stage without a row, so the row is tested before its id is read.
    brask::Ref<brask::Array<brask::Ref<SP_SceneCard>>> cards = ActiveSceneCards();
    for (uintptr_t i = 0; cards != nullptr && i < cards->Length(); ++i)
    {
        SP_SceneCard* card = cards->Data()[i].Get();
        if (card->m_SceneCardData != nullptr && card->m_SceneCardData->get_ID() == nID)
            return card;
    }
    return nullptr;
}

void StoryEventManager::SetDisableNoCaptionSceneCard(int32_t nCardID)
{
    // Exactly the cards with this id are told to step in and the others to step back. With 0, for
    // a caption without a speaker, the side cards step back together.
    for (SP_SceneCard* card : StageSceneCards())
        card->SetCurrentCaptionSceneCard(card->m_SceneCardData != nullptr &&
                                         card->m_SceneCardData->get_ID() == nCardID);
}

void StoryEventManager::EndActionCaptionTypeWirterEffect()
{
    for (SP_SceneCard* card : StageSceneCards())
    {
        // ShowTime 1 marks the cards that were waiting for the typing to end. A new card was fully
        // set by SetData and just needs switching on, while a card already on stage kept its old
        // look and now has its stored row applied by force.
        if (card->ShowTime != 1)
            continue;
        if (card->IsNewSceneCard)
            card->get_gameObject()->SetActive(true);
        else
            card->UpdateData(card->m_SceneCardData.Get(), true);
    }
    if (m_SceneCaptionList->get_Count() > 0)
        SetDisableNoCaptionSceneCard(GetCurrentCaptionCardID());
}

bool StoryEventManager::IsEndSceneCardMoveEffect()
{
    // Only the card object's own tweens count: the holder's dip of a shake does not hold the touch.
    brask::Ref<brask::Array<brask::Ref<SP_SceneCard>>> cards = ActiveSceneCards();
    // A tween that is present but disabled counts as finished. Hidden cards are not in this list,
    // so a card waiting for the caption cannot block the touch that it depends on.
    for (uintptr_t i = 0; cards != nullptr && i < cards->Length(); ++i)
    {
        GameObject* go = cards->Data()[i]->get_gameObject();
        zunda::TweenPosition* move = go->GetComponent<zunda::TweenPosition>();
        TweenAlphaGroup* fade = go->GetComponent<TweenAlphaGroup>();
        if ((move != nullptr && move->get_enabled()) || (fade != nullptr && fade->get_enabled()))
            return false;
    }
    return true;
}

void StoryEventManager::NextClick()
{
    // Touches are ignored until the title is over and the cards stand still, so a fast player
    // cannot change scene in the middle of a slide.
    if (!EndTitleEffect || !IsEndSceneCardMoveEffect())
        return;
    // The index is raised before it is compared. Starting from 0 with three caption rows, two
    // touches lead to captions 1 and 2 and the third gives 3, which moves on to the next scene.
    // The second condition makes sure that a caption object is really waiting.
    ++CaptionIndex;
    if (CaptionIndex < m_CaptionDataList->get_Count() && m_SceneCaptionList->get_Count() > 1)
        ShowNextCaption();
    else
        SetNextScene();
}

void StoryEventManager::SkipBtnClick()
{
    // Saved before the end action runs, because that action may clear the story and with it
    // m_ScenarioMatchData.
    if (m_ScenarioMatchData != nullptr)
        SaveKeyValue(m_ScenarioMatchData->get_ID(), m_ScenarioMatchData->get_EventTime());
    RunEndAction();
    // m_eStateUse is read after the end action. If that action has cleared the story, the state is
    // NOTHING and the clearing is not done twice.
    if (m_eStateUse == eSTATEUSE::REVIEW)
        AllClearCurrentStoryEvent();
    UnloadAdditionAtlas();
    LoadSceneManager* scenes = LoadSceneManager::get_Instance();
    if (!brask::IsAlive(scenes) || scenes->eLoadScene != eSCENE::MAIN)
        DetachZundaAnchor();
}

void StoryEventManager::LogBtnClick()
{
    // The popup is made at the first press and switched on again at later ones.
    // AllClearCurrentStoryEvent drops the reference, so the next story gets a popup of its own.
    if (brask::IsAlive(m_CaptionListPopupObject.Get()))
        m_CaptionListPopupObject->SetActive(true);
    else
        m_CaptionListPopupObject = AddStoryPrefab(c_strCaptionListPrefab, Vector3(0.0f, 0.0f, -20.0f));
}

void StoryEventManager::RunEndAction()
{
    // The local reference keeps the action alive during the call, since the action may start
    // another story or clear this one, and a start sets the field to null.
    if (brask::Ref<System::Action> action = m_EndActionStoryEventProc.Get(); action != nullptr)
        action->Invoke();
}

// ---- The sequence

GameObject* StoryEventManager::AddStoryPrefab(const char* path, Vector3 localPosition)
{
    // Null means that the prefab is missing or could not be added, so callers must test the result
    // before they use it.
    brask::Ref<KestoEngine::Object> prefab = KestoEngine::Resources::Load(Str(path));
    if (prefab == nullptr)
    {
        KestoEngine::Debug::LogError(
            Str((std::string("StoryEventManager: no prefab \"") + path + "\" in the resources").c_str()));
        return nullptr;
    }
    GameObject* go = AddPrefabObject(reinterpret_cast<GameObject*>(prefab.Get()));
    if (go != nullptr)
        go->get_transform()->set_localPosition(localPosition);
    return go;
}

void StoryEventManager::SetFirstScene(Scene* SceneData)
{
    // Signs the manager up for the back button. AllClearCurrentStoryEvent takes back both calls,
    // so they have to stay a pair.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
    {
        back->AddObject(this);
        back->set_Waiting(true);
    }
    if (SceneData->get_Title() != nullptr)
    {
        // The loader has to run first, because the title part searched for below is made by it.
        AddLoader(SceneData->get_Title());
        // The title part's fade ends the title sequence.
        if (SP_Title* title = GetCurComponent<SP_Title>())
            if (TweenAlphaGroup* fade = title->get_gameObject()->GetComponent<TweenAlphaGroup>())
                fade->onFinished = zunda::UITweener::OnFinished::Create(this, "EndMoveOutTitle");
    }
    // The background already stands behind the title. For this reason SetScene leaves it out when
    // it is told that this is the first scene.
    if (SceneData->get_Background() != nullptr)
        AddLoader(SceneData->get_Background());
    CreateTitleEffect();
    CreateMenu();
    LoadAdditionAtlas();
    // The music from before the story stops here; the scene's own BGM row is loaded later by
    // SetScene, once the title has gone.
    if (CSoundManager* sound = CSoundManager::get_Instance(); brask::IsAlive(sound))
        sound->StopBGM();
}

void StoryEventManager::CreateTitleEffect()
{
    m_TitleEffectObject = AddStoryPrefab(c_strTitleEffectPrefab, Vector3(0.0f, 0.0f, -3.0f));
    if (m_TitleEffectObject == nullptr)
        return;
    // The effect is turned by 45 degrees as a whole, so moves made by its pieces in local
    // coordinates run diagonally across the screen.
    m_TitleEffectObject->get_transform()->set_localRotation(KestoEngine::Quaternion::Euler(0.0f, 0.0f, 45.0f));
    // The end of its centre move sends the effect's pieces back out.
    if (StoryEventTitleEffect* effect = m_TitleEffectObject->GetComponent<StoryEventTitleEffect>())
        if (brask::IsAlive(effect->CenterTwPos.Get()))
            effect->CenterTwPos->onFinished = zunda::UITweener::OnFinished::Create(this, "EndTitleCenterMove");
}

void StoryEventManager::CreateMenu()
{
    AddStoryPrefab(c_strMenuPrefab, Vector3(0.0f, 0.0f, -10.0f));
}

void StoryEventManager::EndTitleCenterMove(zunda::UITweener* tween)
{
    // The callback is removed first, as this tween may be among those played again below and would
    // otherwise call this method a second time.
    if (tween != nullptr)
        tween->onFinished = nullptr;
    if (!brask::IsAlive(m_TitleEffectObject.Get()))
        return;
    brask::Ref<brask::Array<brask::Ref<zunda::TweenPosition>>> moves =
        m_TitleEffectObject->GetComponentsInChildren<zunda::TweenPosition>(true);
    for (uintptr_t i = 0; moves != nullptr && i < moves->Length(); ++i)
    {
        zunda::TweenPosition* move = moves->Data()[i].Get();
        // The pieces wait 0.8 seconds at the centre, then run their moves backwards, which takes
        // them out the way they came in.
        move->delay = 0.8f;
        move->Play(false);
        move->Reset();
    }
}

// Opens NextClick by setting EndTitleEffect and only then fills the scene. Cards, captions and
// music therefore do not appear while the title is still up.
void StoryEventManager::EndMoveOutTitle(zunda::UITweener* tween)
{
    EndTitleEffect = true;
    SetScene(m_SceneData.Get(), true);
}

void StoryEventManager::SetScene(Scene* SceneData, bool bFirstScene)
{
    if (SceneData->get_EffScreen() != 0)
        SetSceneEffectScreen(SceneData->get_EffScreen());
    // Removes the previous scene's loaders before new ones are added; done later, it would take
    // the new ones too. The parts they made are separate child objects, so a character can stay on
    // stage from one scene to the next.
    DestroyLoaders(m_ParentCurObject.Get());
    if (AdditionList* additions = SceneData->get_Addition())
        for (int32_t i = 0; i < additions->get_Count(); ++i)
            AddLoader(additions->get_Item(i).Get());
    if (SceneData->get_Background() != nullptr && !bFirstScene)
        AddLoader(SceneData->get_Background());
    if (SceneData->get_BGM() != nullptr)
        AddLoader(SceneData->get_BGM());
    if (CaptionList* captions = SceneData->get_Caption())
        for (int32_t i = 0; i < captions->get_Count(); ++i)
            AddLoader(captions->get_Item(i).Get(), i);
    // Has to come before the cards. It makes the new caption element 0, and a card set afterwards
    // asks GetCurrentCaptionCardID whether it is the speaker to find its place. With the steps
    // swapped, cards would be placed for the previous speaker.
    if (!bFirstScene)
        ShowNextCaption();
    if (SceneCardList* cards = SceneData->get_SceneCard())
        for (int32_t i = 0; i < cards->get_Count(); ++i)
            AddLoader(cards->get_Item(i).Get());
}

// Builds the loader's name from the row's class: a row of class SceneCard is served by
// SE_SceneCard. The subclass test is what makes the cast below valid. A row without a loader is
// logged and left out, and the rest of the scene goes on.
SE_Common* StoryEventManager::NewLoader(brask::Object* row)
{
    const std::string name = std::string("SE_") + brask_class_get_name(row->GetClass());
    BraskClass* klass = FindGameClass(Str(name.c_str()));
    if (klass == nullptr || !klass->IsSubclassOf(SE_Common::StaticClass()))
    {
        KestoEngine::Debug::LogError(
            Str(("StoryEventManager: no loader \"" + name + "\" for the scene's row; it is not shown").c_str()));
        return nullptr;
    }
    return static_cast<SE_Common*>(m_ParentCurObject->AddComponent(KestoEngine::TypeOfClass(klass)));
}

void StoryEventManager::AddLoader(brask::Object* row)
{
    if (SE_Common* loader = NewLoader(row))
        loader->SetData(row);
}

// The variant for captions, whose loader is also told the caption's place within the scene.
void StoryEventManager::AddLoader(brask::Object* row, int32_t index)
{
    if (SE_Common* loader = NewLoader(row))
        loader->SetData(row, index);
}

void StoryEventManager::ShowNextCaption()
{
    // Element 0 is the caption on screen; element 1 the next one.
    if (m_SceneCaptionList->get_Count() < 2)
    {
        // A scene set up without captions: the caption on screen stays until the next touch.
        return;
    }
    GameObject* next = m_SceneCaptionList->get_Item(1).Get();
    if (brask::IsAlive(next))
        next->SetActive(true);
    // The speaker is taken from the next caption directly, because element 0 of the list is still
    // the old one at this point.
    SetDisableNoCaptionSceneCard(CaptionCardIDOf(next));
    // The local reference holds the old caption after RemoveAt has dropped it from the list, so it
    // can still be destroyed.
    brask::Ref<GameObject> shown = m_SceneCaptionList->get_Item(0).Get();
    m_SceneCaptionList->RemoveAt(0);
    DestroyObject(shown.Get());
    // A shake that lasts until the next caption stops.
    brask::Ref<brask::Array<brask::Ref<SP_SceneCard>>> cards = ActiveSceneCards();
    for (uintptr_t i = 0; cards != nullptr && i < cards->Length(); ++i)
        cards->Data()[i]->InitSceneCardByNextCaption();
}

// Takes the first scene in the list whose order is above m_Step, so gaps are fine but the list
// must be sorted. Orders 1, 2, 4 play in full; with 1, 3, 2 the story would go from 1 to 3 and end
// without showing 2.
void StoryEventManager::SetNextScene()
{
    m_SceneData = nullptr;
    SceneList* scenes = m_ScenarioMatchData != nullptr ? m_ScenarioMatchData->get_Scene() : nullptr;
    for (int32_t i = 0; scenes != nullptr && i < scenes->get_Count(); ++i)
    {
        Scene* scene = scenes->get_Item(i).Get();
        if (scene->get_Order() > m_Step)
        {
            m_SceneData = scene;
            m_Step = scene->get_Order();
            CurFirstScene = false;
            SetScene(scene, false);
            return;
        }
    }
    // The last scene has played: the story ends.
    RunEndAction();
    // A review clears its own stage. In GAME use the stage is left standing, and
    // AllClearStoryEvent is there to remove it.
    if (m_eStateUse == eSTATEUSE::REVIEW)
        AllClearCurrentStoryEvent();
    DetachZundaAnchor();
}

void StoryEventManager::SetSceneEffectScreen(int32_t nEffScreen)
{
    switch (static_cast<eSE_SCENEEFFECT>(nEffScreen))
    {
        case eSE_SCENEEFFECT::SHAKE:
        {
            // The shake component is kept and used again by later scenes, so it is enabled before
            // the start in case an earlier shake left it switched off.
            CCameraShakeLocal* shake = m_ParentCurObject->GetComponent<CCameraShakeLocal>();
            if (shake == nullptr)
                shake = m_ParentCurObject->AddComponent<CCameraShakeLocal>();
            brask::Ref<CCameraShakeLocal>(shake)->set_enabled(true);
            shake->StartShake(16.0f, false);
            break;
        }
        case eSE_SCENEEFFECT::FORCE:
            // The zoom lies at depth -15 and is enlarged by half. Nothing is scaled when the
            // prefab cannot be loaded.
            if (GameObject* zoom = AddStoryPrefab(c_strEffectZoomPrefab, Vector3(0.0f, 0.0f, -15.0f)))
                zoom->get_transform()->set_localScale(Vector3(1.5f, 1.5f, 1.5f));
            break;
        default: break;
    }
}

void StoryEventManager::LoadAdditionAtlas()
{
    // Empties both lists first, so that they hold just the atlases of the story now starting.
    UnloadAdditionAtlas();
    StartCoroutine(LoadAtlasCoroutine());
}

atlasbundles::Target StoryEventManager::AtlasTarget()
{
    // The two end names are looked up as text and must match methods in Register. The lists are
    // shared with the loader, so what it adds there is found by GetAtlas and let go by
    // UnloadAdditionAtlas.
    atlasbundles::Target target;
    target.owner = this;
    target.downloadEnd = "EndStoryAtlasDownLoad";
    target.refetchEnd = "EndLoadAtlas";
    target.atlases = AdditionAtlasList;
    target.bundles = AdditionAssetBundleList;
    target.frameAfterLoad = true;
    return target;
}

brask::Enumerator StoryEventManager::LoadAtlasCoroutine()
{
    co_yield StartCoroutine(atlasbundles::Walk(AtlasTarget(), c_strAdditionFilePrefix, nullptr));
}

brask::Enumerator StoryEventManager::LoadAddition(brask::String* filename)
{
    // A coroutine outlives the call that started it, so the name is held by a reference instead of
    // the bare pointer from the argument.
    brask::Ref<brask::String> name = filename;
    co_yield StartCoroutine(atlasbundles::Load(AtlasTarget(), name.Get(), nullptr));
}

// Continues with the load once a download has ended. EndLoadAtlas does the same after a file was
// fetched again.
void StoryEventManager::EndStoryAtlasDownLoad(brask::String* filename)
{
    StartCoroutine(LoadAddition(filename));
}

void StoryEventManager::EndLoadAtlas(brask::String* filename)
{
    StartCoroutine(LoadAddition(filename));
}

void StoryEventManager::UnloadAdditionAtlas()
{
    atlasbundles::Release(AdditionAtlasList.Get(), AdditionAssetBundleList.Get());
}

// ---- Clearing

void StoryEventManager::AllClearCurrentStoryEvent()
{
    UnloadAdditionAtlas();
    // Marks the story as seen, for reviews too, and must come before m_ScenarioMatchData is set to
    // null further down. After a skip the same mark is simply written again.
    if (m_ScenarioMatchData != nullptr)
        SaveKeyValue(m_ScenarioMatchData->get_ID(), m_ScenarioMatchData->get_EventTime());
    if (brask::IsAlive(m_ParentCurObject.Get()))
    {
        Transform* cur = m_ParentCurObject->get_transform();
        // Counting upward relies on Destroy leaving the list of children unchanged during the
        // loop. If children vanished at once, every second one would be skipped.
        for (int32_t i = 0; i < cur->get_childCount(); ++i)
            DestroyObject(cur->GetChild(i)->get_gameObject());
        DestroyLoaders(m_ParentCurObject.Get());
    }
    m_SceneCaptionList->Clear();
    m_CaptionDataList->Clear();
    // A step of 0 is what the story player's first hook reads as idle, so another story can be
    // started from here on.
    m_Step = 0;
    m_ScenarioMatchData = nullptr;
    m_SceneData = nullptr;
    m_TitleEffectObject = nullptr;
    m_CaptionListPopupObject = nullptr;
    m_MainTitle = brask::String::Empty();
    m_SubTitle = brask::String::Empty();
    m_eStateUse = eSTATEUSE::NOTHING;
    CaptionIndex = 0;
    CurFirstScene = false;
    EndTitleEffect = false;
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
    {
        back->RemoveObject(this);
        back->set_Waiting(false);
    }
    // The lobby page's music comes back.
    if (ModesLobby* lobby = ModesLobby::Running())
        if (CSoundManager* sound = CSoundManager::get_Instance(); brask::IsAlive(sound))
            sound->PlayBGM(lobby->get_CurPage());
}

void StoryEventManager::Register(brask::ClassBuilder<StoryEventManager>& c)
{
    using Self = StoryEventManager;
    // The callbacks bound in this class, such as EndTitleCenterMove, EndMoveOutTitle and the two
    // atlas ends, are found by these strings; a rename has to change both.
    c.Name("", "StoryEventManager")
        .Field("m_transform", &Self::m_transform, BRASK_FIELD_PRIVATE)
        .Field("m_ScenarioMatchData", &Self::m_ScenarioMatchData, BRASK_FIELD_PRIVATE)
        .Field("m_SceneData", &Self::m_SceneData, BRASK_FIELD_PRIVATE)
        .Field("m_Step", &Self::m_Step)
        .Field("AdditionAtlasList", &Self::AdditionAtlasList)
        .Field("AdditionAssetBundleList", &Self::AdditionAssetBundleList)
        .Field("m_eStateUse", &Self::m_eStateUse, BRASK_FIELD_PRIVATE)
        .Field("m_EndActionStoryEventProc", &Self::m_EndActionStoryEventProc, BRASK_FIELD_PRIVATE)
        .Field("m_CaptionDataList", &Self::m_CaptionDataList)
        .Field("m_SceneCaptionList", &Self::m_SceneCaptionList)
        .Field("m_ParentCurObject", &Self::m_ParentCurObject, BRASK_FIELD_PRIVATE)
        .Field("m_MainTitle", &Self::m_MainTitle)
        .Field("m_SubTitle", &Self::m_SubTitle)
        .Field("m_TitleEffectObject", &Self::m_TitleEffectObject, BRASK_FIELD_PRIVATE)
        .Field("m_CaptionListPopupObject", &Self::m_CaptionListPopupObject, BRASK_FIELD_PRIVATE)
        .Field("CaptionIndex", &Self::CaptionIndex)
        .Field("CurFirstScene", &Self::CurFirstScene)
        .Field("EndTitleEffect", &Self::EndTitleEffect)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("Initialize", &Self::Initialize)
        .Method("NextClick", &Self::NextClick)
        .Method("SkipBtnClick", &Self::SkipBtnClick)
        .Method("LogBtnClick", &Self::LogBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("AllClearStoryEvent", &Self::AllClearStoryEvent)
        .Method("EndActionCaptionTypeWirterEffect", &Self::EndActionCaptionTypeWirterEffect)
        .Method("EndTitleCenterMove", &Self::EndTitleCenterMove)
        .Method("EndMoveOutTitle", &Self::EndMoveOutTitle)
        .Method("EndStoryAtlasDownLoad", &Self::EndStoryAtlasDownLoad)
        .Method("EndLoadAtlas", &Self::EndLoadAtlas);
}

} // namespace game

// As with the two enums below, the type given here must agree with the enum's own underlying type.
BRASK_ENUM_REGISTER(game::eSE_SCENEEFFECT)
{
    c.Name("", "eSE_SCENEEFFECT").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::eSE_BGTYPE)
{
    c.Name("", "eSE_BGTYPE").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::eSTATEUSE)
{
    c.Name("", "eSTATEUSE").EnumOf<int32_t>();
}

namespace game
{
namespace
{
// The story player as the match screens below the game modes reach it (game/player
// StoryEventService): the one manager, made when first asked for.
const stories::StoryPlayerHooks kStoryPlayer = {
    []() {
        // Attaches the stage to the anchor and reports whether the player is free. A running story
        // has its scene's order in m_Step, so a scene of order 0 would look like no story at all.
        StoryEventManager* story = StoryEventManager::get_Instance();
        story->Initialize();
        return story->m_Step == 0;
    },
    [](int32_t matchBaseId, eSE_TIME time) {
        // Clears the end action as it starts, which is why the hook that sets the action has to be
        // called after this one.
        return StoryEventManager::get_Instance()->ExecuteProcStart(matchBaseId, time);
    },
    [](System::Action* endAction) { StoryEventManager::get_Instance()->SetProcEndAction(endAction); },
};
} // namespace

// The classes of this file, for the library's registration list; the story player installs
// itself for the screens below it.
void RegisterStoryEventManagerClasses()
{
    brask::ClassOf<StoryEventManager>();
    // Hands over a pointer to a constant with static lifetime, so it stays valid while the program
    // runs. No manager is made here; that happens when a hook is first called.
    stories::SetStoryPlayerHooks(&kStoryPlayer);
}
} // namespace game
