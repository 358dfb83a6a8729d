#pragma once
// InvDatabase: a database of designed items in an example scene, with its id (the upper 16 bits
// of the items' 32-bit ids) and the icon atlas its items draw from; and the lookups over every
// active database of the scene.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h" // List
#include "zunda/UIAtlas.h"
#include "zunda/examples/InvBaseItem.h"

namespace zunda
{
class InvDatabase : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(InvDatabase, KestoEngine::ZedaDurerurod)
public:
    using ItemList = System::Collections::Generic::List<brask::Ref<InvBaseItem>>;
    using DatabaseArray = brask::Array<brask::Ref<InvDatabase>>;

    static inline brask::StaticRef<DatabaseArray> mList;
    static inline bool mIsDirty = true;
    int32_t databaseID;
    brask::Ref<ItemList> items;
    brask::Ref<UIAtlas> iconAtlas;

    void Ctor();
    void OnEnable() { mIsDirty = true; }
    void OnDisable() { mIsDirty = true; }

    // Every active database of the scene, gathered again after one was enabled or disabled.
    static DatabaseArray* get_list();
    static InvDatabase* GetDatabase(int32_t dbID);
    // The item of a 32-bit id; none when its database or item is missing.
    static InvBaseItem* FindByID(int32_t id32);
    // The first item named exactly so, databases in list order.
    static InvBaseItem* FindByName(brask::String* exact);
    // The item's 32-bit id in the first database holding it; -1 when none does.
    static int32_t FindItemID(InvBaseItem* item);
    InvBaseItem* GetItem(int32_t id16);

    static void ResetForTests();

private:
    ItemList* Items();
};
} // namespace zunda
