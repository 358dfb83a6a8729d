/*
 * Reads built UI objects into a plain tree of nodes, looks for layout and text faults in that
 * tree, and gives bare standard buttons a caption. NodeOf turns a GameObject and its children into
 * Nodes, and the checks work on Nodes alone, returning Faults made of a path and a rule. The
 * geometric checks first flatten the tree with PlaceAll into rectangles in the root's units.
 * CaptionStandardButtons is the function that changes the build, adding objects where NodeOf shows
 * a button to be bare. TextsOf supplies the table with which PrintedAs swaps keys for words, so
 * that Overlaps can measure them.
 */
#include "tools/content/LayoutCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "game/ui-widgets/controls/UIButtonMessageForLongPress.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "tools/builders/BuilderRegistry.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace content
{
namespace layout
{
namespace
{
// A node placed in the root's units: its rectangle and the way down to it.
struct Placed
{
    // Points into the tree handed to PlaceAll, so that tree must outlive the list and stay
    // unchanged.
    const Node* node;
    std::string path;
    std::vector<int> way; // child indices from the root
    // One entry longer than the way: on[0] is the root, and on[k + 1] is the object reached by
    // way[k].
    std::vector<bool> on; // whether each object along the way was built switched on
    float left, right, bottom, top;
};

// The share of a widget left of its pivot's point (`across`), or below it.
float ShareBefore(Pivot pivot, bool across)
{
    // The pivots are read as a grid of three columns and three rows, counted from the top left.
    // Pivot 5 gives column 2 and row 1: the whole widget lies left of its point and half of it
    // below.
    const int column = static_cast<int>(pivot) % 3;
    const int row = static_cast<int>(pivot) / 3;
    if (across)
        return column == 0 ? 0.0f : column == 1 ? 0.5f : 1.0f;
    // Row 0 is the top row, so a widget pinned there hangs entirely below its point.
    return row == 0 ? 1.0f : row == 1 ? 0.5f : 0.0f;
}

// Walks down carrying the parent's position and accumulated scale. A node at x 10 under a parent
// at 100 with scale 2 lands at 120. The way and the switches are taken by value, so one branch's
// entries never leak into its siblings.
void PlaceNode(const Node& node, float x, float y, float sx, float sy, const std::string& path, std::vector<int> way,
               std::vector<bool> on, std::vector<Placed>& out)
{
    const float wx = x + node.x * sx;
    const float wy = y + node.y * sy;
    const float nsx = sx * node.scaleX;
    const float nsy = sy * node.scaleY;
    // Pushed before the rectangle is recorded, so the list already holds the node's own switch;
    // MayShowTogether counts on that offset of one.
    on.push_back(node.active);
    float w = 0, h = 0;
    if (node.draws == Draws::Label)
    {
        h = std::fabs(nsy);
        const size_t glyphs = node.text.empty() ? kEmptyLabelGlyphs : node.text.size();
        w = std::fabs(nsx) * kGlyphWidth * static_cast<float>(glyphs);
    }
    else if (node.draws != Draws::Nothing)
    {
        w = std::fabs(nsx);
        h = std::fabs(nsy);
    }
    // An invisible touch area is placed too; a node that neither draws nor takes touches adds no
    // rectangle but still moves and scales its children.
    if (node.draws != Draws::Nothing || node.tappable)
    {
        Placed placed{&node, path, way, on, 0, 0, 0, 0};
        // A button is where a touch reaches it.
        if (node.tappable)
        {
            w = std::fabs(nsx * node.touchW);
            h = std::fabs(nsy * node.touchH);
        }
        // The pivot matters just for labels measured by their text. Sprites, pictures and touch
        // boxes are centred on the object's point.
        const bool label = node.draws == Draws::Label && !node.tappable;
        const float before = label ? ShareBefore(node.pivot, true) : 0.5f;
        const float below = label ? ShareBefore(node.pivot, false) : 0.5f;
        placed.left = wx - w * before;
        placed.right = placed.left + w;
        placed.bottom = wy - h * below;
        placed.top = placed.bottom + h;
        out.push_back(placed);
    }
    for (size_t i = 0; i < node.children.size(); ++i)
    {
        // Extended with the child's index on a copy, so that the next child starts again from this
        // node's own way.
        std::vector<int> down = way;
        down.push_back(static_cast<int>(i));
        PlaceNode(node.children[i], wx, wy, nsx, nsy, path + "/" + node.children[i].name, down, on, out);
    }
}

// The root keeps its own position and scale, applied on top of a parent at the origin with scale
// 1. Its way is empty.
std::vector<Placed> PlaceAll(const Node& root)
{
    std::vector<Placed> out;
    PlaceNode(root, 0, 0, 1, 1, root.name, {}, {}, out);
    return out;
}

// Whether `a` is `b` or lies under it.
bool Within(const Placed& a, const Placed& b)
{
    // A node lies under another when the other's way is a prefix of its own; a node is also within
    // itself. The length test must come first, because the comparison reads as many entries of a
    // as b has.
    return a.way.size() >= b.way.size() && std::equal(b.way.begin(), b.way.end(), a.way.begin());
}

// Whether the two may show at the same time (see the header: alternatives are not compared).
bool MayShowTogether(const Placed& a, const Placed& b)
{
    // Finds where the two ways part. For ways {0, 1, 2} and {0, 3} one step is shared, the
    // branches start at way[1], and on[2] holds their switches. If both branches were built
    // switched off they count as alternatives; one that is on is enough for them to be compared.
    size_t common = 0;
    while (common < a.way.size() && common < b.way.size() && a.way[common] == b.way[common])
        ++common;
    // One contains the other, so there are no separate branches to compare, and reading on[common
    // + 1] could run past the end of the shorter list.
    if (common == a.way.size() || common == b.way.size())
        return true;
    // on[k] tells about the object reached by way[k - 1]; the branches begin at way[common].
    return a.on[common + 1] || b.on[common + 1];
}

bool Overlap(const Placed& a, const Placed& b)
{
    // Each value is the length of the shared stretch and turns negative when the two are apart.
    // Both must exceed kTouching, so rectangles that merely share an edge do not overlap.
    const float across = std::min(a.right, b.right) - std::max(a.left, b.left);
    const float up = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
    return across > kTouching && up > kTouching;
}

// The three names left out here are sprites that say nothing about what a button does, so a button
// carrying just those still counts as blank. A sprite without a name counts as no icon either.
bool IsIcon(const Node& node)
{
    if (node.draws == Draws::Picture)
        return true;
    return node.draws == Draws::Sprite && !node.sprite.empty() && node.sprite != "panel" && node.sprite != "white" &&
           node.sprite != "bar";
}

// A label counts even when its text is empty, and a child counts even when it was built switched
// off, so a button whose caption is set or shown at run time is not called blank.
bool ShowsSomething(const Node& node)
{
    if (node.draws == Draws::Label)
        return true;
    if (IsIcon(node))
        return true;
    for (const Node& child : node.children)
        if (ShowsSomething(child))
            return true;
    return false;
}

// The walk goes on below a blank button, so a button nested inside it is judged and reported in
// its own right.
void FindBlankButtons(const Node& node, const std::string& path, std::vector<Fault>& out)
{
    if (node.tappable && !node.touchBehind && !ShowsSomething(node))
        out.push_back({path, "a button without a caption or an icon"});
    for (const Node& child : node.children)
        FindBlankButtons(child, path + "/" + child.name, out);
}

// Looks at the class of the scripted instance behind the component rather than at the native type.
// Derived classes match too: a static label also passes as a UILabel. Null is accepted, so callers
// can pass the result of a dynamic_cast on a component that is no behaviour at all.
template <class T> T* As(::ZedaDurerurod* behaviour)
{
    auto* instance = behaviour != nullptr ? reinterpret_cast<brask::Object*>(behaviour->GetInstance()) : nullptr;
    if (instance == nullptr || !brask_class_is_subclass_of(instance->GetClass(), T::StaticClass(), true))
        return nullptr;
    return static_cast<T*>(instance);
}

std::string Utf8(brask::String* text)
{
    return text != nullptr ? text->ToUTF8() : std::string();
}

std::vector<GameObject*> GameObjectsOf(const builders::FileBuild& build)
{
    std::vector<GameObject*> objects;
    for (const auto& [pathID, object] : build.Objects())
        if (auto* go = dynamic_cast<GameObject*>(object))
            objects.push_back(go);
    return objects;
}

// The check box on `go`, if it has one.
zunda::UICheckbox* CheckboxOf(GameObject& go)
{
    for (int i = 0; i < go.GetComponentCount(); ++i)
        if (auto* check = As<zunda::UICheckbox>(dynamic_cast<::ZedaDurerurod*>(go.GetComponentPtrAtIndex(i))))
            return check;
    return nullptr;
}

// A bare check box's square fills this share of its touch box's smaller side.
constexpr float kCheckBoxShare = 0.6f;

// The standard captions' size at most and at least, and how far in front of the button's own
// widgets they draw.
constexpr int kCaptionSize = 22;
// The size is never clamped below this, so on a very narrow button the caption can be wider than
// the button.
constexpr int kSmallestCaption = 12;
// Two steps rather than one leave a free depth between the button's own widgets and the caption,
// which the added plate takes.
constexpr int kCaptionAbove = 2;
// The room a standard caption's plate leaves around its text.
constexpr float kPlateRoom = 12.0f;

// A caption of another button beside `button` (a label "Label" on a button among its siblings),
// whose look a standard caption takes; null when there is none.
zunda::UILabel* NeighbourCaption(GameObject& button)
{
    // A sibling counts as a button when it has a BoxCollider. Its direct children alone are looked
    // at, and the first match in sibling order wins.
    Transform* parent = button.GetTransformPtr()->GetParent();
    if (parent == nullptr)
        return nullptr;
    for (int i = 0; i < parent->GetChildrenCount(); ++i)
    {
        Transform& sibling = parent->GetChild(i);
        if (&sibling.GetGameObject() == &button || sibling.GetGameObject().QueryComponent<BoxCollider>() == nullptr)
            continue;
        for (int j = 0; j < sibling.GetChildrenCount(); ++j)
        {
            GameObject& child = sibling.GetChild(j).GetGameObject();
            if (std::string(child.GetName()) != "Label")
                continue;
            for (int k = 0; k < child.GetComponentCount(); ++k)
                if (auto* label = As<zunda::UILabel>(dynamic_cast<::ZedaDurerurod*>(child.GetComponentPtrAtIndex(k))))
                    return label;
        }
    }
    return nullptr;
}

// A button's plate: a sprite on an object "Background" under a button (or under a part of one),
// at `at` or up to `levels` below it, and how tall that object draws it.
struct Plate
{
    // Null means that no plate was found; callers test this before using the height.
    zunda::UISprite* sprite = nullptr;
    float height = 0;
};
// Depth first, testing the object itself before its children. The height is the object's local
// scale in y, so it is in the units of the object's parent.
Plate PlateIn(Transform& at, int levels)
{
    GameObject& go = at.GetGameObject();
    // The button holding it: its parent, or the parent of a part of it ("Plate/Background").
    bool onButton = false;
    Transform* holder = at.GetParent();
    // Checks the parent and then the grandparent. For "Btn/Plate/Background" the plate has no
    // collider but the button does, so the background is accepted; one level deeper it would not
    // be.
    for (int up = 0; up < 2 && holder != nullptr && !onButton; ++up, holder = holder->GetParent())
        onButton = holder->GetGameObject().QueryComponent<BoxCollider>() != nullptr;
    if (std::string(go.GetName()) == "Background" && onButton)
        for (int k = 0; k < go.GetComponentCount(); ++k)
            if (auto* sprite = As<zunda::UISprite>(dynamic_cast<::ZedaDurerurod*>(go.GetComponentPtrAtIndex(k))))
                return {sprite, std::fabs(at.GetLocalScale().y)};
    for (int j = 0; levels > 0 && j < at.GetChildrenCount(); ++j)
        if (const Plate found = PlateIn(at.GetChild(j), levels - 1); found.sprite != nullptr)
            return found;
    return {};
}

// The plate of another button of the box `button` stands in (a sprite "Background" of a button
// among its siblings, or among their parts), which a worded standard caption stands on in its
// turn; none when the buttons beside draw none.
Plate NeighbourPlate(GameObject& button)
{
    constexpr int kLevels = 3;
    Transform* parent = button.GetTransformPtr()->GetParent();
    if (parent == nullptr)
        return {};
    for (int i = 0; i < parent->GetChildrenCount(); ++i)
    {
        Transform& sibling = parent->GetChild(i);
        // The button's own parts are skipped, so it cannot take its own background for a
        // neighbour's.
        if (&sibling.GetGameObject() == &button)
            continue;
        if (const Plate plate = PlateIn(sibling, kLevels); plate.sprite != nullptr)
            return plate;
    }
    return {};
}

// How wide the button is drawn, in its own units: its widest sprite (its own or a child's), else
// its touch box.
float DrawnWidth(const Node& button)
{
    // A child's scale is already in the button's units, where the button's own sprite is 1 wide.
    float width = button.draws == Draws::Sprite ? 1.0f : 0.0f;
    for (const Node& child : button.children)
        if (child.draws == Draws::Sprite)
            width = std::max(width, std::fabs(child.scaleX));
    // A width of 1 or less, which includes a button whose own sprite is all it draws, gives way to
    // the touch box, so the caption is fitted to a usable size.
    return width > 1.0f ? width : button.touchW;
}

// Starts from 0, so a button without widgets, or with negative depths throughout, gives 0.
int HighestDepth(GameObject& go)
{
    int depth = 0;
    for (int i = 0; i < go.GetComponentCount(); ++i)
        if (auto* widget = As<zunda::UIWidget>(dynamic_cast<::ZedaDurerurod*>(go.GetComponentPtrAtIndex(i))))
            depth = std::max(depth, static_cast<int>(widget->mDepth));
    Transform* transform = go.GetTransformPtr();
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        depth = std::max(depth, HighestDepth(transform->GetChild(i).GetGameObject()));
    return depth;
}
} // namespace

// The name must match exactly, case included. The result points into a static table, so it stays
// valid and must not be freed; null means the name is no standard one. A null key marks a caption
// that is not translated.
const StandardCaption* StandardCaptionOf(const std::string& buttonName)
{
    static const StandardCaption kCaptions[] = {
        {"BtnClose", "ms_ui_close", "Close"},
        {"CloseBtn", "ms_ui_close", "Close"},
        {"BtnOk", "ui_ch_button_confirm", "OK"},
        {"BtnConfirm", "ui_ch_button_confirm", "OK"},
        {"ConfirmBtn", "ui_ch_button_confirm", "OK"},
        {"BtnCancel", "ui_ch_button_cancel", "Cancel"},
        {"CancelBtn", "ui_ch_button_cancel", "Cancel"},
        {"PrevBtn", nullptr, "<"},
        {"LeftArrow", nullptr, "<"},
        {"NextBtn", nullptr, ">"},
        {"RightArrow", nullptr, ">"},
    };
    for (const StandardCaption& caption : kCaptions)
        if (buttonName == caption.button)
            return &caption;
    return nullptr;
}

// Takes the font and the atlas from widgets already in the build, then visits each object and adds
// a box or a caption where the button shows nothing. Returns how many buttons were given one. A
// button that already has a label or an icon is left as it is.
int CaptionStandardButtons(builders::FileBuild& build)
{
    // Collected before anything is added, so the objects created below are not visited and the
    // list does not change during the loop.
    const std::vector<GameObject*> objects = GameObjectsOf(build);
    PatchScreen art;
    for (GameObject* go : objects)
        for (int i = 0; art.font == nullptr && i < go->GetComponentCount(); ++i)
            if (auto* label = As<zunda::UILabel>(dynamic_cast<::ZedaDurerurod*>(go->GetComponentPtrAtIndex(i))))
                art.font = label->mFont.Get();
    // The first atlas found serves for the sprites added. Without one the check box branch is
    // skipped, and a check box is then treated like any other object by its name.
    for (GameObject* go : objects)
        for (int i = 0; art.atlas == nullptr && i < go->GetComponentCount(); ++i)
            if (auto* sprite = As<zunda::UISprite>(dynamic_cast<::ZedaDurerurod*>(go->GetComponentPtrAtIndex(i))))
                art.atlas = sprite->mAtlas.Get();
    // A caption cannot be painted without a font, so nothing is added, check boxes included.
    if (art.font == nullptr)
        return 0;
    SceneObjects scene(build);
    int captioned = 0;
    for (GameObject* go : objects)
    {
        // A bare check box shows an empty square under its check mark, so it is seen before it is set.
        if (zunda::UICheckbox* check = CheckboxOf(*go); check != nullptr && art.atlas != nullptr)
        {
            const Node node = NodeOf(*go);
            if (node.tappable && !node.touchBehind && !ShowsSomething(node))
            {
                // For a touch box of 100 by 60 the square's side is 60 * 0.6 = 36.
                const float side = std::min(std::fabs(node.touchW), std::fabs(node.touchH)) * kCheckBoxShare;
                zunda::UISprite* mark = check->checkSprite.Get();
                // One step behind the check mark, so that the mark draws over the square when it
                // is set.
                const int depth = mark != nullptr ? static_cast<int>(mark->mDepth) - 1 : HighestDepth(*go);
                const Vector3f scale = go->GetTransformPtr()->GetLocalScale();
                GameObject* box = scene.Object("Box", true, go);
                PaintSprite(scene.Behaviour<zunda::UISprite>(box), art, box, kIconCheckBox, Vector3f(0, 0, 0),
                            Vector3f(side, side, 1), depth, KestoEngine::Color(1, 1, 1, 1));
                // The parent's scale multiplies the child's, so dividing by it keeps the square's
                // size: a side of 36 on a button scaled by 2 becomes 18. A zero scale is left out
                // because it cannot be divided by.
                if (scale.x != 0 && scale.y != 0)
                    box->GetTransformPtr()->SetLocalScale(Vector3f(side / scale.x, side / scale.y, 1));
                ++captioned;
            }
            // Reached whether or not a square was added, so a check box does not also take a word
            // as its caption.
            continue;
        }
        const StandardCaption* standard = StandardCaptionOf(go->GetName());
        if (standard == nullptr)
            continue;
        const Node node = NodeOf(*go);
        if (!node.tappable || node.touchBehind || ShowsSomething(node))
            continue;
        // Read before the label is created, so the label's own depth does not count.
        const int depth = HighestDepth(*go) + kCaptionAbove;
        // In the colour of the box's other captions where it has some, else white; as large as
        // fits across the button (a corner's small close button takes a smaller one).
        const zunda::UILabel* neighbour = NeighbourCaption(*go);
        const Vector3f scale = go->GetTransformPtr()->GetLocalScale();
        const float across = DrawnWidth(node) * std::fabs(scale.x);
        // One glyph more than the text leaves a margin. "Close" on a button 120 wide gives 120 /
        // (6 * kGlyphWidth), which is rounded down and held between 12 and 22. The length is that
        // of the table's English text; a translation may be longer.
        const float fits = across / (kGlyphWidth * static_cast<float>(std::strlen(standard->text) + 1));
        const float size =
            std::clamp(std::floor(fits), static_cast<float>(kSmallestCaption), static_cast<float>(kCaptionSize));
        // A worded caption is its key's text in the player's language; an arrow is itself.
        GameObject* caption = scene.Object("Label", true, go);
        zunda::UILabel* label = standard->key != nullptr ? scene.Behaviour<game::UIStaticLabel>(caption)
                                                         : scene.Behaviour<zunda::UILabel>(caption);
        // For the close button this is "<@ms_ui_close>", which the static label replaces; an arrow
        // goes in as the plain character.
        const std::string text = standard->key != nullptr ? std::string("<@") + standard->key + ">" : standard->text;
        PaintLabel(label, art, caption, text.c_str(), Vector3f(0, 0, 0), static_cast<int>(size), 0, depth,
                   neighbour != nullptr ? neighbour->mColor : KestoEngine::Color(1, 1, 1, 1));
        // The caption keeps its size on a button whose own object is scaled.
        if (scale.x != 0 && scale.y != 0)
            caption->GetTransformPtr()->SetLocalScale(Vector3f(size / scale.x, size / scale.y, 1));
        // A worded caption of a button drawing no plate, among buttons on plates, stands on a plate
        // of theirs, as wide as its text and as tall as theirs at most: a bare word beside them
        // reads as a label.
        const bool drawsPicture =
            node.draws == Draws::Sprite || std::any_of(node.children.begin(), node.children.end(),
                                                       [](const Node& child) { return child.draws == Draws::Sprite; });
        // An arrow never takes a plate, nor does a button that draws a sprite itself or in a
        // direct child. The sprite's name and a scale other than zero are needed before the block
        // uses them.
        if (const Plate plate = standard->key != nullptr && !drawsPicture ? NeighbourPlate(*go) : Plate{};
            plate.sprite != nullptr && plate.sprite->mSpriteName.Get() != nullptr && scale.x != 0 && scale.y != 0)
        {
            // For "OK" at size 22 the plate is 2 * 22 * kGlyphWidth + 24 wide and at most 22 + 24
            // = 46 high; beside a plate 40 high it is 40.
            const float width = kGlyphWidth * size * static_cast<float>(std::strlen(standard->text)) + 2 * kPlateRoom;
            const float height = std::min(plate.height, size + 2 * kPlateRoom);
            GameObject* back = scene.Object("Background", true, go);
            // One step behind the caption and one in front of the button's own widgets.
            PaintSprite(scene.Behaviour<zunda::UISprite>(back), art, back, plate.sprite->mSpriteName->ToUTF8().c_str(),
                        Vector3f(0, 0, 0), Vector3f(width, height, 1), depth - 1, plate.sprite->mColor);
            back->GetTransformPtr()->SetLocalScale(Vector3f(width / scale.x, height / scale.y, 1));
        }
        ++captioned;
    }
    return captioned;
}

std::vector<Fault> BlankButtons(const Node& root)
{
    std::vector<Fault> out;
    FindBlankButtons(root, root.name, out);
    return out;
}

namespace
{
// A star is special just at the end, where it stands for any ending, the empty one included:
// "Rank*" matches "Rank" and "Rank12". A name shorter than the part before the star does not
// match.
bool NameMatches(const std::string& pattern, const std::string& name)
{
    if (!pattern.empty() && pattern.back() == '*')
        return name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return pattern == name;
}

// An entry without a slash matches the name wherever it stands in the tree. With a slash, the part
// before it must equal the direct parent's name in full, and a star works in the part after it.
// The root is searched with an empty parent name.
bool Names(const std::string& entry, const std::string& parent, const std::string& name)
{
    const size_t slash = entry.find('/');
    if (slash == std::string::npos)
        return NameMatches(entry, name);
    return entry.compare(0, slash, parent) == 0 && slash == parent.size() && NameMatches(entry.substr(slash + 1), name);
}

// Stops at the first entry that names a node, so a panel is counted once, and panels nested inside
// it are not checked a second time: Overlaps already covers the whole subtree.
void FindOverlapsIn(const Node& node, const std::string& parent, const std::string& path,
                    const std::vector<std::string>& panels, std::vector<Fault>& out, int& found)
{
    for (const std::string& entry : panels)
        if (Names(entry, parent, node.name))
        {
            ++found;
            // The path ends with the node's own name, and Overlaps starts its paths with that same
            // name, so just the part before it is put in front.
            const std::string above = path.substr(0, path.size() - node.name.size());
            for (Fault fault : Overlaps(node))
            {
                fault.path = above + fault.path;
                // The rules of Overlaps end with the other object's path, which is lengthened in
                // the same way. With "Lobby/" above, "a button over the text Rank1/Name" becomes
                // "a button over the text Lobby/Rank1/Name". A new rule there must keep its path
                // as the last word.
                const size_t of = fault.rule.rfind(' ');
                if (of != std::string::npos)
                    fault.rule = fault.rule.substr(0, of + 1) + above + fault.rule.substr(of + 1);
                out.push_back(fault);
            }
            return;
        }
    for (const Node& child : node.children)
        FindOverlapsIn(child, node.name, path + "/" + child.name, panels, out, found);
}
} // namespace

const std::vector<std::string>& LaidOutPanels()
{
    static const std::vector<std::string> panels = {
        "Grid/FriendItem_*", "Prefabs/MailListItem", "ColosseumInfo/Ranking", "ColosseumInfo/SeasonInfo",
        // The lobby's bars, its menus and the card sub-menu, the home page's buttons.
        "MainNavigation", "TopUserInfo", "leftMenus", "centerMenus", "rightMenus", "CardManageSubMenu/Content",
        // The league standings' rows.
        "MatchRankingPopup/Rank*"};
    return panels;
}

// Adds the number of matching panels to what found already holds, so a caller can sum over several
// roots and must set it to zero first. A sum of zero shows that the names matched nothing. Found
// may be null.
std::vector<Fault> OverlapsIn(const Node& root, const std::vector<std::string>& panels, int* found)
{
    std::vector<Fault> out;
    int count = 0;
    FindOverlapsIn(root, "", root.name, panels, out, count);
    if (found != nullptr)
        *found += count;
    return out;
}

// Compares each pair of placed nodes once, then checks captions against the button they stand on.
// The number of pairs grows with the square of the number of nodes.
std::vector<Fault> Overlaps(const Node& root)
{
    const std::vector<Placed> placed = PlaceAll(root);
    std::vector<Fault> out;
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j)
        {
            const Placed& a = placed[i];
            const Placed& b = placed[j];
            // A button and its own caption are meant to overlap, so a node is not compared with
            // anything above or below it.
            if (Within(a, b) || Within(b, a) || !MayShowTogether(a, b) || !Overlap(a, b))
                continue;
            const Draws da = a.node->draws;
            const Draws db = b.node->draws;
            if (da == Draws::Label && db == Draws::Label)
                out.push_back({a.path, "its text lies over the text of " + b.path});
            // Tried in both directions, because either of the two may be the button. Two buttons
            // on each other are reported here just where one of them draws a picture or a text.
            for (const auto& [button, other] : {std::pair{&a, &b}, std::pair{&b, &a}})
                if (button->node->tappable && !button->node->touchBehind &&
                    (other->node->draws == Draws::Picture || other->node->draws == Draws::Label))
                    out.push_back({button->path, "a button over " +
                                                     std::string(other->node->draws == Draws::Picture ? "the picture "
                                                                                                      : "the text ") +
                                                     other->path});
        }
    for (const Placed& label : placed)
    {
        const Node& node = *label.node;
        // A text that still holds a key would be measured by the key's length, not by the words
        // shown. Pass the tree through PrintedAs first to have such captions checked as well.
        if (node.draws != Draws::Label || node.tappable || node.text.empty() ||
            node.text.find("<@") != std::string::npos)
            continue;
        // The innermost button the caption is written on.
        const Placed* button = nullptr;
        // The buttons around one label lie inside each other, so the one with the longest way is
        // the innermost.
        for (const Placed& other : placed)
            if (other.node->tappable && !other.node->touchBehind && &other != &label && Within(label, other) &&
                (button == nullptr || other.way.size() > button->way.size()))
                button = &other;
        // Just the left and right edges are checked; a caption taller than its button is not
        // reported.
        if (button != nullptr && (label.left < button->left - kTouching || label.right > button->right + kTouching))
            out.push_back({label.path, "its text runs out of its button " + button->path});
    }
    return out;
}

// A row lacking either column is skipped, and when an id occurs twice the later row wins. Values
// are kept as they stand in the file, so XML entities are not decoded.
TextTable TextsOf(const std::string& tableXml)
{
    // Each row is one element on one line; its id and English columns are read by name (no regex:
    // <regex> keeps gcc's sanitized builds from compiling this library).
    TextTable texts;
    auto column = [](const std::string& row, const std::string& name, std::string& value) {
        // The leading space keeps the name from matching the tail of a longer attribute name, and
        // the quote keeps it from matching the start of one.
        const std::string start = " " + name + "=\"";
        const size_t at = row.find(start);
        if (at == std::string::npos)
            return false;
        const size_t from = at + start.size();
        const size_t end = row.find('"', from);
        if (end == std::string::npos)
            return false;
        value = row.substr(from, end - from);
        return true;
    };
    size_t begin = 0;
    while (begin < tableXml.size())
    {
        size_t end = tableXml.find('\n', begin);
        // The last row may end without a line break; begin then moves past the end and the loop
        // stops.
        if (end == std::string::npos)
            end = tableXml.size();
        const std::string row = tableXml.substr(begin, end - begin);
        std::string id, text;
        if (column(row, "Text_ID", id) && column(row, "Text_Content_en", text))
            texts[id] = text;
        begin = end + 1;
    }
    return texts;
}

namespace
{
void FindUntextedKeys(const Node& node, const std::string& path, const TextTable& texts, std::vector<Fault>& out)
{
    // Each "<@key>" of the text, as a static label finds its keys.
    if (node.draws == Draws::Label)
        for (size_t at = node.text.find("<@"); at != std::string::npos; at = node.text.find("<@", at + 2))
        {
            const size_t end = node.text.find('>', at + 2);
            // An unclosed or empty key ends the search in this label, so keys after it are not
            // looked up. The label's children are still visited.
            if (end == std::string::npos || end == at + 2)
                break;
            const std::string key = node.text.substr(at + 2, end - at - 2);
            if (texts.find(key) == texts.end())
                out.push_back({path, "the text key " + key + " has no text"});
        }
    for (const Node& child : node.children)
        FindUntextedKeys(child, path + "/" + child.name, texts, out);
}

// Whether a sprite or picture of `popup`'s own tree, shown whenever the popup is, covers `width`
// by `height` about the popup's centre.
bool CoversTheScreen(const Node& popup, float width, float height)
{
    // A copy is moved to the origin, so where the popup was parked does not matter. Its own scale
    // still applies but those of its parents do not, so width and height must be in the units of
    // the popup's parent.
    Node placedAtCentre = popup;
    placedAtCentre.x = placedAtCentre.y = 0;
    for (const Placed& p : PlaceAll(placedAtCentre))
    {
        if (p.node->draws != Draws::Sprite && p.node->draws != Draws::Picture)
            continue;
        // on[0] is the popup itself, shown as it opens; everything on the way below it must be on.
        if (!std::all_of(p.on.begin() + 1, p.on.end(), [](bool on) { return on; }))
            continue;
        // One single sprite or picture has to reach past all four edges; two halves side by side
        // do not add up. For a screen of 1000 by 600 the edges are -500, 500, -300 and 300, with
        // kTouching as slack.
        if (p.left <= -width / 2 + kTouching && p.right >= width / 2 - kTouching &&
            p.bottom <= -height / 2 + kTouching && p.top >= height / 2 - kTouching)
            return true;
    }
    return false;
}

// Ends at a matching popup whether or not it is covered, so popups nested inside one are neither
// counted nor checked.
void FindUncoveredPopups(const Node& node, const std::string& parent, const std::string& path,
                         const std::vector<std::string>& popups, float width, float height, std::vector<Fault>& out,
                         int& found)
{
    for (const std::string& entry : popups)
        if (Names(entry, parent, node.name))
        {
            ++found;
            if (!CoversTheScreen(node, width, height))
                out.push_back({path, "a popup without a backdrop over the whole screen"});
            return;
        }
    for (const Node& child : node.children)
        FindUncoveredPopups(child, node.name, path + "/" + child.name, popups, width, height, out, found);
}
} // namespace

namespace
{
// The text with its keys ("<@key>"), its places for numbers ("{0}") and its colour marks ("[ff0000]",
// "[-]") taken out.
std::string WordsOf(const std::string& text)
{
    // "[ff0000]Lv {0}[-]" leaves "Lv ". A mark that is never closed stays in as ordinary
    // characters, and so does a "<" not followed by "@", such as the caption of an arrow.
    std::string words;
    for (size_t at = 0; at < text.size();)
    {
        const char open = text[at];
        const char close = open == '<' && text.compare(at, 2, "<@") == 0 ? '>'
                           : open == '{'                                 ? '}'
                           : open == '['                                 ? ']'
                                                                         : 0;
        const size_t end = close != 0 ? text.find(close, at + 1) : std::string::npos;
        if (end != std::string::npos)
        {
            at = end + 1;
            continue;
        }
        words += open;
        ++at;
    }
    return words;
}

// A label gets one fault at most, and loose words come before an unprinted key. Digits and
// punctuation pass, so "12/30" needs no key.
void FindPlainCaptions(const Node& node, const std::string& path, std::vector<Fault>& out)
{
    if (node.draws == Draws::Label)
    {
        const std::string rest = WordsOf(node.text);
        // A letter, or a byte of a character past ASCII (another script's letters).
        const bool words = std::any_of(rest.begin(), rest.end(), [](char c) {
            // The cast is needed because isalpha is undefined for negative values, which bytes
            // past ASCII have where char is signed.
            return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80) != 0;
        });
        if (words)
            out.push_back({path, "its caption \"" + OneLine(node.text) + "\" is no text key"});
        else if (!node.localized && node.text.find("<@") != std::string::npos)
            out.push_back({path, "its text key \"" + node.text + "\" is printed as it stands (no static label)"});
    }
    for (const Node& child : node.children)
        FindPlainCaptions(child, path + "/" + child.name, out);
}
} // namespace

