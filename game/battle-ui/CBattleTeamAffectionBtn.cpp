/*
 * Holds one answer of the affection popup and carries a click on it to the popup and the server.
 * SetTeamAffectionBtn stores the answer and fills the labels, ButtonClick informs the popup and
 * registers the reply's receiver, and DelaySendMsg sends the request after a wait. The stored
 * fields link the three steps, so the button has to be set before it is clicked.
 */
#include "game/battle-ui/CBattleTeamAffectionBtn.h"

#include "game/battle-ui/BattleTeamAffectionPopup.h"
#include "game/messages/CardCollectionMessages.gen.h"
#include "game/player/ServerLink.h"
#include "game/player/PlayerAssetManager.h"
#include "game/shop/CardCollectionReplies.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "zunda/UILabel.h"

namespace game
{
void CBattleTeamAffectionBtn::SetTeamAffectionBtn(int32_t tid, int32_t value, int32_t index,
                                                  brask::String* strTextAnswer, KestoEngine::Object* Receiver,
                                                  BattleTeamAffectionPopup* ParentPopup)
{
    m_tid = tid;
    m_SelectValue = value;
    m_SelectIndex = index;
    if (LabelTop.Get() != nullptr)
    {
        const std::string caption =
            brask::Ref<brask::String>(TableHolders::GetText(brask::String::New("ui_battleresult_love_choice")))
                ->ToUTF8();
        // Captions count from 1 while the index is stored as given: index 0 is captioned with 1.
        LabelTop->set_text(brask::String::New(FormatValues(caption, index + 1)));
    }
    if (LabelTalk.Get() != nullptr)
        LabelTalk->set_text(TableHolders::GetText(strTextAnswer));
    m_ReceiverObj = Receiver;
    m_ParentPopup = ParentPopup;
}

void CBattleTeamAffectionBtn::ButtonClick()
{
    // Without a popup the click ends here: no receiver is registered and no request is sent.
    if (m_ParentPopup.Get() == nullptr)
        return;
    // 1.
    m_ParentPopup->SendTeamAffectionResult(this, m_SelectIndex);
    // 2.
    if (m_ReceiverObj.Get() != nullptr)
        ServerLink::Screens::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_LOVE_RESULT), m_ReceiverObj.Get());
    // Started last, so the receiver is registered before the request that leads to SC_LOVE_RESULT
    // goes out.
    StartCoroutine(DelaySendMsg());
}

// The id and index are read from the fields after the wait, not at the click, so a call to
// SetTeamAffectionBtn in between would change what is sent.
brask::Enumerator CBattleTeamAffectionBtn::DelaySendMsg()
{
    co_yield KestoEngine::WaitForSeconds::New(c_fSendDelay);
    // The answer's index travels as its value (1, 2 or 4).
    CS_LoveResult* msg = BuildLoveResult(m_tid, PlayerAssetManager::get_Instance().TeamAffectionId, m_SelectIndex);
    if (msg != nullptr)
        ServerLink::Screens::ReqSendMsg(msg, false);
}

// DelaySendMsg has no entry here; ButtonClick calls it directly.
void CBattleTeamAffectionBtn::Register(brask::ClassBuilder<CBattleTeamAffectionBtn>& c)
{
    using Self = CBattleTeamAffectionBtn;
    c.Name("", "CBattleTeamAffectionBtn")
        .Field("LabelTalk", &Self::LabelTalk)
        .Field("LabelTop", &Self::LabelTop)
        .Field("m_tid", &Self::m_tid)
        .Field("m_SelectValue", &Self::m_SelectValue)
        .Field("m_SelectIndex", &Self::m_SelectIndex)
        .Field("m_ReceiverObj", &Self::m_ReceiverObj)
        .Field("m_ParentPopup", &Self::m_ParentPopup)
        .Method("SetTeamAffectionBtn", &Self::SetTeamAffectionBtn)
        .Method("ButtonClick", &Self::ButtonClick);
}
} // namespace game
