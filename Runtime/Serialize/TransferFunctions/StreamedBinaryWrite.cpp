/*
 * Encodes a reference as two 32-bit numbers, writing the second even when it is 0, because the
 * reader consumes both whatever the flags say.
 */
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryWrite.h"

#include "Runtime/Serialize/PersistentManager.h"

void StreamedBinaryWrite<false>::WritePPtrInstanceID(SInt32 instanceID)
{
    SInt32 fileID = instanceID, pathID = 0;
    if (NeedsInstanceIDRemapping())
    {
        LocalSerializedObjectIdentifier local;
        InstanceIDToLocalSerializedObjectIdentifier(instanceID, local);
        fileID = local.localSerializedFileIndex;
        pathID = local.localIdentifierInFile;
    }
    m_Cache.Write(fileID);
    m_Cache.Write(pathID);
}