// Returns a changed copy and leaves the given tree alone. Labels that are not localized keep their
// keys, since those are printed as they stand.
Node PrintedAs(const Node& root, const TextTable& texts)
{
    Node node = root;
    if (node.draws == Draws::Label && node.localized)
    {
        std::string printed;
        size_t from = 0;
        for (size_t at = node.text.find("<@"); at != std::string::npos; at = node.text.find("<@", from))
        {
            const size_t end = node.text.find('>', at + 2);
            const auto text =
                end == std::string::npos ? texts.end() : texts.find(node.text.substr(at + 2, end - at - 2));
            // An unknown or unclosed key ends the replacing, and the rest is kept from there. With
            // a text "Rank" for a and none for b, "<@a> / <@b>" becomes "Rank / <@b>".
            if (text == texts.end())
                break;
            printed += node.text.substr(from, at - from) + text->second;
            from = end + 1;
        }
        node.text = printed + node.text.substr(from);
    }
    for (Node& child : node.children)
        child = PrintedAs(child, texts);
    return node;
}

std::vector<Fault> PlainCaptions(const Node& root)
{
    std::vector<Fault> out;
    FindPlainCaptions(root, root.name, out);
    return out;
}

std::string OneLine(const std::string& text)
{
    // A line break becomes a backslash and an n, so that a fault quoting a caption stays on one
    // line.
    std::string line;
    for (char c : text)
        line += c == '\n' ? std::string("\\n") : std::string(1, c);
    return line;
}

