/*
 * Shared helpers with which the skill views fill labels, icons and cost pips. Texts travel as
 * UTF-8 strings from the key or table lookup to the label, where SetText turns them back into
 * library strings. Labels, icons and the pips' parent are checked for being alive first, so an
 * unset or destroyed scene reference is skipped.
 */
#include "game/cards/SkillViewParts.h"

#include <algorithm>

#include "game/cards/CardScreenServices.h"
#include "game/core/NeighbourServices.h" // GetText
#include "game/tables/TableHolders.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game::skillviews
{
namespace
{
// The size of one full Vorn pip.
constexpr float kMaxVornWidth = 34.0f;
constexpr float kVornHeight = 10.0f;
} // namespace

std::string KeyText(const char* key)
{
    brask::String* text = services::GetText(brask::String::New(key));
    return text != nullptr ? text->ToUTF8() : std::string();
}

std::string TextOf(Symbol* id)
{
    if (id == nullptr)
        return std::string();
    brask::String* text = TableHolders::GetText(id);
    return text != nullptr ? text->ToUTF8() : std::string();
}

void SetText(zunda::UILabel* label, const std::string& text)
{
    if (brask::IsAlive(label))
        label->set_text(S(text));
}

// The target must not be null, since its class is read here. The method is found by its name with
// zero parameters, so the string has to match the name the target's class registers.
System::Action* ActionOf(brask::Object* target, const char* method)
{
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), target, brask_class_get_method_from_name(target->GetClass(), method, 0)));
}

void ShowSkillIcon(zunda::UISprite* icon, brask::String* iconName)
{
    if (!brask::IsAlive(icon))
        return;
    if (CardScreens().skillIcon != nullptr)
        CardScreens().skillIcon(icon, iconName);
    else
        icon->set_spriteName(iconName);
}

void ShowVornPips(KestoEngine::Transform* vorns, float cost, const bool* flicker)
{
    if (!brask::IsAlive(vorns))
        return;
    const int32_t count = vorns->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        brask::Ref<KestoEngine::Transform> pip = vorns->Find(S("Spr" + std::to_string(i)));
        if (pip == nullptr)
            continue;
        // For a cost of 2.5, left is 2.5, 1.5, 0.5 and -0.5 for pips 0 to 3: the first two are 34
        // wide, the third is 17 and the fourth is hidden.
        const float left = cost - static_cast<float>(i);
        brask::Ref<KestoEngine::GameObject> obj = pip->get_gameObject();
        obj->SetActive(left > 0.0f);
        // A hidden pip keeps its old scale, which is harmless because the scale is set again
        // whenever the pip is shown.
        if (left <= 0.0f)
            continue;
        pip->set_localScale(KestoEngine::Vector3{std::min(left * kMaxVornWidth, kMaxVornWidth), kVornHeight, 0.0f});
        if (flicker != nullptr)
            // By name: the flicker belongs to the effects, which stand above the card screens.
            if (auto* blink = static_cast<KestoEngine::Behaviour*>(obj->GetComponent(S("CSwitchOnOff2")));
                brask::IsAlive(blink))
                blink->set_enabled(*flicker);
    }
}
} // namespace game::skillviews
