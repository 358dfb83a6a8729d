#pragma once
// The message boxes of the screens that share the patch screen's look (MessageBoxTree's maker):
// each box a pale panel over the screen, its labels in the screen's font, each button a
// bar-coloured panel with a touch box the screen's camera finds.
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/CardPrefabParts.h"
#include "tools/content/SceneObjects.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"

namespace content
{
class ScreenBoxMaker : public CardPrefabParts
{
public:
    using CardPrefabParts::Position;
    using Node = GameObject*;
    static constexpr int kBackdropDepth = 10;
    static constexpr int kButtonDepth = 11;
    static constexpr int kTextDepth = 12;

    ScreenBoxMaker(SceneObjects& scene, const PatchScreen& screen)
        : CardPrefabParts(scene, screen.atlas, screen.font), m_Scene(scene), m_Screen(screen)
    {
    }
    // The scene the boxes are built in, for the prefabs built on it directly.
    SceneObjects& Scene() { return m_Scene; }

    Node Object(const char* name, Node parent, bool active)
    {
        if (parent != nullptr)
            return m_Scene.Object(name, active, parent);
        // The boxes have a panel of their own in front of the screen's, so that everything of an
        // open box (its panel, then its text) is drawn over the screen's text.
        GameObject* go = m_Scene.Object(name, active, m_Screen.root);
        Place(go, Vector3f(0, 0, kBoxesInFront), Vector3f(1, 1, 1));
        m_Scene.Behaviour<zunda::UIPanel>(go);
        return go;
    }
    template <class T> T* Behaviour(Node go, bool enabled = true) { return m_Scene.Behaviour<T>(go, enabled); }
    static KestoEngine::GameObject* Handle(Node go) { return SceneObjects::Handle<KestoEngine::GameObject>(go); }
    static KestoEngine::Transform* TransformOf(Node go)
    {
        return SceneObjects::Handle<KestoEngine::Transform>(go->GetTransformPtr());
    }
    // The box's pale panel, `width` by `height` (a full-screen popup's covers the screen).
    void Backdrop(Node box, float width = 640, float height = 320)
    {
        AddSprite(m_Scene, m_Screen, m_Scene.Object("Backdrop", true, box), "panel", Vector3f(0, 0, 0),
                  Vector3f(width, height, 1), kBackdropDepth, KestoEngine::Color(0.93f, 0.95f, 1.0f, 1));
    }
    // The backdrop of a screen over the whole lobby (Backdrop of that size), which takes the
    // touches that miss the screen's buttons: its touch box stands behind them (a unit farther from
    // the camera), so none of the lobby's buttons hidden under it answers.
    void ScreenBackdrop(Node box, float width, float height)
    {
        Backdrop(box, width, height);
        Node go = m_Scene.Object("BackdropTouch", true, box);
        Place(go, Vector3f(0, 0, 1), Vector3f(width, height, 1));
        TakeTouches(m_Scene, go);
    }
    // A shade over the whole screen (of any shape a device gives it) behind the box's panel, for a
    // box carrying a card or a form: through a box without one the screen behind mixes with it.
    // It lies under everything of the box, a backdrop drawn a step under the box's own too. The box
    // is modal (it closes by its own buttons and the back key): the shade takes the touches that miss
    // them, its touch box a unit behind them, so that no button of the dimmed screen behind answers.
    void ScreenShade(Node box)
    {
        Node shade = m_Scene.Object("ScreenShade", true, box);
        AddSprite(m_Scene, m_Screen, shade, "white", Vector3f(0, 0, 1), Vector3f(kShadeWidth, kPatchScreenHeight, 1),
                  kBackdropDepth - 2, kShadeColour);
        TakeTouches(m_Scene, shade);
    }
    zunda::UILabel* Label(Node parent, const char* name, float x, float y)
    {
        return LabelOf<zunda::UILabel>(parent, name, x, y);
    }
    // A label of another label class (a static label).
    template <class T> T* LabelOf(Node parent, const char* name, float x, float y)
    {
        return LabelOnOf<T>(m_Scene.Object(name, true, parent), x, y);
    }
    // A label on `go` itself, placed at (x, y), for a node that carries more than its label (the
    // label's own tween).
    zunda::UILabel* LabelOn(Node go, float x, float y) { return LabelOnOf<zunda::UILabel>(go, x, y); }
    // The same of another label class (a static label).
    template <class T> T* LabelOnOf(Node go, float x, float y)
    {
        return AddLabelOf<T>(m_Scene, m_Screen, go, "", Vector3f(x, y, 0), 24, 560, kTextDepth,
                             KestoEngine::Color(0.12f, 0.1f, 0.12f, 1));
    }
    zunda::UISprite* Sprite(Node parent, const char* name, float x, float y)
    {
        return AddSprite(m_Scene, m_Screen, m_Scene.Object(name, true, parent), "panel", Vector3f(x, y, 0),
                         Vector3f(kIconSize, kIconSize, 1), kTextDepth, KestoEngine::Color(1, 1, 1, 1));
    }
    // The same, `size` units square, drawn over the icons (a mark in a filter box).
    zunda::UISprite* Sprite(Node parent, const char* name, float x, float y, float size)
    {
        return AddSprite(m_Scene, m_Screen, m_Scene.Object(name, true, parent), "panel", Vector3f(x, y, 0),
                         Vector3f(size, size, 1), kTextDepth + 1, KestoEngine::Color(1, 1, 1, 1));
    }
    void Position(Node go, float x, float y) { content::Place(go, Vector3f(x, y, 0), Vector3f(1, 1, 1)); }
    // `go` bursts stars when its particles play, in front of the box's widgets.
    void StarBurst(Node go) { AddStarBurstInFront(m_Scene, go); }
    void Button(Node go, float x, float y)
    {
        Place(go, Vector3f(x, y, 0), Vector3f(1, 1, 1));
        AddSprite(m_Scene, m_Screen, m_Scene.Object("Background", true, go), "panel", Vector3f(0, 0, 0),
                  Vector3f(kButtonWidth, kButtonHeight, 1), kButtonDepth, KestoEngine::Color(0.3f, 0.85f, 0.45f, 1));
        auto* box = static_cast<BoxCollider*>(m_Scene.Component(go, ClassID(BoxCollider)));
        box->SetSize(Vector3f(kButtonWidth, kButtonHeight, 0));
        box->SetIsTrigger(true);
    }

private:
    static constexpr float kBoxesInFront = -100;
    // Wider than the widest screen at the root's 640-pixel height.
    static constexpr float kShadeWidth = 2048;
    static inline const KestoEngine::Color kShadeColour{0.03f, 0.04f, 0.08f, 0.88f};
    static constexpr float kButtonWidth = 160;
    static constexpr float kButtonHeight = 56;
    static constexpr float kIconSize = 64;
    SceneObjects& m_Scene;
    const PatchScreen& m_Screen;
};
} // namespace content
