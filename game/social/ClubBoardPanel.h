#pragma once
// ClubBoardPanel: a club's message board, a panel of the club screen. It lists the club's posts
// newest first, loads older ones page by page through its closing row, lets a member write a post
// of at most 600 UTF-8 bytes, and lets the author or the club's master delete one. The list is
// requested, its reply collected, and the rows rebuilt in the next Update.
#include <cstdint>

#include "game/messages/Messages.gen.h" // BasicClub, the board messages
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIInput;
class UILabel;
class UITable;
} // namespace zunda

namespace game
{
class ClubBoardData;
class EmblemBehaviour;
class SimpleComeOutBehaviour;

class ClubBoardPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubBoardPanel, KestoEngine::ZedaDurerurod)
public:
    using ComeOutList = System::Collections::Generic::List<brask::Ref<SimpleComeOutBehaviour>>;
    using PostList = System::Collections::Generic::List<brask::Ref<ClubBoardData>>;
    using ItemMap = System::Collections::Generic::Dictionary<int32_t, brask::Ref<KestoEngine::GameObject>>;
    static constexpr size_t c_MessageBytes = 600;

    void Ctor();
    // Opens the board of the club and loads its first page (flag true and a club), else closes it.
    void Open(bool flag, const BasicClub* club);
    void OnClickBody(KestoEngine::GameObject* row);
    void OnClickDelBtn(ClubBoardData* bbs);
    void OnClickWriteBtn();
    void OnRecv_SC_Club_BBS_List(SC_Club_BBS_List* msg, int32_t attachedInfoStartOffset);
    void OnRecv_SC_Club_BBS_Del(SC_Club_BBS_Del* msg);
    void OnRecv_SC_Club_BBS_Add(SC_Club_BBS_Add* msg);
    void AppBackButtonClick() { Open(false, nullptr); }
    // Asks for the club state again and closes the board.
    void CloseAll();
    void OnEnable();
    void OnDisable();
    void Update();

    void Init();
    void SetTitle();
    void ClearList();
    void ReqBoardItem();
    void ReqList();
    void ReloadList();
    KestoEngine::GameObject* CreateNewItem(int32_t position);
    void ArrangeContentList();
    void SendBBSDel();
    void OnEndClose();

    // Fields in order.
    brask::Ref<ComeOutList> m_ComeOutObjList;
    brask::Ref<EmblemBehaviour> m_Emblem;
    brask::Ref<zunda::UITable> m_DragTable;
    brask::Ref<KestoEngine::GameObject> m_ListItemPrefab;
    brask::Ref<zunda::UIInput> m_Write;
    brask::Ref<zunda::UILabel> m_WriteInput;
    brask::Ref<PostList> m_Contents;
    bool m_IsInit;
    BasicClub m_ClubInfo;
    bool m_Waiting;
    bool m_LoadedList;
    int32_t m_ContentCnt;
    brask::Ref<ClubBoardData> m_more;
    brask::Ref<ItemMap> m_ContectItems;

private:
    brask::Ref<ClubBoardData> m_Deleting;
    void ResetWrite();
};
} // namespace game
