#pragma once
// ForumPanel: a character's forum, the popup the message-box manager holds as CharForumPopup and
// the card screens open for a character. It lists the forum's best posts above its posts, newest
// first or most recommended first, loads further pages through its closing row, and lets the
// player write, delete, recommend, object to and reveal posts. Lists are requested, their replies
// collected, and the rows rebuilt in the next Update.
#include <cstdint>

#include "game/messages/Messages.gen.h" // the forum messages
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UICheckbox;
class UIInput;
class UILabel;
class UISprite;
class UITable;
} // namespace zunda

namespace game
{
class BBSData;
struct ReplyOutcomes;
class SimpleComeOutBehaviour;

class ForumPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ForumPanel, KestoEngine::ZedaDurerurod)
public:
    using ComeOutList = System::Collections::Generic::List<brask::Ref<SimpleComeOutBehaviour>>;
    using PostList = System::Collections::Generic::List<brask::Ref<BBSData>>;
    using ItemMap = System::Collections::Generic::Dictionary<int32_t, brask::Ref<KestoEngine::GameObject>>;
    // A post's text field holds 600 UTF-8 bytes.
    static constexpr size_t c_MessageBytes = 600;

    void Ctor();
    // Opens the forum of the character and loads it (flag true), or closes the popup.
    void Open(bool flag, int32_t charId);
    void OnClickBody(KestoEngine::GameObject* row);
    void OnClickDelBtn(BBSData* bbs);
    void OnClickReccomendBtn(BBSData* bbs);
    void OnClickNonReccomendBtn(BBSData* bbs);
    void OnClickBlindedBtn(BBSData* bbs);
    void OnClickUnblind();
    void OnClickCloseBlinded();
    void OnClickWriteBtn();
    char16_t OnValidateForumContents(brask::String* currentText, char16_t nextChar);
    void OnRecv_SC_BBS_List_Best(SC_BBS_List_Best* msg, int32_t attachedInfoStartOffset);
    void OnRecv_SC_BBS_List(SC_BBS_List* msg, int32_t attachedInfoStartOffset);
    void OnRecv_SC_BBS_Del(SC_BBS_Del* msg);
    void OnRecv_SC_BBS_Add(SC_BBS_Add* msg);
    void OnRecv_SC_BBS_Recommend(SC_BBS_Recommend* msg);
    void AppBackButtonClick();
    void OnStateChange(bool state);
    void OnEnable();
    void OnDisable();
    void Update();

    void Init();
    void SetCharId(int32_t charId);
    void SetTitle();
    void ClearList();
    void ReqBoardItem();
    void ReqBest();
    void ReqList();
    void ReloadList();
    KestoEngine::GameObject* CreateNewItem(int32_t position);
    void ArrangeContentList();
    void ApplyBestWithContents();
    void SendBBSDel();
    void OnEndClose();
    // A post reply's boxes; the board is emptied and loaded again when `reload`.
    void ShowAndReload(bool reload, const ReplyOutcomes& out);

    // Fields in order.
    brask::Ref<ComeOutList> m_ComeOutObjList;
    brask::Ref<zunda::UICheckbox> m_SortNewRadioBtn;
    brask::Ref<zunda::UICheckbox> m_SortRecommendRadioBtn;
    brask::Ref<zunda::UITable> m_DragTable;
    brask::Ref<KestoEngine::GameObject> m_ListItemPrefab;
    brask::Ref<zunda::UILabel> m_CharNameLabel;
    brask::Ref<zunda::UISprite> m_CharIcon;
    brask::Ref<zunda::UIInput> m_Write;
    brask::Ref<zunda::UILabel> m_WriteInput;
    brask::Ref<KestoEngine::GameObject> m_NonRecPopup;
    brask::Ref<zunda::UILabel> m_NonRecTitle;
    brask::Ref<zunda::UILabel> m_NonRecDesc;
    brask::Ref<zunda::UILabel> m_NonRecBtnY;
    brask::Ref<zunda::UILabel> m_NonRecBtnN;
    brask::Ref<PostList> m_BestContents;
    brask::Ref<PostList> m_Contents;
    bool m_IsInit;
    int32_t m_CharID;
    bool m_Waiting;
    bool m_LoadedBestList;
    bool m_LoadedList;
    int32_t m_ContentCnt;
    brask::Ref<BBSData> m_more;
    brask::Ref<ItemMap> m_ContectItems;
    brask::Ref<BBSData> m_Blinded;

private:
    // The post whose delete box is open.
    brask::Ref<BBSData> m_Deleting;
    void Vote(BBSData* bbs, uint8_t type);
    void ResetWrite();
    KestoEngine::GameObject* RowAt(int32_t key);
};
} // namespace game
