#pragma once
// The mailbox screen of the "mail" sub-scene. MailPanel slides its parts in and out and switches
// between its two tab pages; Mail_ReadTab lists the mails (rows of MailListItem on the recycling
// list), loads them each time it shows, opens, deletes and takes the items of one mail or of all,
// with the limit checks and boxes before a request and the reward shown after; Mail_WriteTab
// opens the friend screen in its write-mail state while it shows.
#include <cstdint>
#include <string>

#include "game/messages/Messages.gen.h"
#include "game/player/MailManager.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UICheckbox;
}

namespace game
{
struct ReplyOutcomes;
class MailData;
class MailListItem;
class ShowEffect;
class SimpleComeOutBehaviour;
class TabPageBehaviour;
class UIDraggablePanel2;
enum class eRewardType : uint8_t;

class Mail_ReadTab : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Mail_ReadTab, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<UIDraggablePanel2> m_DragPanel;
    brask::Ref<ShowEffect> m_ShowEffect;

    // What tapping a row's receive button leads to before any request.
    struct ReceiveStep
    {
        enum class Kind
        {
            Send,   // the request goes out at once (after the limit checks)
            Ask,    // a question box whose yes sends it
            Refuse, // a notice box; nothing sent
        };
        Kind kind;
        const char* title;
        const char* text;
    };
    // The step for a mail's item against the player's stamina, battle points and cards.
    static ReceiveStep ReceiveStepFor(eRewardType type, int32_t count, int32_t vorn, int32_t maxVorn, int32_t stamina,
                                      int32_t maxStamina);
    // What taking all items of these mails leads to: null when the request is sent, else the
    // refusal's text key (its title is "ui_mail_inventory_acquisition_title").
    static const char* ReceiveAllRefusal(const MailManager::Mails& mails, int32_t curCards, int32_t maxCards,
                                         int32_t curStones, int32_t maxStones);

    static bool ValidReceiveCardItem(MailData* mail);
    static bool ValidReceiveStoneItem(MailData* mail);
    static bool ValidReceiveAllItem(MailData* mail);
    MailData* GetMailData(int64_t handle);

    void OnEnable();
    void OnDisable();
    void ClearList();
    void ReqMailLoad();
    void ReloadList();
    void OnClickMailListItemBody(MailListItem* item);
    void OnClickMailListItemReceiveBtn(MailListItem* item);
    void OkMailItemReceive(MailListItem* item);
    void OnClickReceiveAllBtn();
    void OnClickDeleteAllBtn();
    void OnClickCloseBtn();
    // The yes actions of the boxes.
    void OkAskedMailItemReceive();
    void SendMailDeleteAllMsg();
    void OkMailItemReceiveAllBox();

    void OnRecv_SC_MailLoad(SC_MailLoad* msg, int32_t attachedInfoStartOffset);
    void OnRecv_SC_MailOpen(SC_MailOpen* msg, int32_t attachedInfoStartOffset);
    void OnRecv_SC_MailDelete(SC_MailDelete* msg);
    void OnRecv_SC_MailItemReceive(SC_MailItemReceive* msg);
    void OnRecv_SC_MailItemReceiveAll(SC_MailItemReceiveAll* msg, int32_t attachedInfoStartOffset);
    void OnRecv_SC_MailDeleteAll(SC_MailDeleteAll* msg, int32_t attachedInfoStartOffset);

private:
    void SendReceive(MailListItem* item);
    // Sends the request about the row's mail; the row and its mail are remembered only when it went out.
    void SendAbout(MailListItem* item, NetMessage* request);
    // The boxes and calls a reply asked for: notices, the reward box or the reveal effect, the
    // next achievement popup.
    void CarryOut(const ReplyOutcomes& out);
    template <class Msg, class Apply> void ApplyUpdates(Msg* msg, int32_t attachedInfoStartOffset, Apply apply);
    // Forgets the clicked row when the mail store forgot its mail.
    void SyncClickedRow();

    brask::Ref<MailListItem> m_CurClickItem;
    // The row a question box asked about.
    brask::Ref<MailListItem> m_AskedItem;
};

class Mail_WriteTab : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Mail_WriteTab, KestoEngine::ZedaDurerurod)
public:
    void OnEnable();
    void OnDisable();
};

class MailPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MailPanel, KestoEngine::ZedaDurerurod)
public:
    using ComeOutList = System::Collections::Generic::List<brask::Ref<SimpleComeOutBehaviour>>;

    brask::Ref<ComeOutList> m_ComeOutObjList;
    brask::Ref<zunda::UICheckbox> m_ReadMailRadioBtn;
    brask::Ref<zunda::UICheckbox> m_WriteMailRadioBtn;
    brask::Ref<TabPageBehaviour> m_ReadMailTab;
    brask::Ref<TabPageBehaviour> m_WriteMailTab;

    void Ctor();
    // The lobby's mail panel, or null while its sub-scene is not loaded.
    static MailPanel* OfLobby();

    // True: the parts slide in and the read tab shows; false: both tabs hide, the parts slide out
    // (the first part's end of closing unloads the sub-scene).
    void Open(bool flag);
    void Init();
    void OnEnable();
    void OnDisable();
    void AppBackButtonClick();
    void OnClickMailListItemBody(MailListItem* item);
    void OnClickMailListItemReceiveBtn(MailListItem* item);
    // The state changes of the two tab buttons, and the end of closing.
    void OnStateChangeRead(bool state);
    void OnStateChangeWrite(bool state);
    void UnloadSubScene();

private:
    Mail_ReadTab* ReadTab();
    bool m_IsInit;
};
} // namespace game
