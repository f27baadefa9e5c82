/*
 * Collects the program's named windows, each with an opener that builds its window over the main
 * window and shows it modeless. Most openers go through opened(), which shows the window and
 * deletes it when it closes. A few first put the program in a state a user would have reached: the
 * sort lists aimed at the main grid, the first library course loaded, the highlighted golfer
 * chosen, or the import wizard walked forward. findCatalogueWindow looks a window up by its name
 * in that one list.
 */
#include "shell/window_catalogue.h"

#include "courses/course_editor.h"
#include "courses/course_library_window.h"
#include "courses/tee_editor.h"
#include "handicap/calc_options_window.h"
#include "handicap/handicap_run_window.h"
#include "program/program.h"
#include "reports/report_options_window.h"
#include "reports/report_parameters_window.h"
#include "reports/standard_reports_window.h"
#include "scores/score_window_shots.h"
#include "shell/app_context.h"
#include "shell/backup_window.h"
#include "shell/dues_window.h"
#include "shell/fonts_window.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/roster_chooser.h"
#include "shell/roster_options_window.h"
#include "transfer/import_wizard.h"
#include "transfer/roster_transfer_window.h"
#include "transfer/score_export_window.h"
#include "views/custom_views_shots.h"
#include "views/grid_print_shots.h"
#include "views/grid_sort.h"
#include "views/selection_window.h"
#include "views/sort_window.h"
#include "web/navigator_window.h"
#include "web/save_web_reports_window.h"
#include "web/web_saving.h"
#include "web/website_commands.h"
#include "web/website_setup_window.h"
#include "widgets/qt_text.h"
#include "widgets/sheet_view.h"

#include <QWidget>

