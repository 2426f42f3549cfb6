#pragma once
// Finding links on the maker's download page, read as plain text (no HTML parsing: the page is only
// searched for file names and the link written around them).
#include <cstddef>
#include <string>
#include <string_view>

namespace alt::update {

// How far back from a file name a link may begin.
inline constexpr std::size_t kMaxLinkLead = 500;

// "scheme://host[:port]" of a site address, used in front of links that start with "/".
std::string SiteRoot(std::string_view site);

// The link that ends with the file name at [nameStart, nameEnd): the text from just after the nearest
// blank, quote, "=" or ">" (at most kMaxLinkLead characters back) to nameEnd. Absolute http(s) links are
// taken as they are, links starting with "/" get `siteRoot` in front; anything else gives "".
std::string ExtractLink(std::string_view page, std::size_t nameStart, std::size_t nameEnd,
                        std::string_view siteRoot);

// The link of the highest-numbered change description "<baseName>[-<number>].txt" on the page
// (no number counts as 0); "" when there is none with a usable link.
std::string FindChangeLogLink(std::string_view page, std::string_view baseName, std::string_view siteRoot);

} // namespace alt::update
