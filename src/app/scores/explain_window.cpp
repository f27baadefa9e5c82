/*
 * Fills a read-only dialog that explains one golfer's handicap in the open roster. The constructor
 * lays out the widgets and then calls fill, which picks one of two paths. In World Handicap System
 * mode, fillWhs uses the engine's WHS replay. Otherwise fill uses the calculation trace. Both
 * paths fill the score table, add a chart through addChart, list the engine's steps in the text
 * box and keep them in steps_. Both show the note when the value the engine gives now differs from
 * the one stored in the grid.
 */
#include "scores/explain_window.h"

#include "handicap/handicap_explain.h"
#include "handicap/handicap_run.h"
#include "handicap/handicap_settings.h"
#include "handicap/whs_explain.h"
#include "handicap/whs_fields.h"
#include "handicap/whs_golfer.h"
#include "program/program.h"
#include "scores/golfer_chart_view.h"
#include "widgets/qt_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <map>

namespace bw::app {

ExplainWindow::ExplainWindow(AppContext& ctx, int slot, QWidget* parent) : QDialog(parent) {
    setWindowTitle(kCaption);
    heading_ = new QLabel;
    heading_->setTextFormat(Qt::PlainText);
    note_ = new QLabel;
    note_->setWordWrap(true);
    note_->setTextFormat(Qt::PlainText);
    note_->hide();

    // Starts with the four trace columns; fillWhs resets the column count and headers for its six.
    scores_ = new QTableWidget(0, 4);
    scores_->setHorizontalHeaderLabels({"Date", "Differential", "Tournament", "Used"});
    scores_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    scores_->setSelectionMode(QAbstractItemView::NoSelection);
    scores_->verticalHeader()->hide();
    // Rows are sized to the font with a little padding, since the vertical header is hidden.
    scores_->verticalHeader()->setDefaultSectionSize(scores_->fontMetrics().height() + 6);
    scores_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    text_ = new QPlainTextEdit;
    text_->setReadOnly(true);

    auto* close = new QPushButton("Close");
    auto* help = new QPushButton("Help");
    close->setDefault(true);
    help->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, kHelpContext); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout_ = layout;
    layout->addWidget(heading_);
    scoresCaption_ = new QLabel("Scores looked at, lowest differential first:");
    layout->addWidget(scoresCaption_);
    // The table and the steps box share the spare height equally; addChart later gives the chart a
    // stretch of 2.
    layout->addWidget(scores_, 1);
    layout->addWidget(new QLabel("How the value was reached:"));
    layout->addWidget(text_, 1);
    layout->addWidget(note_);
    layout->addLayout(buttons);
    resize(620, 860);

    // Runs last because addChart inserts widgets into layout_ at the note's position, so the
    // layout must already exist.
    fill(ctx, slot);
}

void ExplainWindow::fill(AppContext& ctx, int slot) {
    RosterStore& store = ctx.program.store;
    GolferRecord g;
    CalcTrace trace;
    HandicapRun run(store, ctx.program.courses);
    // The WHS path needs an open store, a WHS handicap mode, a readable golfer and an in-use slot;
    // any other case, an unused slot in WHS mode included, goes to the trace path below.
    if (store.isOpen() && isWhsMethod(store.CurrentHeader.HandicapMode) &&
        store.readGolfer(slot, g) && g.inUse()) {
        fillWhs(ctx, slot, g);
        return;
    }
    // Any failure here leaves only the heading text, with an empty table, no chart and no steps.
    if (!store.isOpen() || !store.readGolfer(slot, g) || !run.explainGolfer(slot, trace)) {
        heading_->setText("No golfer is chosen.");
        return;
    }
    const std::string& fmt = store.env().DateFormat;
    // A standard trace shows both index and handicap, a custom one only the handicap.
    QString shown = trace.standard
                        ? QString("Index in the grid: %1    Handicap: %2")
                              .arg(toQt(trim(g.IndexScreen)), toQt(trim(g.HandicapScreen)))
                        : QString("Handicap in the grid: %1").arg(toQt(trim(g.HandicapScreen)));
    heading_->setText(toQt(g.GolferName(0)) + "\n" + shown);

    // The considered scores in the calculation's order; a reduction's tournament
    // scores may lie further back and follow them.
    std::vector<CalcTrace::Score> rows = trace.considered;
    // Maps each considered score's position to its row so reduction scores can be merged without
    // duplicates.
    std::map<int, size_t> byPosition;
    for (size_t i = 0; i < rows.size(); ++i)
        byPosition[rows[i].position] = i;
    // For example, with considered positions 3 and 5 and reduction scores at 5 (used) and 9, row 5
    // becomes "Used" and position 9 is added after the considered rows.
    for (const auto& s : trace.reductionScores) {
        auto it = byPosition.find(s.position);
        if (it == byPosition.end())
            rows.push_back(s);
        else
            rows[it->second].used = s.used || rows[it->second].used;
    }
    scores_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const auto& s = rows[static_cast<size_t>(r)];
        const QString cells[] = {toQt(formatDate(s.date, fmt)),
                                 toQt(DifferentialText(s.differential)), s.tournament ? "T" : "",
                                 s.used ? "Used" : ""};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Only the differential column is right-aligned.
            if (c == 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            scores_->setItem(r, c, item);
        }
    }

    addChart(run, slot);

    for (const std::string& line : ExplainSteps(trace, fmt))
        steps_ << toQt(line);
    text_->setPlainText(steps_.join('\n'));

    // The grid holds what the last run stored; an edit since then shows here first.
    const bool changed =
        trace.calculated && (trace.standard ? trim(trace.indexScreen) != trim(g.IndexScreen)
                                            : trim(trace.handicapScreen) != trim(g.HandicapScreen));
    if (changed) {
        note_->setText("The grid shows a different value: handicaps have not been calculated "
                       "since this golfer's scores changed. Calculate handicaps to bring it up "
                       "to date.");
        note_->show();
    }
}

