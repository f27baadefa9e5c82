/*
 * Answers the engine's questions without a terminal prompt: notices print and pass, confirmations
 * pass only with the yes flag, input boxes take queued texts; the first refused question is kept
 * for throwIfRefused.
 */
#include "cli_asker.h"

#include "command.h"

#include <ostream>

namespace bw::cli {

CliAsker::CliAsker(bool yes, std::ostream& err, std::string yesFlag)
    : yes_(yes), err_(err), yesFlag_(std::move(yesFlag)) {}

CliAsker::CliAsker(CliContext& ctx, const CliArgs& args) : CliAsker(args.has("yes"), ctx.err()) {}

Answer CliAsker::ask(const Message& message) {
    // Each refusal returns the declining button (Cancel where offered, else No) and records a hint
    // naming the yes flag.
    switch (message.buttons) {
    case Buttons::Ok:
        if (!message.empty())
            err_ << toTerminal(message.title) << ": " << toTerminal(message.text) << "\n";
        return Answer::Ok;
    case Buttons::OkCancel:
        if (yes_) return Answer::Ok;
        refuse(message, " (add " + yesFlag_ + ")");
        return Answer::Cancel;
    case Buttons::YesNo:
        if (yes_) return Answer::Yes;
        refuse(message, " (add " + yesFlag_ + ")");
        return Answer::No;
    case Buttons::YesNoCancel:
        if (yes_) return Answer::Yes;
        refuse(message, " (add " + yesFlag_ + ")");
        return Answer::Cancel;
    }
    // Reached only for a buttons value outside the listed cases.
    return Answer::Cancel;
}

std::optional<std::string> CliAsker::input(const Message& message, const std::string& defaultText) {
    if (!inputs_.empty()) {
        std::string text = std::move(inputs_.front());
        inputs_.pop_front();
        return text;
    }
    if (inputDefaults_) return defaultText;
    refuse(message, "");
    return std::nullopt;
}

void CliAsker::refuse(const Message& message, std::string hint) {
    // Only the first refusal is kept, so the error names the question that stopped the routine
    // rather than a later one.
    if (refused_) return;
    refused_ = message;
    hint_ = std::move(hint);
}

void CliAsker::throwIfRefused() const {
    if (!refused_) return;
    // Title and text are joined with one space, or the text stands alone when the title is empty.
    std::string text =
        refused_->title.empty() ? refused_->text : refused_->title + " " + refused_->text;
    throw CliError(toTerminal(text) + hint_);
}

} // namespace bw::cli
