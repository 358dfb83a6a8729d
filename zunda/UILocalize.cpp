/*
 * Gives the widget on its own object a translated text or sprite name and records in mLanguage
 * which language it applied. Start makes the first pass and sets mStarted, without which OnEnable
 * does nothing; OnLocalize makes another only when the current language differs from the recorded
 * one. Each of them hands the work to Localize.
 */
#include "zunda/UILocalize.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/BraskApi.h"
#include "zunda/Localization.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/ZundaTools.h"

namespace zunda
{
namespace
{
template <class T> T* As(UIWidget* w)
{
    // Liveness is tested first because the class is read from the widget itself; a subclass of T
    // passes too.
    return brask::IsAlive(w) && brask_class_is_subclass_of(w->GetClass(), brask::ClassOf<T>(), true)
               ? static_cast<T*>(w)
               : nullptr;
}
} // namespace

void UILocalize::OnLocalize(Localization* loc)
{
    if (!brask::String::Equal(mLanguage.Get(), loc->get_currentLanguage()))
        Localize();
}

void UILocalize::OnEnable()
{
    if (mStarted)
        Localize();
}

void UILocalize::Start()
{
    mStarted = true;
    Localize();
}

void UILocalize::Localize()
{
    Localization* loc = Localization::get_instance();
    UIWidget* w = GetComponent<UIWidget>();
    UILabel* lbl = As<UILabel>(w);
    UISprite* sp = As<UISprite>(w);
    // Without a key, the label's own text becomes the key, but only before any language is
    // recorded: afterwards the label may hold a translation, which would be looked up as a key.
    if ((mLanguage == nullptr || mLanguage->Length() == 0) && (key == nullptr || key->Length() == 0) && lbl != nullptr)
        key = lbl->get_text();
    // An empty key skips the lookup and blanks the target.
    brask::String* val = key == nullptr || key->Length() == 0 ? brask::String::Empty() : loc->Get(key.Get());
    if (lbl != nullptr)
    {
        UIInput* input = ZundaTools::FindInParents<UIInput>(lbl->get_gameObject());
        if (input != nullptr && input->label == lbl)
            input->set_defaultText(val);
        else
            lbl->set_text(val);
    }
    else if (sp != nullptr)
    {
        // The name goes first, so that the resize works on the new sprite.
        sp->set_spriteName(val);
        sp->MakePixelPerfect();
    }
    mLanguage = loc->get_currentLanguage();
}

void UILocalize::Register(brask::ClassBuilder<UILocalize>& c)
{
    using Self = UILocalize;
    c.Name("", "UILocalize")
        .Field("key", &Self::key)
        .Field("mLanguage", &Self::mLanguage, BRASK_FIELD_PRIVATE)
        .Field("mStarted", &Self::mStarted, BRASK_FIELD_PRIVATE)
        .Method("OnLocalize", &Self::OnLocalize)
        .Method("OnEnable", &Self::OnEnable)
        .Method("Start", &Self::Start)
        .Method("Localize", &Self::Localize);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUILocalizeClasses()
{
    brask::ClassOf<UILocalize>();
}
} // namespace zunda
