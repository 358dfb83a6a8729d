#pragma once
// InvBaseItem: an item of an example inventory database as designed: its id within the database,
// name, description, the equipment slot it goes into, its level range, its stats at level 50
// quality Sturdy, the model attached to the character when equipped, its colour and its icon.
#include <cstdint>

#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/ClassLibrary.h" // List
#include "zunda/UIAtlas.h"
#include "zunda/examples/InvStat.h"

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class InvBaseItem : public brask::Object
{
    BRASK_CLASS(InvBaseItem, brask::Object)
public:
    using StatList = System::Collections::Generic::List<brask::Ref<InvStat>>;

    enum class Slot : int32_t
    {
        None = 0,
        Weapon = 1,
        Shield = 2,
        Body = 3,
        Shoulders = 4,
        Bracers = 5,
        Boots = 6,
        Trinket = 7,
        _LastDoNotUse = 8,
    };

    int32_t id16;
    brask::Ref<brask::String> name;
    brask::Ref<brask::String> description;
    Slot slot;
    int32_t minItemLevel;
    int32_t maxItemLevel;
    brask::Ref<StatList> stats;
    brask::Ref<KestoEngine::GameObject> attachment;
    KestoEngine::Color color;
    brask::Ref<UIAtlas> iconAtlas;
    brask::Ref<brask::String> iconName;

    void Ctor();
    static InvBaseItem* New();

    // The slot's enumerator name.
    static brask::String* SlotName(Slot s);
};
} // namespace zunda
BRASK_ENUM(zunda::InvBaseItem::Slot)
