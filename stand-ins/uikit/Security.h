#pragma once
// The Security framework's keychain items as the platform modules use them: generic passwords
// found by service and account. The items of the app live in one file of the app's home folder
// ("Library/Keychains/items.json", mode 0600, written atomically), never in the user defaults,
// and outlive the app's runs as the platform's keychain does.
#include <string>

#include "stand-ins/uikit/Foundation.h" // NSDictionary

using OSStatus = int32_t;

// Query and attribute keys and values (texts, as the platform's constants are).
extern const char* const kSecClass;
extern const char* const kSecClassGenericPassword;
extern const char* const kSecAttrService;
extern const char* const kSecAttrAccount;
extern const char* const kSecAttrAccessible;
extern const char* const kSecAttrAccessibleAfterFirstUnlock;
extern const char* const kSecValueData;  // the item's bytes, a std::string
extern const char* const kSecReturnData; // true: SecItemCopyMatching answers the bytes
extern const char* const kSecMatchLimit;
extern const char* const kSecMatchLimitOne;

enum : OSStatus
{
    errSecItemNotFound = -25300,
    errSecDuplicateItem = -25299,
    errSecNotAvailable = -25291, // the store could not be written
};

// Each answers errSecSuccess (0) or one of the codes above; errSecParam for a query without a
// class or account.
OSStatus SecItemAdd(const NSDictionary& attributes, std::any* result);
OSStatus SecItemCopyMatching(const NSDictionary& query, std::any* result);
OSStatus SecItemUpdate(const NSDictionary& query, const NSDictionary& attributesToUpdate);
OSStatus SecItemDelete(const NSDictionary& query);

namespace uikit
{
// Tests: forgets every item (removes the file).
void ResetKeychain();
} // namespace uikit
