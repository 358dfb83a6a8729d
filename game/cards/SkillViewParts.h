#pragma once
// What the skill views share: the texts of keys, labels and objects that may be missing, the
// skill icon, and the row of Vorn cost pips ("Spr0", "Spr1", ... under a "Vorns" object), whose
// last pip is partly wide for a fractional cost.
#include <string>

#include "game/core/ScreenBasics.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class Symbol;
}

namespace game::skillviews
{
using game::S;
// The text of a key (DBManager.GetText), as UTF-8.
std::string KeyText(const char* key);
// The text of a row's text id; none gives an empty text.
std::string TextOf(Symbol* id);
// Missing labels and objects are skipped.
void SetText(zunda::UILabel* label, const std::string& text);
using game::SetActive;
// An action calling the parameterless method `method` of `target`.
System::Action* ActionOf(brask::Object* target, const char* method);
// The icon named `iconName` from the skill icon atlas.
void ShowSkillIcon(zunda::UISprite* icon, brask::String* iconName);
// Under `vorns` (the pips' parent; none does nothing): pip i shows while cost - i is above 0,
// (min((cost - i) * 34, 34), 10, 0) in scale; with `flicker` given, each shown pip's flicker
// component is enabled exactly when it is true.
void ShowVornPips(KestoEngine::Transform* vorns, float cost, const bool* flicker);
} // namespace game::skillviews
