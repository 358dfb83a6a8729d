/*
 * Maps sprite names to rectangles on one material's texture, and lets an atlas stand in for
 * another. Most accessors first follow mReplacement through Final, so they read and write the
 * atlas at the end of the chain. Setters that affect drawing call MarkAsDirty, which makes
 * sprites, fonts and labels take their atlas or font again. GetSprite looks names up in long lists
 * through a hash index that FindIndexed rebuilds when the list has changed.
 */
#include "zunda/UIAtlas.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "scripting-api/gameobjects/Attributes.h" // SerializeField
#include "scripting-api/assets/Resources.h"
#include "scripting-api/rendering/Graphics.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UIFont.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/ZundaMath.h"
#include "zunda/ZundaTools.h"
#include "zunda/ZundaStrings.h"

BRASK_ENUM_REGISTER(zunda::UIAtlas::Coordinates)
{
    c.Name("", "Coordinates").EnumOf<int32_t>();
}

namespace zunda
{
namespace
{
std::string Lower(std::string s)
{
    // The unsigned char parameter matters: tolower is undefined for negative values, which the
    // bytes of non-ASCII UTF-8 text have where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return s;
}
} // namespace

void UIAtlas::Sprite::Ctor()
{
    name = brask::String::New("Kesto Bug");
    outer = KestoEngine::Rect(0, 0, 1, 1);
    inner = KestoEngine::Rect(0, 0, 1, 1);
}

UIAtlas::Sprite* UIAtlas::Sprite::New()
{
    Sprite* s = brask::NewObject<Sprite>();
    s->Ctor();
    return s;
}

void UIAtlas::Ctor()
{
    sprites = SpriteList::New();
    mPixelSize = 1.0f;
    // -1 means not yet determined; get_premultipliedAlpha replaces it with 0 or 1.
    mPMA = -1;
}

// Returns this atlas itself when it has no replacement, so the result is never null.
UIAtlas* UIAtlas::Final()
{
    UIAtlas* atlas = this;
    // A chain longer than any sensible one is a loop through more than two atlases: stop there.
    for (int hops = 0; atlas->mReplacement != nullptr && hops < 64; ++hops)
        atlas = atlas->mReplacement.Get();
    return atlas;
}

KestoEngine::Material* UIAtlas::get_spriteMaterial()
{
    return Final()->material.Get();
}

void UIAtlas::set_spriteMaterial(KestoEngine::Material* value)
{
    UIAtlas* atlas = Final();
    if (atlas->material == nullptr)
    {
        atlas->mPMA = 0;
        atlas->material = value;
        return;
    }
    // Users are refreshed once with the old material and once with the new. The reset of mPMA has
    // to come after the first pass, since a query during that pass would store the old material's
    // answer again, and before the second, which may ask for the new one.
    atlas->MarkAsDirty();
    atlas->mPMA = -1;
    atlas->material = value;
    atlas->MarkAsDirty();
}

bool UIAtlas::get_premultipliedAlpha()
{
    UIAtlas* atlas = Final();
    if (atlas->mPMA == -1)
    {
        KestoEngine::Material* mat = atlas->material.Get();
        KestoEngine::Shader* shader = brask::IsAlive(mat) ? mat->get_shader() : nullptr;
        // The test runs once and its result is kept until set_spriteMaterial resets it. A missing
        // material or shader is stored as 0 too.
        atlas->mPMA = brask::IsAlive(shader) && TextOf(shader->get_name()).find("Premultiplied") != std::string::npos;
    }
    return atlas->mPMA == 1;
}

UIAtlas::SpriteList* UIAtlas::get_spriteList()
{
    return Final()->sprites.Get();
}

void UIAtlas::set_spriteList(SpriteList* value)
{
    Final()->sprites = value;
}

KestoEngine::Texture* UIAtlas::get_texture()
{
    KestoEngine::Material* mat = Final()->material.Get();
    return brask::IsAlive(mat) ? mat->get_mainTexture() : nullptr;
}

KestoEngine::Texture* UIAtlas::get_alphaMap()
{
    KestoEngine::Material* mat = Final()->material.Get();
    brask::String* property = brask::String::New("_AlphaMap");
    // The property is checked first because not every shader has an alpha map; null means there is
    // none.
    if (!brask::IsAlive(mat) || !mat->HasProperty(property))
        return nullptr;
    return mat->GetTexture(property);
}

void UIAtlas::set_alphaMap(KestoEngine::Texture* value)
{
    KestoEngine::Material* mat = get_spriteMaterial();
    if (!brask::IsAlive(mat))
        return;
    // This changes the material object itself, so everything drawn with that material gets the new
    // shader. Through get_spriteMaterial it is the replacement's material that changes, if there
    // is one.
    mat->set_shader(KestoEngine::Shader::Find(brask::String::New("Custom/Combine RGB and Alpha")));
    mat->SetTexture(brask::String::New("_AlphaMap"), value);
}

UIAtlas::Coordinates UIAtlas::get_coordinates()
{
    return Final()->mCoordinates;
}

void UIAtlas::set_coordinates(Coordinates value)
{
    UIAtlas* atlas = Final();
    if (atlas->mCoordinates == value)
        return;
    KestoEngine::Material* mat = atlas->material.Get();
    KestoEngine::Texture* tex = brask::IsAlive(mat) ? mat->get_mainTexture() : nullptr;
    // The conversion needs the texture's size. Without a texture nothing is changed, so
    // mCoordinates keeps describing the units the rectangles are really in.
    if (!brask::IsAlive(tex))
    {
        KestoEngine::Debug::LogError(
            brask::String::New("Can't switch coordinates until the atlas material has a valid texture"), this);
        return;
    }
    atlas->mCoordinates = value;
    const int32_t width = tex->get_width();
    const int32_t height = tex->get_height();
    SpriteList* list = atlas->sprites.Get();
    for (int32_t i = 0; list != nullptr && i < list->get_Count(); ++i)
    {
        // The rectangles are converted in place and names stay as they are, so the name index
        // remains valid. Padding isn't converted.
        Sprite* s = list->get_Item(i).Get();
        if (value == Coordinates::TexCoords)
        {
            s->outer = ZundaMath::ConvertToTexCoords(s->outer, width, height);
            s->inner = ZundaMath::ConvertToTexCoords(s->inner, width, height);
        }
        else
        {
            s->outer = ZundaMath::ConvertToPixels(s->outer, width, height, true);
            s->inner = ZundaMath::ConvertToPixels(s->inner, width, height, true);
        }
    }
}

float UIAtlas::get_pixelSize()
{
    return Final()->mPixelSize;
}

void UIAtlas::set_pixelSize(float value)
{
    UIAtlas* atlas = Final();
    // Clamping comes before the comparison: setting 10 stores 4, and setting 10 again finds 4
    // already there and skips the costly refresh.
    const float val = KestoEngine::Mathf::Clamp(value, 0.25f, 4.0f);
    if (atlas->mPixelSize != val)
    {
        atlas->mPixelSize = val;
        atlas->MarkAsDirty();
    }
}

// Sets the link of this very atlas, not of the one at the end of the chain. An atlas given itself
// is treated as given null.
void UIAtlas::set_replacement(UIAtlas* value)
{
    UIAtlas* rep = value;
    if (brask::ReferencesEqual(rep, this))
        rep = nullptr;
    if (brask::ReferencesEqual(mReplacement.Get(), rep))
        return;
    // If the new replacement points straight back here, its link is cut first, or the two would
    // forward to each other forever. The nested call passes null, so it goes no deeper.
    if (brask::IsAlive(rep) && brask::ReferencesEqual(rep->get_replacement(), this))
        rep->set_replacement(nullptr);
    // The first pass runs while the old link still stands and so reaches users of the old
    // replacement; the second reaches those related through the new one.
    if (mReplacement != nullptr)
        MarkAsDirty();
    mReplacement = rep;
    MarkAsDirty();
}

namespace
{
// Names compared as they are held, without a copy.
bool SameName(brask::String* a, brask::String* b)
{
    // Null matches nothing, not even another null, so a sprite without a name is never found. The
    // comparison is case-sensitive.
    return a != nullptr && b != nullptr && a->Length() == b->Length() &&
           std::memcmp(a->Chars(), b->Chars(), sizeof(uint16_t) * static_cast<size_t>(a->Length())) == 0;
}
// FNV-1a over the name's UTF-16 units.
uint32_t NameHash(brask::String* name)
{
    uint32_t hash = 2166136261u;
    const uint16_t* chars = reinterpret_cast<const uint16_t*>(name->Chars());
    for (int32_t i = 0; i < name->Length(); ++i)
        hash = (hash ^ chars[i]) * 16777619u;
    return hash;
}
} // namespace

// Builds an open-addressing hash table from name to list position. A slot holds the name's hash in
// its upper 32 bits and the position plus one in its lower 32, so 0 can mean empty even for
// position 0 or a hash of 0.
void UIAtlas::BuildNameIndex(SpriteList* list)
{
    const int32_t count = list->get_Count();
    int32_t capacity = 16;
    // A power of two lets the mask replace a modulo. At least twice the count leaves half the
    // slots empty or more, which is what ends the probing loops: 100 sprites get 256 slots.
    while (capacity < 2 * count)
        capacity *= 2;
    brask::Array<int64_t>* index = brask::Array<int64_t>::New(static_cast<uintptr_t>(capacity));
    int64_t* slots = index->Data();
    std::memset(slots, 0, sizeof(int64_t) * static_cast<size_t>(capacity));
    const uint32_t mask = static_cast<uint32_t>(capacity - 1);
    for (int32_t i = 0; i < count; ++i)
    {
        Sprite* s = list->get_Item(i).Get();
        brask::String* name = s != nullptr ? s->name.Get() : nullptr;
        if (name == nullptr)
            continue;
        const uint32_t hash = NameHash(name);
        uint32_t slot = hash & mask;
        bool named = false; // an earlier sprite has the name: lookups find that one
        // Walks from the hash's own slot to the first empty one, wrapping at the end of the table,
        // and stops early when the name is already there.
        for (; slots[slot] != 0 && !named; slot = (slot + 1) & mask)
        {
            const uint64_t entry = static_cast<uint64_t>(slots[slot]);
            // Names are compared only when the full hashes agree, since different names can share
            // a slot or even a hash.
            if (static_cast<uint32_t>(entry >> 32) == hash)
                named = SameName(list->get_Item(static_cast<int32_t>(entry & 0xffffffffu) - 1)->name.Get(), name);
        }
        // The sprite at position 4 with hash 0xABCD0012 is stored as 0xABCD001200000005.
        if (!named)
            slots[slot] = static_cast<int64_t>((uint64_t(hash) << 32) | uint64_t(i + 1));
    }
    // The list and its version are kept beside the index, so FindIndexed can tell when the two no
    // longer belong together.
    mNameIndex = index;
    mIndexedList = list;
    mIndexedVersion = list->_version;
}

// Needs a list and a name that aren't null. A null result means only that the index has no match;
// GetSprite then searches the list itself.
UIAtlas::Sprite* UIAtlas::FindIndexed(SpriteList* list, brask::String* name)
{
    // Another list object, a changed version or no index yet each force a rebuild.
    if (mIndexedList.Get() != list || mIndexedVersion != list->_version || mNameIndex.Get() == nullptr)
        BuildNameIndex(list);
    const int64_t* slots = mNameIndex->Data();
    const uint32_t mask = static_cast<uint32_t>(mNameIndex->Length() - 1);
    const uint32_t hash = NameHash(name);
    for (uint32_t slot = hash & mask; slots[slot] != 0; slot = (slot + 1) & mask)
    {
        const uint64_t entry = static_cast<uint64_t>(slots[slot]);
        if (static_cast<uint32_t>(entry >> 32) != hash)
            continue;
        const int32_t at = static_cast<int32_t>(entry & 0xffffffffu) - 1;
        // The sprite's present name is compared, not just the hash, so one renamed since the build
        // isn't returned under its old name.
        Sprite* s = at < list->get_Count() ? list->get_Item(at).Get() : nullptr;
        if (s != nullptr && SameName(s->name.Get(), name))
            return s;
    }
    return nullptr;
}

UIAtlas::Sprite* UIAtlas::GetSprite(brask::String* name)
{
    // List and index both belong to the last atlas in the chain, so all atlases that forward to it
    // share one index.
    UIAtlas* atlas = Final();
    SpriteList* list = atlas->sprites.Get();
    if (name == nullptr || name->Length() == 0 || list == nullptr)
        return nullptr;
    // A flip-book asks for its next frame's sprite by name every few frames: a long list is looked
    // up through its index. A name the index lacks is searched in order all the same (a sprite
    // renamed in place changes no list version; a sprite widget remembers a name the atlas lacks
    // until the name or this list changes).
    if (list->get_Count() >= kIndexedSprites)
        if (Sprite* found = atlas->FindIndexed(list, name))
            return found;
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        Sprite* s = list->get_Item(i).Get();
        if (s != nullptr && SameName(s->name.Get(), name))
            return s;
    }
    return nullptr;
}

