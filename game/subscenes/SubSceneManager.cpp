/*
 * Loads, shows and unloads sub-scenes, one per kind, through a single live manager. A load request
 * leaves a record of parent and covered object, then asks the engine for the level named in the
 * kinds' table; the root component of that level picks the record up in its Awake, places itself,
 * registers with the manager and shows itself. A coroutine polls for that registration and then
 * runs the caller's completion action. A kind that is already registered is shown again without a
 * new load. Unloading hides the root, uncovers what it covered, forgets the kind's entries and
 * destroys the object.
 */
#include "game/subscenes/SubSceneManager.h"

#include <map>
#include <memory>
#include <string>

#include "game/messages/CardsMessages.gen.h"
#include "game/player/ServerLink.h"
#include "game/player/CardTeamReplies.h" // BuildCardList
#include "game/player/Inventory.h"
#include "game/subscenes/SubSceneCards.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/Vector.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
brask::String* S(const char* text)
{
    return brask::String::New(text);
}

// The completion actions of the loads in flight, by the id their coroutine carries (native
// functions stay out of the collected coroutine frame).
std::map<int32_t, SubSceneManager::OnLoadComplete>& PendingCompletions()
{
    static std::map<int32_t, SubSceneManager::OnLoadComplete> pending;
    return pending;
}
// Incremented before use, so the first id is 1. Clearing the pending table leaves the counter
// alone: if ids 1 and 2 are dropped, the next load gets 3, and a coroutine still carrying 2 cannot
// pick up a newer caller's action.
int32_t s_NextCompletionId = 0;

// Asks the engine for the sub-scene's level, added to the scene; false when the engine cannot load
// it (a level the build does not hold), which the engine has already reported.
bool EngineSceneLoad(brask::String* name, bool isAsync)
{
    // The last argument is the inverse of the kind's flag: MAIL (false) passes true, PVP (true)
    // passes false. The returned operation is only tested for null; the end of the load is noticed
    // when the level's root registers itself.
    return KestoEngine::Application::LoadLevelAsync(name, -1, true, !isAsync) != nullptr;
}

// The live manager as the code below the lobby reaches it.
class LiveSubScenes final : public SubScenes
{
public:
    KestoEngine::ZedaDurerurod* GetLoadedSubScene(eSUBSCENE eSubScene) override
    {
        SubSceneManager* manager = SubSceneManager::get_Instance();
        return manager != nullptr ? manager->GetLoadedSubScene(eSubScene) : nullptr;
    }
    void LoadSubScene(eSUBSCENE eSubScene, KestoEngine::Transform* parent,
                      std::function<void(KestoEngine::ZedaDurerurod*)> onLoadCompleteFunc,
                      KestoEngine::GameObject* hideSceneObj) override
    {
        SubSceneManager* manager = SubSceneManager::get_Instance();
        if (manager == nullptr)
            return;
        SubSceneManager::OnLoadComplete complete;
        // An empty action has to stay empty. Wrapped in the lambda it would test as set, so the
        // manager would start a coroutine for it and the final call would throw
        // std::bad_function_call.
        if (onLoadCompleteFunc)
            complete = [f = std::move(onLoadCompleteFunc)](SubScene* loaded) { f(loaded); };
        manager->LoadSubScene(eSubScene, parent, std::move(complete), hideSceneObj);
    }
    void UnloadSubScene(eSUBSCENE eSubScene, bool bDestory) override
    {
        if (SubSceneManager* manager = SubSceneManager::get_Instance())
            manager->UnloadSubScene(eSubScene, bDestory);
    }
    bool get_IsLoadingSpinObjOn() override
    {
        SubSceneManager* manager = SubSceneManager::get_Instance();
        return manager != nullptr && manager->get_IsLoadingSpinObjOn();
    }
};
// Holds no manager pointer; each call looks up the current instance, so one static object serves
// successive managers. Awake publishes its address and OnDestroy withdraws it.
LiveSubScenes s_LiveSubScenes;

