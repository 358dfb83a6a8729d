#pragma once
// The same packs as the road downloads, fetched and unpacked with nothing but libcurl and libzip.
#include <string>

// Downloads pack 1..`packs` ("/iOS/ZipFiles/NewZipFiles_{n}.zip" under `url`) with one libcurl
// handle and unpacks each with libzip into `folder`, entry by entry; answers the bytes written, or
// -1 with `failure` set.
long BareDownloadAndUnzip(const std::string& url, int packs, const std::string& folder, std::string& failure);
