#pragma once
// The small tree steps the mission rows, their renderers and the notices share: a child found by
// name, a part shown or hidden, a label or sprite on a named child set. Each takes a missing
// object as "nothing to do".
#include <cstdint>
#include <string>

#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
class GameObject;
} // namespace KestoEngine
namespace zunda
{
class UILabel;
}

namespace game::missionviews
{
brask::String* S(const std::string& text);
// The child named `name` (a path of names), or null.
KestoEngine::Transform* Child(KestoEngine::Transform* parent, const char* name);
void SetActive(KestoEngine::Transform* part, bool active);
void SetActive(KestoEngine::GameObject* part, bool active);
// The label component of the named child, or null.
zunda::UILabel* LabelOf(KestoEngine::Transform* parent, const char* name);
void SetText(zunda::UILabel* label, const std::string& text);
void SetText(zunda::UILabel* label, brask::String* text);
// The text of a text key; the key itself when the table has none.
brask::String* Text(const std::string& key);
std::string TextUtf8(const std::string& key);
// "{0}" of a text replaced by `value`.
std::string Format(const std::string& pattern, const std::string& value);
std::string Format(const std::string& pattern, int64_t value);
} // namespace game::missionviews
