// A sign-up sheet of the web store as a delimited file with its import type, so
// that the import wizard's sign-up mode ("ImportSheet:" + type) brings it in.
#pragma once
#include "program/program.h"
#include "webstore/web_store.h"

#include <string>

namespace bw::web {

struct SignupExport {
    bool ok = false;
    std::string error;
    std::string file; // AppFolder + "XML/" + type + ".csv"
    std::string type;
    int entries = 0;
};

// The type given, or "WebSignup" + the sheet's number when empty. The roster open in
// program becomes the import's destination.
SignupExport exportSignups(Program& program, WebStore& store, int64_t sheetId,
                           std::string type = {});

} // namespace bw::web
