#pragma once
// The terms agreement's settings: the user-defaults keys "agreement", "agreement_version",
// "agreeSend", "ActiveUserID" and "downloadCheck" (every write synchronized), and the
// "get_config" request to the active-user gateway, whose reply becomes a status dictionary:
// {"status": 0..4} and, for status 2 (a notice), "contents" with the whole reply.
//   0 nothing to show (the stored "review_url" refreshed)   1 show the terms (reply stored)
//   2 show the notice                                      3 show the extra agreement
//   4 no usable reply
// Class-level only.
#include <nlohmann/json_fwd.hpp>

class AgreementUtil
{
public:
    // Seconds since 1970 of the current time moved forward by the local offset from GMT.
    static double getLocalDate();
    // Sends "get_config" (waits up to 5 seconds) and reads the reply.
    static nlohmann::json getConfig();
    // Stores what the reply says about the terms; answers the status dictionary.
    static nlohmann::json configDataSave(const nlohmann::json& reply);

    static bool checkAgreement();
    static bool isSendAgreement();
    static void saveAgreementSend();
    static void saveAgreementVersion(long long version);
    static void saveAgreementUIConfirm();
    static void removeAgreementUIConfirm();
    static void removeAgreementSend();
    static void removeDownloadChecked();
};
