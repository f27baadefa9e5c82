// What the engine says to the user: one message box (title, text, icon, buttons,
// default button), and the result of a routine that either did its work or
// refused with such a message.
#pragma once
#include <string>
#include <utility>

namespace bw {

enum class Icon { None, Information, Question, Exclamation, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct Message {
    std::string title;
    std::string text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Answer defaultButton = Answer::Ok;

    bool empty() const { return text.empty() && title.empty(); }
    bool operator==(const Message&) const = default;

    // A notice with only an OK button.
    static Message notice(std::string title, std::string text, Icon icon = Icon::None) {
        return {std::move(title), std::move(text), icon, Buttons::Ok, Answer::Ok};
    }
    // A Yes/No question; destructive questions keep No as the default.
    static Message yesNo(std::string title, std::string text, Answer def = Answer::No,
                         Icon icon = Icon::Question) {
        return {std::move(title), std::move(text), icon, Buttons::YesNo, def};
    }
    static Message okCancel(std::string title, std::string text, Answer def = Answer::Ok,
                            Icon icon = Icon::None) {
        return {std::move(title), std::move(text), icon, Buttons::OkCancel, def};
    }
};

// "Done" or "refused with a Message". A done outcome may still carry a message to
// show (a notice after the work, such as "Dues have been assigned to all golfers.").
struct Outcome {
    bool ok = true;
    Message message;

    static Outcome done(Message notice = {}) { return {true, std::move(notice)}; }
    static Outcome refused(Message why) { return {false, std::move(why)}; }
    static Outcome refused(std::string title, std::string text) {
        return {false, Message::notice(std::move(title), std::move(text))};
    }
    explicit operator bool() const { return ok; }
};

} // namespace bw
