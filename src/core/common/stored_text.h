// Texts typed by a person on their way into a record: whether every character has
// a Windows-1252 form, and the notice that tells what was stored when one had not.
#pragma once
#include "common/message.h"

#include <string>
#include <string_view>
#include <vector>

namespace bw {

// True when utf8 comes back unchanged from Windows-1252 ("?" stands for nothing lost).
bool hasCp1252Form(std::string_view utf8);

// One text that lost characters: the caption of its field and the bytes the record
// now holds (both Windows-1252, as every message text).
struct LostText {
    std::string caption;
    std::string stored;
};

// The words the command line and the windows use for such a text, e.g.
// First Name has characters without a Windows-1252 form; stored "?ukasz"
std::string lostCharactersText(const LostText& lost);
// One notice naming every text that lost characters; empty when the list is.
Message lostCharactersNotice(const std::vector<LostText>& lost);

} // namespace bw
