#pragma once
// The profile failure's box, and the character forum's requests and reply boxes: the post-list
// paging value, the written post's text rule and the outcomes of writing, deleting and
// recommending.
#include <cstdint>
#include <string>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/ReplyOutcomes.h"

namespace game
{
// ---- Profile
// err_code 10000 with the main menu open: "ui_n_error_profile"; otherwise "error profile : {0}"
// with the code. Both with an empty title.
void ApplyProfileFail(const SC_Profile_Fail& msg, bool mainMenuOpen, ReplyOutcomes& out);

// ---- Forum (player_id: the forum's character)
// sort 0 (by recommendations): sort_value = posts held − 5, at least 0; sort 1 (newest first):
// the last held post's id, 0 for an empty list.
CS_BBS_List* BuildBBSList(int32_t playerId, uint8_t sort, const std::vector<BBS>& posts);
// The same from the count of posts held and the last one's id (the forum's list keeps no BBS).
CS_BBS_List* BuildBBSList(int32_t playerId, uint8_t sort, int32_t held, int64_t lastSid);
// The typed post, or null: empty → the input shows "ui_forum_input_opinion"; a prohibited word →
// the input loses the words and "ui_forum_button_characterforum" / "ui_forum_popup_impossible"
// opens; over 600 bytes → "ui_forum_button_characterforum" / "ui_forum_input_opinion". The input's
// new text (when it changes) is left in `input`.
CS_BBS_Add* BuildBBSAdd(int32_t playerId, brask::String* typed, brask::Ref<brask::String>& input, ReplyOutcomes& out);
// Each returns whether the board is cleared and loaded again.
bool ApplyBBSAdd(const SC_BBS_Add& msg, ReplyOutcomes& out);
bool ApplyBBSDel(const SC_BBS_Del& msg, ReplyOutcomes& out);
bool ApplyBBSRecommend(const SC_BBS_Recommend& msg, ReplyOutcomes& out);
} // namespace game
