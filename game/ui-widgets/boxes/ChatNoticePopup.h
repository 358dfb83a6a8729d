#pragma once
// The chat notices: ChatNoticeLine is one block of text with an optional separator under it (also
// the text block of the club notice and of another club's introduction); ChatNoticePopup shows
// every notice the chat server sent, in full, one line each in a table, with a separator under
// every notice but the last. Hiding the popup destroys its lines, so each opening builds them anew.
#include <cstdint>
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UILabel;
class UITable;
} // namespace zunda

namespace game
{
class ChatMessage;

class ChatNoticeLine : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ChatNoticeLine, KestoEngine::ZedaDurerurod)
public:
    // The separator's step per printed line and its offset under the text.
    static constexpr float c_LineStep = -20.0f;
    static constexpr float c_SeparatorGap = -15.0f;

    brask::Ref<zunda::UILabel> m_Notice;
    brask::Ref<KestoEngine::GameObject> m_NoticeLine;

    // Shows the text; the separator goes under it unless this is the last block.
    void SetData(brask::String* text, bool last);
    void OnDisable();
};

// A new line from `prefab` under `table`, at its origin, named with `index` as "{0:d4}" (tables
// order their children by name); and every line under `table`, inactive ones too, destroyed at
// once (a popup that opens again starts with an empty table).
KestoEngine::GameObject* NewNoticeLine(zunda::UITable* table, KestoEngine::GameObject* prefab, int32_t index);
void DestroyNoticeLines(zunda::UITable* table);

class ChatNoticePopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ChatNoticePopup, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::GameObject> m_BackCover;
    brask::Ref<zunda::UITable> m_Contents;
    brask::Ref<KestoEngine::GameObject> m_LinePrefab;

    // True builds the lines from the chat connection's notices and shows the popup; false hides
    // it. The line is not read.
    void Open(bool flag, ChatMessage* msg);
    // Builds the lines of `notices` (blank ones skipped) under the table.
    void ShowNotices(const std::vector<std::string>& notices);
    KestoEngine::GameObject* CreateNewItem(int32_t index);
    void OnDisable();
    void OnClickCloseBtn() { Open(false, nullptr); }
};
} // namespace game
