#pragma once
// The figures of every flight of a contest folder by the SHA-256 of its bytes (and of the sidecar's
// values that change them), for the program version that computed them, kept in the user's own cache
// folder: a folder others can write is no place for figures a ranking believes, so a cache found in the
// contest folder (the older .altimetr-cache.json) is never read. A folder copied to another computer
// has its figures computed once there. Another version's cache is not used (its filter may differ); a
// damaged or foreign cache is ignored and written anew. Beside the figures it keeps the digest of each
// flight file by its name and version (identity, size, time), so that a new process on an unchanged
// folder hashes no file; a file of another version is hashed again.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "contest/file_digests.h"
#include "contest/flight_row.h"

namespace alt::contest {

using FiguresByDigest = std::map<std::string, FlightFigures, std::less<>>;
// The digest of each file of the folder, by its name there.
using DigestsByName = std::map<std::string, KnownDigest, std::less<>>;

// A cache is read only up to the figures of this many flights (about 300 bytes each, with the robust
// estimate's doubts, and 200 more for the file's digest): a contest of ten thousand flights fits twice. A
// larger file is ignored and written anew.
inline constexpr std::size_t kMaxCachedFlights = 20000;
inline constexpr std::size_t kMaxCacheBytes = kMaxCachedFlights * 600;

std::string CacheText(std::string_view programVersion, const FiguresByDigest& figures,
                      const DigestsByName& digests = {});
// Empty unless the text is a cache of exactly this program version; entries that do not read are left
// out (they are computed again). `digests` (when given) gets the files' digests of a cache of this
// format's version; an older cache has none.
FiguresByDigest ParseCacheText(std::string_view text, std::string_view programVersion,
                               DigestsByName* digests = nullptr);

// Where the cache of a contest folder is kept: a file in the user's cache folder named by the folder's
// full name; nothing when the system names no cache folder (then nothing is kept).
std::optional<std::string> ResultsCachePath(const std::string& folder);

// `tooLarge` (when given) tells whether the file was over kMaxCacheBytes and so left unread.
FiguresByDigest LoadResultsCache(const std::string& folder, std::string_view programVersion,
                                 bool* tooLarge = nullptr, DigestsByName* digests = nullptr);
// Written whole or not at all, making the cache folder when needed; false when it could not be.
bool SaveResultsCache(const std::string& folder, std::string_view programVersion,
                      const FiguresByDigest& figures, const DigestsByName& digests = {});

} // namespace alt::contest
