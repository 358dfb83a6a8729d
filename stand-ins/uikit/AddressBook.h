#pragma once
// The AddressBook framework, headless: the contacts are what the scenario (a test or the play
// script) sets, and so is the user's answer to the access request. The answer comes on the
// process's background queue, as the system answers from a thread of its own.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "stand-ins/uikit/Foundation.h" // NSComparisonResult

struct NSError;

// Labels of multi-value entries.
extern const char* const kABPersonPhoneMobileLabel;
extern const char* const kABPersonPhoneIPhoneLabel;
extern const char* const kABPersonPhoneMainLabel;
extern const char* const kABPersonPhoneHomeFAXLabel;
extern const char* const kABHomeLabel;
extern const char* const kABWorkLabel;
extern const char* const kABOtherLabel;

// One person's record: names and the labelled phone and e-mail values, in the order the book
// holds them.
struct ABRecord
{
    std::string firstName, lastName;
    std::vector<std::pair<std::string, std::string>> phones; // label, value
    std::vector<std::pair<std::string, std::string>> emails;
};

class ABAddressBook
{
public:
    std::vector<ABRecord> people;
};
using ABAddressBookRef = std::shared_ptr<ABAddressBook>;

// ABAddressBookCreateWithOptions(NULL, &error): a snapshot of the contacts.
ABAddressBookRef ABAddressBookCreateWithOptions(const NSDictionary* options, NSError* error);
// The user's answer to the access request, once, on the background queue.
void ABAddressBookRequestAccessWithCompletion(const ABAddressBookRef& book,
                                              std::function<void(bool granted, const NSError* error)> completion);
// Empty unless access was granted.
std::vector<ABRecord> ABAddressBookCopyArrayOfAllPeople(const ABAddressBookRef& book);

enum : unsigned long
{
    kABPersonSortByFirstName = 0,
    kABPersonSortByLastName = 1,
};
unsigned long ABPersonGetSortOrdering();
NSComparisonResult ABPersonComparePeopleByName(const ABRecord& a, const ABRecord& b, unsigned long ordering);

namespace uikit
{
// The contacts, the user's answer to access requests, and the sort ordering.
void SetAddressBook(std::vector<ABRecord> people, bool accessGranted,
                    unsigned long ordering = kABPersonSortByFirstName);
// Access requests made since the last reset.
int AddressBookAccessRequests();
void ResetAddressBook();
} // namespace uikit
