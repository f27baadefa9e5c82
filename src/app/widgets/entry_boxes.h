// The validated entry boxes: line edits that let through only the keys their kind
// allows, show their value again in the kind's format when they are left, keep the
// kind's limits and give its messages through the program's question interface.
// The rules themselves live in the engine (scores/entry_box_rules.h).
#pragma once
#ifndef Q_MOC_RUN
#include "common/asker.h"
#include "common/dates.h"
#include "scores/entry_box_rules.h"
#endif

#include <QLineEdit>

#include <cstdint>

class QCalendarWidget;
class QToolButton;

namespace bw::app {

// What every box shares: the key filter, whole text selected on entering, the text
// normalised on leaving and before every read.
class EntryBox : public QLineEdit {
    Q_OBJECT
  public:
    EntryBox(bw::BoxKind kind, QWidget* parent);
    bw::BoxKind kind() const { return kind_; }
    // Rewrites the text as leaving the box does.
    void normalise() { leave(); }

  protected:
    virtual void leave() = 0;
    // Told of every change of the text, typed or set.
    virtual void changed() {}
    void setTextQuietly(const QString& text); // only when it differs
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Beeps, shows message through asker and puts the focus back in the box.
    void complain(bw::Asker& asker, const bw::Message& message);

  private:
    bw::BoxKind kind_;
};

// A handicap: "0;+0", "#0.0;+0.0" or "#0.00;+0.00" by style; marks L, N, NL kept.
class HcpBox : public EntryBox {
    Q_OBJECT
  public:
    explicit HcpBox(QWidget* parent = nullptr);
    int hcpStyle() const { return style_; }
    void setHcpStyle(int style);
    float hcpValue();
    void setHcpValue(float value);
    QString hcpText();
    void setHcpText(const QString& text) { setText(text); }
    // Off: greyed, keys swallowed and a click sends the focus on; the box still
    // gives its value.
    bool hcpEnabled() const { return enabled_; }
    void setHcpEnabled(bool on);

  protected:
    void leave() override;
    void changed() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    int style_ = 0;
    bool enabled_ = true;
};

// A handicap index: "#0.0;+0.0"; marks kept.
class IndexBox : public EntryBox {
    Q_OBJECT
  public:
    explicit IndexBox(QWidget* parent = nullptr);
    float indexValue();
    void setIndexValue(float value);
    QString indexText();
    void setIndexText(const QString& text) { setText(text); }

  protected:
    void leave() override;
    void changed() override;
};

// A whole number within IntMin..IntMax of at most IntNumDigits digits.
class IntegerBox : public EntryBox {
    Q_OBJECT
  public:
    explicit IntegerBox(QWidget* parent = nullptr);
    int intValue();
    void setIntValue(int value);
    int intMin() const { return min_; }
    int intMax() const { return max_; }
    void setIntMin(int v) { min_ = v; }
    void setIntMax(int v) { max_ = v; }
    int intNumDigits() const { return maxLength(); }
    void setIntNumDigits(int digits) { setMaxLength(digits > 0 ? digits : 32767); }
    // True within the limits; otherwise the message "Value must be between ...".
    bool intValid(bw::Asker& asker);

  protected:
    void leave() override;

  private:
    int min_ = 0, max_ = 32760;
};

// A money amount in ten-thousandths, shown "0.00;-0.00".
class CurrBox : public EntryBox {
    Q_OBJECT
  public:
    explicit CurrBox(QWidget* parent = nullptr);
    int64_t currValue();
    void setCurrValue(int64_t amount);
    QString currText();

  protected:
    void leave() override;
    void changed() override;
};

// A course rating, 0 .. 99.9, one or two decimals.
class RatingBox : public EntryBox {
    Q_OBJECT
  public:
    explicit RatingBox(QWidget* parent = nullptr);
    int decimalPlaces() const { return places_; }
    void setDecimalPlaces(int places) { places_ = places == 2 ? 2 : 1; }
    float ratingValue();
    void setRatingValue(float value);
    // The usual range for the holes; otherwise "18 hole Rating is usually ..." for sex
    // 0 (men) or 1 (ladies).
    bool ratingValid(bw::Asker& asker, int holes, int sex = 0);

  protected:
    void leave() override;

  private:
    int places_ = 1;
};

// A slope, 0 .. 199.
class SlopeBox : public EntryBox {
    Q_OBJECT
  public:
    explicit SlopeBox(QWidget* parent = nullptr);
    int slopeValue();
    void setSlopeValue(int value);
    // 55 .. 199; otherwise "Slope must be between 55 and 199" ...
    bool slopeValid(bw::Asker& asker);

  protected:
    void leave() override;
};

// A date shown month/day/two-digit year, with a calendar behind its "^" button (or
// the "c" key). It starts with today. A typed date that does not exist or lies
// outside 1980..2079 gives way to the date the box held before.
class DateBox : public EntryBox {
    Q_OBJECT
  public:
    explicit DateBox(QWidget* parent = nullptr);
    bw::Date dateValue();
    // A value that is no date at all writes today. A stored date outside the box's
    // range is kept as it is (shown with its four-digit year) until the user changes it.
    void setDateValue(bw::Date value);
    void showCalendar();
    QToolButton* calendarButton() const { return button_; }
    QCalendarWidget* calendar() const { return calendar_; }

  signals:
    void dateChosen();

  protected:
    void leave() override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void display(bw::Date value);

    bw::Date value_ = 0;
    QString shown_;
    QToolButton* button_;
    QCalendarWidget* calendar_ = nullptr;
};

} // namespace bw::app
