#pragma once
// The message boxes in a running world: the builders' message-box tree (tools/content/
// MessageBoxTree.h) made with live game objects, so tests open, tap and read the same boxes the
// scenes hold; and what tests read of a box.
#include <functional>
#include <string>

#include "scripting-api/gameobjects/Transform.h"
#include "tools/content/MessageBoxTree.h"

namespace testsupport
{
// Makes the tree's objects with GameObject.New and AddComponent; a box made inactive gets its
// behaviours while inactive, so nothing of it wakes until it opens. `onButton`, when set, gives
// each button what a touch needs (a collider) in the caller's world.
class RuntimeBoxMaker
{
public:
    using Node = KestoEngine::GameObject*;
    Node Object(const char* name, Node parent, bool active);
    template <class T> T* Behaviour(Node go, bool enabled = true)
    {
        T* behaviour = go->AddComponent<T>();
        if (!enabled)
            behaviour->set_enabled(false);
        return behaviour;
    }
    KestoEngine::GameObject* Handle(Node go) { return go; }
    KestoEngine::Transform* TransformOf(Node go) { return go->get_transform(); }
    void Backdrop(Node, float = 0, float = 0) {}
    // Draw order only matters on screen: nothing here.
    void InFront(Node, float) {}
    zunda::UILabel* Label(Node parent, const char* name, float x, float y);
    // A label on `go` itself, placed at (x, y).
    zunda::UILabel* LabelOn(Node go, float x, float y);
    // A label of another label class (a static label).
    template <class T> T* LabelOf(Node parent, const char* name, float x, float y)
    {
        return LabelOnOf<T>(Object(name, parent, true), x, y);
    }
    // The same on `go` itself.
    template <class T> T* LabelOnOf(Node go, float x, float y)
    {
        go->get_transform()->set_localPosition(KestoEngine::Vector3(x, y, 0.0f));
        return go->AddComponent<T>();
    }
    void Button(Node go, float x, float y);
    zunda::UISprite* Sprite(Node parent, const char* name, float x, float y);
    // The same with a size, which only matters on screen.
    zunda::UISprite* Sprite(Node parent, const char* name, float x, float y, float)
    {
        return Sprite(parent, name, x, y);
    }
    void Position(Node go, float x, float y);

    std::function<void(KestoEngine::GameObject*)> onButton;
};

// One box of the tree on its own (no manager).
game::MsgBoxYNBehaviour* NewYesNoBox(const char* name, bool withNo = true);
game::MsgBox2BtnBehaviour* NewTwoButtonBox(const char* name);
// Gives a bare yes/no box (one made at run time without a layout) the tree's title, description
// and caption labels, so tests read what it shows.
void AddYesNoLabels(game::MsgBoxYNBehaviour* box);
// The whole tree under a root object "Boxes"; Instance is the new manager.
game::MsgBoxManager* NewMsgBoxManager(RuntimeBoxMaker& maker);

// A label's text ("<none>" without a label, "<null>" for a null text).
std::string LabelText(zunda::UILabel* label);
// A box's caption texts.
std::string TitleText(game::MsgBoxYNBehaviour* box);
std::string DescText(game::MsgBoxYNBehaviour* box);
// Whether the box's "yes" quits the application (the back-key manager's quit box).
bool QuitsOnYes(game::MsgBoxYNBehaviour* box);
// Whether the close button shows (false without one).
bool CloseButtonShown(game::MsgBoxYNBehaviour* box);
} // namespace testsupport
