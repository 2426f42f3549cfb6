/*
 * Searches a page's text for file names and works out the full links around them.
 * FindChangeLogLink steps from one occurrence of a name to the next, reads the number behind it
 * and hands the range to ExtractLink, which widens it backwards to the link's start. SiteRoot cuts
 * a site address down to the front that links without a host need.
 */
#include "update/page_links.h"

#include <cstdint>
#include <limits>

namespace alt::update {

namespace {

bool EndsLinkLead(char c) {
    switch (c) {
    case '\t':
    case '\n':
    case '\r':
    case ' ':
    case '"':
    case '\'':
    case '=':
    case '>':
        return true;
    default:
        return false;
    }
}

bool StartsWith(std::string_view text, std::string_view head) {
    return text.substr(0, head.size()) == head;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string SiteRoot(std::string_view site) {
    const std::size_t scheme = site.find("://");
    if (scheme == std::string_view::npos) return std::string(site);
    const std::size_t pathStart = site.find_first_of("/?#", scheme + 3);
    return std::string(site.substr(0, pathStart));
}

std::string ExtractLink(std::string_view page, std::size_t nameStart, std::size_t nameEnd,
                        std::string_view siteRoot) {
    if (nameEnd > page.size() || nameStart > nameEnd) return {};
    std::size_t start = nameStart;
    for (std::size_t steps = 0; steps < kMaxLinkLead && start > 0 && !EndsLinkLead(page[start - 1]); ++steps)
        --start;
    const std::string_view link = page.substr(start, nameEnd - start);
    if (StartsWith(link, "http://") || StartsWith(link, "https://")) return std::string(link);
    if (StartsWith(link, "/")) return std::string(siteRoot) + std::string(link);
    return {};
}

std::string FindChangeLogLink(std::string_view page, std::string_view baseName, std::string_view siteRoot) {
    // An empty name would be found at the same place for ever, since the search advances by its
    // length.
    if (baseName.empty()) return {};
    std::string best;
    int64_t bestNumber = -1;
    for (std::size_t at = page.find(baseName); at != std::string_view::npos;
         at = page.find(baseName, at + baseName.size())) {
        std::size_t end = at + baseName.size();
        int64_t number = 0;
        if (end < page.size() && page[end] == '-') {
            ++end;
            if (end >= page.size() || !IsDigit(page[end])) continue;
            // Below the cap, number * 10 + 9 still fits in int64_t; later digits are only stepped
            // over.
            constexpr int64_t kCap = std::numeric_limits<int64_t>::max() / 10 - 9;
            while (end < page.size() && IsDigit(page[end])) {
                if (number < kCap) number = number * 10 + (page[end] - '0'); // an absurd number saturates
                ++end;
            }
        }
        if (page.substr(end, 4) != ".txt") continue;
        // On equal numbers the first link stays; the start value -1 lets an unnumbered name,
        // counted as 0, win.
        if (number <= bestNumber) continue;
        std::string link = ExtractLink(page, at, end + 4, siteRoot);
        if (link.empty()) continue;
        best = std::move(link);
        // Raised only after a usable link, so a higher number without one cannot hide a lower one.
        bestNumber = number;
    }
    return best;
}

} // namespace alt::update
