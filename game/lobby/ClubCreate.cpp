/*
 * Keeps one request, ClubCreateMsg, alive through a whole run while the wizard turns the pages and
 * the pages fill it. ClubCreate shows the page at m_Index and hides the rest; a page moves on by
 * calling ProceedNext, which steps the index and redraws. The name page checks and stores its
 * texts, asks for confirmation, sends the request and goes on only when ApplyClubCreate accepts
 * the reply. The completion page then sets m_Complete, after which a further page step closes the
 * wizard, and closing runs the finish action. Open must come before the pages are used, since they
 * read the request it builds.
 */
#include "game/lobby/ClubCreate.h"

#include <string>

#include "game/core/AppBackButtonManager.h"
#include "game/messages/Messages.gen.h"
#include "game/player/ServerLink.h"
#include "game/social/ClubMessages.h" // ApplyClubCreate
#include "game/social/EmblemBehaviour.h"
#include "game/social/TypedText.h" // CleanTypedText
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
constexpr uint16_t kCreateReply = static_cast<uint16_t>(MSG_COMMAND::SC_CLUB_CREATE);
constexpr const char* kInputHint = "ui_club_information_popup_input";
constexpr const char* kImpossible = "ui_forum_popup_impossible";

// Paired with RemoveBack through OnEnable and OnDisable, so the wizard is registered for the back
// key just while it is enabled. Without a manager both do nothing.
void AddBack(brask::Object* self)
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(self);
}

void RemoveBack(brask::Object* self)
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(self);
}

// The request's text field decoded up to its first zero byte.
template <size_t N> brask::String* Decoded(const FixedText<N>& field)
{
    // The field has a fixed size, so the bytes after the first zero are padding and must not reach
    // the labels or inputs.
    return brask::String::New(field.View());
}

// The UTF-8 byte count of a text.
int32_t Utf8Bytes(brask::String* text)
{
    // Counts bytes, not characters: a Hangul syllable is one character and three bytes. Null
    // counts as empty.
    return text != nullptr ? static_cast<int32_t>(text->ToUTF8().size()) : 0;
}
} // namespace

// ---- The wizard

void ClubCreate::Ctor()
{
    // The list exists from construction on, so Open and ShowIndexObj walk it without a null test;
    // single entries may still be dead and are tested.
    m_ClubCreateOrder = ObjectList::New();
}

void ClubCreate::Open(System::Action* onFinish)
{
    // Replaces the action of an earlier run that was closed before it completed, since
    // OnClickCloseBtn clears the action only when it runs it.
    m_OnFinish = onFinish;
    get_gameObject()->SetActive(true);
    // Has to be cleared before ShowIndexObj, which would otherwise take the new run for a finished
    // one and close the wizard at once.
    m_Complete = false;
    // A new request for each run, so no emblem, text or join type carries over. It is in place
    // before the first page is shown, because the pages read it in their OnEnable.
    ClubCreateMsg = BuildEmptyClubCreate();
    for (KestoEngine::GameObject* page : *m_ClubCreateOrder)
        if (brask::IsAlive(page))
            page->SetActive(false);
    m_Index = 0;
    ShowIndexObj();
}

void ClubCreate::ShowIndexObj()
{
    // Stepping off either end is a normal way out: with four pages, index -1 (back from the first)
    // and index 4 (next from the last) both close. m_Complete closes whatever the index, so a
    // created club can't be stepped back into its input pages.
    if (m_Index < 0 || m_Index >= m_ClubCreateOrder->get_Count() || m_Complete)
    {
        OnClickCloseBtn();
        return;
    }
    // Hides all pages before showing one, so two are never left visible whichever direction the
    // step took.
    for (KestoEngine::GameObject* page : *m_ClubCreateOrder)
        if (brask::IsAlive(page))
            page->SetActive(false);
    // Activating the completion page sets m_Complete from its OnEnable. The test above has already
    // passed by then, so the page stays up and the next call closes.
    if (KestoEngine::GameObject* page = m_ClubCreateOrder->get_Item(m_Index); brask::IsAlive(page))
        page->SetActive(true);
    if (m_Index == m_ClubCreateOrder->get_Count() - 1 && brask::IsAlive(m_PrevBtn.Get()))
        m_PrevBtn->SetActive(false);
}

void ClubCreate::OnClickPrevBtn()
{
    --m_Index;
    ShowIndexObj();
}

void ClubCreate::ProceedNext()
{
    ++m_Index;
    ShowIndexObj();
}

