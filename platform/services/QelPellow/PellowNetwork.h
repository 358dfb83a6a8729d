#pragma once
// The notice module's requests to its notice server: the notice and badge requests (a compact
// JSON object POSTed with "Content-Type: text/xml" and a 15-second time-out, the reply parsed as
// JSON for the core) and the recommendation request behind the pages' SMS and e-mail commands.
// A reply that does not parse as a JSON object, or a body over 8 MiB, counts as a failed request,
// so the game hears -19 instead of waiting for a result that never comes.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class NSURLConnection;
class Pellow;

class PellowNetwork
{
public:
    PellowNetwork();
    ~PellowNetwork();

    // Non-owning: receives the parsed reply or the failure.
    void setDelegate(Pellow* delegate) { m_Delegate = delegate; }
    Pellow* delegate() const { return m_Delegate; }

    // The request body of a notice or badge request ("vid" is "-703" without a visitor id).
    static nlohmann::json requestBody(const std::string& action, const std::string& did, const std::string& uidCheckMsg,
                                      const std::optional<std::string>& vid, const std::string& additionalInfo,
                                      int showType);
    void requestNetwork(const std::string& action, const std::string& did, const std::string& uidCheckMsg,
                        const std::optional<std::string>& vid, const std::string& additionalInfo, int showType,
                        const std::string& url);
    // Stops the request under way; nothing reaches the delegate from it.
    void cancel();

    // The screen's size in points as the interface is turned (landscape: the longer side first).
    static std::pair<int, int> screenSize();

private:
    class Loader;
    void finished(const std::string& body);
    void failed();

    Pellow* m_Delegate = nullptr;
    std::shared_ptr<Loader> m_Loader;
    std::shared_ptr<NSURLConnection> m_Connection;
};
