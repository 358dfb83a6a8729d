/*
 * Answers whether payments are allowed straight from the device profile.
 */
#include "stand-ins/uikit/StoreKit.h"

#include "stand-ins/uikit/DeviceProfile.h"

bool SKPaymentQueue::canMakePayments()
{
    return uikit::GetDeviceProfile().paymentsAllowed;
}