void ClubCreate::OnClickCloseBtn()
{
    if (m_Complete && m_OnFinish != nullptr)
    {
        // The local reference keeps the action alive while it runs, and the field is cleared
        // first, so a close triggered from inside the action can't run it a second time.
        brask::Ref<System::Action> finish = m_OnFinish;
        m_OnFinish = nullptr;
        finish->Invoke();
    }
    if (ClubCreateMsg != nullptr)
        KestoEngine::Debug::Log(
            brask::String::New(FormatText("ClubCreateMsg{0}, {1}, {2}", {std::to_string(ClubCreateMsg->emblem),
                                                                         std::to_string(ClubCreateMsg->join_type),
                                                                         std::string(ClubCreateMsg->name.View())})));
    get_gameObject()->SetActive(false);
}

void ClubCreate::AppBackButtonClick()
{
    // The back key leaves the wizard altogether instead of going back one page. On the completion
    // page this still runs the finish action, as m_Complete is set.
    OnClickCloseBtn();
}

void ClubCreate::OnEnable()
{
    AddBack(this);
}

void ClubCreate::OnDisable()
{
    RemoveBack(this);
}

void ClubCreate::Register(brask::ClassBuilder<ClubCreate>& c)
{
    using Self = ClubCreate;
    c.Name("", "ClubCreate")
        .Constructor(&Self::Ctor)
        .Field("m_ClubCreateOrder", &Self::m_ClubCreateOrder)
        .Field("m_PrevBtn", &Self::m_PrevBtn)
        .Field("ClubCreateMsg", &Self::ClubCreateMsg)
        .Field("ClubCreateResultMsg", &Self::ClubCreateResultMsg)
        .Field("m_OnFinish", &Self::m_OnFinish)
        .Field("m_Index", &Self::m_Index)
        .Field("m_Complete", &Self::m_Complete)
        .Method("Open", &Self::Open)
        .Method("ShowIndexObj", &Self::ShowIndexObj)
        .Method("OnClickPrevBtn", &Self::OnClickPrevBtn)
        .Method("ProceedNext", &Self::ProceedNext)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable);
}

// ---- The name page

void ClubCreate_Name::Awake()
{
    if (brask::IsAlive(m_ClubName.Get()))
    {
        // The callbacks are bound by method name, so each string has to match a name given to
        // Method in Register; renaming one means changing both.
        m_ClubName->validator = zunda::UIInput::Validator::Create(this, "OnValidateClubName");
        m_ClubName->onSubmit = zunda::UIInput::OnSubmit::Create(this, "OnSubmitName");
    }
    if (brask::IsAlive(m_ClubIntro.Get()))
        m_ClubIntro->onSubmit = zunda::UIInput::OnSubmit::Create(this, "OnSubmitIntro");
    if (brask::IsAlive(m_JoinFree.Get()))
        m_JoinFree->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, "OnStateJoinFree");
    if (brask::IsAlive(m_JoinInvite.Get()))
        m_JoinInvite->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, "OnStateJoinInvite");
}

void ClubCreate_Name::OnEnable()
{
    // The page keeps no copy of the choices: without a live wizard and its request there is
    // nothing to show, and the page is left as it is.
    CS_Club_Create* request = brask::IsAlive(m_ClubCreate.Get()) ? m_ClubCreate->ClubCreateMsg.Get() : nullptr;
    if (request == nullptr)
        return;
    for (EmblemBehaviour* emblem : {m_Emblem.Get(), m_EmblemMsg.Get()})
        if (brask::IsAlive(emblem))
            emblem->SetData(request->emblem);
    if (brask::IsAlive(m_ClubName.Get()))
    {
        // The hint is set before the text. The inputs are refilled from the request, so texts
        // stored by an earlier OnClickNext appear again when the player returns to this page.
        m_ClubName->set_defaultText(boxes::Text(brask::String::New(kInputHint)));
        m_ClubName->set_text(Decoded(request->name));
    }
    if (brask::IsAlive(m_ClubIntro.Get()))
    {
        m_ClubIntro->set_defaultText(boxes::Text(brask::String::New(kInputHint)));
        m_ClubIntro->set_text(Decoded(request->introduce));
    }
    // The confirmation box may still be open from an earlier visit, so it starts hidden.
    if (brask::IsAlive(m_JoinTypeMsgBox.Get()))
        m_JoinTypeMsgBox->SetActive(false);
}

char16_t ClubCreate_Name::OnValidateClubName(brask::String* currentText, char16_t c)
{
    // A missing input gives a limit of 0, which refuses every character.
    const int32_t limit = brask::IsAlive(m_ClubName.Get()) ? m_ClubName->maxChars : 0;
    const int32_t characters = currentText != nullptr ? currentText->Length() : 0;
    const int32_t bytes = Utf8Bytes(currentText);
    // Makes a three-byte character weigh 2 and an ASCII one 1. Five Hangul syllables are 15 bytes
    // and weigh 5 + (15 - 5) / 2 = 10, so under a limit of 12 another character is still accepted.
    // The text is measured without the new character c.
    const int32_t weight = characters + (bytes - characters) / 2;
    return bytes < limit || weight < limit ? c : u'\0';
}

