#include "scores/explain_window.h"

#include "handicap/handicap_explain.h"
#include "handicap/handicap_run.h"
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

    scores_ = new QTableWidget(0, 4);
    scores_->setHorizontalHeaderLabels({"Date", "Differential", "Tournament", "Used"});
    scores_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    scores_->setSelectionMode(QAbstractItemView::NoSelection);
    scores_->verticalHeader()->hide();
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
    layout->addWidget(new QLabel("Scores looked at, lowest differential first:"));
    layout->addWidget(scores_, 1);
    layout->addWidget(new QLabel("How the value was reached:"));
    layout->addWidget(text_, 1);
    layout->addWidget(note_);
    layout->addLayout(buttons);
    resize(620, 860);

    fill(ctx, slot);
}

void ExplainWindow::fill(AppContext& ctx, int slot) {
    RosterStore& store = ctx.program.store;
    GolferRecord g;
    CalcTrace trace;
    HandicapRun run(store, ctx.program.courses);
    if (!store.isOpen() || !store.readGolfer(slot, g) || !run.explainGolfer(slot, trace)) {
        heading_->setText("No golfer is chosen.");
        return;
    }
    const std::string& fmt = store.env().DateFormat;
    QString shown = trace.standard
                        ? QString("Index in the grid: %1    Handicap: %2")
                              .arg(toQt(trim(g.IndexScreen)), toQt(trim(g.HandicapScreen)))
                        : QString("Handicap in the grid: %1").arg(toQt(trim(g.HandicapScreen)));
    heading_->setText(toQt(g.GolferName(0)) + "\n" + shown);

    // The considered scores in the calculation's order; a reduction's tournament
    // scores may lie further back and follow them.
    std::vector<CalcTrace::Score> rows = trace.considered;
    std::map<int, size_t> byPosition;
    for (size_t i = 0; i < rows.size(); ++i)
        byPosition[rows[i].position] = i;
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
            if (c == 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            scores_->setItem(r, c, item);
        }
    }

    GolferChart history;
    if (run.chartGolfer(slot, history)) {
        chart_ = new GolferChartView(history);
        // Below the steps, above the note and the buttons.
        layout_->insertWidget(layout_->indexOf(note_), new QLabel("Differentials by date, and the "
                                                                  "value at each revision:"));
        layout_->insertWidget(layout_->indexOf(note_), chart_, 2);
    }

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

void ExplainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        showHelp(this, kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace bw::app
