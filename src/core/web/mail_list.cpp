/*
 * Builds mail lists from the roster. mailList reads golfer slots from the store and passes each to
 * take, which files an address that passes isMailableAddress once, or otherwise files the golfer's
 * name. mailtoAddress joins the addresses into one blind-copy link.
 */
#include "web/mail_list.h"

#include "common/text.h"

#include <algorithm>

namespace bw {

bool isMailableAddress(std::string_view address) {
    const size_t at = address.find('@');
    // Exactly one "@", not first: "@x.org" and "a@b@c" fail.
    if (at == std::string_view::npos || at == 0 || address.find('@', at + 1) != address.npos)
        return false;
    const std::string_view domain = address.substr(at + 1);
    const size_t dot = domain.find('.');
    // The domain needs a dot that is neither first nor last: "x.org" passes, ".org" and "x." fail.
    if (dot == std::string_view::npos || dot == 0 || domain.back() == '.') return false;
    for (unsigned char c : address) {
        if (c <= ' ' || c >= 0x7f) return false;
        if (std::string_view(",;?&#%\"'<>()[]\\").find(static_cast<char>(c)) !=
            std::string_view::npos)
            return false;
    }
    return true;
}

MailList mailList(const RosterStore& store, bool selected, int currentSlot) {
    MailList list;
    std::vector<std::string> seen; // addresses in small letters
    auto take = [&](const GolferRecord& g) {
        const std::string address = trim(g.Email);
        if (!isMailableAddress(address)) {
            // Names go in even when repeated; with no first name, the outer trim drops the leading
            // blank.
            list.withoutAddress.push_back(trim(trim(g.FirstName) + " " + trim(g.LastName)));
            return;
        }
        const std::string key = toLower(address);
        // Duplicates compare in small letters, so the first spelling met is the one kept.
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) return;
        seen.push_back(key);
        list.addresses.push_back(address);
    };
    GolferRecord g;
    if (!selected) {
        // Slot numbers start at 1, so a currentSlot of 0 or below gives an empty list.
        if (currentSlot > 0 && store.readGolfer(currentSlot, g) && g.inUse()) take(g);
        return list;
    }
    const int count = store.GolferSlotCount();
    for (int slot = 1; slot <= count; ++slot) {
        if (!store.readGolfer(slot, g) || !g.inUse() || g.PrintFlag == 0) continue;
        if (store.SkipGolfer(g)) continue;
        take(g);
    }
    return list;
}

std::string mailtoAddress(const std::vector<std::string>& addresses) {
    if (addresses.empty()) return "";
    std::string url = "mailto:?bcc=";
    for (size_t i = 0; i < addresses.size(); ++i) {
        if (i) url += ',';
        url += addresses[i];
    }
    return url;
}

} // namespace bw
