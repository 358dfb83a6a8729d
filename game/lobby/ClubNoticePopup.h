#pragma once
// ClubNoticePopup: the player's club notice as one notice line, and for the club's master an
// input to replace it. A new notice goes to the server only when it differs from the one shown
// and passes the typed-text checks; the accepted one comes back with the club information, which
// refreshes the club card the popup stands on and closes it.
#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class UIInput;
class UITable;
} // namespace zunda

namespace game
{
class SC_Club_Mst_Notice_Update;
class SC_Club_Mem_ClubInfo;

class ClubNoticePopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubNoticePopup, KestoEngine::ZedaDurerurod)
public:
    // Nothing without a club; false hides the popup, true shows the notice.
    void Open(bool flag);
    KestoEngine::GameObject* CreateNewItem(int32_t index);
    void OnClickNoticeModify();
    void OnClickCloseBtn();
    void OnSubmitNotice(brask::String* text);
    void OnRecv_SC_Club_Mst_Notice_Update(SC_Club_Mst_Notice_Update* msg);
    void OnRecv_SC_Club_Mem_ClubInfo(SC_Club_Mem_ClubInfo* msg);
    void Awake();
    void OnDisable();

    brask::Ref<KestoEngine::GameObject> m_NoticeModify;
    brask::Ref<zunda::UITable> m_Contents;
    brask::Ref<KestoEngine::GameObject> m_LinePrefab;
    brask::Ref<zunda::UIInput> m_NoticeInput;
    brask::Ref<brask::String> m_OrgNotice;
};
} // namespace game
