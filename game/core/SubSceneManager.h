#pragma once
// The sub-scene manager's seam: the screens loaded additively under the main scene. Its Instance
// reads null until the sub-scene manager exists (callers then go on without it); tests put a
// double in its place.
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
    TRANSFER_MARKET = 3,
    CARDMANAGE = 10,
    GACHA = 11,
};

class SubSceneManager
{
public:
    // Null while no sub-scene manager exists.
    static SubSceneManager* get_Instance();
    static void set_Instance(SubSceneManager* manager);

    virtual ~SubSceneManager() = default;
    // The loaded sub-scene's component, or null.
    virtual KestoEngine::ZedaDurerurod* GetLoadedSubScene(eSUBSCENE eSubScene) = 0;
    // Loads the screen under `parent`, hides `hideSceneObj` while it shows, then calls the action
    // with the loaded sub-scene.
    virtual void LoadSubScene(eSUBSCENE eSubScene, KestoEngine::Transform* parent,
                              std::function<void(KestoEngine::ZedaDurerurod*)> onLoadCompleteFunc,
                              KestoEngine::GameObject* hideSceneObj) = 0;
    // Unloads the screen, or only hides it.
    virtual void UnloadSubScene(eSUBSCENE eSubScene, bool bDestory) = 0;
};
} // namespace game
