#pragma once
// The profile popup's history section: the owner's notable events (a card won, a raid level
// cleared, a special match) five to a page, each row a title built from the design data and the
// day it happened, with page buttons whose "Enable" child shows whether they lead anywhere.
#include <cstdint>

#include "game/messages/Messages.gen.h" // BasicHistory
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UILabel;
class UIButtonMessage;
} // namespace zunda

namespace game
{
enum class eHISTORY : uint16_t
{
    NONE = 0,
    CARD = 1,
    RAID_LV50 = 2,
    SMATCH = 3,
    RAID_LV100 = 4,
    RAID_LV150 = 5,
};

class ProfileHistoryItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ProfileHistoryItem, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> LabelTitle;
    brask::Ref<zunda::UILabel> LabelDate;

    // The title of the event and its day as year/month/day without leading zeros.
    void SetHistoryItem(uint16_t type, int64_t value, int32_t date);
    void SetNoHistoryItem();
    // Empty for an unknown kind, character or match.
    static brask::String* GetHistoryTitle(uint16_t type, int64_t value);
    // "card_rare5" to "card_rare7"; empty for any other rarity.
    static brask::String* GetCardValueName(int32_t CardValue);
    // The normal, awakened and final-awakened step names; empty for any other step.
    static brask::String* GetEvolutionCardStepString(int32_t nStep);
};

class ProfileHistory : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ProfileHistory, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t c_nMaxCountPage = 5;
    using ItemArray = brask::Array<brask::Ref<ProfileHistoryItem>>;

    brask::Ref<zunda::UILabel> LabelTitle;
    brask::Ref<zunda::UILabel> LabelPage;
    brask::Ref<zunda::UIButtonMessage> BtnLeft;
    brask::Ref<zunda::UIButtonMessage> BtnRight;
    brask::Ref<ItemArray> ar_HistoryItem;
    // The records as received (a profile carries at most kMaxHistory of them).
    static constexpr size_t kMaxHistory = sizeof(BasicProfile::history) / sizeof(BasicHistory);
    BasicHistory m_History[kMaxHistory];
    int32_t m_nHistoryCount;
    int32_t m_nCurPage;
    int32_t m_nTotalPage;
    int32_t m_nValidDataLengh;

    void Start();
    // Takes the records and shows the first page. The number of valid records (kind and value
    // both set) decides how many leading positions are shown.
    void SetHistory(const BasicHistory* ProfileHistory, size_t count);
    void LeftBtnClick();
    void RightBtnClick();
    void UpdateHistoryPage();
};
} // namespace game
