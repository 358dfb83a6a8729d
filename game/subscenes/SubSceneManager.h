#pragma once
// SubSceneManager: the screens of the main menu that live in scenes of their own (sub-scenes),
// loaded additively by scene name when first wanted, shown and hidden on demand and destroyed
// when closed. It knows every kind (its static table, built by the first manager that wakes),
// carries each kind's parent, covered object and one piece of opening data from the caller to the
// screen, and shows the loading spinner while a background load runs. SubScene is the component at
// the root of every sub-scene: it registers with the manager when it wakes, attaches itself under
// the requested parent and shows or hides its screen. Main thread only.
#include <cstdint>
#include <functional>

#include "game/core/SubScenes.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

BRASK_ENUM(game::eSUBSCENE)

namespace game
{
class SubScene;

// The scene name of a kind's level (null for NONE or a kind outside the table): the manager loads
// it by this name, and the content builder writes the level under it.
const char* SubSceneLevelName(eSUBSCENE kind);

// One kind's row: its scene name, the card class on the scene's root and whether it loads in the
// background with the spinner.
class SubSceneData : public brask::Object
{
    BRASK_CLASS(SubSceneData, brask::Object)
public:
    static SubSceneData* New(eSUBSCENE subScene, const char* name, BraskClass* subSceneType, bool isAsync);
    eSUBSCENE get_eSubScene() const { return m_eSubScene; }
    brask::String* get_Name() const { return m_Name.Get(); }
    BraskClass* get_SubSceneType() const { return m_SubSceneType; }
    bool get_IsAsync() const { return m_IsAsync; }

private:
    eSUBSCENE m_eSubScene;
    brask::Ref<brask::String> m_Name;
    BraskClass* m_SubSceneType;
    bool m_IsAsync;
};

// Where a kind's root is attached and which object it covers while shown (may be null).
class SubSceneLoadData : public brask::Object
{
    BRASK_CLASS(SubSceneLoadData, brask::Object)
public:
    static SubSceneLoadData* New(KestoEngine::Transform* parent, KestoEngine::GameObject* hideSceneObj);
    void SetData(KestoEngine::Transform* parent, KestoEngine::GameObject* hideSceneObj);
    KestoEngine::Transform* get_Parent() const { return m_Parent.Get(); }
    KestoEngine::GameObject* get_HideSceneObj() const { return m_HideSceneObj.Get(); }

private:
    brask::Ref<KestoEngine::Transform> m_Parent;
    brask::Ref<KestoEngine::GameObject> m_HideSceneObj;
};

class SubSceneManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SubSceneManager, KestoEngine::ZedaDurerurod)
public:
    using DataMap = System::Collections::Generic::Dictionary<eSUBSCENE, brask::Ref<SubSceneData>>;
    using LoadedMap = System::Collections::Generic::Dictionary<eSUBSCENE, brask::Ref<SubScene>>;
    using LoadDataMap = System::Collections::Generic::Dictionary<eSUBSCENE, brask::Ref<SubSceneLoadData>>;
    using SubDataMap = System::Collections::Generic::Dictionary<eSUBSCENE, brask::Ref<brask::Object>>;
    using OnLoadComplete = std::function<void(SubScene*)>;

    // The loading spinner (set in the scene; may be null).
    brask::Ref<KestoEngine::GameObject> m_LoadingSpinObject;

    static SubSceneManager* get_Instance() { return s_Instance.Get(); }
    // The kinds' table; null until the first manager wakes.
    static DataMap* SubSceneDataDic() { return s_SubSceneDataDic.Get(); }
    static void ResetForTests();

    void Awake();
    void OnDestroy();

    bool get_IsLoadingSpinObjOn();
    void set_IsLoadingSpinObjOn(bool value);

    // A kind outside the table raises the missing-key error. CARDMANAGE before the card list has
    // arrived asks for it and repeats this call when it is in.
    void LoadSubScene(eSUBSCENE eSubScene, KestoEngine::Transform* parent, OnLoadComplete onLoadCompleteFunc,
                      KestoEngine::GameObject* hideSceneObj);
    void OnLoadCompleteSubScene(eSUBSCENE eSubScene, SubScene* subSceneObj);
    SubScene* GetLoadedSubScene(eSUBSCENE eSubScene);
    SubSceneLoadData* GetSubSceneLoadData(eSUBSCENE eSubScene);
    // A second add for a kind that holds data raises the duplicate-key error and keeps the data.
    void AddSubSceneSubData(eSUBSCENE eSubScene, brask::Object* SubData);
    brask::Object* GetSubSceneSubData(eSUBSCENE eSubScene);
    void RemoveSubSceneSubData(eSUBSCENE eSubScene);
    void UnloadSubScene(eSUBSCENE eSubScene, bool bDestory);

private:
    brask::Enumerator CheckLoadCompleteRoutine(eSUBSCENE eSubScene, int32_t callbackId);
    void Maps();

    brask::Ref<LoadedMap> m_LoadedSubSceneDic;
    brask::Ref<LoadDataMap> m_SubSceneLoadDataDic;
    brask::Ref<SubDataMap> m_SubSceneLoadSubData;

    static inline brask::StaticRef<SubSceneManager> s_Instance;
    static inline brask::StaticRef<DataMap> s_SubSceneDataDic;
};

// The root component of a sub-scene, base of the entry cards.
class SubScene : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SubScene, KestoEngine::ZedaDurerurod)
public:
    virtual eSUBSCENE get_eSubScne() { return eSUBSCENE::NONE; }
    void Awake();
    virtual void OnLoad(KestoEngine::GameObject* hideSceneObj);
    virtual void OnUnload();
    bool get_IsAwaked() const { return m_IsAwaked; }

protected:
    bool m_IsAwaked;
    brask::Ref<KestoEngine::GameObject> m_HideSceneObj;
};
} // namespace game
