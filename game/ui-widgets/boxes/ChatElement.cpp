#include "game/ui-widgets/boxes/ChatElement.h"

#include "game/social/ChatMessage.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/ZundaTools.h"

namespace game
{
std::vector<std::string>& ChatElement::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

bool ChatElement::SetChatMessage(ChatMessage* cm)
{
    if (m_Removing || cm == nullptr)
        return false;
    if (m_Label == nullptr)
        m_Label = get_gameObject()->GetComponentInChildren<zunda::UILabel>();
    if (m_Label != nullptr && m_Label->get_font() == nullptr)
    {
        // The plain item has no font of its own: it writes in the font the screen's labels use.
        brask::Array<brask::Ref<zunda::UILabel>>* labels = zunda::ZundaTools::FindActive<zunda::UILabel>();
        for (uintptr_t i = 0; labels != nullptr && i < labels->Length(); ++i)
            if ((*labels)[i]->get_font() != nullptr)
            {
                m_Label->set_font((*labels)[i]->get_font());
                m_Label->get_transform()->set_localScale(KestoEngine::Vector3(24.0f, 24.0f, 1.0f));
                break;
            }
    }
    if (m_Label != nullptr)
        m_Label->set_text(cm->Message);
    Calls().push_back("SetChatMessage " + cm->Text());
    return true;
}

KestoEngine::GameObject* ChatElement::MakeLeast()
{
    KestoEngine::GameObject* item = KestoEngine::GameObject::New(brask::String::New("MiniChatItem"));
    brask::Ref<KestoEngine::GameObject> text = KestoEngine::GameObject::New(brask::String::New("Label"));
    text->get_transform()->SetParent(item->get_transform(), false);
    text->AddComponent<zunda::UILabel>();
    item->AddComponent<ChatElement>();
    return item;
}

void ChatElement::Register(brask::ClassBuilder<ChatElement>& c)
{
    c.Name("", "ChatElement")
        .Field("m_Label", &ChatElement::m_Label)
        .Field("m_Removing", &ChatElement::m_Removing)
        .Method("SetChatMessage", &ChatElement::SetChatMessage);
}
} // namespace game