namespace bw::app {
namespace {

// A dialog shown modeless for its picture, gone when closed.
QWidget* opened(QWidget* window) {
    // Set before showing, so closing the window frees it and nothing else has to keep or delete
    // it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

// The sort lists over the main window's grid.
GridSort& mainSort(QWidget* mainWindow) {
    // One GridSort serves every call. Each call points it again at the main window's grid, so a
    // sort window opened earlier sees the newest grid.
    static GridSort sort;
    // findChild returns the first SheetView under the main window. With no main window or no such
    // view, GridToSort becomes null.
    auto* view = mainWindow ? mainWindow->findChild<SheetView*>() : nullptr;
    sort.GridToSort = view ? view->sheet() : nullptr;
    return sort;
}

// The course editor on the library's first course, and the tee editor on its first tee.
int firstCourse(AppContext& c) {
    // Opens the course file only if it is closed, so that liveCourses has something to list.
    if (!c.program.courses.isOpen()) c.program.courses.OpenCourseFile();
    const auto rows = c.program.courses.liveCourses();
    // Course number 0 when the library has no live courses; otherwise the number of the first one
    // listed.
    return rows.empty() ? 0 : rows.front().number;
}
QWidget* openTeeEditorShot(AppContext& c, QWidget* m) {
    // The course editor is never shown. It is only the tee editor's parent, and as a Qt parent it
    // also deletes the tee editor along with itself.
    auto* course = new CourseEditor(c, firstCourse(c), m);
    course->setAttribute(Qt::WA_DeleteOnClose);
    // The library's current record is read after the course editor was built. Its tee 1 and hole
    // mode seed the tee editor, and its name, trimmed, becomes the editor's caption text.
    const CourseRecord& r = c.program.courses.current();
    return opened(new TeeEditor(c, loadTeeEdit(r, 1), teeHolesMode(r.CourseHoles),
                                toQtUtf8(r.CourseName).trimmed(), course));
}

// The handicap run window on the main window's highlighted golfer.
QWidget* openHandicapRunShot(AppContext& c, QWidget* m) {
    auto* w = new HandicapRunWindow(c, m);
    // qobject_cast gives null when m is not a MainWindow, and then no golfer is set on the run
    // window.
    if (auto* main = qobject_cast<MainWindow*>(m)) w->setGolferRecordNumber(main->activeSlot());
    return opened(w);
}

// The import wizard on its last step, over the file and fields saved for "BW".
QWidget* openImportFieldsShot(AppContext& c, QWidget* m) {
    auto* w = new ImportWizard(c, "BW", false, m);
    // Shown before it is walked forward, so each step opens as it would for a user.
    opened(w);
    // Each next() moves from roster to file to format to fields in the non-sign-up wizard. A step
    // that refuses (no roster chosen, no file, a file that cannot be read) stops the walk there,
    // and the later calls stay on that step.
    for (int i = 0; i < 3; ++i)
        w->next();
    return w;
}

} // namespace

// The list is built on the first call and kept for the rest of the run. Pointers into it, as
// findCatalogueWindow returns, stay valid.
const std::vector<CatalogueWindow>& windowCatalogue() {
    // One entry per window, in menu order. Add yours as one line.
    static const std::vector<CatalogueWindow> windows = {
        {"main", "Brackwell", [](AppContext&, QWidget* main) { return main; }},
        {"help", "Brackwell Help",
         [](AppContext&, QWidget* main) -> QWidget* {
             return openHelpWindow(main, kMainHelpContext);
         }},
        {"golfer", "Golfer Information", openGolferEditorShot},
        {"score", "Add Score", openScoreEntryShot},
        {"card", "Score Card", openScoreCardShot},
        {"combine", "Combine Consecutive Nine Hole Scores", openNineCombineShot},
        {"scores", "Scores of the current golfer", openScoreListShot},
        {"explain", "Explain this handicap", openExplainShot},
        {"chooser", "Rosters",
         [](AppContext& c, QWidget* m) { return opened(new RosterChooser(c, m)); }},
        {"backup", "Backup / Restore Data",
         [](AppContext& c, QWidget* m) { return opened(new BackupWindow(c, m)); }},
        {"dues", "Set Dues for all Golfers",
         [](AppContext& c, QWidget* m) { return opened(new DuesWindow(c, m)); }},
        {"fonts", "Font Setup",
         [](AppContext& c, QWidget* m) { return opened(new FontsWindow(c, m)); }},
        {"sort", "Sort by...",
         [](AppContext& c, QWidget* m) { return opened(new SortWindow(c, mainSort(m), m)); }},
        {"selection", "'Mark to print' Selection Criteria",
         [](AppContext& c, QWidget* m) { return opened(new SelectionWindow(c, m)); }},
        {"printoptions", "Printing Options", openPrintOptionsShot},
        {"preview", "Print Preview", openPreviewShot},
        {"views", "Views", openViewsShot},
        {"viewbuilder", "View Builder", openViewBuilderShot},
        {"layouts", "Report Layouts", openLayoutsShot},
        {"layoutbuilder", "Report Layout Builder", openLayoutBuilderShot},
        {"customreports", "**CUSTOM REPORTS**", openCustomReportsShot},
        {"export", "Export Scores", openScoreExportShot},
        {"import", "Import",
         [](AppContext& c, QWidget* m) { return opened(new ImportWizard(c, "BW", false, m)); }},
        {"importfields", "Import", openImportFieldsShot},
        {"transfer", "Transfer golfers between rosters",
         [](AppContext& c, QWidget* m) { return opened(new RosterTransferWindow(c, m)); }},
        {"calc", "Calculate Handicaps", openHandicapRunShot},
        {"courses", "Golf Course Library",
         [](AppContext& c, QWidget* m) { return opened(new CourseLibraryWindow(c, m)); }},
        {"course", "Edit Course",
         [](AppContext& c, QWidget* m) { return opened(new CourseEditor(c, firstCourse(c), m)); }},
        {"tee", "Edit Tee", openTeeEditorShot},
        {"options", "Roster Options",
         [](AppContext& c, QWidget* m) { return opened(new RosterOptionsWindow(c, m)); }},
        {"method", "Handicap Parameters",
         [](AppContext& c, QWidget* m) { return opened(new CalcOptionsWindow(c, m)); }},
        {"reports", "STANDARD REPORTS", openStandardReportsShot},
        {"reportoptions", "Reports", openReportOptionsShot},
        {"reportparams", "Report Parameters", openReportParametersShot},
        {"navigator", "Handicap Navigator",
         [](AppContext& c, QWidget* m) -> QWidget* {
             // The navigator is not made here: it is forced into view and the existing one is
             // returned, without opened(), so closing it does not delete it through this code.
             forceShowNavigator(c, m);
             return navigatorOf(c, m);
         }},
        {"websitesetup", "Website Setup",
         [](AppContext& c, QWidget* m) { return opened(new WebsiteSetupWindow(c, m)); }},
        {"savedpages", "Save REPORT/VIEW",
         [](AppContext& c, QWidget* m) {
             // The save window gets page properties built for the "REPORT/VIEW" kind and "Main
             // view", with an empty third value.
             return opened(new OpenSaveWebReports(
                 c, webPageProperties(c, "REPORT/VIEW", "Main view", ""), m));
         }},
    };
    return windows;
}

const CatalogueWindow* findCatalogueWindow(const QString& name) {
    // Exact, case-sensitive comparison. The first entry with that name wins.
    for (const auto& w : windowCatalogue())
        if (w.name == name) return &w;
    return nullptr;
}

} // namespace bw::app
