// Publishing the pages saved for the website: each page file set of a folder goes
// into the web store as one HTML page (a text page as preformatted text, a sheet as
// its table), replacing the page of the same identifier in one step.
#pragma once
#include "webstore/web_store.h"

#include <string>
#include <vector>

namespace bw::web {

struct PublishResult {
    int published = 0;                   // pages new or changed
    int removed = 0;                     // pages no longer saved, taken off
    std::vector<std::string> unreadable; // names of pages left as they were (UTF-8)
};

// The page's body as HTML; nullopt when its files cannot be read.
std::optional<std::string> savedPageHtml(const std::string& folder, const std::string& identifier,
                                         const std::string& type);

// folder ends in "/". Pages of the store that folder no longer holds are removed
// unless keepOthers.
PublishResult publishPages(const std::string& folder, WebStore& store, bool keepOthers = false);

} // namespace bw::web
