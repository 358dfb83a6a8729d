#pragma once
// SkinStoreMain: the skin store, root of the sub-scene "skin_store" over the lobby. Its selection
// box lists every character that has skins (one card cell each, filterable by element); picking one
// opens the store's own skin list box on that character's special skins, where they are bought.
// The list is built on the first opening of each loaded store and kept until the sub-scene goes.
// The shop menu and the boxes reach the store through SkinStoreMainExt (NeighbourScreens.h).
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class MsgBoxSelectItem;
class MsgBoxSkinList;
class Select;
class ShowEffect;
class Vipstore;

class SkinStoreMain : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SkinStoreMain, KestoEngine::ZedaDurerurod)
public:
    using SelectList = System::Collections::Generic::List<brask::Ref<Select>>;

    brask::Ref<MsgBoxSelectItem> m_MsgBoxSelectItem;
    brask::Ref<MsgBoxSkinList> m_MsgBosSkinList;
    brask::Ref<ShowEffect> m_ShowEffect;
    brask::Ref<SelectList> m_DataList;

    void Ctor();
    // Shows the characters with skins in the selection box (the list made once).
    void Open();
    // A picked character: its special skins in the skin list box.
    void OnSelectItem(Vipstore* storeInfo, Select* selectItem);
    void OnClickCloseBtn();
};
} // namespace game
