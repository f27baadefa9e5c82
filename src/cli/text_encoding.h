// The text encoding of what the command line writes for people and other programs
// (report pages, score exports, view exports, page lists): UTF-8 unless the user
// asks for Windows-1252 with --encoding cp1252. JSON is always UTF-8.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace bw::cli {

class CliArgs;

enum class TextEncoding { Utf8, Cp1252 };

// --encoding utf-8|utf8|cp1252|windows-1252 (any case); UTF-8 when absent.
TextEncoding encodingArg(const CliArgs& args);

// text turned from one encoding to the other; lost is set when a character had no
// Windows-1252 form and became "?".
std::string convertText(std::string_view text, TextEncoding from, TextEncoding to, bool& lost);

// Has write make the file (in from's encoding) in a private temporary folder under
// path's file name, then writes it to path whole in to's encoding, so path is
// either left as it was or holds the finished file. False when write failed (path
// untouched); CliError when the converted file cannot be written.
bool writeConverted(const std::string& path, TextEncoding from, TextEncoding to,
                    const std::function<bool(const std::string& tempPath)>& write, bool& lost);

} // namespace bw::cli
