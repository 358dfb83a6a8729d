#pragma once
// The title scene "Login" as the player loads it: the login flow's behaviour on the object
// "Login" with everything its fields name, on the patch screen's look. The second season's
// title (its root with the sky, moon, ground and both stadium halves, dressed from the bundles
// "title2_bg01" to "title2_bg04" when it is enabled, and the version), the version label, the
// member and guest login buttons (a group with its fade), the full-screen tap button and its
// prompt, the nickname box with its two input fields ("NicknameInput", "Recommend"/"Input"), the
// error box, the recommender question and the guest-or-member question.
#include "tools/builders/BuilderRegistry.h"

namespace content
{
constexpr const char* kLoginScene = "Login";

void BuildLoginScene(builders::FileBuild& build);
} // namespace content
