// The golfer's chart in the explanation window: each score's differential by date
// (the ones the current value uses filled), and a step line through the value as
// of each of the last revision dates. It only draws what the engine reports.
#pragma once
#include "handicap/handicap_chart.h"

#include <QChartView>

class QLineSeries;
class QScatterSeries;

namespace bw::app {

class GolferChartView : public QChartView {
  public:
    GolferChartView(const GolferChart& data, QWidget* parent = nullptr);

    QScatterSeries* usedScores() const { return used_; }
    QScatterSeries* otherScores() const { return other_; }
    // One point per calculated revision date, at the value from that date on.
    QLineSeries* values() const { return values_; }
    // World Handicap System: the Low Handicap Index and the soft and hard caps above
    // it, across the chart; null without a low index.
    QLineSeries* lowIndexLine() const { return low_; }
    QLineSeries* softCapLine() const { return softCap_; }
    QLineSeries* hardCapLine() const { return hardCap_; }

    // Milliseconds since the epoch (UTC) of a day count, for the date axis.
    static qint64 axisTime(Date d);

  private:
    QScatterSeries* used_ = nullptr;
    QScatterSeries* other_ = nullptr;
    QLineSeries* values_ = nullptr;
    QLineSeries* low_ = nullptr;
    QLineSeries* softCap_ = nullptr;
    QLineSeries* hardCap_ = nullptr;
};

} // namespace bw::app
