/*
 * Makes the entries of the history list, either from a server record or as the bare closing row.
 * The display text is composed once, at creation, so a row only has to copy it to its label.
 */
#include "game/social/ClubHistory.h"

#include <string>

#include "game/social/ClubMessages.h" // ClubHistoryLine

namespace game
{
ClubHistory* ClubHistory::New()
{
    ClubHistory* h = brask::NewObject<ClubHistory>();
    // This id alone marks the closing row for IsClosingRow. Its caption has to be put into Message
    // afterwards.
    h->Sid = c_ClosingSid;
    return h;
}

ClubHistory* ClubHistory::New(const Club_History& his)
{
    ClubHistory* h = brask::NewObject<ClubHistory>();
    // ListType and HasMore are not part of the record and keep their initial values here.
    h->Sid = his.club_history_sid;
    h->Nickname = his.nickname.Get();
    h->HisType = his.his_type;
    h->HisParam = his.his_param;
    h->CreateDate = his.create_date.Get();
    std::string line;
    // Message is set only when a line could be composed, so readers must expect null.
    if (ClubHistoryLine(his, line))
        h->Message = brask::String::New(line);
    return h;
}

void ClubHistory::Register(brask::ClassBuilder<ClubHistory>& c)
{
    using Self = ClubHistory;
    c.Name("", "ClubHistory")
        .Field("Sid", &Self::Sid)
        .Field("Nickname", &Self::Nickname)
        .Field("HisType", &Self::HisType)
        .Field("HisParam", &Self::HisParam)
        .Field("CreateDate", &Self::CreateDate)
        .Field("ListType", &Self::ListType)
        .Field("Message", &Self::Message)
        .Field("HasMore", &Self::HasMore);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterClubHistoryClasses()
{
    brask::ClassOf<ClubHistory>();
}
} // namespace game
