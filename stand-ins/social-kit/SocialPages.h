#pragma once
// What the social client libraries share: their web pages, shown one at a time in a headless web
// view presented over the top-most view controller until the page reports by navigating to an
// address of the library's scheme (or is closed), their HTTP requests over URL loading, and the
// URL text coding they use.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "stand-ins/uikit/Foundation.h" // NSDictionary
#include "stand-ins/uikit/UIKit.h"      // NSError

namespace socialkit
{
// Percent-encoded UTF-8: everything but letters, digits and "-._~".
std::string PercentEncoded(const std::string& text);
// "+" as a blank, then percent escapes decoded (a malformed escape stays as it is).
std::string PercentDecoded(const std::string& text);
// "k=v&k=v", both encoded.
std::string FormEncoded(const std::vector<std::pair<std::string, std::string>>& fields);
// The decoded parameters of an address's query and fragment ("a=1&b", b giving ""); the
// fragment's win.
NSDictionary ResultParameters(const std::string& address);

// Shows the page at `address`: a controller with a web view, presented over the top-most
// controller. The first navigation to an address that begins with `reportPrefix` is not loaded:
// the page goes and `done` gets that address. A page that fails to load, or is closed
// (ClosePage), goes with none. Without anything to present on, `done` gets none at once.
void ShowPage(const std::string& address, const std::string& reportPrefix,
              std::function<void(const std::optional<std::string>& reported)> done);
// The page shown now, or null.
UIViewController* ShownPage();
// Closes the page shown (its close button).
void ClosePage();

// An HTTP request with its body; `done` gets the status and body, or the transfer's error.
void Fetch(const std::string& address, const std::string& method, const std::string& body,
           std::function<void(int status, const std::string& body, const std::optional<NSError>& error)> done,
           const std::vector<std::pair<std::string, std::string>>& headers = {});
} // namespace socialkit
