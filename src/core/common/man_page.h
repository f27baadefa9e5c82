// A manual page in roff (man(7) macros) from plain texts, so that the programs can
// print their own pages from the same tables their --help reads: the pages then
// cannot tell a different story from the programs.
#pragma once
#include <string>
#include <vector>

namespace bw {

struct ManEntry {
    std::string term; // shown bold, as typed: "--home DIR", "roster list"
    std::string text; // plain text; lines starting with two spaces are kept as they are
};

struct ManSection {
    std::string title; // "OPTIONS"
    std::vector<std::string> paragraphs;
    std::vector<ManEntry> entries;
};

struct ManPage {
    std::string name;    // "brackwell-cli"
    int section = 1;
    std::string version; // "0.1.0"
    std::string summary; // the NAME line after the dash
    std::vector<std::string> synopsis; // one line each
    std::vector<ManSection> sections;
};

// Escapes text for roff: backslashes, hyphens, and a leading '.' or '\'' that
// would otherwise be read as a request.
std::string roffText(const std::string& text);

std::string renderManPage(const ManPage& page);

} // namespace bw
