/*
 * Points both Pellow server settings at a loopback host and reads the game's requests back from
 * the calls it recorded. Settle drives the connections and the main loop, so it comes before
 * Requests, and Forget moves m_Seen past what has arrived.
 */
#include "tests/Support/NoticeService.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/services/QelActiveUser/ActiveUser/QelDeviceId.h"
#include "platform/services/QelPellow/Pellow.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/URLLoading.h"

namespace testsupport
{
NoticeService::NoticeService() : m_Host(std::make_unique<servers::LoopbackPlatformHost>())
{
    Pellow::resetForTesting();
    uikit::SetInfoValue(Pellow::kServerSetting, m_Host->NoticeBase());
    uikit::SetInfoValue(Pellow::kStagingServerSetting, m_Host->NoticeBase());
    // The answer is queued on the main loop, so it comes after the query has returned, and the
    // callback is captured by value to outlive the reference.
    qel::SetDeviceIdQueryForTesting(
        [](const qel::DeviceIdAnswer& answer) { DispatchAsyncMain([answer] { answer("4711", 0, ""); }); });
}

NoticeService::~NoticeService()
{
    Pellow::resetForTesting();
    qel::SetDeviceIdQueryForTesting({});
    uikit::SetInfoValue(Pellow::kServerSetting, std::any());
    uikit::SetInfoValue(Pellow::kStagingServerSetting, std::any());
}

std::vector<NoticeService::Request> NoticeService::Requests() const
{
    std::vector<Request> out;
    size_t index = 0;
    for (const auto& call : m_Host->PlatformCalls())
    {
        if (call.path != "init")
            continue;
        // m_Seen counts init calls only: with m_Seen 2 and the calls init, other, init, init, just
        // the last is returned.
        if (index++ < m_Seen)
            continue;
        // With exceptions off, a malformed body parses to a non-object and still yields a Request
        // of defaults, so Forget counts it too.
        const nlohmann::json body = nlohmann::json::parse(call.body, nullptr, false);
        Request request;
        if (body.is_object())
        {
            request.showType = body.value("showtype", 0);
            request.action = body.value("act", "");
            request.additionalInfo = body.value("additionalInfo", "");
            request.uidCheckMsg = body.value("uidcheckmsg", "");
        }
        out.push_back(request);
    }
    return out;
}

void NoticeService::Forget()
{
    m_Seen += Requests().size();
}

bool NoticeService::Settle()
{
    auto idle = [] {
        Pellow* pellow = Pellow::existingInstance();
        return pellow == nullptr || !pellow->isRequestNetwork();
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end)
    {
        NSURLConnection::pollAll();
        NSRunLoop::mainRunLoop().settle();
        // Checked after the pumping, so a request started by work queued on the main loop is
        // noticed.
        if (idle())
            return true;
        NSURLConnection::waitForSockets(0.01);
    }
    return idle();
}
} // namespace testsupport