BetterList<brask::Ref<brask::String>>* UIAtlas::GetListOfSprites()
{
    return GetListOfSprites(nullptr);
}

// Tries for a whole name first and returns that alone: "button" gives just "Button" even if
// "ButtonBig" exists. Otherwise it returns the names that contain every space-separated word of
// the match, in any order and ignoring case. The list is new on each call.
BetterList<brask::Ref<brask::String>>* UIAtlas::GetListOfSprites(brask::String* match)
{
    SpriteList* list = Final()->sprites.Get();
    auto* names = BetterList<brask::Ref<brask::String>>::New();
    if (list == nullptr)
        return names;
    const std::string wanted = TextOf(match);
    if (!wanted.empty())
    {
        const std::string lowered = Lower(wanted);
        for (int32_t i = 0; i < list->get_Count(); ++i)
        {
            Sprite* s = list->get_Item(i).Get();
            if (s != nullptr && s->name.Get() != nullptr && Lower(s->name->ToUTF8()) == lowered)
            {
                names->Add(s->name.Get());
                return names;
            }
        }
    }
    std::vector<std::string> keywords;
    if (!wanted.empty())
    {
        const std::string lowered = Lower(wanted);
        size_t start = 0;
        // "btn red" is cut at 3 into "btn", start moves to 4, and the rest, "red", is added after
        // the loop. Double or trailing spaces give empty words, which are found in any name and so
        // filter nothing.
        for (size_t at = lowered.find(' '); at != std::string::npos; at = lowered.find(' ', start))
        {
            keywords.push_back(lowered.substr(start, at - start));
            start = at + 1;
        }
        keywords.push_back(lowered.substr(start));
    }
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        Sprite* s = list->get_Item(i).Get();
        if (s == nullptr || s->name.Get() == nullptr || s->name->Length() == 0)
            continue;
        const std::string lowered = Lower(s->name->ToUTF8());
        // With no keywords this stays true, so an empty match lists every sprite that has a name.
        bool all = true;
        for (const std::string& k : keywords)
            all = all && lowered.find(k) != std::string::npos;
        if (all)
            names->Add(s->name.Get());
    }
    return names;
}

