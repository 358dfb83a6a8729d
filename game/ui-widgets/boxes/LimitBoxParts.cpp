/*
 * Keeps no state of its own: the box holds the position and root that Remember stores and passes
 * them back to BringForward and PutBack. Remember must therefore run before either, while the top
 * object still stands at its layout place.
 */
#include "game/ui-widgets/boxes/LimitBoxParts.h"

#include "game/core/AppBackButtonManager.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIRoot.h"
#include "zunda/ZundaTools.h"

namespace game::limitbox
{
void Remember(KestoEngine::GameObject* top, KestoEngine::GameObject* box, KestoEngine::Vector3& originPos,
              brask::Ref<zunda::UIRoot>& root)
{
    // Without a top object, originPos and root are left as the caller had them.
    if (!brask::IsAlive(top))
        return;
    originPos = top->get_transform()->get_position();
    root = zunda::ZundaTools::FindInParents<zunda::UIRoot>(box);
}

void BringForward(KestoEngine::GameObject* top, const KestoEngine::Vector3& originPos, zunda::UIRoot* root,
                  KestoEngine::GameObject* box)
{
    if (!brask::IsAlive(top))
        return;
    // With the box at z 5 and a root scale of 0.5 the object goes to 5 - 2 * 0.5 = 4. Without a
    // root the scale is 0 and it lands at the box's own z.
    const float rootScale = brask::IsAlive(root) ? root->get_transform()->get_localScale().z : 0.0f;
    top->get_transform()->set_position(
        KestoEngine::Vector3(originPos.x, originPos.y, box->get_transform()->get_position().z - 2.0f * rootScale));
}

void PutBack(KestoEngine::GameObject* top, const KestoEngine::Vector3& originPos)
{
    if (brask::IsAlive(top))
        top->get_transform()->set_position(originPos);
}

std::string LimitLine(int32_t count, int32_t limit)
{
    const std::string now = boxes::Text(brask::String::New("ui_error_limitover_now"))->ToUTF8();
    return FormatValues("[FEF2A2]{0}[-] {1}[C5FE00]/{2}[-]", std::string_view(now), count, limit);
}

void IgnoreBackKey()
{
    brask::Ref<AppBackButtonManager> back = AppBackButtonManager::get_Instance();
    if (back != nullptr)
        back->set_Waiting(false);
}

void JoinBackKeyStack(brask::Object* box)
{
    brask::Ref<AppBackButtonManager> back = AppBackButtonManager::get_Instance();
    // A box already in the stack returns here, so the waiting state is reset only when it joins.
    if (back == nullptr || back->IsHaveObject(box))
        return;
    back->AddObject(box);
    back->set_Waiting(false);
}
} // namespace game::limitbox
