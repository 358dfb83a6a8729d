/*
 * Builds the list of chat notices each time the popup is shown and tears it down when it is
 * hidden. Opening activates the popup, reads the notices from the installed chat link, skips the
 * blank ones and clones one prefab line per remaining notice under the table, which is then laid
 * out once. Each line places its own separator from the printed height of its text. The table is
 * emptied on hiding, not on opening, so the popup has to be hidden before it is opened again or
 * new lines would join the old ones.
 */
#include "game/ui-widgets/boxes/ChatNoticePopup.h"

#include <cmath>
#include <cstdio>

#include "game/social/ChatMessage.h"
#include "game/ui-widgets/boxes/ChatLink.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UITable.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
// Empty text counts as blank too, since the search then finds no character at all.
bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

void DestroyLine(KestoEngine::GameObject* go, bool now)
{
    auto* object = reinterpret_cast<KestoEngine::Object*>(go);
    if (now)
        KestoEngine::Object::DestroyImmediate(object);
    else
        KestoEngine::Object::Destroy(object);
}
} // namespace

void ChatNoticeLine::SetData(brask::String* text, bool last)
{
    if (m_Notice != nullptr)
        m_Notice->set_text(text);
    if (m_NoticeLine != nullptr)
    {
        if (last)
            m_NoticeLine->SetActive(false);
        else
        {
            // The label's printed height in lines, halves rounded away from zero.
            const float lines = m_Notice != nullptr ? std::round(m_Notice->get_relativeSize().y) : 1.0f;
            KestoEngine::Transform* t = m_NoticeLine->get_transform();
            KestoEngine::Vector3 at = t->get_localPosition();
            // A text of three printed lines puts the separator at 3 * -20 - 15 = -75, a single
            // line at -35.
            at.y = lines * c_LineStep + c_SeparatorGap;
            t->set_localPosition(at);
            m_NoticeLine->SetActive(true);
        }
    }
    zunda::ZundaTools::AddWidgetCollider(get_gameObject());
}

void ChatNoticeLine::OnDisable()
{
    // A line is not kept for reuse: once switched off it is destroyed.
    DestroyLine(get_gameObject(), false);
}

void ChatNoticePopup::Open(bool flag, ChatMessage*)
{
    if (m_BackCover != nullptr)
        m_BackCover->SetActive(flag);
    get_gameObject()->SetActive(flag);
    if (!flag)
        return;
    const ChatLink& chat = ChatLink::Installed();
    // Without an installed notices function the popup still shows, with no lines in it.
    ShowNotices(chat.notices ? chat.notices() : std::vector<std::string>());
}

void ChatNoticePopup::ShowNotices(const std::vector<std::string>& notices)
{
    // Blank notices are dropped before any line is built, so that "last" means the last one shown:
    // "A", " ", "B", " " gives two lines, and B has no separator. The pointers refer into
    // `notices`, which outlives them.
    std::vector<const std::string*> kept;
    for (const std::string& notice : notices)
        if (!IsBlank(notice))
            kept.push_back(&notice);
    for (size_t i = 0; i < kept.size(); ++i)
    {
        KestoEngine::GameObject* line = CreateNewItem(static_cast<int32_t>(i));
        if (ChatNoticeLine* block = line != nullptr ? line->GetComponent<ChatNoticeLine>() : nullptr)
            block->SetData(brask::String::New(*kept[i]), i + 1 == kept.size());
    }
    if (m_Contents != nullptr)
        m_Contents->Reposition();
}

KestoEngine::GameObject* NewNoticeLine(zunda::UITable* table, KestoEngine::GameObject* prefab, int32_t index)
{
    if (prefab == nullptr || table == nullptr)
        return nullptr;
    auto* line = reinterpret_cast<KestoEngine::GameObject*>(
        KestoEngine::Object::Instantiate(reinterpret_cast<KestoEngine::Object*>(prefab)));
    KestoEngine::Transform* t = line->get_transform();
    // Position and scale are relative to the parent, so they are set after it.
    t->set_parent(table->get_transform());
    t->set_localPosition(KestoEngine::Vector3(0.0f, 0.0f, 0.0f));
    t->set_localScale(KestoEngine::Vector3(1.0f, 1.0f, 1.0f));
    char name[16];
    // The zero padding makes order by name equal order by number: 0002 sorts before 0010, while a
    // bare 10 would sort before 2.
    std::snprintf(name, sizeof name, "%04d", index);
    line->set_name(brask::String::New(name));
    line->SetActive(true);
    return line;
}

void DestroyNoticeLines(zunda::UITable* table)
{
    if (table == nullptr)
        return;
    brask::Array<brask::Ref<ChatNoticeLine>>* lines = table->GetComponentsInChildren<ChatNoticeLine>(true);
    // The array was collected beforehand, so destroying a line does not disturb the loop.
    for (uintptr_t i = 0; lines != nullptr && i < lines->Length(); ++i)
        DestroyLine((*lines)[i]->get_gameObject(), true);
}

KestoEngine::GameObject* ChatNoticePopup::CreateNewItem(int32_t index)
{
    return NewNoticeLine(m_Contents.Get(), m_LinePrefab.Get(), index);
}

void ChatNoticePopup::OnDisable()
{
    DestroyNoticeLines(m_Contents.Get());
}

void ChatNoticeLine::Register(brask::ClassBuilder<ChatNoticeLine>& c)
{
    c.Name("", "ChatNoticeLine")
        .Field("m_Notice", &ChatNoticeLine::m_Notice)
        .Field("m_NoticeLine", &ChatNoticeLine::m_NoticeLine)
        .Method("SetData", &ChatNoticeLine::SetData)
        .Method("OnDisable", &ChatNoticeLine::OnDisable);
}

void ChatNoticePopup::Register(brask::ClassBuilder<ChatNoticePopup>& c)
{
    c.Name("", "ChatNoticePopup")
        .Field("m_BackCover", &ChatNoticePopup::m_BackCover)
        .Field("m_Contents", &ChatNoticePopup::m_Contents)
        .Field("m_LinePrefab", &ChatNoticePopup::m_LinePrefab)
        .Method("Open", &ChatNoticePopup::Open)
        .Method("CreateNewItem", &ChatNoticePopup::CreateNewItem)
        .Method("OnDisable", &ChatNoticePopup::OnDisable)
        .Method("OnClickCloseBtn", &ChatNoticePopup::OnClickCloseBtn);
}
} // namespace game