// True when atlas is this one or lies further along its chain of replacements. The hop limit ends
// the walk if the chain loops.
bool UIAtlas::References(UIAtlas* atlas)
{
    if (!brask::IsAlive(atlas))
        return false;
    UIAtlas* current = this;
    for (int hops = 0; current != nullptr && hops < 64; ++hops)
    {
        if (brask::ReferencesEqual(current, atlas))
            return true;
        current = current->mReplacement.Get();
    }
    return false;
}

bool UIAtlas::CheckIfRelated(UIAtlas* a, UIAtlas* b)
{
    if (!brask::IsAlive(a) || !brask::IsAlive(b))
        return false;
    // Either may forward to the other. Two atlases that merely forward to the same third one don't
    // count as related.
    return brask::ReferencesEqual(a, b) || a->References(b) || b->References(a);
}

void UIAtlas::MarkAsDirty()
{
    // The replacement goes first and refreshes everything related to it, including users of other
    // atlases that forward to it, which the test from this atlas alone would miss.
    if (mReplacement != nullptr)
        mReplacement->MarkAsDirty();
    // Every active sprite drawn from this atlas or one related to it takes its atlas afresh: its
    // material and entry are looked up again through the chain.
    brask::Array<brask::Ref<UISprite>>* sprites = ZundaTools::FindActive<UISprite>();
    for (uintptr_t i = 0; sprites != nullptr && i < sprites->Length(); ++i)
    {
        UISprite* sprite = (*sprites)[i].Get();
        if (!brask::IsAlive(sprite) || !CheckIfRelated(this, sprite->get_atlas()))
            continue;
        // Held in a local because the next line clears the sprite's own reference; the fonts and
        // labels below are handled the same way.
        brask::Ref<UIAtlas> atlas = sprite->get_atlas();
        sprite->set_atlas(nullptr);
        sprite->set_atlas(atlas.Get());
    }
    // Every loaded font on such an atlas (fonts live on prefabs, active or not) does the same.
    KestoEngine::Resources::ObjectArray* fonts =
        KestoEngine::Resources::FindObjectsOfTypeAll(KestoEngine::TypeOf<UIFont>());
    for (uintptr_t i = 0; fonts != nullptr && i < fonts->Length(); ++i)
    {
        // The cast relies on the search having asked for UIFont objects only.
        auto* font = static_cast<UIFont*>((*fonts)[i].Get());
        if (!brask::IsAlive(font) || !CheckIfRelated(this, font->get_atlas()))
            continue;
        brask::Ref<UIAtlas> atlas = font->get_atlas();
        font->set_atlas(nullptr);
        font->set_atlas(atlas.Get());
    }
    // And every active label whose font draws from such an atlas takes its font afresh.
    brask::Array<brask::Ref<UILabel>>* labels = ZundaTools::FindActive<UILabel>();
    for (uintptr_t i = 0; labels != nullptr && i < labels->Length(); ++i)
    {
        UILabel* label = (*labels)[i].Get();
        if (!brask::IsAlive(label) || !brask::IsAlive(label->get_font()) ||
            !CheckIfRelated(this, label->get_font()->get_atlas()))
            continue;
        // Labels come after the fonts, so the font each one takes again has already been
        // refreshed.
        brask::Ref<UIFont> font = label->get_font();
        label->set_font(nullptr);
        label->set_font(font.Get());
    }
}

