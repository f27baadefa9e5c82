/*
 * Checks whether a typed text survives a round trip through Windows-1252, and builds the texts
 * that name the fields that lost characters.
 */
#include "common/stored_text.h"

#include "common/text.h"

namespace bw {

bool hasCp1252Form(std::string_view utf8) {
    return cp1252ToUtf8(utf8ToCp1252(utf8)) == utf8;
}

std::string lostCharactersText(const LostText& lost) {
    return lost.caption + " has characters without a Windows-1252 form; stored \"" +
           trimRight(lost.stored) + "\"";
}

Message lostCharactersNotice(const std::vector<LostText>& lost) {
    if (lost.empty()) return {};
    std::string text;
    for (const LostText& l : lost)
        text += (text.empty() ? "" : "\n") + lostCharactersText(l);
    return Message::notice("Notice", text, Icon::Exclamation);
}

} // namespace bw
