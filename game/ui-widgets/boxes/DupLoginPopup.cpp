/*
 * Puts the popup on screen, fills in its text and leads the player back to the login scene. Show
 * guarantees an object with the component on it and attaches it to the anchor, while Awake looks
 * up the label and sets the message. The back-key registration follows the enabled state, taken in
 * OnEnable and given up in OnDisable.
 */
#include "game/ui-widgets/boxes/DupLoginPopup.h"

#include "game/core/ResourceCopies.h"
#include "game/player/ServerLink.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
using brask::String;
using KGameObject = KestoEngine::GameObject;
} // namespace

DupLoginPopup* DupLoginPopup::Show()
{
    brask::Ref<KGameObject> go = InstantiateResourceOrNull(c_PrefabPath);
    // A bare object replaces a missing prefab, so the caller still gets a popup; with no
    // "Box/DescLabel" under it, Awake skips the text.
    if (go == nullptr)
        go = KGameObject::New(String::New("DupLoginPopup"));
    brask::Ref<DupLoginPopup> popup = go->GetComponent<DupLoginPopup>();
    // A prefab that already carries the component keeps its own, since a second one would register
    // for the back key as well.
    if (popup == nullptr)
        popup = go->AddComponent<DupLoginPopup>();
    UIUtil::AttachZundaAnchor(go->get_transform(), c_AnchorDepth);
    return popup.Get();
}

void DupLoginPopup::Awake()
{
    m_transform = get_transform();
    brask::Ref<KestoEngine::Transform> label = m_transform->Find(String::New("Box/DescLabel"));
    if (label != nullptr)
        boxes::SetLabel(brask::Ref<KGameObject>(label->get_gameObject())->GetComponent<zunda::UILabel>(),
                        boxes::Text(String::New("error_multi_login_1")));
}

void DupLoginPopup::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void DupLoginPopup::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void DupLoginPopup::DupLoginOkButtonClick()
{
    // The popup goes first, then the connection state is reset, and only then is the login scene
    // requested.
    KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(get_gameObject()));
    ServerLink::Initialize();
    LoadSceneManager::get_Instance()->LoadScene(eSCENE::LOGIN);
}

void DupLoginPopup::Register(brask::ClassBuilder<DupLoginPopup>& c)
{
    using Self = DupLoginPopup;
    c.Name("", "DupLoginPopup")
        .Field("m_transform", &Self::m_transform, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("DupLoginOkButtonClick", &Self::DupLoginOkButtonClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterDupLoginPopupClasses()
{
    brask::ClassOf<DupLoginPopup>();
}
} // namespace game
