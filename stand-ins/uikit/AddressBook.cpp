/*
 * Serves a scripted contact list behind a simulated permission prompt. SetAddressBook fills the
 * shared state, ABAddressBookCreateWithOptions copies the contacts into a book, and that book
 * yields people only after an access request has been made and while access is granted. One mutex
 * guards the shared state, since completions run on a background queue and may call back in.
 */
#include "stand-ins/uikit/AddressBook.h"

#include <mutex>

#include "stand-ins/uikit/RunLoop.h" // DispatchAsyncGlobal

const char* const kABPersonPhoneMobileLabel = "_$!<Mobile>!$_";
const char* const kABPersonPhoneIPhoneLabel = "iPhone";
const char* const kABPersonPhoneMainLabel = "_$!<Main>!$_";
const char* const kABPersonPhoneHomeFAXLabel = "_$!<HomeFAX>!$_";
const char* const kABHomeLabel = "_$!<Home>!$_";
const char* const kABWorkLabel = "_$!<Work>!$_";
const char* const kABOtherLabel = "_$!<Other>!$_";

namespace
{
std::mutex gBookMutex;
std::vector<ABRecord> gPeople;
bool gGranted = false;
bool gAnswered = false; // whether the user answered a request of this run
unsigned long gOrdering = kABPersonSortByFirstName;
int gRequests = 0;
} // namespace

// Creating a book needs no permission and ignores both arguments; access is checked when the
// people are copied out. Later SetAddressBook calls do not change this snapshot.
ABAddressBookRef ABAddressBookCreateWithOptions(const NSDictionary*, NSError*)
{
    std::lock_guard<std::mutex> lock(gBookMutex);
    auto book = std::make_shared<ABAddressBook>();
    book->people = gPeople;
    return book;
}

void ABAddressBookRequestAccessWithCompletion(const ABAddressBookRef&,
                                              std::function<void(bool granted, const NSError* error)> completion)
{
    bool granted = false;
    {
        std::lock_guard<std::mutex> lock(gBookMutex);
        ++gRequests;
        granted = gGranted;
        gAnswered = true;
    }
    // Queued after the lock is released, with the answer captured by value. The completion can
    // therefore call these functions without deadlocking on the non-recursive mutex, and a later
    // SetAddressBook does not alter its answer. A refusal also comes with a null error.
    DispatchAsyncGlobal([granted, completion = std::move(completion)] {
        if (completion)
            completion(granted, nullptr);
    });
}

std::vector<ABRecord> ABAddressBookCopyArrayOfAllPeople(const ABAddressBookRef& book)
{
    std::lock_guard<std::mutex> lock(gBookMutex);
    // The grant is looked up now and not stored in the book, so a book created before the request
    // becomes readable after it.
    if (book == nullptr || !gGranted || !gAnswered)
        return {};
    return book->people;
}

unsigned long ABPersonGetSortOrdering()
{
    std::lock_guard<std::mutex> lock(gBookMutex);
    return gOrdering;
}

// Compares bytes, so case matters: "Zoe" sorts before "adam". A missing leading name leaves the
// joining space in front, which sorts that person ahead of names starting with a letter. Any
// ordering other than last-name-first counts as first-name-first.
NSComparisonResult ABPersonComparePeopleByName(const ABRecord& a, const ABRecord& b, unsigned long ordering)
{
    const bool lastFirst = ordering == kABPersonSortByLastName;
    const std::string ka = lastFirst ? a.lastName + " " + a.firstName : a.firstName + " " + a.lastName;
    const std::string kb = lastFirst ? b.lastName + " " + b.firstName : b.firstName + " " + b.lastName;
    const int c = ka.compare(kb);
    return c < 0 ? NSOrderedAscending : c > 0 ? NSOrderedDescending : NSOrderedSame;
}

namespace uikit
{
// Leaves the request count and the answered flag alone, so after an earlier request a new grant
// takes effect at once.
void SetAddressBook(std::vector<ABRecord> people, bool accessGranted, unsigned long ordering)
{
    std::lock_guard<std::mutex> lock(gBookMutex);
    gPeople = std::move(people);
    gGranted = accessGranted;
    gOrdering = ordering;
}

int AddressBookAccessRequests()
{
    std::lock_guard<std::mutex> lock(gBookMutex);
    return gRequests;
}

void ResetAddressBook()
{
    std::lock_guard<std::mutex> lock(gBookMutex);
    gPeople.clear();
    gGranted = false;
    gAnswered = false;
    gOrdering = kABPersonSortByFirstName;
    gRequests = 0;
}
} // namespace uikit
