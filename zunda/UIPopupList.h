#pragma once
// UIPopupList: the toolkit's drop-down list. A click on its object builds a list of labels (one per
// item) below or above it, over a background sprite, with a highlight sprite that follows the
// hovered or key-selected item; choosing an item writes it (localized when the items are keys) to
// the text label and reports it to onSelectionChange and as a message. The list is built at each
// opening and destroyed at each closing (fading out for animSpeed seconds), so a closed popup owns
// nothing but itself.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class Localization;
class UIAtlas;
class UIFont;
class UILabel;
class UIPanel;
class UISprite;
class UIWidget;

class UIPopupList : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIPopupList, KestoEngine::ZedaDurerurod)
public:
    using GameObject = KestoEngine::GameObject;
    using StringList = System::Collections::Generic::List<brask::Ref<brask::String>>;
    using LabelList = System::Collections::Generic::List<brask::Ref<UILabel>>;

    enum class Position : int32_t
    {
        Auto = 0,
        Above = 1,
        Below = 2,
    };
    // Called with the newly selected item.
    class OnSelectionChange : public System::MulticastDelegate
    {
        BRASK_CLASS(OnSelectionChange, System::MulticastDelegate)
    public:
        void Invoke(brask::String* item);
        static OnSelectionChange* Create(brask::Object* target, const char* methodName);
    };

    // Seconds of the opening and closing animations.
    static constexpr float animSpeed = 0.15f;
    // The list whose selection is being reported; none otherwise.
    static brask::Ref<UIPopupList> current;

    brask::Ref<UIAtlas> atlas;
    brask::Ref<UIFont> font;
    brask::Ref<UILabel> textLabel;
    brask::Ref<brask::String> backgroundSprite;
    brask::Ref<brask::String> highlightSprite;
    Position position;
    brask::Ref<StringList> items;
    KestoEngine::Vector2 padding;
    float textScale;
    KestoEngine::Color textColor;
    KestoEngine::Color backgroundColor;
    KestoEngine::Color highlightColor;
    bool isAnimated;
    bool isLocalized;
    brask::Ref<GameObject> eventReceiver;
    brask::Ref<brask::String> functionName;
    brask::Ref<OnSelectionChange> onSelectionChange;
    brask::Ref<brask::String> mSelectedItem;
    brask::Ref<UIPanel> mPanel;
    brask::Ref<GameObject> mChild;
    brask::Ref<UISprite> mBackground;
    brask::Ref<UISprite> mHighlight;
    brask::Ref<UILabel> mHighlightedLabel;
    brask::Ref<LabelList> mLabelList;
    float mBgBorder;

    void Ctor();
    bool get_isOpen();
    brask::String* get_selection() { return mSelectedItem.Get(); }
    void set_selection(brask::String* value);
    bool get_handleEvents();
    void set_handleEvents(bool value);

    void Start();
    void OnLocalize(Localization* loc);
    void OnItemHover(GameObject* go, bool isOver);
    void OnItemPress(GameObject* go, bool isPressed);
    void OnKey(KestoEngine::KeyCode key);
    void OnSelect(bool isSelected);
    void OnClick();

    static void ResetForTests() { current = nullptr; }

private:
    void Highlight(UILabel* lbl, bool instant);
    void Select(UILabel* lbl, bool instant);
    void Open();
    void AnimateColor(UIWidget* widget);
    void AnimatePosition(UIWidget* widget, bool placeAbove, float bottom);
    void AnimateScale(UIWidget* widget, bool placeAbove, float bottom);
    void Animate(UIWidget* widget, bool placeAbove, float bottom);
};
} // namespace zunda
BRASK_ENUM(zunda::UIPopupList::Position)
