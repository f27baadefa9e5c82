// The one question interface: an engine routine that must show a message or ask
// the user something calls it, and whoever runs the routine answers: the program
// with message and input boxes, the command line from its flags, tests from a
// script.
#pragma once
#include "common/message.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace bw {

class Asker {
  public:
    virtual ~Asker() = default;
    // Shows message and returns the button chosen. A message with only an OK
    // button is a notice; its answer is Answer::Ok.
    virtual Answer ask(const Message& message) = 0;
    // An input box with message.title and message.text as its prompt and
    // defaultText in the box; nullopt when the user cancels.
    virtual std::optional<std::string> input(const Message& message,
                                             const std::string& defaultText) = 0;

    void show(const Message& message) {
        if (!message.empty())
            ask(message);
    }
    bool yes(const Message& question) { return ask(question) == Answer::Yes; }
};

// Answers from queues and records everything shown, for tests. With an empty
// queue, a question gets its default button and an input box its default text.
class ScriptedAsker : public Asker {
  public:
    struct Shown {
        Message message;
        bool inputBox = false;
        std::string defaultText;
    };

    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> inputs;
    std::vector<Shown> shown;

    Answer ask(const Message& message) override {
        shown.push_back({message, false, {}});
        if (message.buttons == Buttons::Ok)
            return Answer::Ok;
        if (answers.empty())
            return message.defaultButton;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> input(const Message& message,
                                     const std::string& defaultText) override {
        shown.push_back({message, true, defaultText});
        if (inputs.empty())
            return defaultText;
        auto a = inputs.front();
        inputs.pop_front();
        return a;
    }

    // Titles and texts in the order shown.
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& s : shown)
            out.push_back(s.message.title);
        return out;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& s : shown)
            out.push_back(s.message.text);
        return out;
    }
};

} // namespace bw
