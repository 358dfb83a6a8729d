#pragma once
// The sub-scenes as code below the lobby reaches them: the kinds of sub-scene and the calls the
// message boxes and the back key make. The live SubSceneManager component (game/subscenes)
// answers them while it is alive; Instance reads null otherwise and callers go on without it.
#include <cstdint>
#include <functional>

namespace KestoEngine
{
class GameObject;
class Transform;
class ZedaDurerurod;
} // namespace KestoEngine

namespace game
{
enum class eSUBSCENE : int32_t
{
    NONE = 0,
    MAIL = 1,
    COLLECTION = 2,
    TRANSFER_MARKET = 3,
    FRIEND = 4,
    PROFILE = 5,
    SPONSOR = 6,
    MANAGEMENT = 7,
    MANAGEMENT_SELECTION = 8,
    ALLSTAR = 9,
    CARDMANAGE = 10,
    GACHA = 11,
    TEAM_PREVIEW = 12,
    PACKAGE_BONUS = 13,
    PACKAGE_MONTHLY = 14,
    PACKAGE_DAILY = 15,
    PVP = 16,
    SPECIAL_SCHEDULE = 17,
    MATCHINFO = 18,
    VIP_STORE = 19,
    PACKAGE_1YEAR = 20,
    PACKAGE_30DAYS = 21,
    SKIN_STORE = 22,
    CLUB = 23,
    RECALL = 24,
};
constexpr int32_t kSubSceneKindCount = 25;

class SubScenes
{
public:
    // Null while no sub-scene manager is alive.
    static SubScenes* get_Instance();
    static void set_Instance(SubScenes* subScenes);

    virtual ~SubScenes() = default;
    // The loaded sub-scene's root component, or null.
    virtual KestoEngine::ZedaDurerurod* GetLoadedSubScene(eSUBSCENE eSubScene) = 0;
    // Loads the screen under `parent`, hides `hideSceneObj` while it shows, then calls the action
    // with the loaded sub-scene.
    virtual void LoadSubScene(eSUBSCENE eSubScene, KestoEngine::Transform* parent,
                              std::function<void(KestoEngine::ZedaDurerurod*)> onLoadCompleteFunc,
                              KestoEngine::GameObject* hideSceneObj) = 0;
    virtual void UnloadSubScene(eSUBSCENE eSubScene, bool bDestory) = 0;
    // Whether the loading spinner shows (the back key is ignored meanwhile).
    virtual bool get_IsLoadingSpinObjOn() = 0;
};

// Whether a sub-scene of that kind is loaded (none while no sub-scene manager is alive).
inline bool SubSceneLoaded(eSUBSCENE kind)
{
    SubScenes* scenes = SubScenes::get_Instance();
    return scenes != nullptr && scenes->GetLoadedSubScene(kind) != nullptr;
}
} // namespace game
