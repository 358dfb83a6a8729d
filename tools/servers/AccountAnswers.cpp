#include "tools/servers/AccountAnswers.h"

#include <optional>
#include <string>

#include "game/messages/AccountMessages.gen.h"
#include "game/messages/LoginMessages.gen.h"
#include "tools/servers/WorldAnswers.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;

void EnsureNothing(WorldDatabase&) {}

struct Member
{
    int64_t id;
    std::string nickname;
};

// The account other than `account` that signs in with the member uid.
std::optional<Member> MemberOf(WorldDatabase& db, int64_t account, const std::string& uid)
{
    Statement s = db.Prepare("SELECT id, nickname FROM accounts WHERE platform_user = ?1 AND id != ?2");
    s.BindAll(uid, account);
    if (!s.Step())
        return std::nullopt;
    return Member{s.Int(0), s.Text(1)};
}

std::vector<FrameBytes> ExistAnswer(const game::CS_GuestExistData* asked, const std::string& nickname, uint8_t code)
{
    game::SC_GuestExistData* msg = game::SC_GuestExistData::New();
    if (asked != nullptr)
    {
        msg->new_uid = asked->new_uid;
        msg->new_dovra_id = asked->new_dovra_id;
    }
    std::string name = nickname.substr(0, sizeof(msg->exist_nickname.bytes));
    msg->exist_nickname.SetBytes(name);
    msg->error_code = code;
    return world::One(msg);
}

std::vector<FrameBytes> Exists(WorldDatabase& db, const GameFrame& request, int64_t account)
{
    const auto* asked = world::Asked<game::CS_GuestExistData>(request);
    if (asked == nullptr || asked->new_uid.Length() == 0)
        return ExistAnswer(asked, "", kGuestBindRefused);
    const std::optional<Member> member = MemberOf(db, account, std::string(asked->new_uid.View()));
    return member ? ExistAnswer(asked, member->nickname, 0) : ExistAnswer(asked, "", kNoMemberData);
}

std::vector<FrameBytes> BindAnswer(const game::CS_GuestBind* asked, uint8_t code)
{
    game::SC_GuestBind* msg = game::SC_GuestBind::New();
    msg->error_code = code;
    if (asked != nullptr)
    {
        msg->new_uid = asked->new_uid;
        msg->new_dovra_id.SetBytes(asked->new_uid.View());
    }
    return world::One(msg);
}

std::vector<FrameBytes> Bind(WorldDatabase& db, const GameFrame& request, int64_t account)
{
    const auto* asked = world::Asked<game::CS_GuestBind>(request);
    if (asked == nullptr || asked->new_uid.Length() == 0)
        return BindAnswer(asked, kGuestBindRefused);
    const std::string uid(asked->new_uid.View());
    const std::optional<Member> member = MemberOf(db, account, uid);
    if (asked->choice_another_account != 0)
        return BindAnswer(asked, member ? 0 : kGuestBindRefused);
    if (member)
        db.Prepare("UPDATE accounts SET platform_user = NULL WHERE id = ?1").BindAll(member->id).Run();
    db.Prepare("UPDATE accounts SET platform_user = ?2 WHERE id = ?1").BindAll(account, uid).Run();
    return BindAnswer(asked, 0);
}

std::vector<FrameBytes> ResetAnswer(int32_t result)
{
    return world::OneWith(&game::SC_Tutorial_Reset::result, result);
}
} // namespace

void ServeTheAccount(LoopbackGameServer& server)
{
    world::Serve(server, MSG_COMMAND::CS_GUEST_EXIST_DATA, EnsureNothing, Exists, [](const GameFrame& request) {
        return ExistAnswer(world::Asked<game::CS_GuestExistData>(request), "", kGuestBindRefused);
    });
    world::Serve(server, MSG_COMMAND::CS_GUEST_BIND, EnsureNothing, Bind, [](const GameFrame& request) {
        return BindAnswer(world::Asked<game::CS_GuestBind>(request), kGuestBindRefused);
    });
    world::Serve(
        server, MSG_COMMAND::CS_TUTORIAL_RESET, EnsureNothing,
        [](WorldDatabase& db, const GameFrame&, int64_t account) {
            db.Prepare("UPDATE accounts SET tutorial = 0, trigger_tutorials = 0 WHERE id = ?1").BindAll(account).Run();
            return ResetAnswer(0);
        },
        [](const GameFrame&) { return ResetAnswer(1); });
}
} // namespace servers
