// The golfer editor's fields as command-line options, shared by `golfer add` and
// `golfer edit`: each option fills the editor model as its box would, and a text
// cut to its stored width or holding characters without a Windows-1252 form is
// reported on stderr with what was stored.
#pragma once
#include "command.h"

#include <string>

namespace bw {
class GolferEditorModel;
}

namespace bw::cli {

// "[--id N] [--first X] ..." for the usage line.
std::string golferOptionUsage();
// One line per option with its field's caption and stored width, for --help.
std::string golferOptionHelp();
// Fills form from the options given; CliError for a value the field cannot hold.
void applyGolferOptions(CliContext& ctx, const CliArgs& args, GolferEditorModel& form);

// The Windows-1252 text stored for a typed UTF-8 value of width bytes: a warning
// on ctx.err() naming the option when characters had no Windows-1252 form or the
// text was cut.
std::string storedText(CliContext& ctx, const std::string& option, const std::string& typed,
                       size_t width);
// The same for a value the warning names by label ("--city", "the course name").
std::string storedTextNamed(CliContext& ctx, const std::string& label, const std::string& typed,
                            size_t width);

} // namespace bw::cli
