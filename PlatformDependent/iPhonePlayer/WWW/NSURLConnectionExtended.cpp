#include "PlatformDependent/iPhonePlayer/WWW/NSURLConnectionExtended.h"

#include <utility>

namespace NSURLConnectionExtended
{
void customSendAsynchronousRequest(const NSMutableURLRequest& request, NSOperationQueue& queue,
                                   CompletionHandler handler)
{
    queue.addOperation([request, handler = std::move(handler)] {
        std::shared_ptr<NSURLResponse> response;
        NSError error;
        const std::shared_ptr<std::vector<uint8_t>> data =
            NSURLConnection::sendSynchronousRequest(request, &response, &error);
        if (handler)
            handler(response, data, data == nullptr ? &error : nullptr);
    });
}
} // namespace NSURLConnectionExtended
