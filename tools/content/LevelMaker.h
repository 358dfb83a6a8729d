#pragma once
// The maker interface of the screen trees (Object, Behaviour, Handle, TransformOf, Label, Sprite,
// Button, Position) over a scene being built: plain objects placed by position, buttons with a
// touch box. The card list, the card manage popup and the card detail popup use it in levels.
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "tools/content/PatchScreen.h" // Place
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tools/content/CardPrefabParts.h"
#include "tools/content/SceneObjects.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace content
{
class LevelMaker : public CardPrefabParts
{
public:
    using CardPrefabParts::Position;
    using Node = GameObject*;
    explicit LevelMaker(SceneObjects& scene) : CardPrefabParts(scene), m_Scene(scene) {}
    // With `art`, the sprites and labels draw: the atlas's panel picture and the screen's font (a
    // level shown as a screen of its own, e.g. card management). Without, they are bare widgets.
    LevelMaker(SceneObjects& scene, const PatchScreen& art)
        : CardPrefabParts(scene, art.atlas, art.font), m_Scene(scene), m_Art(&art)
    {
    }
    // The scene under construction, for the parts built straight on it (the full-size card).
    SceneObjects& Scene() { return m_Scene; }
    Node Object(const char* name, Node parent, bool active) { return m_Scene.Object(name, active, parent); }
    template <class T> T* Behaviour(Node go, bool enabled = true) { return m_Scene.Behaviour<T>(go, enabled); }
    static KestoEngine::GameObject* Handle(Node go) { return SceneObjects::Handle<KestoEngine::GameObject>(go); }
    static KestoEngine::Transform* TransformOf(Node go)
    {
        return SceneObjects::Handle<KestoEngine::Transform>(go->GetTransformPtr());
    }
    zunda::UILabel* Label(Node parent, const char* name, float x, float y)
    {
        return LabelOf<zunda::UILabel>(parent, name, x, y);
    }
    zunda::UISprite* Sprite(Node parent, const char* name, float x, float y)
    {
        return SpriteOf(parent, name, x, y, kIconSize, kSpriteDepth);
    }
    // The same, `size` units square, drawn over the icons (the stars over a thumbnail).
    zunda::UISprite* Sprite(Node parent, const char* name, float x, float y, float size)
    {
        return SpriteOf(parent, name, x, y, size, kSpriteDepth + 1);
    }
    // A box's backdrop is its own panel's look; the level builds none.
    void Backdrop(Node, float = 0, float = 0) {}
    template <class T> T* LabelOf(Node parent, const char* name, float x, float y)
    {
        return LabelOnOf<T>(Object(name, parent, true), x, y);
    }
    // A label on `go` itself, placed at (x, y), for a node that carries more than its label.
    zunda::UILabel* LabelOn(Node go, float x, float y) { return LabelOnOf<zunda::UILabel>(go, x, y); }
    template <class T> T* LabelOnOf(Node go, float x, float y)
    {
        if (m_Art != nullptr)
            return AddLabelOf<T>(m_Scene, *m_Art, go, "", Vector3f(x, y, 0), kFontSize, 0, kTextDepth,
                                 KestoEngine::Color(1, 1, 1, 1));
        Position(go, x, y);
        return Behaviour<T>(go);
    }
    // A label on `go` at (x, y), `size` pixels high, at `depth`: in the screen's font with `art`,
    // else bare; a static label (T) prints the texts of the keys its text names.
    template <class T = zunda::UILabel> T* TextOn(Node go, float x, float y, int size, int depth)
    {
        if (m_Art != nullptr)
            return AddLabelOf<T>(m_Scene, *m_Art, go, "", Vector3f(x, y, 0), size, 0, depth);
        Position(go, x, y);
        return Behaviour<T>(go);
    }
    void Position(Node go, float x, float y) { Place(go, Vector3f(x, y, 0), Vector3f(1, 1, 1)); }
    void Scale(Node go, float scale) { go->GetTransformPtr()->SetLocalScale(Vector3f(scale, scale, scale)); }
    // With `art`, the sprite widget on `go` draws the atlas's `sprite` at (x, y), w by h, at `depth`
    // in `colour` (a picture the code names later keeps the place, size and depth); without, it
    // stays bare.
    void Paint(zunda::UISprite* widget, Node go, const char* sprite, float x, float y, float w, float h, int depth,
               KestoEngine::Color colour)
    {
        if (m_Art != nullptr)
            PaintSprite(widget, *m_Art, go, sprite, Vector3f(x, y, 0), Vector3f(w, h, 1), depth, colour);
    }
    // With `art`, `go` gets a panel of its own standing `lift` units in front of its parent, so
    // its widgets draw over the widgets of other atlases and fonts around it.
    void InFront(Node go, float lift)
    {
        if (m_Art == nullptr)
            return;
        Place(go, Vector3f(0, 0, -lift), Vector3f(1, 1, 1));
        Behaviour<zunda::UIPanel>(go);
    }
    // With `art`, `go` bursts stars when its particles play, in front of the screen's widgets.
    void StarBurst(Node go)
    {
        if (m_Art != nullptr)
            AddStarBurstInFront(m_Scene, go);
    }
    void Button(Node go, float x, float y)
    {
        Position(go, x, y);
        auto* box = static_cast<BoxCollider*>(m_Scene.Component(go, ClassID(BoxCollider)));
        box->SetSize(Vector3f(kButtonSize, kButtonSize, 0));
        box->SetIsTrigger(true);
    }

private:
    zunda::UISprite* SpriteOf(Node parent, const char* name, float x, float y, float size, int depth)
    {
        Node go = Object(name, parent, true);
        if (m_Art != nullptr)
            return AddSprite(m_Scene, *m_Art, go, "panel", Vector3f(x, y, 0), Vector3f(size, size, 1), depth,
                             KestoEngine::Color(1, 1, 1, 1));
        Position(go, x, y);
        return Behaviour<zunda::UISprite>(go);
    }
    static constexpr float kButtonSize = 100;
    static constexpr float kIconSize = 64;
    static constexpr int kFontSize = 22;
    static constexpr int kSpriteDepth = 3;
    static constexpr int kTextDepth = 4;
    SceneObjects& m_Scene;
    const PatchScreen* m_Art = nullptr;
};

} // namespace content