// One kind's load settings. The flag decides both how the level is requested and whether the
// loading spinner is shown meanwhile.
struct KindRow
{
    eSUBSCENE kind;
    const char* name;
    bool isAsync;
};
// Source of both the level names and the records Awake builds. The name goes to the engine exactly
// as written, upper and lower case included.
constexpr KindRow kKinds[] = {
    {eSUBSCENE::MAIL, "mail", false},
    {eSUBSCENE::COLLECTION, "collection", false},
    {eSUBSCENE::TRANSFER_MARKET, "transfer_market", false},
    {eSUBSCENE::FRIEND, "friend", false},
    {eSUBSCENE::PROFILE, "profile", false},
    {eSUBSCENE::SPONSOR, "sponsor", false},
    {eSUBSCENE::MANAGEMENT, "management", false},
    {eSUBSCENE::MANAGEMENT_SELECTION, "management_selection", true},
    {eSUBSCENE::ALLSTAR, "allstar", false},
    {eSUBSCENE::CARDMANAGE, "CardManage", true},
    {eSUBSCENE::GACHA, "Gacha", false},
    {eSUBSCENE::TEAM_PREVIEW, "team_preview", false},
    {eSUBSCENE::PACKAGE_BONUS, "package_bonus", false},
    {eSUBSCENE::PACKAGE_MONTHLY, "package_monthly", false},
    {eSUBSCENE::PACKAGE_DAILY, "package_daily", false},
    {eSUBSCENE::PVP, "pvp", true},
    {eSUBSCENE::SPECIAL_SCHEDULE, "special_schedule", true},
    {eSUBSCENE::MATCHINFO, "matchinfo", true},
    {eSUBSCENE::VIP_STORE, "vip_store", false},
    {eSUBSCENE::PACKAGE_1YEAR, "package_1year", false},
    {eSUBSCENE::PACKAGE_30DAYS, "package_30days", false},
    {eSUBSCENE::SKIN_STORE, "skin_store", false},
    {eSUBSCENE::CLUB, "club", false},
    {eSUBSCENE::RECALL, "recall", false},
};
} // namespace

// Linear search over the table; a kind without a row gives null, so callers must test the result.
const char* SubSceneLevelName(eSUBSCENE kind)
{
    for (const KindRow& row : kKinds)
        if (row.kind == kind)
            return row.name;
    return nullptr;
}

// ---- Records ---------------------------------------------------------------------------------
SubSceneData* SubSceneData::New(eSUBSCENE subScene, const char* name, BraskClass* subSceneType, bool isAsync)
{
    SubSceneData* data = brask::NewObject<SubSceneData>();
    data->m_eSubScene = subScene;
    data->m_Name = S(name);
    data->m_SubSceneType = subSceneType;
    data->m_IsAsync = isAsync;
    return data;
}

SubSceneLoadData* SubSceneLoadData::New(KestoEngine::Transform* parent, KestoEngine::GameObject* hideSceneObj)
{
    SubSceneLoadData* data = brask::NewObject<SubSceneLoadData>();
    data->SetData(parent, hideSceneObj);
    return data;
}

// Overwrites both values, so a repeated request with a null covered object also clears the one
// left by the request before.
void SubSceneLoadData::SetData(KestoEngine::Transform* parent, KestoEngine::GameObject* hideSceneObj)
{
    m_Parent = parent;
    m_HideSceneObj = hideSceneObj;
}

// ---- Manager ---------------------------------------------------------------------------------
void SubSceneManager::ResetForTests()
{
    // Unlike OnDestroy, this also drops the shared kinds' table, so the next Awake builds it
    // afresh.
    s_Instance = nullptr;
    s_SubSceneDataDic = nullptr;
    PendingCompletions().clear();
    SubScenes::set_Instance(nullptr);
}

// Creates the three per-manager maps on first use. They are made together, so testing one stands
// for all; a map added later belongs in the same block. Methods that touch the maps call this
// first and so do not depend on Awake having run.
void SubSceneManager::Maps()
{
    if (m_LoadedSubSceneDic == nullptr)
    {
        m_LoadedSubSceneDic = LoadedMap::New();
        m_SubSceneLoadDataDic = LoadDataMap::New();
        m_SubSceneLoadSubData = SubDataMap::New();
    }
}

