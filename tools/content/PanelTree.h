// The building steps the content builders' widget trees share: a placed object, a panel of the
// screen's atlas, a label of its font, a tap area (alone or sending a message) and a slide.
#pragma once

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace content
{
class PanelTree
{
public:
    // Labels are drawn at `textDepth`, above the panels.
    PanelTree(SceneObjects& scene, const PatchScreen& art, int textDepth)
        : m_Scene(scene), m_Art(art), m_TextDepth(textDepth)
    {
    }

    GameObject* Obj(const char* name, GameObject* parent, float x = 0, float y = 0, bool active = true)
    {
        GameObject* go = m_Scene.Object(name, active, parent);
        Place(go, Vector3f(x, y, 0), Vector3f(1, 1, 1));
        return go;
    }
    zunda::UISprite* Panel(GameObject* parent, const char* name, float w, float h, int depth,
                           const KestoEngine::Color& colour)
    {
        return AddSprite(m_Scene, m_Art, m_Scene.Object(name, true, parent), "panel", Vector3f(0, 0, 0),
                         Vector3f(w, h, 1), depth, colour);
    }
    zunda::UILabel* Label(GameObject* parent, const char* name, const char* text, float x, float y, int size = 22)
    {
        return AddLabel(m_Scene, m_Art, m_Scene.Object(name, true, parent), text, Vector3f(x, y, 0), size, 0,
                        m_TextDepth);
    }
    // A trigger box of `w` x `h` that takes the taps on `go`, `behind` further along the view.
    void Touch(GameObject* go, float w, float h, float behind = 0)
    {
        auto* box = static_cast<BoxCollider*>(m_Scene.Component(go, ClassID(BoxCollider)));
        box->SetSize(Vector3f(w, h, 0));
        box->SetCenter(Vector3f(0, 0, behind));
        box->SetIsTrigger(true);
    }
    // The same, its tap sending `handler` to `receiver`.
    void Tap(GameObject* go, float w, float h, GameObject* receiver, const char* handler, float behind = 0)
    {
        Touch(go, w, h, behind);
        auto* message = m_Scene.Behaviour<zunda::UIButtonMessage>(go);
        message->target = SceneObjects::Handle<KestoEngine::GameObject>(receiver);
        message->functionName = brask::String::New(handler);
    }
    // A position tween from `from` to `to`, switched off until its owner plays it.
    zunda::TweenPosition* Slide(GameObject* go, const Vector3f& from, const Vector3f& to, float duration)
    {
        auto* tween = m_Scene.Behaviour<zunda::TweenPosition>(go, false);
        tween->from = KestoEngine::Vector3(from.x, from.y, from.z);
        tween->to = KestoEngine::Vector3(to.x, to.y, to.z);
        tween->duration = duration;
        return tween;
    }

protected:
    SceneObjects& m_Scene;
    const PatchScreen& m_Art;
    int m_TextDepth;
};
} // namespace content
