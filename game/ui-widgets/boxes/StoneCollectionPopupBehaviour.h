#pragma once
// StoneCollectionPopupBehaviour: the reference popup of one Vorn stone, opened from the collection
// book's stone page: the stone and the stones related to it, in one of three boxes by rarity (common,
// rare, unique). The same component is the shared stone information popup (StoneInfoPopup of the
// message-box manager), whose layout holds only the top view of the unique box, shown by
// OpenStoneInfo.
//
// Shown stones are display-only: a new stone with handle 0, the item, level 1 and no favourite mark,
// or a stone of the list handed in.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UILabel;
}

namespace game
{
class Item;
class UIStaticLabel;
class VornStone;
class VornStoneBehaviour;

class StoneCollectionPopupBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(StoneCollectionPopupBehaviour, KestoEngine::ZedaDurerurod)
public:
    using StoneList = System::Collections::Generic::List<brask::Ref<VornStone>>;
    using StoneViewList = System::Collections::Generic::List<brask::Ref<VornStoneBehaviour>>;

    // Prefab references, in order.
    brask::Ref<KestoEngine::GameObject> m_CommonBox;
    brask::Ref<KestoEngine::GameObject> m_RareBox;
    brask::Ref<KestoEngine::GameObject> m_UniqueBox;
    brask::Ref<VornStoneBehaviour> m_CmnTop;
    brask::Ref<zunda::UILabel> m_CmnTitle;
    brask::Ref<StoneViewList> m_CmnStones;
    brask::Ref<VornStoneBehaviour> m_RareTop;
    brask::Ref<zunda::UILabel> m_RareTitle;
    brask::Ref<StoneViewList> m_RareStones;
    brask::Ref<UIStaticLabel> m_RareCanUnique;
    brask::Ref<VornStoneBehaviour> m_RareUnique;
    brask::Ref<VornStoneBehaviour> m_UniqueTop;
    brask::Ref<VornStoneBehaviour> m_UniqueRare;
    brask::Ref<zunda::UILabel> m_UniqueBaseRare;

    // Shows the popup for a stone; `itemList` is the list the collection book builds for it. Without
    // an item the popup closes; a rarity other than 1, 2 or 3 leaves every box hidden.
    void Open(Item* item, StoneList* itemList);
    // Shows one stone in m_UniqueTop; nothing without a stone. The boxes are not touched.
    void OpenStoneInfo(VornStone* stone);
    void Close();
    void OnClickCloseBtn();
    void AppBackButtonClick();
    void OnEnable();
    void OnDisable();
    void OpenCommon(Item* item, StoneList* itemList);
    void OpenRare(Item* item, StoneList* itemList);
    void OpenUnique(Item* item, StoneList* itemList);

    // A display-only stone of the item (handle 0, level 1, no favourite mark).
    static VornStone* DisplayStone(Item* item);

private:
    // Views i of `views` show entry i of the list; views past its end show nothing.
    static void ShowList(StoneViewList* views, StoneList* itemList);
    // "ui_item_collect_ref_zodiac_{0:d2}" of the item's rune, in its element's rune colour.
    static void ShowTitle(zunda::UILabel* title, Item* item);
};
} // namespace game
