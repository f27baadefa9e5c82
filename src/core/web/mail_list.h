// E-mail to golfers without the web companion: the marked golfers' (or the current
// golfer's) addresses as blind copies of one "mailto:" address, and the golfers
// who have no address that can be written to.
#pragma once
#include "store/roster_store.h"

#include <string>
#include <string_view>
#include <vector>

namespace bw {

struct MailList {
    std::vector<std::string> addresses;      // distinct, in roster order
    std::vector<std::string> withoutAddress; // golfer names (Windows-1252)
};

// An address the mail program can be handed: one "@" with text before it and a
// dotted domain after it, and nothing that would end the address or start a new
// header in a mailto: address (blanks, control characters, ",", ";", "?", "&",
// "#", "%", quotes, angle brackets) or lies outside ASCII.
bool isMailableAddress(std::string_view address);

// The golfers of the open roster marked to print (selected) or the golfer of
// currentSlot; free slots and golfers hidden by the show filter are passed over.
// An address used by two golfers is listed once.
MailList mailList(const RosterStore& store, bool selected, int currentSlot);

// "mailto:?bcc=" + the addresses joined by ","; "" when there are none.
std::string mailtoAddress(const std::vector<std::string>& addresses);

} // namespace bw
