#pragma once
// MailListItem: one row of the mailbox's list, bound by the recycling list to one mail: the new
// mark, subject and sender, the receive button while an item waits, the remaining time, the
// attached item (the child of the item holder named after its kind) and the chain of a mail that
// cannot be deleted. A read mail is dimmed; a taken item is dimmed too. Its two taps go to the
// lobby's mail panel, which hands them to the read tab.
#include "game/ui-widgets/controls/UIScrollListItemBase.h"

namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda
namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace game
{
class MailData;

class MailListItem : public UIScrollListItemBase
{
    BRASK_CLASS(MailListItem, UIScrollListItemBase)
public:
    // The alpha of a read row, and of a taken item.
    static constexpr float c_DimAlpha = 0.3f;

    brask::Ref<zunda::UISprite> m_Bg;
    brask::Ref<KestoEngine::GameObject> m_NewIconObj;
    brask::Ref<zunda::UILabel> m_SubjectLabel;
    brask::Ref<zunda::UILabel> m_NicknameLabel;
    brask::Ref<KestoEngine::GameObject> m_ReceiveBtnObj;
    brask::Ref<KestoEngine::GameObject> m_RewardObj;
    brask::Ref<zunda::UISprite> m_ExpireTimeIcon;
    brask::Ref<zunda::UILabel> m_ExpireTimeLabel;
    brask::Ref<zunda::UISprite> m_SprChainErasable;

    MailData* get_Mail() { return m_Mail.Get(); }
    // Stores the mail and redraws the row.
    void set_Mail(MailData* value);

    // Takes the bound data object as a mail (none when it is something else) and redraws.
    void UpdateScrollItem() override;
    void RefreshInfo();
    // Every mail but one whose paid item is still untaken may be deleted (true without a mail).
    bool IsErasable();
    void OnClickBody();
    void OnClickReceiveBtn();

    // The item child of a buff, an event box or a skin, from its design-data row (nothing without
    // the row).
    static void SetBuffMailItem(KestoEngine::Transform* Parent, MailData* MainInfo);
    static void SetEventBoxMailItem(KestoEngine::Transform* Parent, MailData* MainInfo);
    static void SetSkinMailItem(KestoEngine::Transform* Parent, MailData* MainInfo);

private:
    // The item under the holder: its child of the mail's kind, its count and picture.
    void RefreshReward();

    brask::Ref<MailData> m_Mail;
};
} // namespace game
