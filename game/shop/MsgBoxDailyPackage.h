#pragma once
// MsgBoxDailyPackage: the package of one weekday, also the offer made after a match; the root of
// its sub-scene "package_daily". One product shows on a single card (with the weekday's element
// when it is a weekday), several on a grid of cards. Closing asks first.
// MsgBoxDailyackageExt opens it safely (loading its sub-scene first when the lobby holds none).
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // List

namespace KestoEngine
{
class GameObject;
} // namespace KestoEngine

namespace zunda
{
class TweenPosition;
class UIGrid;
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
enum class eChElement : int32_t;
class MsgBox2BtnBehaviour;
class MsgBoxYNBehaviour;
class PackageItem;
class PurchaseBottomNoticeBar;

// A package's weekday, as a bit.
enum class eDAY : int32_t
{
    NONE = 0,
    SUN = 1,
    MON = 2,
    TUES = 4,
    WED = 8,
    THURS = 16,
    FRI = 32,
    SAT = 64,
};

class MsgBoxDailyPackage : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxDailyPackage, KestoEngine::ZedaDurerurod)
public:
    using ItemList = System::Collections::Generic::List<brask::Ref<PackageItem>>;

    brask::Ref<zunda::UILabel> m_NoticeLabel;
    brask::Ref<zunda::TweenPosition> m_TwSticker;
    brask::Ref<zunda::UILabel> m_StickerValueLabel;
    brask::Ref<KestoEngine::GameObject> m_SingularObj;
    brask::Ref<PackageItem> m_SingularItem;
    brask::Ref<KestoEngine::GameObject> m_WeekdayObj;
    brask::Ref<zunda::UISprite> m_Element;
    brask::Ref<zunda::UILabel> m_CardBoxNameLabel;
    brask::Ref<KestoEngine::GameObject> m_PluralObj;
    brask::Ref<zunda::UIGrid> m_PluralItemGrid;
    brask::Ref<ItemList> m_PluralItemList;
    brask::Ref<MsgBoxYNBehaviour> m_MsgboxYN;
    brask::Ref<MsgBoxYNBehaviour> m_MsgboxNotice;
    brask::Ref<MsgBox2BtnBehaviour> m_MsgBox2Btn_dovra;
    brask::Ref<KestoEngine::GameObject> m_BalanceObj;
    brask::Ref<zunda::UILabel> m_BalanceValueLabel;
    brask::Ref<PurchaseBottomNoticeBar> m_BottomNoticeBar;

    void Open(int32_t packageId);
    void ConfirmOpen(int32_t packageId);
    void Close();
    // Asks whether to leave the offer; yes closes the box.
    void OnClickCloseBtn();
    void AppBackButtonClick();
    void OnEnable();
    void OnDisable();

    // The weekday's text (empty for a value that is not one day).
    static brask::String* GetDayStr(eDAY day);
    // Any day but Sunday and Saturday.
    static bool IsWeekday(eDAY day);
    // The element of a weekday; nothing for the weekend and other values.
    static eChElement GetElement(eDAY day);
    // The label's colour and outline colour of an element; other elements change nothing.
    static void SetLabelColor(eChElement element, zunda::UILabel* label);
};

struct MsgBoxDailyackageExt
{
    static void OpenSafe(MsgBoxDailyPackage* msgBox, int32_t packageId);
};
} // namespace game
