#pragma once
// OptionItem: one switch row of the options popup: its title, the "on" and the "off" look of the
// switch (exactly one active) and the action told of every change. Only a change calls the action:
// touching the control of the state already shown does nothing.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UILabel;
}

namespace game
{
class OptionItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(OptionItem, KestoEngine::ZedaDurerurod)
public:
    // Called with the switch's new state.
    class Change : public System::MulticastDelegate
    {
        BRASK_CLASS(Change, System::MulticastDelegate)
    public:
        void Invoke(bool bOn);
        // A delegate calling the named one-argument method of `target`.
        static Change* Create(brask::Object* target, const char* methodName);
    };

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<zunda::UILabel> LabelTitle;
    brask::Ref<KestoEngine::GameObject> OnObject;
    brask::Ref<KestoEngine::GameObject> OffObject;
    bool ItemOn;
    brask::Ref<Change> ActionChange;

    // The title from the text of key `strTitle`; the state and the action set without calling it.
    void SetOptionItem(brask::String* strTitle, bool bOn, Change* ActChange);
    void UpdateOptionItem();
    void OnClickItem();
    void OffClickItem();

private:
    void Switch(bool bOn);
};
} // namespace game
