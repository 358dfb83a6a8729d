#pragma once
// What the classes of the account platform share: the reply and completion types, the status
// codes of the class-level operations, the error vocabulary, the paths and the field names.
// Reply dictionaries are Foundation's property-list dictionaries (texts, numbers, bools, arrays,
// dictionaries and the JSON null), errors are NSError records.
#include <functional>
#include <optional>

#include "stand-ins/uikit/Foundation.h" // NSDictionary
#include "stand-ins/uikit/UIKit.h"      // NSError

using SmeldReply = std::optional<NSDictionary>;
using SmeldError = std::optional<NSError>;
// Called once on the main thread with the reply dictionary and the error, each possibly absent.
using SmeldCompletion = std::function<void(const SmeldReply& reply, const SmeldError& error)>;

// Status codes answered at once by the class-level operations.
enum SmeldStatus : int32_t
{
    kSmeldStatusOK = 0,
    kSmeldStatusDialogOpen = -8,
    kSmeldStatusInvalidArgument = -9,
    kSmeldStatusNotInitialized = -16,
    kSmeldStatusNotStarted = -17,
    kSmeldStatusNotSupported = -101,
    kSmeldStatusInvalidJSON = 1201,
};

inline constexpr const char* SmeldSDKDomain = "com.orvane.ios.smeldSDK";
inline constexpr const char* SmeldRequestReasonKey = "RequestReasonKey";
inline constexpr const char* SmeldRequestErrorNetworkTimeout = "RequestTimeout";
inline constexpr const char* SmeldDialogReasonKey = "DialogReasonKey";
inline constexpr const char* SmeldDialogClose = "DialogClose";
inline constexpr const char* SmeldInvalidOperationException = "com.orvane.ios.smeldSDK:InvalidOperationException";
inline constexpr const char* SmeldExternalSocialServiceReasonKey = "ExternalSocialServiceReasonKey";
inline constexpr const char* SmeldExternalSocialServiceErrorNotSupportedAction = "NotSupportedAction";
inline constexpr const char* SmeldExternalSocialServiceErrorAuthenticationFailed = "AuthenticationFailed";
inline constexpr const char* SmeldExternalSocialServiceErrorUserCancelled = "UserCancelled";
inline constexpr const char* SmeldExternalSocialServiceErrorInvalidParameter = "InvalidParameter";
inline constexpr const char* SmeldExternalSocialServiceErrorNotAuthorized = "NotAuthorized";

// Error codes given to completions.
enum : long
{
    kSmeldErrorRequest = 2000,
    kSmeldErrorDialogClose = 2001,
    kSmeldErrorAuthenticationFailed = 2002,
    kSmeldErrorNotAuthorized = 2003,
    kSmeldErrorUserCancelled = 2004,
};

inline constexpr const char* kSmeldFieldType = "type";
inline constexpr const char* kSmeldFieldErrorCode = "error_code";
inline constexpr const char* kSmeldFieldErrorMsg = "error_msg";
inline constexpr const char* kSmeldFieldSocialService = "service";
// Reply and request keys of the social services.
inline constexpr const char* kSmeldFieldIsAuthorized = "is_authorized";
inline constexpr const char* kSmeldFieldToken = "token";
inline constexpr const char* kSmeldFieldAppId = "appid";
inline constexpr const char* kSmeldFieldResult = "result";
inline constexpr const char* kSmeldFieldUid = "uid";
inline constexpr const char* kSmeldFieldEmail = "email";
inline constexpr const char* kSmeldFieldBirthday = "birthday";
inline constexpr const char* kSmeldFieldGender = "gender";
inline constexpr const char* kSmeldFieldCountry = "country";
inline constexpr const char* kSmeldFieldLanguage = "language";
inline constexpr const char* kSmeldFieldScreenName = "screen_name";
inline constexpr const char* kSmeldFieldUsername = "username";
inline constexpr const char* kSmeldFieldSecondEmail = "second_email";
inline constexpr const char* kSmeldFieldBio = "bio";
inline constexpr const char* kSmeldFieldServiceType = "service_type";
inline constexpr const char* kSmeldFieldFriends = "friends";
inline constexpr const char* kSmeldFieldUsers = "users";
inline constexpr const char* kSmeldFieldReceivers = "receivers";
inline constexpr const char* kSmeldFieldData = "data";

inline constexpr const char* SmeldAuthPath = "auth";
inline constexpr const char* SmeldLogoutPath = "auth/logout_proc";
inline constexpr const char* SmeldGuestAcquireUidPath = "guest";
inline constexpr const char* SmeldGuestBindPath = "guest/bind";

// An error of the platform's domain (or another) with its code and information.
inline NSError SmeldMakeError(const char* domain, long code, NSDictionary info)
{
    NSError error;
    error.domain = domain;
    error.code = code;
    error.userInfo = std::move(info);
    return error;
}