std::vector<Fault> UntextedKeys(const Node& root, const TextTable& texts)
{
    std::vector<Fault> out;
    FindUntextedKeys(root, root.name, texts, out);
    return out;
}

const std::vector<std::string>& ModalPopups()
{
    static const std::vector<std::string> popups = {"MsgBoxReqFriend", "MsgBoxAlreadyFriend", "JoinTypeMsgBox",
                                                    "MatchRankingPopup", "MsgBoxReward"};
    return popups;
}

// As in OverlapsIn, the count is added to found, which may be null.
std::vector<Fault> UncoveredPopups(const Node& root, const std::vector<std::string>& popups, float width, float height,
                                   int* found)
{
    std::vector<Fault> out;
    int count = 0;
    FindUncoveredPopups(root, "", root.name, popups, width, height, out, count);
    if (found != nullptr)
        *found += count;
    return out;
}

// Copies what the checks need from the object and everything below it, so the result holds no
// pointers into the build. When an object carries several drawing widgets, the last one in
// component order decides what the node draws.
Node NodeOf(GameObject& go)
{
    Node node;
    node.name = go.GetName();
    node.active = go.IsSelfActive();
    Transform* transform = go.GetTransformPtr();
    const Vector3f position = transform->GetLocalPosition();
    const Vector3f scale = transform->GetLocalScale();
    node.x = position.x;
    node.y = position.y;
    node.scaleX = scale.x;
    node.scaleY = scale.y;
    bool clicks = false;
    const BoxCollider* box = nullptr;
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        ::Component* component = go.GetComponentPtrAtIndex(i);
        if (component == nullptr)
            continue;
        if (const auto* collider = dynamic_cast<const BoxCollider*>(component))
        {
            box = collider;
            continue;
        }
        auto* behaviour = dynamic_cast<::ZedaDurerurod*>(component);
        if (behaviour == nullptr)
            continue;
        // Asked first and by the base class, so that plain and static labels both land here; the
        // second test then tells them apart.
        if (auto* label = As<zunda::UILabel>(behaviour))
        {
            node.draws = Draws::Label;
            node.text = Utf8(label->mText.Get());
            node.localized = As<game::UIStaticLabel>(behaviour) != nullptr;
            // A plain cast, so Pivot must number its values as the label does, in the order
            // ShareBefore reads.
            node.pivot = static_cast<Pivot>(label->mPivot);
        }
        else if (auto* sprite = As<zunda::UISprite>(behaviour))
        {
            node.draws = Draws::Sprite;
            node.sprite = Utf8(sprite->mSpriteName.Get());
        }
        else if (As<zunda::UITexture>(behaviour) != nullptr)
            node.draws = Draws::Picture;
        else if (As<zunda::UIButtonMessage>(behaviour) != nullptr || As<zunda::UIButtonColor>(behaviour) != nullptr ||
                 As<zunda::UICheckbox>(behaviour) != nullptr ||
                 As<game::UIButtonMessageForLongPress>(behaviour) != nullptr)
            clicks = true;
    }
    // Decided after the loop because the collider and the click handler may come in either order.
    // A collider without a handler is no button, nor is a handler without a collider. The touch
    // size stays in the object's own units; PlaceNode scales it.
    if (clicks && box != nullptr)
    {
        node.tappable = true;
        node.touchW = box->GetSize().x;
        node.touchH = box->GetSize().y;
        // A touch box set back in z lies behind the widgets; the blank button and overlap rules
        // pass over such buttons.
        node.touchBehind = box->GetCenter().z > 0;
    }
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        node.children.push_back(NodeOf(transform->GetChild(i).GetGameObject()));
    return node;
}

// Keeps the order of the given list. Objects without a transform are left out, as they have no
// place in a tree.
std::vector<GameObject*> RootsOf(const std::vector<GameObject*>& objects)
{
    std::vector<GameObject*> roots;
    for (GameObject* go : objects)
        if (Transform* transform = go->GetTransformPtr(); transform != nullptr && transform->GetParent() == nullptr)
            roots.push_back(go);
    return roots;
}
} // namespace layout
} // namespace content
