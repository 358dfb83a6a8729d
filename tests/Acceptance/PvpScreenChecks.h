#pragma once
// What the PvP screens' acceptances read off the running player: a child by path, a label's text,
// whether an object shows, a tap on an object, and a kept frame (also in the folder that
// KESTO_PVP_FRAMES names, for a person to look at).
#include <cstdlib>
#include <string>
#include <vector>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h" // TapOn
#include "game/modes/MenuContent.h"
#include "tests/Acceptance/LabelEngineSide.h" // SavePresentedFrame
#include "zunda/UILabel.h"

namespace pvpchecks
{
// The content server program's options for the account that the PvP tile lets in: at the league's
// level (players from level 10), with a whole PvP line-up (the held team's ten cards and the fourth
// defender, held beside them, as its support), and `more` after them.
inline std::vector<std::string> PvpContentOptions(std::vector<std::string> more)
{
    constexpr int64_t kSupportHandle = 10;
    std::vector<std::string> options = {"--level", std::to_string(game::MenuContent::c_LeagueOpenLevel), "--pvp-team",
                                        std::to_string(kSupportHandle)};
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

inline KestoEngine::Transform* Child(KestoEngine::Transform* parent, const std::string& path)
{
    if (!brask::IsAlive(parent))
        return nullptr;
    brask::Ref<KestoEngine::Transform> found = parent->Find(brask::String::New(path));
    return found.Get();
}

// "-" without a label or text.
inline std::string TextAt(KestoEngine::Transform* parent, const std::string& path)
{
    KestoEngine::Transform* t = Child(parent, path);
    zunda::UILabel* label = t != nullptr ? t->GetComponent<zunda::UILabel>() : nullptr;
    return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "-";
}

inline bool ShownAt(KestoEngine::Transform* parent, const std::string& path)
{
    KestoEngine::Transform* t = Child(parent, path);
    return t != nullptr && brask::Ref<KestoEngine::GameObject>(t->get_gameObject())->get_activeInHierarchy();
}

inline bool SaveFrame(const std::string& out, const std::string& name)
{
    if (const char* keep = std::getenv("KESTO_PVP_FRAMES"); keep != nullptr)
        labelaccept::SavePresentedFrame(std::string(keep) + "/" + name);
    return labelaccept::SavePresentedFrame(out + "/" + name);
}

inline bool Tap(KestoEngine::Transform* at)
{
    return at != nullptr && battleaccept::TapOn(at, uikit::DeviceProfile{}.screen.scale);
}
} // namespace pvpchecks
