#include "game/tutorial/TutorialLoad.h"

#include <string>

#include "scripting-api/assets/Resources.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
int64_t s_Made = 0;
} // namespace

int64_t TutorialPrefabsMade()
{
    return s_Made;
}

void ResetTutorialPrefabsMadeForTests()
{
    s_Made = 0;
}

KestoEngine::GameObject* LoadTutorialPrefab(const char* path, KestoEngine::Transform* parent,
                                            KestoEngine::Vector3 localPosition, KestoEngine::Vector3 localScale)
{
    brask::Ref<KestoEngine::Object> prefab = KestoEngine::Resources::Load(brask::String::New(path));
    if (prefab == nullptr)
    {
        KestoEngine::Debug::LogError(brask::String::New(std::string("Tutorial: no prefab \"") + path +
                                                        "\" in the resources; nothing is placed"));
        return nullptr;
    }
    ++s_Made;
    auto* go = reinterpret_cast<KestoEngine::GameObject*>(KestoEngine::Object::Instantiate(prefab.Get()));
    KestoEngine::Transform* t = go->get_transform();
    t->set_parent(parent);
    t->set_localPosition(localPosition);
    t->set_localScale(localScale);
    // The piece takes the layer of what it is placed under, every object of it: the camera that
    // draws the tutorial takes touches only on its layers, and a button's collider has no widget
    // that would move it to its panel's layer.
    if (parent != nullptr)
        zunda::ZundaTools::SetLayer(go, parent->get_gameObject()->get_layer());
    return go;
}
} // namespace game
