// The Facebook service's Graph requests (friends, invitable friends, received app requests, a
// user's picture, ids for business, a free query that may publish) and dialogs (feed post, app
// message, app invitation, invite dialog).
#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/smeld/SmeldFacebookService.h"
#include "platform/smeld/SmeldUtility.h"
#include "stand-ins/social-kit/FacebookKit.h"
#include "stand-ins/uikit/JSONSerialization.h"
#include "stand-ins/uikit/URLLoading.h" // NSLocalizedDescriptionKey

namespace
{
const NSArray* ArrayAt(const NSDictionary& dictionary, const char* key)
{
    auto it = dictionary.find(key);
    return it != dictionary.end() ? std::any_cast<NSArray>(&it->second) : nullptr;
}

const NSDictionary* DictionaryAt(const NSDictionary& dictionary, const char* key)
{
    auto it = dictionary.find(key);
    return it != dictionary.end() ? std::any_cast<NSDictionary>(&it->second) : nullptr;
}

std::any Field(const NSDictionary& dictionary, const char* key)
{
    auto it = dictionary.find(key);
    return it != dictionary.end() ? it->second : std::any();
}

// "picture" / "data" / "url", or nothing.
std::any PictureURL(const NSDictionary& entry)
{
    const NSDictionary* picture = DictionaryAt(entry, "picture");
    const NSDictionary* data = picture != nullptr ? DictionaryAt(*picture, "data") : nullptr;
    return data != nullptr ? Field(*data, "url") : std::any();
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

NSError Cancelled()
{
    return SmeldMakeError(SmeldSDKDomain, kSmeldErrorUserCancelled,
                          {{NSLocalizedDescriptionKey, std::string(SmeldExternalSocialServiceErrorUserCancelled)}});
}

NSError DialogError(const NSError& error)
{
    return SmeldMakeError(error.domain.c_str(), kSmeldErrorNotAuthorized,
                          {{NSLocalizedDescriptionKey, error.localizedDescription()}});
}

// The receivers, as a reply value, from an address's query.
NSArray Receivers(const std::string& url)
{
    NSArray receivers;
    if (std::optional<NSDictionary> query = SmeldUtility::queryDictionaryFromURL(url))
        for (const auto& [key, value] : *query)
            if (key.rfind("to", 0) == 0)
                receivers.push_back(value);
    return receivers;
}
} // namespace

void SmeldFacebookService::graphRequest(const std::string& path,
                                        SmeldReply (SmeldFacebookService::*builder)(const NSDictionary&),
                                        bool passError)
{
    std::shared_ptr<SmeldFacebookService> self = std::static_pointer_cast<SmeldFacebookService>(shared_from_this());
    fbkit::Request::startWithGraphPath(
        path, std::nullopt, "GET",
        [self, builder, passError](const std::optional<std::any>& result, const std::optional<NSError>& error) {
            if (!self->completion())
                return;
            const NSDictionary* fields = result ? std::any_cast<NSDictionary>(&*result) : nullptr;
            SmeldReply reply = ((*self).*builder)(fields != nullptr ? *fields : NSDictionary{});
            SmeldError failure;
            if (error)
                failure = passError ? *error
                                    : SmeldMakeError(error->domain.c_str(), kSmeldErrorNotAuthorized, error->userInfo);
            self->answer(reply, failure);
        });
}

// ---- Graph ----

void SmeldFacebookService::requestFriends()
{
    graphRequest("/me/friends?fields=id", &SmeldFacebookService::responseFriends, false);
}

SmeldReply SmeldFacebookService::responseFriends(const NSDictionary& result)
{
    NSDictionary reply = responseParseResult();
    NSArray friends;
    if (const NSArray* data = ArrayAt(result, "data"))
        for (const std::any& entry : *data)
            if (const NSDictionary* person = std::any_cast<NSDictionary>(&entry))
                if (person->count("id"))
                    friends.push_back(person->at("id"));
    reply[kSmeldFieldFriends] = friends;
    return reply;
}

void SmeldFacebookService::requestInviteList()
{
    graphRequest("/me/invitable_friends", &SmeldFacebookService::responseInviteList, true);
}

SmeldReply SmeldFacebookService::responseInviteList(const NSDictionary& result)
{
    NSDictionary reply = responseParseResult();
    NSArray users;
    if (const NSArray* data = ArrayAt(result, "data"))
    {
        users.reserve(data->size());
        for (const std::any& entry : *data)
        {
            const NSDictionary* person = std::any_cast<NSDictionary>(&entry);
            const NSDictionary none;
            const NSDictionary& p = person != nullptr ? *person : none;
            const std::any id = SmeldUtility::resultValueParse(Field(p, "id"));
            users.push_back(NSDictionary{{"id", id},
                                         {kSmeldFieldUid, id},
                                         {"name", SmeldUtility::resultValueParse(Field(p, "name"))},
                                         {"picture", SmeldUtility::resultValueParse(PictureURL(p))},
                                         {kSmeldFieldCountry, NSNull{}}});
        }
    }
    reply[kSmeldFieldUsers] = std::move(users);
    return reply;
}

void SmeldFacebookService::requestReceivedInvite()
{
    long limit = 1;
    if (parameters() && parameters()->count("limit"))
    {
        const std::any& value = parameters()->at("limit");
        if (const std::string* text = std::any_cast<std::string>(&value))
            limit = std::strtol(text->c_str(), nullptr, 10);
        else if (const long* number = std::any_cast<long>(&value))
            limit = *number;
        else if (const double* real = std::any_cast<double>(&value))
            limit = static_cast<long>(*real);
        else if (const int64_t* wide = std::any_cast<int64_t>(&value))
            limit = static_cast<long>(*wide);
        limit = std::max(limit, 1L);
    }
    graphRequest("/me/apprequests?limit=" + std::to_string(limit), &SmeldFacebookService::responseReceivedInvite,
                 false);
}

SmeldReply SmeldFacebookService::responseReceivedInvite(const NSDictionary& result)
{
    NSDictionary reply = responseParseResult();
    if (result.count("data"))
        reply[kSmeldFieldData] = result.at("data");
    return reply;
}

void SmeldFacebookService::requestUserProfileImage()
{
    const std::any userID = parameters() ? Field(*parameters(), "user_id") : std::any();
    const std::string id = userID.has_value() ? AnyStringValue(userID) : std::string();
    if (id.empty())
    {
        if (completion())
            answer(responseParseResult(),
                   SmeldMakeError(SmeldSDKDomain, kSmeldStatusInvalidArgument,
                                  {{SmeldExternalSocialServiceReasonKey,
                                    std::string(SmeldExternalSocialServiceErrorInvalidParameter)}}));
        return;
    }
    graphRequest("/" + id + "?fields=picture", &SmeldFacebookService::responseUserProfileImage, false);
}

SmeldReply SmeldFacebookService::responseUserProfileImage(const NSDictionary& result)
{
    NSDictionary reply = responseParseResult();
    if (result.count("id"))
        reply["user_id"] = result.at("id");
    const std::any url = PictureURL(result);
    if (url.has_value())
        reply["url"] = url;
    return reply;
}

void SmeldFacebookService::requestBusinessModel()
{
    graphRequest("/me/ids_for_business", &SmeldFacebookService::responseReceivedInvite, false);
}

// ---- query ----

bool SmeldFacebookService::_isPublishQuery() const
{
    return parameters() && parameters()->count("method") && Upper(AnyStringValue(parameters()->at("method"))) == "POST";
}

bool SmeldFacebookService::_canPublish() const
{
    std::shared_ptr<fbkit::Session> session = fbkit::Session::activeSession();
    if (!session->isOpen() || !session->accessTokenData())
        return false;
    const std::vector<std::string>& granted = session->accessTokenData()->permissions;
    return std::find(granted.begin(), granted.end(), "publish_actions") != granted.end();
}

void SmeldFacebookService::_requestPublishActionPermission()
{
    std::shared_ptr<SmeldFacebookService> self = std::static_pointer_cast<SmeldFacebookService>(shared_from_this());
    fbkit::Session::activeSession()->requestNewPublishPermissions(
        {"publish_actions", "publish_stream"}, fbkit::DefaultAudience::Friends,
        [self](const std::shared_ptr<fbkit::Session>&, const std::optional<NSError>& error) {
            if (error)
            {
                if (self->completion())
                    self->answer(self->head(),
                                 SmeldMakeError(error->domain.c_str(), kSmeldErrorAuthenticationFailed,
                                                {{NSLocalizedDescriptionKey, error->localizedDescription()}}));
                return;
            }
            self->requestQuery();
        });
}

void SmeldFacebookService::requestQuery()
{
    if (_isPublishQuery() && !_canPublish())
    {
        _requestPublishActionPermission();
        return;
    }
    const NSDictionary none;
    const NSDictionary& given = parameters() ? *parameters() : none;
    const std::string path = given.count("query") ? AnyStringValue(given.at("query")) : std::string();
    std::optional<NSDictionary> graphParameters;
    if (given.count("params"))
    {
        const std::any& params = given.at("params");
        if (const std::string* text = std::any_cast<std::string>(&params))
        {
            std::optional<std::any> parsed = NSJSONSerialization::JSONObjectWithString(*text, nullptr);
            if (parsed)
                if (const NSDictionary* dictionary = std::any_cast<NSDictionary>(&*parsed))
                    graphParameters = *dictionary;
        }
        else if (const NSDictionary* dictionary = std::any_cast<NSDictionary>(&params))
            graphParameters = *dictionary;
    }
    const std::string method = given.count("method") ? Upper(AnyStringValue(given.at("method"))) : "GET";
    std::shared_ptr<SmeldFacebookService> self = std::static_pointer_cast<SmeldFacebookService>(shared_from_this());
    fbkit::Request::startWithGraphPath(
        path, graphParameters, method,
        [self](const std::optional<std::any>& result, const std::optional<NSError>& error) {
            if (!self->completion())
                return;
            NSDictionary wrapped;
            if (result)
                wrapped["result"] = *result;
            self->answer(self->responseQuery(wrapped), error);
        });
}

SmeldReply SmeldFacebookService::responseQuery(const NSDictionary& result)
{
    NSDictionary reply = responseParseResult();
    if (parameters())
        for (const auto& [key, value] : *parameters())
            reply[key] = value;
    // Only a dictionary answer is the result.
    if (const NSDictionary* answer = DictionaryAt(result, "result"))
        reply[kSmeldFieldResult] = *answer;
    return reply;
}

// ---- dialogs ----

void SmeldFacebookService::dialogEnding(bool feed, const char* key)
{
    std::shared_ptr<SmeldFacebookService> self = std::static_pointer_cast<SmeldFacebookService>(shared_from_this());
    const fbkit::WebDialogs::Handler ending = [self, feed, key](fbkit::WebDialogResult kind,
                                                                const std::optional<std::string>& url,
                                                                const std::optional<NSError>& error) {
        if (!self->completion())
            return;
        const std::optional<NSDictionary> query = url ? SmeldUtility::queryDictionaryFromURL(*url) : std::nullopt;
        if (error)
        {
            self->answer(self->responseParseResult(), DialogError(*error));
            return;
        }
        if (kind != fbkit::WebDialogResult::DialogCompleted)
        {
            self->answer(self->responseParseResult(), Cancelled());
            return;
        }
        const bool success = query && query->count(key);
        self->answer(feed ? self->responseAppActivity(success) : self->responseAppMessage(success), std::nullopt);
    };
    if (feed)
        fbkit::WebDialogs::presentFeedDialogModally(fbkit::Session::activeSession(), parameters(), ending);
    else
        fbkit::WebDialogs::presentRequestsDialogModally(fbkit::Session::activeSession(), std::nullopt, std::nullopt,
                                                        parameters(), ending);
}

void SmeldFacebookService::requestShareAppActivity()
{
    dialogEnding(true, "post_id");
}

SmeldReply SmeldFacebookService::responseAppActivity(bool success)
{
    NSDictionary reply = responseParseResult();
    reply[kSmeldFieldResult] = success;
    return reply;
}

void SmeldFacebookService::requestAppMessage()
{
    dialogEnding(false, "request");
}

SmeldReply SmeldFacebookService::responseAppMessage(bool success)
{
    NSDictionary reply = responseParseResult();
    reply[kSmeldFieldResult] = success;
    return reply;
}

void SmeldFacebookService::requestSendInvite()
{
    std::shared_ptr<SmeldFacebookService> self = std::static_pointer_cast<SmeldFacebookService>(shared_from_this());
    fbkit::WebDialogs::presentRequestsDialogModally(
        fbkit::Session::activeSession(), std::nullopt, std::nullopt, parameters(),
        [self](fbkit::WebDialogResult kind, const std::optional<std::string>& url,
               const std::optional<NSError>& error) {
            if (!self->completion())
                return;
            if (error)
            {
                self->answer(self->responseParseResult(), DialogError(*error));
                return;
            }
            const std::optional<NSDictionary> query = url ? SmeldUtility::queryDictionaryFromURL(*url) : std::nullopt;
            if (kind != fbkit::WebDialogResult::DialogCompleted || !query || !query->count("request"))
            {
                self->answer(self->responseParseResult(), Cancelled());
                return;
            }
            self->answer(self->responseSendInvite(*url), std::nullopt);
        });
}

SmeldReply SmeldFacebookService::responseSendInvite(const std::string& url)
{
    NSDictionary reply = responseParseResult();
    reply[kSmeldFieldReceivers] = Receivers(url);
    return reply;
}

SmeldReply SmeldFacebookService::responseInviteDialog(const std::string& url)
{
    return responseSendInvite(url);
}

void SmeldFacebookService::requestInviteDialog()
{
    NSDictionary changed = parameters().value_or(NSDictionary{});
    if (!changed.count("filters"))
        changed["filters"] = std::string("app_non_users");
    changed.erase("to");
    setParameters(std::move(changed));
    requestSendInvite();
}
