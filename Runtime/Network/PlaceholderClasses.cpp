#include "Runtime/Network/PlaceholderClasses.h"

IMPLEMENT_CLASS(NetworkManager)
IMPLEMENT_CLASS(MasterServerInterface)
IMPLEMENT_CLASS(NetworkView)
