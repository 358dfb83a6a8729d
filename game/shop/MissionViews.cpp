#include "game/shop/MissionViews.h"

#include "game/core/NeighbourServices.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"

namespace game::missionviews
{
brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

KestoEngine::Transform* Child(KestoEngine::Transform* parent, const char* name)
{
    if (!brask::IsAlive(parent))
        return nullptr;
    KestoEngine::Transform* child = parent->Find(S(name));
    return brask::IsAlive(child) ? child : nullptr;
}

void SetActive(KestoEngine::GameObject* part, bool active)
{
    if (brask::IsAlive(part))
        part->SetActive(active);
}

void SetActive(KestoEngine::Transform* part, bool active)
{
    if (brask::IsAlive(part))
        SetActive(part->get_gameObject(), active);
}

zunda::UILabel* LabelOf(KestoEngine::Transform* parent, const char* name)
{
    KestoEngine::Transform* child = Child(parent, name);
    if (child == nullptr)
        return nullptr;
    zunda::UILabel* label =
        brask::Ref<KestoEngine::GameObject>(child->get_gameObject())->GetComponent<zunda::UILabel>();
    return brask::IsAlive(label) ? label : nullptr;
}

void SetText(zunda::UILabel* label, brask::String* text)
{
    if (brask::IsAlive(label))
        label->set_text(text);
}

void SetText(zunda::UILabel* label, const std::string& text)
{
    SetText(label, S(text));
}

brask::String* Text(const std::string& key)
{
    return services::GetText(S(key));
}

std::string TextUtf8(const std::string& key)
{
    brask::String* text = Text(key);
    return text != nullptr ? text->ToUTF8() : key;
}

std::string Format(const std::string& pattern, const std::string& value)
{
    return FormatValues(pattern, value);
}

std::string Format(const std::string& pattern, int64_t value)
{
    return FormatValues(pattern, value);
}
} // namespace game::missionviews
