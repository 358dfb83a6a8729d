#pragma once
// The "Battle" tree's objects made in a running world with GameObject.New and AddComponent (under
// an inactive root, nothing wakes until the root is activated): the maker the match scene's tests
// give the scene's tree builder.
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/physics/Collider.h"
#include "stand-ins/brask/Brask.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace matchscene_test
{
using KGameObject = KestoEngine::GameObject;

class RuntimeBattleMaker
{
public:
    using Node = KGameObject*;
    Node Object(const char* name, Node parent, bool active)
    {
        KGameObject* go = KGameObject::New(brask::String::New(name));
        if (parent != nullptr)
            go->get_transform()->SetParent(parent->get_transform(), false);
        if (!active)
            go->SetActive(false);
        return go;
    }
    static void Place(Node go, KestoEngine::Vector3 p) { go->get_transform()->set_localPosition(p); }
    template <class T> T* Behaviour(Node go, bool enabled)
    {
        T* behaviour = go->AddComponent<T>();
        behaviour->set_enabled(enabled);
        return behaviour;
    }
    static KGameObject* Handle(Node go) { return go; }
    static KestoEngine::Transform* TransformOf(Node go) { return go->get_transform(); }
    static void Scale(Node go, KestoEngine::Vector3 s) { go->get_transform()->set_localScale(s); }
    // A sprite of that name without an atlas, scaled to its size.
    template <class T = zunda::UISprite> T* Sprite(Node go, const char* sprite, float width, float height, int depth)
    {
        go->get_transform()->set_localScale(KestoEngine::Vector3(width, height, 1.0f));
        T* widget = go->AddComponent<T>();
        widget->mSpriteName = brask::String::New(sprite);
        widget->mDepth = depth;
        return widget;
    }
    // A trigger box of that size on the object (the physics classes registered on the first).
    KestoEngine::BoxCollider* Collider(Node go, float width, float height)
    {
        static const bool registered = [] {
            KestoEngine::RegisterPhysicsInternalCalls();
            KestoEngine::RegisterPhysicsScriptingClasses();
            return true;
        }();
        (void)registered;
        KestoEngine::BoxCollider* box = go->AddComponent<KestoEngine::BoxCollider>();
        box->set_size(KestoEngine::Vector3(width, height, 0.0f));
        box->set_isTrigger(true);
        return box;
    }
    // An audio source on the object (the audio classes registered on the first).
    KestoEngine::AudioSource* AudioSource(Node go)
    {
        static const bool registered = [] {
            KestoEngine::RegisterAudioInternalCalls();
            KestoEngine::RegisterAudioScriptingClasses();
            return true;
        }();
        (void)registered;
        return go->AddComponent<KestoEngine::AudioSource>();
    }
    zunda::UILabel* Label(Node parent, const char* name, float x, float y)
    {
        return LabelOf<zunda::UILabel>(parent, name, x, y);
    }
    // A label of another label class (a static label, which prints its text's keys).
    template <class T> T* LabelOf(Node parent, const char* name, float x, float y)
    {
        return LabelOnOf<T>(Object(name, parent, true), x, y);
    }
    // The same label on `go` itself.
    zunda::UILabel* LabelOn(Node go, float x, float y) { return LabelOnOf<zunda::UILabel>(go, x, y); }
    template <class T> T* LabelOnOf(Node go, float x, float y)
    {
        go->get_transform()->set_localPosition(KestoEngine::Vector3(x, y, 0.0f));
        return go->AddComponent<T>();
    }
};
} // namespace matchscene_test
