#pragma once
// The asynchronous request the shell adds to the platform's URL connection class: the request
// runs synchronously as one operation of the given queue, then the completion handler gets the
// response, the data and the error on that queue's thread (not the main thread).
#include <functional>
#include <memory>
#include <vector>

#include "stand-ins/uikit/RunLoop.h"    // NSOperationQueue
#include "stand-ins/uikit/URLLoading.h" // NSURLConnection, NSMutableURLRequest
#include "stand-ins/uikit/UIKit.h"      // NSError

namespace NSURLConnectionExtended
{
// The data is null and the error set when the transfer failed; the error is null otherwise.
using CompletionHandler = std::function<void(const std::shared_ptr<NSURLResponse>& response,
                                             const std::shared_ptr<std::vector<uint8_t>>& data, const NSError* error)>;
void customSendAsynchronousRequest(const NSMutableURLRequest& request, NSOperationQueue& queue,
                                   CompletionHandler handler);
} // namespace NSURLConnectionExtended
