#pragma once
// Packs two-dimensional textures into one atlas texture and reports where each went, as a
// rectangle in the atlas's 0…1 texture coordinates. The atlas size is estimated from the total
// area and grown (and the textures shrunk at the maximum size) until everything fits; places come
// from a tree of two-way splits. Compressed textures of one family are copied block for block,
// everything else through format-converting blits.
#include "Runtime/Math/Rect.h"

class Texture2D;

// One region of the atlas: a leaf holds at most one texture; an inner node has both children.
class Node
{
public:
    Node() = default;
    ~Node() { Reset(); }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Deletes both subtrees and clears the flag.
    void Reset();
    // The leaf that holds a w × h texture with padding (its size rounded to 4 with alignTo4), or
    // null when none is left.
    Node* Insert(float w, float h, float padding, bool alignTo4);

    Node* left = nullptr;
    Node* right = nullptr;
    Rectf rect;
    bool taken = false;
};

// Packs count textures (null entries and repeats allowed) into the atlas: null entries get the
// rectangle (0, 0, 0, 0), repeats share one. apply rebuilds mip maps and uploads the atlas;
// makeNoLongerReadable then drops its readable flag as Texture2D::Apply does. False when the
// textures cannot fit even after 100 shrinks (the atlas and the rectangles are left as they were).
bool PackTextureAtlasSimple(Texture2D* atlas, int maxSize, int count, Texture2D* const* textures, Rectf* rects,
                            int padding, bool apply, bool makeNoLongerReadable);
// The packer proper, for a list without null entries or repeats; initOptions is or-ed into the
// atlas's InitTexture flags.
bool PackTextureAtlas(Texture2D* atlas, int maxSize, int count, Texture2D* const* textures, Rectf* rects, int padding,
                      unsigned initOptions);
