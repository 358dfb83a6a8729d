// The bare download and unzip the road is measured against: libcurl and libzip, no engine.
#include "bench/MainRoad/BareDownload.h"

#include <curl/curl.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tools/content/ContentBuilder.h"

namespace
{
// libcurl hands over a body in pieces as they arrive, so one pack may take many calls; each
// appends `size * count` bytes to the string set as CURLOPT_WRITEDATA.
size_t KeepBytes(char* data, size_t size, size_t count, void* into)
{
    static_cast<std::string*>(into)->append(data, size * count);
    // A count other than the one handed in makes libcurl abort the transfer with a write error.
    return size * count;
}

} // namespace

// Downloads pack 1..`packs` from `url` with one libcurl handle and unpacks each with libzip into
// `folder`, entry by entry; answers the bytes written, or -1 with `failure` set.
long BareDownloadAndUnzip(const std::string& url, int packs, const std::string& folder, std::string& failure)
{
    std::filesystem::create_directories(folder);
    CURL* curl = curl_easy_init();
    std::string body;
    std::vector<char> entry;
    long written = 0;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &KeepBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // An unreadable entry breaks only the inner loop, so the test on `failure` is what ends this
    // one.
    for (int n = 1; n <= packs && failure.empty(); ++n)
    {
        // The callback appends, so without this pack 2 would land behind pack 1's bytes.
        body.clear();
        const std::string address = url + content::ContentTree::ZipPackPath(n);
        curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
        long status = 0;
        // An HTTP error such as 404 still counts as CURLE_OK here, hence the separate status test.
        if (curl_easy_perform(curl) != CURLE_OK ||
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200)
        {
            failure = "bare download of " + address + " failed";
            break;
        }
        zip_error_t error;
        zip_error_init(&error);
        // With 0 for its free flag, libzip reads `body` in place and leaves it to the string: it
        // must stay unchanged until the archive is closed.
        zip_source_t* source = zip_source_buffer_create(body.data(), body.size(), 0, &error);
        zip_t* archive = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
        if (archive == nullptr)
        {
            // An opened archive owns its source; after a failed open it is still the caller's to
            // free.
            if (source != nullptr)
                zip_source_free(source);
            zip_error_fini(&error);
            failure = "pack " + std::to_string(n) + " is no zip archive";
            break;
        }
        zip_error_fini(&error);
        const zip_int64_t entries = zip_get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < entries; ++i)
        {
            zip_stat_t stat;
            zip_file_t* file = zip_stat_index(archive, i, 0, &stat) == 0 ? zip_fopen_index(archive, i, 0) : nullptr;
            if (file == nullptr)
            {
                failure = "an entry of pack " + std::to_string(n) + " cannot be read";
                break;
            }
            entry.resize(stat.size);
            const zip_int64_t read = zip_fread(file, entry.data(), stat.size);
            zip_fclose(file);
            // Folders inside the archive are dropped: "a/b.txt" is written as `folder`/b.txt.
            const std::string name = std::filesystem::path(stat.name).filename().string();
            std::ofstream out(folder + "/" + name, std::ios::binary);
            out.write(entry.data(), read > 0 ? read : 0);
            written += read > 0 ? static_cast<long>(read) : 0;
        }
        // Also reached after an unreadable entry; closing releases the source too, so `body` can
        // be refilled.
        zip_close(archive);
    }
    curl_easy_cleanup(curl);
    return failure.empty() ? written : -1;
}
