#pragma once
// The flat interface between the engine's download (iPhoneWWW.h) and the shell's connection
// delegate (KestoWWWConnectionDelegate.h), in plain types so that each side includes it without
// the other's headers:
//  - the shell's calls, KestoStartWWWConnectionGet and its kin; the handle is the delegate;
//  - the engine's reports, KestoReportWWWReceivedResponse and its kin, each given the download's
//    `udata` pointer.
// All on the main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

// The class settings, by class name. The delegate class, looked up on every transfer, must be
// KestoWWWConnectionDelegate (the default) or a subclass such as
// KestoWWWConnectionSelfSignedCertDelegate, which accepts a server's certificate as it is. The
// request provider class (default "KestoWWWRequestDefaultProvider"), looked up on the first
// transfer and kept, must adopt the protocol KestoWWWRequestProvider.
extern "C"
{
    extern const char* WWWDelegateClassName;
    extern const char* WWWRequestProviderClassName;
}

// A platform dictionary (NSDictionary) of header names and values, opaque here.
class KestoPlatformDictionary;
// One entry per header, keys and values as platform strings.
std::shared_ptr<KestoPlatformDictionary> CreateDictFromMap(const std::map<std::string, std::string>& headers);

// The shell's calls. A null handle means the transfer could not start; the failure was then
// reported to the download.
typedef void* KestoWWWHandle;
KestoWWWHandle KestoStartWWWConnectionGet(void* udata, const KestoPlatformDictionary* headers, const char* url);
// As Get, with "POST", a copy of the body and "Content-Length" set to the decimal length.
KestoWWWHandle KestoStartWWWConnectionPost(void* udata, const KestoPlatformDictionary* headers, const char* url,
                                           const void* data, unsigned length);
// Cleans up (cancels a running connection) and releases the delegate.
void KestoDestroyWWWConnection(KestoWWWHandle connection);
// The bytes received so far (null, 0 before the first data).
const void* KestoGetWWWData(KestoWWWHandle connection);
int KestoGetWWWDataLength(KestoWWWHandle connection);
// The request's URL without its user part.
std::string KestoGetWWWURL(KestoWWWHandle connection);
// The transfer stops when its next chunk arrives.
void KestoShouldCancelWWW(KestoWWWHandle connection);

// The longest body a download holds: the engine counts a download's bytes in 32-bit ints. A
// longer announced length, or a body that grows past it, ends the transfer with
// kWWWTooLargeError, as does a buffer that cannot grow.
constexpr uint64_t kMaxWWWBodyBytes = 0x7fffffff;
extern const char* const kWWWTooLargeError;

// The engine's reports (defined with the download, iPhoneWWW.cpp). Lengths are 64-bit, never
// above kMaxWWWBodyBytes; an expected length of 0 is unknown.
extern "C"
{
    void KestoReportWWWStatusError(void* udata, int status, const char* statusText);
    void KestoReportWWWFailedWithError(void* udata, const char* error);
    void KestoReportWWWReceivedResponse(void* udata, int status, uint64_t expectedLength, const char* headers);
    void KestoReportWWWReceivedData(void* udata, uint64_t received, uint64_t expectedLength);
    void KestoReportWWWFinishedLoadingData(void* udata);
    void KestoReportWWWSentData(void* udata, unsigned totalWritten, unsigned totalToWrite);
}

// Tests: the request provider class is looked up again on the next transfer.
void KestoForgetWWWRequestProvider();