int32_t UIAtlas::CompareString(brask::String* a, brask::String* b)
{
    // Compares UTF-8 bytes, so case counts and capitals sort before small letters: "Zoo" against
    // "apple" gives -1.
    const std::string x = TextOf(a), y = TextOf(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

void UIAtlas::Sprite::Register(brask::ClassBuilder<Sprite>& c)
{
    c.Name("", "Sprite")
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("name", &Sprite::name)
        .Field("outer", &Sprite::outer)
        .Field("inner", &Sprite::inner)
        .Field("rotated", &Sprite::rotated)
        .Field("paddingLeft", &Sprite::paddingLeft)
        .Field("paddingRight", &Sprite::paddingRight)
        .Field("paddingTop", &Sprite::paddingTop)
        .Field("paddingBottom", &Sprite::paddingBottom)
        .Constructor(&Sprite::Ctor);
}

void UIAtlas::Register(brask::ClassBuilder<UIAtlas>& c)
{
    BraskClass* serialized = KestoEngine::SerializeField::StaticClass(); // the stored fields
    // Each Attribute call belongs to the Field before it, so the pairs must stay together when a
    // field is added. The name index isn't listed; it can be rebuilt from the sprites.
    c.Name("", "UIAtlas")
        .Field("material", &UIAtlas::material, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("sprites", &UIAtlas::sprites, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mCoordinates", &UIAtlas::mCoordinates, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mPixelSize", &UIAtlas::mPixelSize, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mReplacement", &UIAtlas::mReplacement, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Field("mPMA", &UIAtlas::mPMA, BRASK_FIELD_PRIVATE)
        .Attribute(serialized)
        .Constructor(&UIAtlas::Ctor)
        .Method("GetSprite", &UIAtlas::GetSprite)
        .Method("MarkAsDirty", &UIAtlas::MarkAsDirty)
        .Method("CompareString", &UIAtlas::CompareString);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIAtlasClasses()
{
    brask::ClassOf<UIAtlas>();
}
} // namespace zunda
