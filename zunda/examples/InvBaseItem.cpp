/*
 * Creates designed items with usable defaults, names their slots as text and describes the class
 * and its Slot enum to the script runtime. New is the route for native code: it allocates the
 * object and then runs Ctor, which callers such as ExampleItems::Awake rely on when they add to
 * stats at once.
 */
#include "zunda/examples/InvBaseItem.h"

#include <string>

#include "scripting-api/gameobjects/GameObject.h"

BRASK_ENUM_REGISTER(zunda::InvBaseItem::Slot)
{
    c.Name("", "InvBaseItem+Slot").EnumOf<int32_t>();
}

namespace zunda
{
void InvBaseItem::Ctor()
{
    minItemLevel = 1;
    maxItemLevel = 50;
    stats = StatList::New();
    color = KestoEngine::Color(1, 1, 1, 1);
    iconName = brask::String::New("");
}

InvBaseItem* InvBaseItem::New()
{
    InvBaseItem* made = brask::NewObject<InvBaseItem>();
    made->Ctor();
    return made;
}

brask::String* InvBaseItem::SlotName(Slot s)
{
    static const char* const kNames[] = {"None",    "Weapon", "Shield",  "Body",         "Shoulders",
                                         "Bracers", "Boots",  "Trinket", "_LastDoNotUse"};
    const int32_t v = static_cast<int32_t>(s);
    // The bound 8 is the last index of kNames and must move with it. Slot 3 gives "Body", while 12
    // gives "12"; the temporary string lives until String::New has returned.
    return brask::String::New(v >= 0 && v <= 8 ? kNames[v] : std::to_string(v).c_str());
}

void InvBaseItem::Register(brask::ClassBuilder<InvBaseItem>& c)
{
    c.Name("", "InvBaseItem")
        .Field("id16", &InvBaseItem::id16)
        .Field("name", &InvBaseItem::name)
        .Field("description", &InvBaseItem::description)
        .Field("slot", &InvBaseItem::slot)
        .Field("minItemLevel", &InvBaseItem::minItemLevel)
        .Field("maxItemLevel", &InvBaseItem::maxItemLevel)
        .Field("stats", &InvBaseItem::stats)
        .Field("attachment", &InvBaseItem::attachment)
        .Field("color", &InvBaseItem::color)
        .Field("iconAtlas", &InvBaseItem::iconAtlas)
        .Field("iconName", &InvBaseItem::iconName)
        .Constructor(&InvBaseItem::Ctor);
}
} // namespace zunda
