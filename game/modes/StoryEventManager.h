#pragma once
// StoryEventManager: the story-event player. A component singleton that lives across scenes and
// plays a match's scripted story over the current screen: a title, then scene after scene whose
// rows the loaders (SE_Common family) hand to the scene parts (SP_Common family) under its child
// "CurObjects". It keeps the captions shown so far for the caption log, the extra-picture atlases
// of the story, and the seen flags (one player preference per story).
//
// Sections: types and constants; life cycle; doors for the screens; services for the story parts;
// the sequence; clearing.
#include <cstdint>
#include <vector>

#include "game/core/AtlasBundles.h"
#include "game/core/Singleton.h"
#include "game/modes/StoryCardParts.h"
#include "game/tables/ScenarioTables.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UIAtlas;
class UITweener;
} // namespace zunda

namespace game
{
class SE_Common;

enum class eSE_SCENEEFFECT : int32_t
{
    NONE = 0,
    SHAKE = 1,
    FORCE = 2,
    MAX = 3,
};

enum class eSE_BGTYPE : int32_t
{
    NONE = 0,
    DARK = 1,
    LIGHT = 2,
    BLACK = 3,
    WHITE = 4,
    MAX = 5,
};

enum class eSTATEUSE : int32_t
{
    NOTHING = 0,
    REVIEW = 1,
    GAME = 2,
    MAX = 3,
};

class StoryEventManager : public SingletonBehaviour<StoryEventManager>
{
    BRASK_CLASS(StoryEventManager, SingletonBehaviour<StoryEventManager>)
public:
    using AtlasList = System::Collections::Generic::List<brask::Ref<zunda::UIAtlas>>;
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::Object>>;
    using GameObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;

    // How far a character who is not speaking stands outward.
    static constexpr float c_fCaptionCardRevisionX = 30.0f;
    // The seen flag's preference key: {0} the event time, {1} the scenario (match base) id.
    static constexpr const char* c_strStoryEventKey = "StoryEvent_{0}_{1}";
    static constexpr int32_t c_nLayer = 8;
    static constexpr const char* c_strTitleEffectPrefab = "Prefab/StoryEvent/StoryEventTitleEffect";
    static constexpr const char* c_strMenuPrefab = "Prefab/StoryEvent/StoryEventMenu";
    static constexpr const char* c_strEffectZoomPrefab = "Prefab/StoryEvent/EffectZoom";
    static constexpr const char* c_strCaptionListPrefab = "Prefab/StoryEvent/CaptionListPopup";
    static constexpr const char* c_strAdditionFilePrefix = "StoryEventAddition";

    // ---- Fields, in declaration order
    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<ScenarioMatch> m_ScenarioMatchData;
    brask::Ref<Scene> m_SceneData;
    int32_t m_Step;
    brask::Ref<AtlasList> AdditionAtlasList;
    brask::Ref<ObjectList> AdditionAssetBundleList;
    eSTATEUSE m_eStateUse;
    brask::Ref<System::Action> m_EndActionStoryEventProc;
    brask::Ref<CaptionList> m_CaptionDataList;
    brask::Ref<GameObjectList> m_SceneCaptionList;
    brask::Ref<KestoEngine::GameObject> m_ParentCurObject;
    brask::Ref<brask::String> m_MainTitle;
    brask::Ref<brask::String> m_SubTitle;
    brask::Ref<KestoEngine::GameObject> m_TitleEffectObject;
    brask::Ref<KestoEngine::GameObject> m_CaptionListPopupObject;
    int32_t CaptionIndex;
    bool CurFirstScene;
    bool EndTitleEffect;

    // The player; one that went with the screen it stood on (its anchor's scene was unloaded) is
    // made anew (a reference to a destroyed object counts as none).
    static StoryEventManager* get_Instance() { return SingletonBehaviour<StoryEventManager>::get_Instance(); }
    // Tests start without a player, as a fresh process would.
    static void ResetForTests() { SingletonBehaviour<StoryEventManager>::ResetForTests(); }

    // ---- Life cycle
    void Awake();
    void OnDestroy();

    // ---- Doors for the screens
    // Puts the player under the current screen's first active anchor, in front of it.
    void Initialize();
    // Starts the story of the match base id at that moment when it is due and not seen yet.
    bool ExecuteProcStart(int32_t match_base_id, eSE_TIME eTime);
    // Replays a story (no moment or seen check); false only when there is no such story.
    bool ExecuteProcStartReview(int32_t match_base_id, int32_t eventTime);
    // The action run once when the story ends or is skipped (both starts clear it).
    void SetProcEndAction(System::Action* EndStoryEvent) { m_EndActionStoryEventProc = EndStoryEvent; }
    // Whether the story has not been seen on this device.
    static bool IsValidKeyValue(int32_t MatchBaseID, int32_t eventTime);
    static void SaveKeyValue(int32_t MatchBaseID, int32_t eventTime);
    void AllClearStoryEvent();
    // The back key does nothing while a story plays.
    void AppBackButtonClick() {}

