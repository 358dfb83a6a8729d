#pragma once
// CardListUIContent: one card entry of a card list: the card's thumbnail, its markers (selection
// number, lock icon, in-use label, plus count, over-cost marker, new marker, unspent specialize
// points, immune weather) and one value chosen by the list's sort category. The list rebinds one
// page of entries to cards while paging (Render); the card's CardListUIContentData then pushes its
// later changes here. Setting CardInfo alone shows a card without binding it. It is the base of
// the entry kinds of other screens, which override its virtual operations. Only the thumbnail and
// the value label are required; every marker may be missing.
#include <cstdint>

#include "game/player/CardListUIContentData.h" // CardListEntryView, eSortCategory
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class InvenCard;

class CardListUIContent : public CardListEntryView
{
    BRASK_CLASS(CardListUIContent, CardListEntryView)
public:
    brask::Ref<zunda::UISprite> m_ImgSpr;
    brask::Ref<zunda::UILabel> m_TextLabel;
    brask::Ref<KestoEngine::GameObject> m_SelectNumObj;
    brask::Ref<KestoEngine::GameObject> m_FavoriteIconObj;
    brask::Ref<KestoEngine::GameObject> m_DeployLabelObj;
    brask::Ref<zunda::UILabel> m_PlusCntLabel;
    brask::Ref<KestoEngine::GameObject> m_CostOverObj;
    brask::Ref<KestoEngine::GameObject> m_IsNewObj;
    brask::Ref<KestoEngine::GameObject> m_NoticeSpecializePointObj;
    brask::Ref<KestoEngine::Transform> m_ParentWeatherImmunity;
    brask::Ref<zunda::UISprite> m_SprWeatherImmunity;

    // Binds the entry to a card of a list page (none hides it and leaves no binding).
    void Render(InvenCard* card);

    // The virtual operations, in slot order.
    virtual InvenCard* get_CardInfo() { return m_CardInfo.Get(); }
    virtual void set_CardInfo(InvenCard* value);
    bool get_IsUsed() override { return m_IsUsed; }
    void set_IsUsed(bool value) override;
    int32_t get_SelectNum() override { return m_SelectNum; }
    void set_SelectNum(int32_t value) override;
    void UncheckCost() override;
    virtual void PrintText(brask::String* txt);

    void Clear() { set_CardInfo(nullptr); }
    bool get_IsDeployed() const { return m_IsDeployed; }
    void set_IsDeployed(bool value);
    void SetDeployed(bool value) override { set_IsDeployed(value); }
    bool get_IsNew() const { return m_IsNew; }
    void set_IsNew(bool value);
    bool get_IsOnCardListUI() const { return m_IsOnCardListUI; }
    void set_IsOnCardListUI(bool value) { m_IsOnCardListUI = value; }
    float get_ImgAlpha();
    void set_ImgAlpha(float value);

    // Without a card or an over-cost marker, nothing; a deployed entry only hides the marker.
    void CalcCost(int32_t remainCost) override;
    void PrintCategory(eSortCategory category) override;
    void PrintCloverCnt(int32_t cloverCnt);
    void PrintWeather();
    void PrintPlusCnt(int32_t cnt);
    void PrintRemainSpecializePoint();
    void RefreshFavoriteIcon();
    void RefreshCharImg();

    // Whether the card stands in one of the five team formations or sits in a manager slot.
    static bool IsDeployedBaseCard(InvenCard* card);
    // After the server accepted a lock change of the card: the entry bound to it (when the caller
    // serves a list) redraws its lock icon, and the card-management screen re-marks its tab.
    static void RefreshLockMarks(InvenCard* card, bool servesList);

protected:
    bool m_IsOnCardListUI;
    brask::Ref<InvenCard> m_CardInfo;
    bool m_IsUsed;
    int32_t m_SelectNum;
    bool m_IsDeployed;
    bool m_IsNew;
};
} // namespace game
