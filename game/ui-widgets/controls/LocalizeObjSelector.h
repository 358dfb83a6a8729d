#pragma once
// LocalizeObjSelector: shows exactly one of several prepared objects, the one made for the player's
// text language (pictures with text baked in; Japanese shows the English one), at start, when
// enabled and on every "OnLocalize"; disabled, it hides them all.
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UIWidget.h"

namespace game
{
class LocalizeObjSelector : public zunda::UIWidget
{
    BRASK_CLASS(LocalizeObjSelector, zunda::UIWidget)
public:
    brask::Ref<KestoEngine::GameObject> defaultObj;
    brask::Ref<KestoEngine::GameObject> koObj;
    brask::Ref<KestoEngine::GameObject> enObj;
    brask::Ref<KestoEngine::GameObject> frObj;
    brask::Ref<KestoEngine::GameObject> deObj;
    brask::Ref<KestoEngine::GameObject> jaObj;
    brask::Ref<KestoEngine::GameObject> zhCNObj;
    brask::Ref<KestoEngine::GameObject> zhTWObj;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable();
    void OnLocalize() { Localize(); }
    void Localize();
    void DisableAll();
    void DisableObject(KestoEngine::GameObject* obj);
    // Activates `obj`, else the default object; nothing when neither is set.
    void ShowObject(KestoEngine::GameObject* obj);
};
} // namespace game
