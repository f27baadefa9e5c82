// Record texts read from a window's boxes, with the ones that lost characters on
// their way into Windows-1252 remembered for the notice a window shows after saving.
#pragma once
#include "common/message.h"
#include "common/stored_text.h"
#include "widgets/qt_text.h"

#include <QString>
#include <string>
#include <vector>

namespace bw::app {

// Record texts read from a window's boxes: each is converted as fromQt does, and a
// text with characters Windows-1252 lacks is remembered under its caption so the
// window can tell what was stored.
class TypedTexts {
  public:
    std::string take(const QString& typed, const QString& caption) {
        std::string stored = fromQt(typed);
        if (!bw::hasCp1252Form(fromQtUtf8(typed)))
            lost_.push_back({fromQt(caption), stored});
        return stored;
    }
    const std::vector<bw::LostText>& lost() const { return lost_; }
    // The notice naming the texts that lost characters; empty when none did.
    bw::Message notice() const { return bw::lostCharactersNotice(lost_); }

  private:
    std::vector<bw::LostText> lost_;
};

} // namespace bw::app
