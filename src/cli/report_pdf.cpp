#include "report_pdf.h"

#include "pdf/report_pdf_entry.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace bw::cli {

namespace {

// The folder of the running program, from the kernel rather than from argv[0], so
// that no outside input decides which module is loaded.
std::string programFolder() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string path(buf, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

bool printBuiltReportPdf(const std::string& appFolder, const ReportBuildResult& built,
                         int extendedMarginsOff, const std::string& path, std::string& why) {
    // Beside the program in a build tree; under the library folder once installed.
    const std::string folder = programFolder();
    void* module = nullptr;
    std::string tried;
    for (const std::string& candidate :
         {folder + BW_CLI_PDF_MODULE, folder + BRACKWELL_CLI_PDF_INSTALLED + BW_CLI_PDF_MODULE}) {
        if (::access(candidate.c_str(), F_OK) != 0) continue;
        module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module) break;
        const char* error = ::dlerror();
        tried = error ? error : candidate;
    }
    if (!module) {
        why = "The PDF printing module (" BW_CLI_PDF_MODULE ") could not be loaded" +
              (tried.empty() ? std::string(": it is not installed.") : ": " + tried);
        return false;
    }
    auto entry = reinterpret_cast<PdfEntry>(::dlsym(module, BW_CLI_PDF_ENTRY_NAME));
    if (!entry) {
        why = "The PDF printing module (" BW_CLI_PDF_MODULE ") does not fit this program.";
        return false; // left loaded: Qt's libraries do not take well to being unloaded
    }
    const PdfJob job{&appFolder, &built, extendedMarginsOff, &path};
    return entry(&job, &why);
}

} // namespace bw::cli
