// The client's methods of the replies their libraries handle, as the codec generator writes them
// from the descriptions (messages marked library-reply): each one lookup in the reply table, whose
// handler the owning library installed when its classes registered.
#include "game/messages/Messages.gen.h"
#include "game/messages/ReplyTable.h"
#include "game/network/NetworkManager.h"

#include "game/messages/NetworkManagerLibraryReplies.gen.inc"
