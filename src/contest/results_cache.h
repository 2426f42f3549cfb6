#pragma once
// .altimetr-cache.json: the figures of every flight of a folder by the SHA-256 of its bytes, for the
// program version that computed them. Another version's cache is not used (its filter may differ);
// a damaged or foreign cache is ignored and written anew.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "contest/flight_row.h"

namespace alt::contest {

using FiguresByDigest = std::map<std::string, FlightFigures, std::less<>>;

// A cache is read only up to the figures of this many flights (about 200 bytes each): a contest of ten
// thousand flights fits twice. A larger file is ignored and written anew.
inline constexpr std::size_t kMaxCachedFlights = 20000;
inline constexpr std::size_t kMaxCacheBytes = kMaxCachedFlights * 400;

std::string CacheText(std::string_view programVersion, const FiguresByDigest& figures);
// Empty unless the text is a cache of exactly this program version; entries that do not read are left
// out (they are computed again).
FiguresByDigest ParseCacheText(std::string_view text, std::string_view programVersion);

// `tooLarge` (when given) tells whether the file was over kMaxCacheBytes and so left unread.
FiguresByDigest LoadResultsCache(const std::string& folder, std::string_view programVersion,
                                 bool* tooLarge = nullptr);
// Written whole or not at all; false when it could not be (a read-only folder keeps no cache).
bool SaveResultsCache(const std::string& folder, std::string_view programVersion,
                      const FiguresByDigest& figures);

} // namespace alt::contest
