#pragma once
// The match information's list of a match's story events, opened by its story button, which offers
// them for replay: one item per story event, side by side, each with its title and a button;
// events the player has not seen are dimmed and cannot be chosen, unless the match's record says
// its story was played. The item chosen hands its event to the action the match information gave.
// While it is open the device's back key closes it through the match information that holds it.
#include <cstdint>

#include "game/tables/ScenarioTables.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class BoxCollider;
}
namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class MainMatchInfo;

class StoryEventPopupItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(StoryEventPopupItem, KestoEngine::ZedaDurerurod)
public:
    // Told the story event the player chose.
    class ItemAction : public System::MulticastDelegate
    {
        BRASK_CLASS(ItemAction, System::MulticastDelegate)
    public:
        void Invoke(ScenarioMatch* scene);
        // `methodName` of `target`, taking the event.
        static ItemAction* Create(brask::Object* target, const char* methodName);
    };

    // The alpha of a locked item's button.
    static constexpr float c_fLockedAlpha = 0.3f;

    brask::Ref<zunda::UILabel> Label;
    brask::Ref<zunda::UISprite> SprBtn;
    brask::Ref<zunda::UILabel> LabelBtn;
    brask::Ref<KestoEngine::BoxCollider> BtnCollider;
    brask::Ref<ScenarioMatch> ItemScenarioMatchData;
    brask::Ref<ItemAction> m_ActionItemClick;

    // Keeps the event and the action, shows the event's title and locks an unseen event.
    void SetStoryEventPopupItem(ScenarioMatch* ScenarioMatchData, ItemAction* ActionItemClick);
    // The item's button: the action gets the event.
    void StoryEventItemBtnClick();
};

class StoryEventPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(StoryEventPopup, KestoEngine::ZedaDurerurod)
public:
    using ItemArray = brask::Array<brask::Ref<StoryEventPopupItem>>;
    // The width of one item; the items are centred side by side.
    static constexpr float c_fItemWidthX = 320.0f;

    brask::Ref<MainMatchInfo> m_MatchInfo;
    brask::Ref<ItemArray> StoryEventPopupItemList;
    brask::Ref<zunda::UILabel> LabelMain;

    void Ctor();
    // Shows one item per event of `ScenarioMatchDataList` (as many as there are slots) and the
    // first event's title; `ActionItemClick` is told the event chosen.
    void SetStoryEventPopup(ScenarioMatchList* ScenarioMatchDataList, StoryEventPopupItem::ItemAction* ActionItemClick);
    // The back key: the holding match information closes the popup.
    void AppBackButtonClick();
    void OnEnable();
    void OnDisable();
};
} // namespace game
