#pragma once
// What the two limit boxes (the card lodge's and the Vorn stones') share: an object of the layout
// brought in front of the box while it is open and put back when it closes, the count line against
// the limit, and a back key that never closes the box.
#include <cstdint>
#include <string>

#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIRoot;
}

namespace game::limitbox
{
// At the box's first Init: the top object's world position and the toolkit root above the box.
void Remember(KestoEngine::GameObject* top, KestoEngine::GameObject* box, KestoEngine::Vector3& originPos,
              brask::Ref<zunda::UIRoot>& root);
// The top object at the stored x and y, in front of the box: its z less twice the root's scale.
void BringForward(KestoEngine::GameObject* top, const KestoEngine::Vector3& originPos, zunda::UIRoot* root,
                  KestoEngine::GameObject* box);
// Back where it was.
void PutBack(KestoEngine::GameObject* top, const KestoEngine::Vector3& originPos);
// "[FEF2A2]{now}[-] {count}[C5FE00]/{limit}[-]" with the text of "ui_error_limitover_now".
std::string LimitLine(int32_t count, int32_t limit);
// The back key does not close the box; later presses must not wait for it.
void IgnoreBackKey();
// On enable: the box joins the back-key stack once, and the stack stops waiting.
void JoinBackKeyStack(brask::Object* box);
} // namespace game::limitbox
