#pragma once
// The googleplus service. It stands as the social base for now: its class-level operations are the
// base's (the service is not available in this build, so the entry class answers -101 for its
// requests and the dialog's social actions get no reply); only its name is its own.
#include <string>

#include "platform/smeld/SmeldExternalSocialService.h"

class SmeldGooglePlusService : public SmeldExternalSocialService
{
public:
    std::string serviceName() const override { return "googleplus"; }
};
