// The engine side of the game's recycling list acceptance (GameListEngineSide.h).
#include "tests/Acceptance/GameListEngineSide.h"

#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "game/ui-widgets/controls/UIScrollListItemBase.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/ScriptMethodCases.h"
#include "tests/Support/TestScrollList.h"
#include "zunda/SpringPanel.h"

namespace accept
{
// Builds one scroll list under a root object, lets a test fill and scroll it, and reads its state
// back as plain values. The root and the list are held in two file-wide references that BuildList
// sets and RemoveList clears. The functions between them use the list reference without a null
// check, so they need a BuildList that returned true.
void RegisterTestScripts()
{
    // As a game scene that carries a list prepares it.
    game::UIDraggablePanel2::StaticClass();
    game::UIScrollListItemBase::StaticClass();
}
} // namespace accept

namespace gamelistaccept
{
namespace
{
brask::Ref<KestoEngine::GameObject> g_Root;
brask::Ref<game::UIDraggablePanel2> g_List;
} // namespace

bool BuildList(int dataCount, std::string& error)
{
    g_Root = KestoEngine::GameObject::New(brask::String::New("list root"));
    testscrolllist::ScrollListSpec spec;
    // The clip is 400 high and a cell 100, so four rows fit in view at once.
    spec.clip = KestoEngine::Vector4(0, 0, 100, 400);
    spec.cell = KestoEngine::Vector2(100, 100);
    spec.lineCount = 1;
    spec.dataCount = dataCount;
    spec.parent = g_Root.Get();
    testscrolllist::ScrollList made = testscrolllist::MakeScrollList(spec);
    g_List = made.list;
    // The list is tested first because get_panel is called through it. On failure both references
    // stay set, so RemoveList still has the root to destroy.
    if (g_List == nullptr || g_List->get_panel() == nullptr)
    {
        error = "the list or its panel could not be made";
        return false;
    }
    return true;
}

void InitList()
{
    g_List->Init(nullptr, nullptr);
}

std::vector<ItemView> Items()
{
    std::vector<ItemView> items;
    // Names are copied out as UTF-8 strings, so a returned view keeps its values when the list
    // later scrolls or is removed.
    for (const brask::Ref<game::UIScrollListItemBase>& item : *g_List->mList)
        items.push_back({item->get_gameObject()->get_name()->ToUTF8(), item->get_Index(), item->get_Destroyable()});
    return items;
}

int MakeItemCount()
{
    return g_List->get_MakeItemCount();
}

bool SpringRunning()
{
    // A list without a spring and one whose spring is disabled both give false.
    zunda::SpringPanel* spring = g_List->GetComponent<zunda::SpringPanel>();
    return spring != nullptr && spring->get_enabled();
}

void MoveRelative(float x, float y)
{
    g_List->MoveRelative(KestoEngine::Vector3(x, y, 0));
}

void ExpectMessagesResolve()
{
    // The methods are named by strings, so the compiler would not notice a renamed one.
    testsupport::ExpectMethodsResolve({
        {game::UIDraggablePanel2::StaticClass(), "Awake", 0},
        {game::UIDraggablePanel2::StaticClass(), "Start", 0},
        {game::UIDraggablePanel2::StaticClass(), "OnDestroy", 0},
        {game::UIDraggablePanel2::StaticClass(), "OnEnable", 0},
        {game::UIDraggablePanel2::StaticClass(), "LateUpdate", 0},
        {game::UIDraggablePanel2::StaticClass(), "OnPanelChange", 0},
        {game::UIDraggablePanel2::StaticClass(), "UpdateCurrentPosition", 0},
        {game::UIScrollListItemBase::StaticClass(), "Start", 0},
    });
}

void RemoveList()
{
    // The root is null before BuildList and after an earlier RemoveList, so a repeated call
    // destroys nothing.
    if (g_Root != nullptr)
        KestoEngine::Object::DestroyImmediate(g_Root.Get());
    g_Root = nullptr;
    g_List = nullptr;
}
} // namespace gamelistaccept