void SubSceneManager::Awake()
{
    Maps();
    // The table is static and survives OnDestroy, so a later manager reuses it instead of building
    // it again.
    if (s_SubSceneDataDic == nullptr)
    {
        brask::Ref<DataMap> table = DataMap::New();
        for (const KindRow& row : kKinds)
            table->Add(row.kind, SubSceneData::New(row.kind, row.name, CardClassOf(row.kind), row.isAsync));
        s_SubSceneDataDic = table.Get();
    }
    s_Instance = this;
    SubScenes::set_Instance(&s_LiveSubScenes);
}

void SubSceneManager::OnDestroy()
{
    // The maps are emptied without calling OnUnload on the sub-scenes in them. Clearing the
    // pending actions makes a coroutine that still resumes find no entry for its id and end
    // quietly.
    Maps();
    m_LoadedSubSceneDic->Clear();
    m_SubSceneLoadDataDic->Clear();
    m_SubSceneLoadSubData->Clear();
    // Cleared whichever manager holds it: a manager that took over is forgotten too.
    s_Instance = nullptr;
    SubScenes::set_Instance(nullptr);
    PendingCompletions().clear();
}

bool SubSceneManager::get_IsLoadingSpinObjOn()
{
    return m_LoadingSpinObject != nullptr && m_LoadingSpinObject->get_activeSelf();
}

void SubSceneManager::set_IsLoadingSpinObjOn(bool value)
{
    if (m_LoadingSpinObject != nullptr)
        m_LoadingSpinObject->SetActive(value);
}

// Ends in one of four ways: put off until the card list arrives, shown again at once, failed with
// a logged error, or started with the completion action left to a coroutine. The action therefore
// runs inside this call for a loaded kind, but in a later step for a fresh one, and not at all
// when the level cannot be loaded.
void SubSceneManager::LoadSubScene(eSUBSCENE eSubScene, KestoEngine::Transform* parent,
                                   OnLoadComplete onLoadCompleteFunc, KestoEngine::GameObject* hideSceneObj)
{
    Maps();
    Inventory& inventory = Inventory::get_Instance();
    if (eSubScene == eSUBSCENE::CARDMANAGE && !inventory.IsInit())
    {
        // The same call again once the card list has arrived; the parent and the covered object
        // wait in a record held through a handle (the inventory's action is native memory).
        auto keep = std::make_shared<brask::GCHandle>(SubSceneLoadData::New(parent, hideSceneObj));
        // The manager is looked up again when the list arrives, since this one may be gone by
        // then. The repeated call goes through the same IsInit test before it gets any further.
        inventory.set_OnRecvCardListFunc([eSubScene, keep, onLoadCompleteFunc]() {
            SubSceneManager* manager = SubSceneManager::get_Instance();
            auto* data = static_cast<SubSceneLoadData*>(keep->Target());
            if (manager != nullptr && data != nullptr)
                manager->LoadSubScene(eSubScene, data->get_Parent(), onLoadCompleteFunc, data->get_HideSceneObj());
        });
        ServerLink::ReqSendMsg(BuildCardList(), false);
        return;
    }
    // Written before the engine is asked for the level, because the root's Awake reads this record
    // to find its parent and the object to cover.
    brask::Ref<SubSceneLoadData> loadData;
    if (m_SubSceneLoadDataDic->TryGetValue(eSubScene, loadData) && loadData != nullptr)
        loadData->SetData(parent, hideSceneObj);
    else
        m_SubSceneLoadDataDic->set_Item(eSubScene, SubSceneLoadData::New(parent, hideSceneObj));

    brask::Ref<SubScene> loaded;
    if (m_LoadedSubSceneDic->TryGetValue(eSubScene, loaded) && loaded != nullptr)
    {
        // Showing again passes on only the object to cover. The parent is applied in the root's
        // Awake, so a different parent given here is recorded but does not move the sub-scene.
        loaded->OnLoad(hideSceneObj);
        if (onLoadCompleteFunc)
            onLoadCompleteFunc(loaded.Get());
        return;
    }
    // The record comes from the table Awake fills, so the manager must have awakened and the kind
    // must have a row there.
    brask::Ref<SubSceneData> data = SubSceneDataDic()->get_Item(eSubScene);
    if (data->get_IsAsync())
        set_IsLoadingSpinObjOn(true);
    if (!EngineSceneLoad(data->get_Name(), data->get_IsAsync()))
    {
        // Nothing will register: the spinner goes off and no completion waits for the kind.
        KestoEngine::Debug::LogError(
            S(("SubSceneManager: the sub-scene \"" + data->get_Name()->ToUTF8() + "\" cannot be loaded").c_str()));
        if (data->get_IsAsync())
            set_IsLoadingSpinObjOn(false);
        return;
    }
    if (onLoadCompleteFunc)
    {
        // The action is stored before the coroutine starts, as the coroutine carries only the id
        // and looks the action up by it.
        const int32_t id = ++s_NextCompletionId;
        PendingCompletions()[id] = std::move(onLoadCompleteFunc);
        StartCoroutine(CheckLoadCompleteRoutine(eSubScene, id));
    }
}