    // ---- Services for the story parts
    KestoEngine::GameObject* AddPrefabObject(KestoEngine::GameObject* PrefabObject);
    // The first T on "CurObjects" or its active descendants.
    template <class T> T* GetCurComponent()
    {
        return brask::IsAlive(m_ParentCurObject.Get()) ? m_ParentCurObject->GetComponentInChildren<T>() : nullptr;
    }
    // The first loaded story atlas holding a sprite of that name.
    zunda::UIAtlas* GetAtlas(brask::String* SprName);
    void AddCaption(Caption* CaptionData) { m_CaptionDataList->Add(CaptionData); }
    void AddSceneCaptionObject(KestoEngine::GameObject* SceneCaptionObject)
    {
        m_SceneCaptionList->Add(SceneCaptionObject);
    }
    void SetTitle(brask::String* MainTitle, brask::String* SubTitle)
    {
        m_MainTitle = MainTitle;
        m_SubTitle = SubTitle;
    }
    KestoEngine::GameObject* get_CurObjects() { return m_ParentCurObject.Get(); }
    // The speaker of the caption on screen; 0 when none shows.
    int32_t GetCurrentCaptionCardID();
    // Advances by one caption or one scene; nothing while the title plays or a card still moves
    // or fades.
    void NextClick();
    // A caption has finished typing (or a touch completed it): the cards that waited for it come
    // on or change, and the cards follow the speaker.
    void EndActionCaptionTypeWirterEffect();
    // ---- Character cards (active card parts under "CurObjects" only)
    SP_SceneCard* GetSamePosSceneCard(eSE_SCENECARD_POS ePos);
    SP_SceneCard* GetSameIDSceneCard(int32_t nID);
    // Each card steps in when its character speaks the caption, else back.
    void SetDisableNoCaptionSceneCard(int32_t nCardID);
    // False while the object of an active card carries a running move or fade.
    bool IsEndSceneCardMoveEffect();
    void SkipBtnClick();
    // Shows the caption log: made on first use, shown again after.
    void LogBtnClick();

    // ---- The sequence
    void SetFirstScene(Scene* SceneData);
    void SetScene(Scene* SceneData, bool bFirstScene);
    void SetNextScene();
    void ShowNextCaption();
    void EndTitleCenterMove(zunda::UITweener* tween);
    // The end of the title part's fade: the first scene is set up.
    void EndMoveOutTitle(zunda::UITweener* tween);
    void SetSceneEffectScreen(int32_t nEffScreen);
    // The loader "SE_" + the row's class name on "CurObjects", given the row.
    void AddLoader(brask::Object* row);
    void AddLoader(brask::Object* row, int32_t index);
    // The story's extra-picture atlases "StoryEventAddition1", 2, ...: the previous ones let go,
    // the stored ones loaded in number order, the ones only the patch list has fetched.
    void LoadAdditionAtlas();
    brask::Enumerator LoadAtlasCoroutine();
    // Loads one stored atlas file (checked against the patch list's MD5).
    brask::Enumerator LoadAddition(brask::String* filename);
    // A fetch of a file the device lacked, and a fetch of a stale file, have ended.
    void EndStoryAtlasDownLoad(brask::String* filename);
    void EndLoadAtlas(brask::String* filename);
    // Releases every loaded atlas and bundle.
    void UnloadAdditionAtlas();

    // ---- Clearing
    void AllClearCurrentStoryEvent();
    void AttachZundaAnchor();
    void DetachZundaAnchor();

private:
    bool BeginStory(eSTATEUSE use);
    SE_Common* NewLoader(brask::Object* row);
    void CreateTitleEffect();
    void CreateMenu();
    void RunEndAction();
    KestoEngine::GameObject* AddStoryPrefab(const char* path, KestoEngine::Vector3 localPosition);
    atlasbundles::Target AtlasTarget();
    brask::Array<brask::Ref<SP_SceneCard>>* ActiveSceneCards();
    // The card parts on the direct children of "CurObjects", active or not.
    std::vector<SP_SceneCard*> StageSceneCards();
};
} // namespace game
BRASK_ENUM(game::eSE_SCENEEFFECT)
BRASK_ENUM(game::eSE_BGTYPE)
BRASK_ENUM(game::eSTATEUSE)
