// The command line's answers to the engine's questions. A command has no one to
// ask, so it answers from its flags: Yes/OK when the command was given --yes, an
// input box's text only where the command has a flag for it. Any other question
// gets the safe answer (No, Cancel, no text) and is remembered; the command then
// calls throwIfRefused() and fails with the question's text.
//
//   CliAsker asker(ctx, args);               // --yes read from args
//   auto out = someEngineRoutine(..., asker);
//   asker.throwIfRefused();                  // CliError with the question's text
//
// Notices (messages with only an OK button) go to stderr and are answered OK.
#pragma once
#include "common/asker.h"

#include <deque>
#include <iosfwd>
#include <optional>
#include <string>

namespace bw::cli {

class CliArgs;
class CliContext;

class CliAsker : public Asker {
  public:
    // yes: questions are answered Yes (or OK); notices are written to err. yesFlag
    // names the flag that answers Yes, for the refusal's hint.
    CliAsker(bool yes, std::ostream& err, std::string yesFlag = "--yes");
    // Reads --yes from args and writes notices to ctx.err().
    CliAsker(CliContext& ctx, const CliArgs& args);

    // The text the next input box gets, from a command's flag (queued in the order
    // the boxes come). Without a queued text, a box gets its default only after
    // acceptInputDefaults(); otherwise it is refused.
    void answerInput(std::string text) { inputs_.push_back(std::move(text)); }
    void acceptInputDefaults(bool accept = true) { inputDefaults_ = accept; }

    Answer ask(const Message& message) override;
    std::optional<std::string> input(const Message& message,
                                     const std::string& defaultText) override;

    // The first question refused, if any.
    const std::optional<Message>& refused() const { return refused_; }
    // Throws CliError with the refused question's title and text (and how to answer
    // it from the command line) when a question was refused.
    void throwIfRefused() const;

  private:
    void refuse(const Message& message, std::string hint);

    bool yes_;
    std::ostream& err_;
    std::string yesFlag_;
    std::deque<std::string> inputs_;
    bool inputDefaults_ = false;
    std::optional<Message> refused_;
    std::string hint_;
};

} // namespace bw::cli