void ExplainWindow::addChart(HandicapRun& run, int slot) {
    GolferChart history;
    // If the engine has no chart for the slot, chart_ stays null and nothing is added.
    if (!run.chartGolfer(slot, history)) return;
    chart_ = new GolferChartView(history);
    // Below the steps, above the note and the buttons.
    layout_->insertWidget(layout_->indexOf(note_),
                          new QLabel(history.whs ? "Differentials by date, the index after each "
                                                   "day, the low index and its caps:"
                                                 : "Differentials by date, and the "
                                                   "value at each revision:"));
    layout_->insertWidget(layout_->indexOf(note_), chart_, 2);
}

// The World Handicap System's replay: the considered rounds newest first with their
// PCC, nine and reduction, then the engine's steps to the index and course handicap.
void ExplainWindow::fillWhs(AppContext& ctx, int slot, const GolferRecord& g) {
    RosterStore& store = ctx.program.store;
    HandicapRun run(store, ctx.program.courses);
    HandicapRun::WhsExplanation e;
    // On failure the heading shows only the name and the note carries the engine's table error,
    // while the table keeps its four empty columns.
    if (!run.explainWhs(slot, e)) {
        heading_->setText(toQt(g.GolferName(0)));
        note_->setText(toQt(run.tableError()));
        note_->show();
        return;
    }
    const std::string& fmt = store.env().DateFormat;
    heading_->setText(toQt(g.GolferName(0)) + "\n" +
                      QString("Index in the grid: %1    Handicap: %2    Low Handicap Index: %3")
                          .arg(toQt(trim(g.IndexScreen)), toQt(trim(g.HandicapScreen)),
                               toQt(trim(g.WhsLowIndex))));
    scoresCaption_->setText("Most recent differentials considered, newest first:");
    scores_->setColumnCount(6);
    scores_->setHorizontalHeaderLabels(
        {"Date", "Differential", "PCC", "Nine", "Reduction", "Used"});
    const whs::Result& r = e.result;
    std::vector<const whs::RoundResult*> rows;
    // Rows are listed only when an index exists and the result is not marked fromStart, so either
    // case leaves the table empty.
    if (r.hasIndex && !r.fromStart)
        for (auto it = r.rounds.rbegin(); it != r.rounds.rend(); ++it)
            if (it->considered && it->hasDifferential) rows.push_back(&*it);
    scores_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const whs::RoundResult& round = *rows[static_cast<size_t>(i)];
        // The first flag that is set names the row, checked in the order official, estimated,
        // paired, nine; a round with none of them shows blank.
        const QString nine = round.official     ? "official"
                             : round.estimated  ? "estimated"
                             : round.pairedWith ? "two nines"
                             : round.nine       ? "nine"
                                                : "";
        const QString cells[] = {toQt(formatDate(round.date, fmt)),
                                 toQt(WhsTenthsText(round.differential)),
                                 round.pcc ? toQt(WhsPccText(round.pcc)) : QString(),
                                 nine,
                                 round.reduction ? toQt(WhsTenthsText(-round.reduction))
                                                 : QString(),
                                 round.used ? "Used" : ""};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The differential, PCC and reduction columns hold numbers and are right-aligned.
            if (c == 1 || c == 2 || c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            scores_->setItem(i, c, item);
        }
    }

    addChart(run, slot);
    for (const std::string& line : WhsExplainSteps(r, e.courseHandicap, fmt))
        steps_ << toQt(line);
    text_->setPlainText(steps_.join('\n'));

    // The grid holds what the last run stored.
    const std::string index = r.hasIndex ? WhsIndexText(r.index) + WhsMark(r) : std::string();
    if (r.hasIndex && index != trim(g.IndexScreen)) {
        note_->setText("The grid shows a different value: handicaps have not been calculated "
                       "since this golfer's scores changed. Calculate handicaps to bring it up "
                       "to date.");
        note_->show();
    }
}

void ExplainWindow::keyPressEvent(QKeyEvent* event) {
    // F1 opens the same help context as the Help button; every other key, Escape included, keeps
    // the dialog's normal handling.
    if (event->key() == Qt::Key_F1) {
        showHelp(this, kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace bw::app
