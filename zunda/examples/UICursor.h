#pragma once
// The example inventory's cursor: a sprite that follows the pointer on the interface camera and
// shows the icon of the item being carried (UICursor.Set), or its own look again (Clear).
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIAtlas.h"
#include "zunda/UISprite.h"

namespace KestoEngine
{
class Camera;
}

namespace zunda
{
class UICursor : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UICursor, KestoEngine::ZedaDurerurod)
public:
    static inline brask::StaticRef<UICursor> mInstance;
    brask::Ref<KestoEngine::Camera> uiCamera;
    brask::Ref<KestoEngine::Transform> mTrans;
    brask::Ref<UISprite> mSprite;
    brask::Ref<UIAtlas> mAtlas;
    brask::Ref<brask::String> mSpriteName;

    void Ctor() {}
    void Awake() { mInstance = this; }
    void OnDestroy();
    void Start();
    void Update();
    static void Set(UIAtlas* atlas, brask::String* sprite);
    static void Clear();

    static void ResetForTests() { mInstance = nullptr; }
};
} // namespace zunda
