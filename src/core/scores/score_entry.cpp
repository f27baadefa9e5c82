/*
 * Posts a score without the window by driving a ScoreEntryModel through the steps a user takes:
 * first load, an Add activation, the course and tee or the away rating and slope, then date, score
 * text and type, then OK. A local Asker answers OK-only notices itself and answers yes/no
 * questions from confirmUnusual, remembering the question. The type helpers decide which of the
 * nine codes a roster offers.
 */
#include "scores/score_entry.h"

#include "common/text.h"
#include "scores/score_entry_model.h"
#include "store/roster_store.h"

#include <optional>

#include <cmath>

namespace bw {
namespace {

const char* const kTypeTexts[] = {
    "Regular score",      "T - Tournament",    "A - Away",
    "I - Internet",       "P - Penalty",       "TI - Tournament Internet",
    "AI - Away Internet", "C - Combined Nine", "CI - Combined Nine Internet"};

ScorePostResult refuse(std::string title, std::string text) {
    return {ScorePostResult::Refused, std::move(title), std::move(text)};
}

} // namespace

bool scoreTypeListed(int code, int holesMode, int32_t optionFlags) {
    if (code < 0 || code > 8) return false;
    // Codes 1 and 5 are dropped on a nine-hole roster when OptNoNineHoleT is set; codes 7 and 8
    // appear only on an 18-hole roster.
    if ((code == 1 || code == 5) && (optionFlags & OptNoNineHoleT) && holesMode == 9) return false;
    if ((code == 7 || code == 8) && holesMode != 18) return false;
    return true;
}

std::vector<std::string> scoreTypeList(int holesMode, int32_t optionFlags) {
    std::vector<std::string> items;
    for (int code = 0; code <= 8; ++code)
        if (scoreTypeListed(code, holesMode, optionFlags))
            items.push_back(std::string(kTypeTexts[code]) + std::string(50, ' ') +
                            std::to_string(code));
    return items;
}

ScorePostResult postNewScore(RosterStore& store, const ScorePost& in, bool confirmUnusual) {
    // The score entry window's rules, with the plausibility question answered by
    // confirmUnusual.
    struct Answering : Asker {
        bool confirm;
        std::optional<Message> asked;
        Answer ask(const Message& m) override {
            // OK-only notices are not recorded, so asked holds only a yes/no question.
            if (m.buttons == Buttons::Ok) return Answer::Ok;
            asked = m;
            return confirm ? Answer::Yes : Answer::No;
        }
        std::optional<std::string> input(const Message&, const std::string&) override {
            return std::nullopt;
        }
    } asker;
    asker.confirm = confirmUnusual;

    const RosterHeader& h = store.CurrentHeader;
    if (!scoreTypeListed(in.typeCode, h.NumberHolesMode, h.OptionFlags))
        return refuse("Message", "That score type is not offered on this roster.");
    ScoreEntryModel form(store);
    form.firstLoad(in.date);
    form.activate(ScoreAction::Add, 1, asker);
    if (!form.chooseCourse(in.course))
        return refuse("Can't save score.", "This course is not in the course list.");
    // On the away course the rating is set directly and leaveSlopeBox sets the slope and
    // recomputes the round's handicap; on a listed course the tee must exist.
    if (in.course <= 0) {
        form.choice.rating = in.rating;
        form.leaveSlopeBox(in.slope);
    } else if (!form.chooseTee(in.tee)) {
        return refuse("Can't save score.", "Course has no tee.");
    }
    form.date = in.date;
    form.scoreText = in.scoreText;
    form.selectType(in.typeCode);
    Outcome r = form.ok(asker);
    if (r) return {};
    // A refusal that follows a declined question is reported as NeedsConfirmation with that
    // question; any other refusal carries the model's own message.
    if (asker.asked && !asker.confirm)
        return {ScorePostResult::NeedsConfirmation, asker.asked->title, asker.asked->text};
    return refuse(r.message.title, r.message.text);
}

} // namespace bw
