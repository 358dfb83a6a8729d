#include "game/cards/CardInfoPopup.h"

#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h" // CardInfoScreen
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
// The replies' view of the active popup.
class ActivePopup : public CardInfoScreen
{
public:
    bool IsShown() override
    {
        return KestoEngine::Object::op_Implicit(popup.Get()) && popup->get_gameObject()->get_activeSelf();
    }
    void Hide() override
    {
        if (IsShown())
            popup->get_gameObject()->SetActive(false);
    }
    void Close() override
    {
        if (IsShown())
            popup->Close();
    }
    // A global: the collector scans it.
    static inline brask::StaticRef<CardInfoPopup> popup;
};
ActivePopup s_Active;
} // namespace

std::vector<std::string>& CardInfoPopup::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void CardInfoPopup::OnEnable()
{
    ActivePopup::popup = this;
    CardInfoScreen::set_Instance(&s_Active);
}

void CardInfoPopup::OnDisable()
{
    if (ActivePopup::popup.Get() != this)
        return;
    ActivePopup::popup = nullptr;
    CardInfoScreen::set_Instance(nullptr);
}

void CardInfoPopup::Open(InvenCard* card, bool isNew, bool /*bDoOpenPerform*/, brask::Object* /*cardListUI*/,
                         bool /*bMute*/, bool /*bHideIllustCv*/, bool /*bNoticeIfMute*/, bool /*isOwned*/,
                         bool /*bForumOpen*/)
{
    m_CardInfo = card;
    m_IsNew = isNew;
    get_gameObject()->SetActive(true);
    const int32_t character = card != nullptr ? card->get_ID() : 0;
    s_Active.CharacterId = character;
    Calls().push_back("Open " + std::to_string(character) + (isNew ? " new" : " held"));
}

void CardInfoPopup::CreateCardInfoSpeechBubble(brask::String* strSpeech)
{
    Calls().push_back("CreateCardInfoSpeechBubble " + (strSpeech != nullptr ? strSpeech->ToUTF8() : std::string()));
}

void CardInfoPopup::Close()
{
    get_gameObject()->SetActive(false);
    Calls().push_back("Close");
    brask::Ref<System::Action> onClose = OnCloseFunc;
    OnCloseFunc = nullptr;
    if (onClose != nullptr)
        onClose->Invoke();
}

void CardInfoPopup::Register(brask::ClassBuilder<CardInfoPopup>& c)
{
    using Self = CardInfoPopup;
    c.Name("", "CardInfoPopup")
        .Field("m_CardInfo", &Self::m_CardInfo)
        .Field("m_IsNew", &Self::m_IsNew)
        .Field("OnCloseFunc", &Self::OnCloseFunc)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Open", &Self::Open)
        .Method("CreateCardInfoSpeechBubble", &Self::CreateCardInfoSpeechBubble)
        .Method("Close", &Self::Close);
}
} // namespace game
