/*
 * Clones rows under a table, puts its scroll and drag back to the start and settles the input
 * after a typed post. Rows hang under the table itself, while the clipping and draggable panels
 * are looked up on its parent. CloneRow leaves each row at position zero; arranging them is a
 * separate call to Reposition.
 */
#include "game/social/PagedList.h"

#include <algorithm> // std::lexicographical_compare
#include <cstdio>

#include "zunda/UIButtonMessage.h"
#include "zunda/UIInput.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIPanel.h"
#include "zunda/UITable.h"

namespace game::paged
{
namespace
{
KestoEngine::Transform* TableParent(zunda::UITable* table)
{
    if (!brask::IsAlive(table))
        return nullptr;
    return brask::Ref<KestoEngine::Transform>(table->get_transform())->get_parent();
}
} // namespace

KestoEngine::Transform* TableTransform(zunda::UITable* table)
{
    return brask::IsAlive(table) ? table->get_transform() : nullptr;
}

KestoEngine::GameObject* CloneRow(KestoEngine::GameObject* prefab, zunda::UITable* table, int32_t key, int digits,
                                  KestoEngine::GameObject* target)
{
    if (!brask::IsAlive(prefab) || !brask::IsAlive(table))
        return nullptr;
    auto* go = reinterpret_cast<KestoEngine::GameObject*>(
        KestoEngine::Object::Instantiate(reinterpret_cast<KestoEngine::Object*>(prefab)));
    KestoEngine::Transform* t = go->get_transform();
    // The parent is set first, because the local position and scale below are relative to it.
    t->set_parent(table->get_transform());
    t->set_localPosition(KestoEngine::Vector3(0.0f, 0.0f, 0.0f));
    t->set_localScale(KestoEngine::Vector3(1.0f, 1.0f, 1.0f));
    if (target != nullptr)
        if (zunda::UIButtonMessage* body = go->GetComponent<zunda::UIButtonMessage>())
            body->target = target;
    char name[24];
    // Zero padding makes names sort as their numbers do: key 7 with 4 digits becomes "0007", ahead
    // of "0012". A key with more digits is written in full.
    std::snprintf(name, sizeof name, "%0*d", digits, key);
    go->set_name(brask::String::New(name));
    go->SetActive(true);
    return go;
}

void ResetScroll(zunda::UITable* table)
{
    KestoEngine::Transform* parent = TableParent(table);
    zunda::UIPanel* clip = parent != nullptr ? parent->GetComponent<zunda::UIPanel>() : nullptr;
    if (!brask::IsAlive(clip))
        return;
    KestoEngine::Vector4 range = clip->get_clipRange();
    range.y = 0.0f;
    clip->set_clipRange(range);
    parent->set_localPosition(KestoEngine::Vector3(0.0f, 0.0f, -1.0f));
}

void ResetDrag(zunda::UITable* table)
{
    KestoEngine::Transform* parent = TableParent(table);
    zunda::UIDraggablePanel* drag = parent != nullptr ? parent->GetComponent<zunda::UIDraggablePanel>() : nullptr;
    if (brask::IsAlive(drag))
        drag->ResetPosition();
}

void Reposition(zunda::UITable* table)
{
    if (brask::IsAlive(table))
        table->Reposition();
}

void ResetPostInput(zunda::UIInput* write, const char* hint)
{
    if (!brask::IsAlive(write))
        return;
    write->set_text(brask::String::New(""));
    write->set_defaultText(brask::String::New(TextOf(hint)));
}

void LeavePostInput(zunda::UIInput* write, brask::String* input, const char* hint, const ReplyOutcomes& out)
{
    if (!brask::IsAlive(write) || input == nullptr)
        return;
    if (out.boxes.empty())
        ResetPostInput(write, hint);
    else
        write->set_text(input);
}

bool TextLess(brask::String* a, brask::String* b)
{
    // Null sorts before any text and two nulls count as equal, which keeps this a strict ordering
    // as std::stable_sort requires.
    if (a == nullptr || b == nullptr)
        return a == nullptr && b != nullptr;
    // Units are compared from the left, not as numbers: "10" comes before "9", so date texts order
    // correctly only with fixed-width parts.
    return std::lexicographical_compare(a->Chars(), a->Chars() + a->Length(), b->Chars(), b->Chars() + b->Length());
}
} // namespace game::paged
