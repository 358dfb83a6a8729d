#include "platform/smeld/SmeldExternalSocialService.h"

#include "platform/smeld/Smeld.h"
#include "stand-ins/uikit/RunLoop.h"

#include <array>

namespace
{
constexpr std::array<const char*, 16> kActionNames = {
    nullptr,
    "social/is_authorized",
    "social/request_user_token",
    "social/logout",
    "social/request_user_profile",
    "social/request_friends",
    "social/request_invitation_list",
    "social/share_app_activity",
    "social/send_app_message",
    "social/send_app_invitation",
    "social/business_model",
    "social/invite_dialog",
    "social/received_invite",
    "social/user_profile_image",
    "social/query",
    "social/connect",
};
} // namespace

std::string SmeldExternalSocialService::actionName(int64_t type)
{
    if (type < 1 || type >= static_cast<int64_t>(kActionNames.size()))
        return kSmeldExternalSocialActionUnknown;
    return kActionNames[static_cast<size_t>(type)];
}

int64_t SmeldExternalSocialService::actionType(const std::string& name)
{
    for (size_t i = 1; i < kActionNames.size(); ++i)
        if (name == kActionNames[i])
            return static_cast<int64_t>(i);
    return kSmeldSocialActionNone;
}

SmeldExternalSocialService::SmeldExternalSocialService() : m_Delegate(this), m_DataSource(this) {}

void SmeldExternalSocialService::doAction()
{
    SmeldExternalSocialServiceDelegate* d = m_Delegate;
    if (d == nullptr)
        return;
    switch (m_ActionType)
    {
        case kSmeldSocialActionIsAuthorized: d->requestIsAuthorized(); break;
        case kSmeldSocialActionRequestUserToken: d->requestUserToken(); break;
        case kSmeldSocialActionLogout: d->requestLogout(); break;
        case kSmeldSocialActionRequestUserProfile: d->requestUserMe(); break;
        case kSmeldSocialActionRequestFriends: d->requestFriends(); break;
        case kSmeldSocialActionInviteList: d->requestInviteList(); break;
        case kSmeldSocialActionAppActivity: d->requestShareAppActivity(); break;
        case kSmeldSocialActionAppMessage: d->requestAppMessage(); break;
        case kSmeldSocialActionAppInvite: d->requestSendInvite(); break;
        case kSmeldSocialActionBusinessModel: d->requestBusinessModel(); break;
        case kSmeldSocialActionInviteDialog: d->requestInviteDialog(); break;
        case kSmeldSocialActionReceivedInvite: d->requestReceivedInvite(); break;
        case kSmeldSocialActionUserProfileImage: d->requestUserProfileImage(); break;
        case kSmeldSocialActionQuery: d->requestQuery(); break;
        case kSmeldSocialActionSocialConnect: d->requestSocialConnect(); break;
        default: break; // no operation: the completion is never called
    }
}

NSDictionary SmeldExternalSocialService::responseParseResult()
{
    NSDictionary reply = head();
    if (m_Delegate != nullptr)
        m_Delegate->finishedAction();
    return reply;
}

void SmeldExternalSocialService::notSupported()
{
    if (!m_Completion)
        return;
    const NSDictionary reply = head();
    const NSError error = SmeldMakeError(
        SmeldSDKDomain, -101,
        {{SmeldExternalSocialServiceReasonKey, std::string(SmeldExternalSocialServiceErrorNotSupportedAction)}});
    // A copy: the completion may drop the last reference to this service.
    const SmeldCompletion completion = m_Completion;
    completion(reply, error);
}

NSDictionary SmeldExternalSocialService::head() const
{
    return {{kSmeldFieldSocialService, serviceName()}, {kSmeldFieldType, actionName(m_ActionType)}};
}

void SmeldExternalSocialService::answer(const SmeldReply& reply, const SmeldError& error)
{
    if (SmeldCompletion completion = takeCompletion())
        completion(reply, error);
}

void SmeldExternalSocialService::connectToPlatform(NSDictionary parameters)
{
    std::shared_ptr<SmeldExternalSocialService> self = shared_from_this();
    const int32_t status = Smeld::asyncRequestParamDictionary(
        "social/connect", std::any(std::move(parameters)), [self](const SmeldReply& platform, const SmeldError& error) {
            NSDictionary reply = self->responseParseResult();
            if (platform)
                for (const auto& [key, value] : *platform)
                    reply[key] = value;
            DispatchAsyncMain([self, reply, error] { self->answer(reply, error); });
        });
    if (status != kSmeldStatusOK)
        answer(responseParseResult(), SmeldMakeError(SmeldSDKDomain, status, {}));
}