brask::Enumerator SubSceneManager::CheckLoadCompleteRoutine(eSUBSCENE eSubScene, int32_t callbackId)
{
    // Yields before the first test, so the action never runs within the LoadSubScene call, even if
    // the root registered during it.
    do
        co_yield nullptr;
    while (GetLoadedSubScene(eSubScene) == nullptr);
    auto it = PendingCompletions().find(callbackId);
    if (it == PendingCompletions().end())
        co_return;
    // Moved out and erased before it is called, so the action runs once and may itself start
    // another load that adds to the table.
    OnLoadComplete complete = std::move(it->second);
    PendingCompletions().erase(it);
    complete(GetLoadedSubScene(eSubScene));
}

// Called by the root's Awake. Registering the kind is what ends the coroutine's wait; for an
// asynchronous kind it also turns off the spinner that LoadSubScene turned on.
void SubSceneManager::OnLoadCompleteSubScene(eSUBSCENE eSubScene, SubScene* subSceneObj)
{
    Maps();
    m_LoadedSubSceneDic->set_Item(eSubScene, subSceneObj);
    brask::Ref<SubSceneData> data;
    if (SubSceneDataDic() != nullptr && SubSceneDataDic()->TryGetValue(eSubScene, data) && data != nullptr &&
        data->get_IsAsync())
        set_IsLoadingSpinObjOn(false);
}

SubScene* SubSceneManager::GetLoadedSubScene(eSUBSCENE eSubScene)
{
    Maps();
    brask::Ref<SubScene> loaded;
    m_LoadedSubSceneDic->TryGetValue(eSubScene, loaded);
    return loaded != nullptr ? loaded.Get() : nullptr;
}

// Null when the kind was never requested or has been unloaded since.
SubSceneLoadData* SubSceneManager::GetSubSceneLoadData(eSUBSCENE eSubScene)
{
    Maps();
    brask::Ref<SubSceneLoadData> data;
    m_SubSceneLoadDataDic->TryGetValue(eSubScene, data);
    return data.Get();
}

// Keeps opening data for a kind. It can be added before the kind is loaded, and stays until it is
// removed explicitly, the kind is unloaded or the manager is destroyed.
void SubSceneManager::AddSubSceneSubData(eSUBSCENE eSubScene, brask::Object* SubData)
{
    Maps();
    m_SubSceneLoadSubData->Add(eSubScene, SubData);
}

// Reading does not consume the data; a caller that wants it used once has to remove it afterwards.
brask::Object* SubSceneManager::GetSubSceneSubData(eSUBSCENE eSubScene)
{
    Maps();
    brask::Ref<brask::Object> data;
    m_SubSceneLoadSubData->TryGetValue(eSubScene, data);
    return data.Get();
}

void SubSceneManager::RemoveSubSceneSubData(eSUBSCENE eSubScene)
{
    Maps();
    m_SubSceneLoadSubData->Remove(eSubScene);
}

void SubSceneManager::UnloadSubScene(eSUBSCENE eSubScene, bool bDestory)
{
    (void)bDestory;
    // A kind that is not loaded is left entirely alone, so opening data already waiting for it
    // survives this call.
    brask::Ref<SubScene> loaded = GetLoadedSubScene(eSubScene);
    if (loaded == nullptr)
        return;
    // Runs while the kind's entries are still in the maps, so an override of OnUnload can still
    // read its load record and opening data.
    loaded->OnUnload();
    m_LoadedSubSceneDic->Remove(eSubScene);
    m_SubSceneLoadDataDic->Remove(eSubScene);
    m_SubSceneLoadSubData->Remove(eSubScene);
    KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(loaded->get_gameObject()));
    KestoEngine::Resources::UnloadUnusedAssets();
}

