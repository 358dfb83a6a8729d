#include "platform/smeld/SmeldUser.h"
