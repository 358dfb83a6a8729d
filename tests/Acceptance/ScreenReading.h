// Small readers and taps the lobby screens' acceptances share: a yes/no word for their result
// files, a label's text, whether an object is shown, a tap on a widget through the touch screen and a child found by
// its path.
#pragma once

#include <string>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "zunda/UILabel.h"

namespace screenaccept
{
inline std::string YesNo(bool value)
{
    return value ? "yes" : "no";
}

// The label's text, "-" for a missing label or one without text.
inline std::string LabelText(zunda::UILabel* label)
{
    return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "-";
}

// A tap at the widget's place on the device's screen.
inline bool Tap(KestoEngine::Transform* at)
{
    return battleaccept::TapOn(at, uikit::DeviceProfile{}.screen.scale);
}

// Whether the object (or the component's object) is alive and shown in its hierarchy.
inline bool Shown(KestoEngine::GameObject* go)
{
    return brask::IsAlive(go) && go->get_activeInHierarchy();
}
inline bool Shown(KestoEngine::Component* c)
{
    return brask::IsAlive(c) && Shown(static_cast<KestoEngine::GameObject*>(c->get_gameObject()));
}

inline KestoEngine::Transform* Child(KestoEngine::Component* of, const char* path)
{
    return brask::IsAlive(of) ? of->get_transform()->Find(brask::String::New(path)) : nullptr;
}

inline KestoEngine::Transform* Child(KestoEngine::GameObject* of, const char* path)
{
    return brask::IsAlive(of) ? of->get_transform()->Find(brask::String::New(path)) : nullptr;
}
} // namespace screenaccept