// ---- Root component --------------------------------------------------------------------------
void SubScene::Awake()
{
    // Awake and OnLoad call each other, and the flag keeps that finite. It is set before OnLoad is
    // called, so OnLoad goes on to the showing instead of coming back here. Without a manager it
    // stays false and nothing is shown, which leaves a later OnLoad free to try again.
    if (m_IsAwaked)
        return;
    SubSceneManager* manager = SubSceneManager::get_Instance();
    if (manager == nullptr)
        return;
    m_IsAwaked = true;
    brask::Ref<SubSceneLoadData> loadData = manager->GetSubSceneLoadData(get_eSubScne());
    brask::Ref<KestoEngine::GameObject> hide;
    if (loadData != nullptr)
    {
        // Local position and scale are relative to the parent, so they are reset after it is set.
        // A root without a load record keeps the place its level gave it.
        brask::Ref<KestoEngine::Transform> self = get_transform();
        self->set_parent(loadData->get_Parent());
        self->set_localPosition(KestoEngine::Vector3(0, 0, 0));
        self->set_localScale(KestoEngine::Vector3(1, 1, 1));
        hide = loadData->get_HideSceneObj();
    }
    // Registered before it is shown, so an OnLoad override can already find this sub-scene through
    // the manager.
    manager->OnLoadCompleteSubScene(get_eSubScne(), this);
    OnLoad(hide.Get());
}

void SubScene::OnLoad(KestoEngine::GameObject* hideSceneObj)
{
    // Called too early, this hands over to Awake, which calls OnLoad again with the covered object
    // from the load record; the argument given here is not used in that case.
    if (!m_IsAwaked)
    {
        Awake();
        return;
    }
    m_HideSceneObj = hideSceneObj;
    // Null means the sub-scene covers nothing, and OnUnload then has nothing to bring back.
    if (m_HideSceneObj != nullptr)
        m_HideSceneObj->SetActive(false);
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
}

// Undoes OnLoad: the sub-scene is switched off first, then the object it covered comes back on.
// Destroying the object is left to the manager.
void SubScene::OnUnload()
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
    if (m_HideSceneObj != nullptr)
        m_HideSceneObj->SetActive(true);
}

void SubSceneData::Register(brask::ClassBuilder<SubSceneData>& c)
{
    c.Name("", "SubSceneData")
        .Field("m_eSubScene", &SubSceneData::m_eSubScene)
        .Field("m_Name", &SubSceneData::m_Name)
        .Field("m_IsAsync", &SubSceneData::m_IsAsync);
}

void SubSceneLoadData::Register(brask::ClassBuilder<SubSceneLoadData>& c)
{
    c.Name("", "SubSceneLoadData")
        .Field("m_Parent", &SubSceneLoadData::m_Parent)
        .Field("m_HideSceneObj", &SubSceneLoadData::m_HideSceneObj);
}

void SubSceneManager::Register(brask::ClassBuilder<SubSceneManager>& c)
{
    c.Name("", "SubSceneManager")
        .Field("m_LoadingSpinObject", &SubSceneManager::m_LoadingSpinObject)
        .Field("m_LoadedSubSceneDic", &SubSceneManager::m_LoadedSubSceneDic)
        .Field("m_SubSceneLoadDataDic", &SubSceneManager::m_SubSceneLoadDataDic)
        .Field("m_SubSceneLoadSubData", &SubSceneManager::m_SubSceneLoadSubData)
        .Method("Awake", &SubSceneManager::Awake)
        .Method("OnDestroy", &SubSceneManager::OnDestroy);
}

void SubScene::Register(brask::ClassBuilder<SubScene>& c)
{
    c.Name("", "SubScene")
        .Field("m_IsAwaked", &SubScene::m_IsAwaked)
        .Field("m_HideSceneObj", &SubScene::m_HideSceneObj)
        .Method("Awake", &SubScene::Awake);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eSUBSCENE)
{
    c.Name("", "eSUBSCENE").EnumOf<int32_t>();
}

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterSubSceneManagerClasses()
{
    brask::ClassOf<SubSceneManager>();
}
} // namespace game
