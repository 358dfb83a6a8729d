#pragma once
// UIDragPanelContents: placed on each draggable item of a list (the items carry the colliders the
// event camera hits); forwards the item's press, drag and scroll events to the list's draggable
// panel.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"

namespace zunda
{
class UIDraggablePanel;
class UIPanel;

class UIDragPanelContents : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIDragPanelContents, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<UIDraggablePanel> draggablePanel;
    // An older way to name the list: its panel, converted at wake.
    brask::Ref<UIPanel> panel;

    void Awake();
    void Start();
    void OnPress(bool pressed);
    void OnDrag(KestoEngine::Vector2 delta);
    void OnScroll(float delta);

private:
    bool Forwards();
};
} // namespace zunda