void ClubCreate_Name::CheckSubmitted(bool nameInput, brask::String* text)
{
    // The name is held to 60 and the introduction to 600. Only the verdict is used here: the text
    // goes into the request later, through BuildClubCreate in OnClickNext.
    const TypedText checked = CleanTypedText(text, {nameInput ? size_t{60} : size_t{600}, true, nameInput, false});
    if (checked.result == eTypedText::PROHIBITED)
        ReInput(nameInput, "", kImpossible);
    else if (checked.result == eTypedText::EMPTY)
        ReInput(nameInput, nullptr, nullptr);
}

void ClubCreate_Name::OnSubmitName(brask::String* name)
{
    CheckSubmitted(true, name);
}

void ClubCreate_Name::OnSubmitIntro(brask::String* intro)
{
    CheckSubmitted(false, intro);
}

void ClubCreate_Name::OnClickNext()
{
    CS_Club_Create* request = brask::IsAlive(m_ClubCreate.Get()) ? m_ClubCreate->ClubCreateMsg.Get() : nullptr;
    if (request == nullptr || !brask::IsAlive(m_ClubName.Get()) || !brask::IsAlive(m_ClubIntro.Get()))
        return;
    // The texts go into the wizard's kept request, with the emblem and join type its pages chose; a
    // refused one is typed again under its box.
    ReplyOutcomes out;
    eClubCreateField refused = eClubCreateField::NONE;
    // Passing the kept request makes BuildClubCreate fill that object instead of a new one, so the
    // emblem and join type are handed in from the request itself. Null means a refusal, and
    // `refused` tells which text caused it.
    if (BuildClubCreate(m_ClubName->get_text(), request->emblem, request->join_type, m_ClubIntro->get_text(), out,
                        request, &refused) == nullptr)
    {
        // Only the first box is shown. When there is none, both keys are null and the input is
        // emptied without a notice.
        const ReplyOutcomes::Box* box = out.boxes.empty() ? nullptr : &out.boxes.front();
        ReInput(refused == eClubCreateField::NAME, box != nullptr ? box->title.c_str() : nullptr,
                box != nullptr ? box->text.c_str() : nullptr);
        return;
    }
    if (brask::IsAlive(m_JoinTypeMsgBox.Get()))
        m_JoinTypeMsgBox->SetActive(true);
}

void ClubCreate_Name::OnStateJoinFree(bool state)
{
    // Reacts only to a box being switched on. The other box's switch-off is ignored, so the order
    // in which the two report a change doesn't matter. 0 and 1 are also the positions in the
    // completion page's m_JoinType list.
    if (state && brask::IsAlive(m_ClubCreate.Get()) && m_ClubCreate->ClubCreateMsg != nullptr)
        m_ClubCreate->ClubCreateMsg->join_type = 0;
}

void ClubCreate_Name::OnStateJoinInvite(bool state)
{
    if (state && brask::IsAlive(m_ClubCreate.Get()) && m_ClubCreate->ClubCreateMsg != nullptr)
        m_ClubCreate->ClubCreateMsg->join_type = 1;
}

void ClubCreate_Name::OnClickYesBtn()
{
    if (!brask::IsAlive(m_ClubCreate.Get()) || m_ClubCreate->ClubCreateMsg == nullptr)
        return;
    // Registered before sending, so the reply can't arrive without a receiver.
    // OnRecv_SC_Club_Create removes it again, whatever the result.
    ServerLink::RegMsgReceiver(kCreateReply, this);
    if (brask::IsAlive(m_JoinTypeMsgBox.Get()))
        m_JoinTypeMsgBox->SetActive(false);
    ServerLink::ReqSendMsg(m_ClubCreate->ClubCreateMsg.Get(), false);
}

void ClubCreate_Name::OnClickCloseBtn()
{
    if (brask::IsAlive(m_JoinTypeMsgBox.Get()))
        m_JoinTypeMsgBox->SetActive(false);
}

void ClubCreate_Name::OnRecv_SC_Club_Create(SC_Club_Create* msg)
{
    ServerLink::DeregMsgReceiver(kCreateReply, this);
    ReplyOutcomes out;
    // A returned message means success and is the follow-up request to send. Null means failure:
    // its boxes are shown, the wizard stays on this page with the request intact, and the player
    // can confirm again.
    if (NetMessage* info = ApplyClubCreate(*msg, out))
    {
        // The club information makes the new club the player's; the completion page follows.
        ServerLink::ReqSendMsg(info, false);
        if (brask::IsAlive(m_ClubCreate.Get()))
        {
            // Stored before ProceedNext, so the reply is already there when the completion page is
            // enabled.
            m_ClubCreate->ClubCreateResultMsg = msg;
            m_ClubCreate->ProceedNext();
        }
        return;
    }
    for (const ReplyOutcomes::Box& box : out.boxes)
        boxes::Notice(box.title.c_str(), box.text.c_str());
}

