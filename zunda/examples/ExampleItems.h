#pragma once
// ExampleItems: the items of an examples scene. A scene file carries no nested item records, so
// at awake this fills the scene's item database with the designed items of kExampleItemTable (each
// drawing its icon from the database's atlas and attaching one of the scene's models), and at
// start puts one generated item of each into the storage, in table order.
#include "scripting-api/behaviours/Behaviours.h"
#include "zunda/examples/InvDatabase.h"
#include "zunda/examples/UIItemSlot.h"

namespace zunda
{
// One designed item of the examples: id in its database, name, slot, icon sprite, colour, its
// one stat (at level 50, quality Sturdy) and the generated item's quality and level.
struct ExampleItemRow
{
    int32_t id16;
    const char* name;
    InvBaseItem::Slot slot;
    const char* icon;
    KestoEngine::Color color;
    InvStat::Identifier stat;
    int32_t amount;
    InvGameItem::Quality quality;
    int32_t level;
};
constexpr int kExampleItemCount = 3;
extern const ExampleItemRow kExampleItemTable[kExampleItemCount];

class ExampleItems : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ExampleItems, KestoEngine::ZedaDurerurod)
public:
    using ModelArray = brask::Array<brask::Ref<KestoEngine::GameObject>>;

    brask::Ref<InvDatabase> database;
    brask::Ref<UIItemStorage> storage;
    // The model of each table row, in order (fewer: the rest attach nothing).
    brask::Ref<ModelArray> models;

    void Ctor() {}
    void Awake();
    void Start();
};
} // namespace zunda
