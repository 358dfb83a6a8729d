#pragma once
// The store's payment queue as far as the shell asks it: whether the user may buy (the device
// profile's "paymentsAllowed").
class SKPaymentQueue
{
public:
    static bool canMakePayments();
};
