/*
 * Turns the engine's GolferChart into a Qt chart. Differentials are split into two scatter series
 * by whether the current value uses them. Calculated revisions become a step line. In WHS mode
 * with a low index, three level lines cross the whole date span. While the series are filled, the
 * widen and span lambdas track the value range and date range, which then set both axes.
 */
#include "scores/golfer_chart_view.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTimeZone>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace bw::app {

qint64 GolferChartView::axisTime(Date d) {
    // Counts whole days from a fixed base day, dropping any fraction: d = 2.7 gives the base day
    // plus 2, at midnight UTC.
    const QDate day = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(d)));
    return QDateTime(day, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
}

GolferChartView::GolferChartView(const GolferChart& data, QWidget* parent) : QChartView(parent) {
    auto* chart = new QChart;
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);

    other_ = new QScatterSeries;
    other_->setName("Differential");
    other_->setMarkerSize(7);
    other_->setColor(QColor(160, 160, 160));
    other_->setBorderColor(QColor(110, 110, 110));
    used_ = new QScatterSeries;
    used_->setName("Used now");
    used_->setMarkerSize(9);
    used_->setColor(QColor(30, 110, 200));
    used_->setBorderColor(QColor(20, 70, 140));
    values_ = new QLineSeries;
    values_->setName(data.whs        ? "Index after the day"
                     : data.standard ? "Index at revision"
                                     : "Handicap at revision");
    QPen pen(QColor(200, 60, 40));
    pen.setWidth(2);
    values_->setPen(pen);

    double low = 0, high = 0;
    bool any = false;
    // The first value sets both bounds, and later values only stretch them.
    auto widen = [&](double y) {
        low = any ? std::min(low, y) : y;
        high = any ? std::max(high, y) : y;
        any = true;
    };
    qint64 first = 0, last = 0;
    auto span = [&](qint64 t) {
        // A first of 0 counts as "no date yet", so the earliest time replaces it.
        first = (first == 0 || t < first) ? t : first;
        last = std::max(last, t);
    };
    for (const auto& s : data.scores) {
        const qint64 t = axisTime(s.date);
        (s.used ? used_ : other_)->append(static_cast<qreal>(t), s.differential);
        widen(s.differential);
        span(t);
    }
    // A step line: each revision's value holds until the next revision.
    const GolferChart::Revision* previous = nullptr;
    for (const auto& r : data.revisions) {
        const qint64 t = axisTime(r.date);
        // For example, 12.0 on day A and then 11.4 on day B give the points (A, 12.0), (B, 12.0)
        // and (B, 11.4), so the old value runs flat to B and then drops.
        if (r.calculated) {
            if (previous) values_->append(static_cast<qreal>(t), previous->value);
            values_->append(static_cast<qreal>(t), r.value);
            widen(r.value);
            span(t);
            previous = &r;
        } else {
            // A revision that was not calculated breaks the chain, so the next calculated one gets
            // no carried-over point.
            previous = nullptr;
        }
    }

    chart->addSeries(other_);
    chart->addSeries(used_);
    chart->addSeries(values_);

    // Level lines across the whole span of dates.
    if (data.whs && data.lowIndex) {
        // With no scores or revisions, the level lines get a zero-width span at the base day.
        if (first == 0) first = last = axisTime(0);
        auto level = [&](const char* name, float y, QColor color, Qt::PenStyle style) {
            auto* line = new QLineSeries;
            line->setName(name);
            QPen p(color);
            p.setWidth(2);
            p.setStyle(style);
            line->setPen(p);
            line->append(static_cast<qreal>(first), y);
            line->append(static_cast<qreal>(last), y);
            widen(y);
            chart->addSeries(line);
            return line;
        };
        low_ = level("Low Handicap Index", *data.lowIndex, QColor(40, 150, 60), Qt::SolidLine);
        softCap_ = level("Soft cap from", data.softCapFrom(), QColor(230, 150, 20), Qt::DashLine);
        hardCap_ = level("Hard cap", data.hardCapAt(), QColor(150, 40, 150), Qt::DashLine);
    }

    auto* x = new QDateTimeAxis;
    x->setFormat("MM/dd/yy");
    x->setTickCount(5);
    // Same fallback for the axis; the range is then padded by three days on each side.
    if (first == 0) first = last = axisTime(0);
    const qint64 day = 24LL * 3600 * 1000;
    x->setRange(QDateTime::fromMSecsSinceEpoch(first - 3 * day, QTimeZone::utc()),
                QDateTime::fromMSecsSinceEpoch(last + 3 * day, QTimeZone::utc()));
    auto* y = new QValueAxis;
    y->setLabelFormat("%.1f");
    // Whole-number bounds with one unit of margin: a low of 8.3 and a high of 21.6 give a range of
    // 7 to 23, and an empty chart gives -1 to 1.
    y->setRange(std::floor(low) - 1, std::ceil(high) + 1);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Attaches both axes to every series, the level lines included, so all of them share one
    // scale.
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    // The view made a chart of its own, which setChart releases without deleting.
    QChart* unused = this->chart();
    setChart(chart);
    delete unused;
    setRenderHint(QPainter::Antialiasing);
    setMinimumHeight(220);
}

} // namespace bw::app
