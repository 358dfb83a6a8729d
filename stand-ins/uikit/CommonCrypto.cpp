#include "stand-ins/uikit/CommonCrypto.h"

#include <openssl/evp.h>

unsigned char* CC_MD5(const void* data, CC_LONG length, unsigned char* digest)
{
    unsigned int size = 0;
    EVP_Digest(data, length, digest, &size, EVP_md5(), nullptr);
    return digest;
}
