#pragma once
// Small helpers the stone screens share: a key's design text (the key itself while the texts are
// not loaded), a label's text that skips a missing label, and an action calling a method of a
// script object by name.
#include <string>

#include "game/core/NeighbourServices.h" // DBManager.GetText
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/UILabel.h"

namespace game::stonetexts
{
inline std::string TextOf(const char* key)
{
    brask::Ref<brask::String> text = services::GetText(brask::String::New(key));
    return text != nullptr ? text->ToUTF8() : std::string(key);
}

inline void SetText(zunda::UILabel* label, const std::string& text)
{
    if (brask::IsAlive(label))
        label->set_text(brask::String::New(text));
}

// The method of `target`'s own class, without arguments.
inline System::Action* ActionOf(brask::Object* target, const char* method)
{
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), target, brask_class_get_method_from_name(target->GetClass(), method, 0)));
}
} // namespace game::stonetexts