void ClubCreate_Name::ReInput(bool ClubNameF, const char* titleId, const char* contId)
{
    zunda::UIInput* input = ClubNameF ? m_ClubName.Get() : m_ClubIntro.Get();
    if (brask::IsAlive(input))
    {
        // Clearing the text lets the hint show again in the empty input.
        input->set_text(brask::String::New(""));
        input->set_defaultText(boxes::Text(brask::String::New(kInputHint)));
    }
    if (titleId != nullptr || contId != nullptr)
        boxes::Notice(titleId, contId);
}

void ClubCreate_Name::Register(brask::ClassBuilder<ClubCreate_Name>& c)
{
    using Self = ClubCreate_Name;
    c.Name("", "ClubCreate_Name")
        .Field("m_ClubCreate", &Self::m_ClubCreate)
        .Field("m_Emblem", &Self::m_Emblem)
        .Field("m_EmblemMsg", &Self::m_EmblemMsg)
        .Field("m_ClubName", &Self::m_ClubName)
        .Field("m_ClubIntro", &Self::m_ClubIntro)
        .Field("m_JoinTypeMsgBox", &Self::m_JoinTypeMsgBox)
        .Field("m_JoinFree", &Self::m_JoinFree)
        .Field("m_JoinInvite", &Self::m_JoinInvite)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnValidateClubName", &Self::OnValidateClubName)
        .Method("OnSubmitName", &Self::OnSubmitName)
        .Method("OnSubmitIntro", &Self::OnSubmitIntro)
        .Method("OnClickNext", &Self::OnClickNext)
        .Method("OnStateJoinFree", &Self::OnStateJoinFree)
        .Method("OnStateJoinInvite", &Self::OnStateJoinInvite)
        .Method("OnClickYesBtn", &Self::OnClickYesBtn)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("OnRecv_SC_Club_Create", &Self::OnRecv_SC_Club_Create);
}

// ---- The completion page

void ClubCreate_Complete::Ctor()
{
    m_JoinType = ObjectList::New();
}

void ClubCreate_Complete::OnEnable()
{
    CS_Club_Create* request = brask::IsAlive(m_ClubCreate.Get()) ? m_ClubCreate->ClubCreateMsg.Get() : nullptr;
    if (request == nullptr)
        return;
    if (brask::IsAlive(m_Emblem.Get()))
        m_Emblem->SetData(request->emblem);
    boxes::SetLabel(m_ClubName.Get(), Decoded(request->name));
    boxes::SetLabel(m_ClubIntro.Get(), Decoded(request->introduce));
    // The list position is the join type: with join_type 1 only the second object is shown. A
    // value outside the list hides them all.
    for (int32_t i = 0; i < m_JoinType->get_Count(); ++i)
        if (KestoEngine::GameObject* type = m_JoinType->get_Item(i); brask::IsAlive(type))
            type->SetActive(i == request->join_type);
    m_ClubCreate->set_Complete(true);
}

void ClubCreate_Complete::OnClickNext()
{
    // m_Complete is set by now, so this step closes the wizard and runs the finish action.
    if (brask::IsAlive(m_ClubCreate.Get()))
        m_ClubCreate->ProceedNext();
}

void ClubCreate_Complete::Register(brask::ClassBuilder<ClubCreate_Complete>& c)
{
    using Self = ClubCreate_Complete;
    c.Name("", "ClubCreate_Complete")
        .Constructor(&Self::Ctor)
        .Field("m_ClubCreate", &Self::m_ClubCreate)
        .Field("m_Emblem", &Self::m_Emblem)
        .Field("m_ClubName", &Self::m_ClubName)
        .Field("m_ClubIntro", &Self::m_ClubIntro)
        .Field("m_JoinType", &Self::m_JoinType)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnClickNext", &Self::OnClickNext);
}

// ---- The confirmation box

void MsgBoxYNClubCreate::Register(brask::ClassBuilder<MsgBoxYNClubCreate>& c)
{
    // Adds nothing of its own; the behaviour comes from MsgBoxYNClubChange.
    c.Name("", "MsgBoxYNClubCreate");
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterClubCreateClasses()
{
    brask::ClassOf<ClubCreate>();
    brask::ClassOf<ClubCreate_Name>();
    brask::ClassOf<ClubCreate_Complete>();
    brask::ClassOf<MsgBoxYNClubCreate>();
}
} // namespace game
