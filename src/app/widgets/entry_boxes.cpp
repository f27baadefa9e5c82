/*
 * Qt side of the validated entry boxes. EntryBox runs each typed character through bw::boxKey
 * against the text outside the selection and acts on its Discard, Type or Replace verdict.
 * Subclasses supply leave(), which rewrites the text in their kind's format, and may supply
 * changed(), which sees every text change. Focus-out calls leave(), and each value getter calls
 * leave() first and then parses the rewritten text, so a read always matches what the box shows
 * afterwards. DateBox keeps its date value_ apart from its shown text shown_, so typing that
 * cannot be read falls back to the last good date.
 */
#include "widgets/entry_boxes.h"

#include "common/numbers.h"
#include "scores/entry_boxes.h"
#include "widgets/qt_text.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace bw::app {

namespace {

std::string utf8(const QString& s) {
    return fromQtUtf8(s);
}

// The character a key event types, '\b' for Backspace, 0 for keys that type nothing
// (moves, shortcuts, function keys).
char typedChar(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Backspace) return '\b';
    // Shortcuts such as Ctrl+C or Ctrl+A return 0 and so reach QLineEdit unfiltered.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
    const QString t = e->text();
    // Control characters, DEL and multi-character texts type nothing here.
    if (t.size() != 1 || t[0] < QChar(0x20) || t[0] == QChar(0x7F)) return 0;
    const char c = t[0].toLatin1();
    return c ? c : '\x01'; // any character beyond Latin-1 is one no box accepts
}

} // namespace

// ---- EntryBox

EntryBox::EntryBox(bw::BoxKind kind, QWidget* parent) : QLineEdit(parent), kind_(kind) {
    // textChanged fires for typed and programmatic changes alike, so changed() sees both.
    connect(this, &QLineEdit::textChanged, this, [this] { changed(); });
}

void EntryBox::setTextQuietly(const QString& text) {
    // Leaving an already normalised box then emits no textChanged and keeps the caret where it is.
    if (text != this->text()) setText(text);
}

void EntryBox::keyPressEvent(QKeyEvent* event) {
    // A read-only box takes keys unfiltered, so moving and copying still work.
    if (isReadOnly()) return QLineEdit::keyPressEvent(event);
    if (event->matches(QKeySequence::Paste)) {
        // Pasted text goes through the same filter, as if typed one character at a time.
        event->accept();
        const QString pasted = QGuiApplication::clipboard()->text();
        // Each character is sent as its own key event with no modifiers. Such an event never
        // matches Paste, so this does not recurse further, and characters the kind discards are
        // dropped while the rest go in.
        for (QChar ch : pasted) {
            QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            keyPressEvent(&typed);
        }
        return;
    }
    const char c = typedChar(event);
    if (c == 0) return QLineEdit::keyPressEvent(event);
    QString outside = text();
    // Typing replaces the selection, so the rule judges the text that would remain: with "12" all
    // selected, typing "5" is judged against "".
    if (hasSelectedText()) outside.remove(selectionStart(), selectedText().size());
    const bw::BoxKey k = bw::boxKey(kind_, utf8(outside), c);
    switch (k.what) {
    case bw::BoxKey::Discard:
        event->accept();
        return;
    case bw::BoxKey::Type:
        // Backspace is left to QLineEdit, which deletes the selection or the character before the
        // caret.
        if (k.ch == '\b') return QLineEdit::keyPressEvent(event);
        // insert() replaces any selection with the accepted character.
        insert(QString(QChar::fromLatin1(k.ch)));
        return;
    case bw::BoxKey::Replace:
        setText(toQtUtf8(k.text));
        // A Replace rewrites the whole text and puts the caret at its end.
        setCursorPosition(static_cast<int>(text().size()));
        return;
    }
}

void EntryBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After the click that brought the focus has placed the caret.
    QTimer::singleShot(0, this, [this] {
        // The focus may have moved on before the deferred call runs.
        if (hasFocus()) selectAll();
    });
}

void EntryBox::focusOutEvent(QFocusEvent* event) {
    // The text is normalised before the base class finishes losing focus.
    leave();
    QLineEdit::focusOutEvent(event);
}

void EntryBox::complain(bw::Asker& asker, const bw::Message& message) {
    QApplication::beep();
    asker.show(message);
    // A hidden box does not take the focus back.
    if (isVisible()) setFocus();
}

// ---- HcpBox

HcpBox::HcpBox(QWidget* parent) : EntryBox(bw::BoxKind::Handicap, parent) {}

void HcpBox::setHcpStyle(int style) {
    // The style indexes the three handicap patterns, so any other value is pulled into 0..2.
    style_ = std::clamp(style, 0, 2);
}

void HcpBox::leave() {
    setTextQuietly(
        toQtUtf8(bw::hcpBoxLeave(utf8(text()), bw::hcpBoxPattern(style_))));
}

void HcpBox::changed() {
    // Text the rules find too big is wiped entirely, not trimmed.
    if (bw::hcpBoxTextTooBig(utf8(text()))) clear();
}

float HcpBox::hcpValue() {
    leave();
    return bw::hcpBoxValue(utf8(text()));
}

void HcpBox::setHcpValue(float value) {
    setText(toQtUtf8(bw::hcpBoxText(value, bw::hcpBoxPattern(style_))));
}

QString HcpBox::hcpText() {
    leave();
    return text();
}

void HcpBox::setHcpEnabled(bool on) {
    enabled_ = on;
    setReadOnly(!on);
    QPalette pal = palette();
    // Off, the base colour takes the button colour so the box looks greyed; on, it takes the
    // application's base colour again.
    pal.setColor(QPalette::Base, on ? QApplication::palette(this).color(QPalette::Base)
                                    : pal.color(QPalette::Button));
    setPalette(pal);
}

void HcpBox::keyPressEvent(QKeyEvent* event) {
    if (enabled_) return EntryBox::keyPressEvent(event);
    // Off: only the keys that move between fields do anything.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return QLineEdit::keyPressEvent(event);
    event->accept();
}

void HcpBox::mousePressEvent(QMouseEvent* event) {
    if (enabled_) return EntryBox::mousePressEvent(event);
    event->accept();
    // A click on a switched-off box moves the focus on to the next widget.
    focusNextChild();
}

// ---- IndexBox

IndexBox::IndexBox(QWidget* parent) : EntryBox(bw::BoxKind::Index, parent) {}

void IndexBox::leave() {
    setTextQuietly(toQtUtf8(bw::hcpBoxLeave(utf8(text()), bw::kIndexBoxPattern)));
}

void IndexBox::changed() {
    if (bw::hcpBoxTextTooBig(utf8(text()))) clear();
}

float IndexBox::indexValue() {
    leave();
    return bw::hcpBoxValue(utf8(text()));
}

void IndexBox::setIndexValue(float value) {
    setText(toQtUtf8(bw::hcpBoxText(value, bw::kIndexBoxPattern)));
}

QString IndexBox::indexText() {
    leave();
    return text();
}

// ---- IntegerBox

IntegerBox::IntegerBox(QWidget* parent) : EntryBox(bw::BoxKind::Integer, parent) {
    setIntNumDigits(2);
}

void IntegerBox::leave() {
    // std::max(min_, max_) keeps the upper bound from falling below the lower one. With min 5 and
    // max 3 every value becomes 5, and with min 1 and max 18 the text "99" becomes "18".
    const int v = std::clamp(bw::integerBoxValue(utf8(text())), min_, std::max(min_, max_));
    setTextQuietly(QString::number(v));
}

int IntegerBox::intValue() {
    leave();
    return bw::integerBoxValue(utf8(text()));
}

void IntegerBox::setIntValue(int value) {
    // Values set from code obey the same limits, e.g. 40 with max 18 shows "18".
    setText(QString::number(std::clamp(value, min_, std::max(min_, max_))));
}

bool IntegerBox::intValid(bw::Asker& asker) {
    // The text as typed, before leaving the box would pull it within the limits.
    if (auto m = bw::IntValid(bw::integerBoxValue(utf8(text())), min_, max_)) {
        complain(asker, *m);
        return false;
    }
    return true;
}

// ---- CurrBox

CurrBox::CurrBox(QWidget* parent) : EntryBox(bw::BoxKind::Money, parent) {}

void CurrBox::leave() {
    // The text is parsed and formatted again, so any amount the rules read comes back in the money
    // format.
    setTextQuietly(toQtUtf8(bw::moneyBoxText(bw::moneyBoxValue(utf8(text())))));
}

void CurrBox::changed() {
    if (bw::moneyBoxTextTooBig(utf8(text()))) clear();
}

int64_t CurrBox::currValue() {
    leave();
    return bw::moneyBoxValue(utf8(text()));
}

void CurrBox::setCurrValue(int64_t amount) {
    setText(toQtUtf8(
        bw::moneyBoxText(std::clamp(amount, bw::kMoneyBoxMin, bw::kMoneyBoxMax))));
}

QString CurrBox::currText() {
    leave();
    return text();
}

// ---- RatingBox

RatingBox::RatingBox(QWidget* parent) : EntryBox(bw::BoxKind::Rating, parent) {}

void RatingBox::leave() {
    // The number is shown again with one or two decimals, as set by setDecimalPlaces.
    setTextQuietly(
        toQtUtf8(bw::ratingBoxText(bw::ParseNumber(utf8(text())), places_)));
}

float RatingBox::ratingValue() {
    leave();
    return bw::ParseNumber(utf8(text()));
}

void RatingBox::setRatingValue(float value) {
    setText(toQtUtf8(bw::ratingBoxText(value, places_)));
}

bool RatingBox::ratingValid(bw::Asker& asker, int holes, int sex) {
    // ratingValue() normalises first, so the check sees the shown value; the rule's title and text
    // are passed on as a notice.
    if (auto m = bw::RatingValid(ratingValue(), holes, sex)) {
        complain(asker, bw::Message::notice(m->title, m->text));
        return false;
    }
    return true;
}

// ---- SlopeBox

SlopeBox::SlopeBox(QWidget* parent) : EntryBox(bw::BoxKind::Slope, parent) {}

void SlopeBox::leave() {
    setTextQuietly(toQtUtf8(bw::slopeBoxText(bw::integerBoxValue(utf8(text())))));
}

int SlopeBox::slopeValue() {
    leave();
    return bw::integerBoxValue(utf8(text()));
}

void SlopeBox::setSlopeValue(int value) {
    setText(toQtUtf8(bw::slopeBoxText(value)));
}

bool SlopeBox::slopeValid(bw::Asker& asker) {
    // The same here: slopeValue() rewrites the text before it is checked.
    if (auto m = bw::SlopeValid(slopeValue())) {
        complain(asker, bw::Message::notice(m->title, m->text));
        return false;
    }
    return true;
}

// ---- DateBox

DateBox::DateBox(QWidget* parent) : EntryBox(bw::BoxKind::Date, parent) {
    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("calendarButton"));
    button_->setText(QStringLiteral("^"));
    button_->setCursor(Qt::ArrowCursor);
    // The button never takes focus, so clicking it does not call leave() through focus-out;
    // showCalendar() does that itself.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setToolTip(tr("Calendar"));
    connect(button_, &QToolButton::clicked, this, &DateBox::showCalendar);
    // A new box holds today.
    display(bw::todayDate());
}

void DateBox::display(bw::Date value) {
    value_ = value;
    if (bw::dateInBoxRange(value)) {
        shown_ = toQtUtf8(bw::dateBoxText(value));
    } else {
        // Outside the box's years a two-digit year would read back as another date.
        const bw::DateParts p = bw::partsFromDate(value);
        // Month and day are padded to two digits and the year to four: month 3, day 7, year 1975
        // give "03/07/1975".
        shown_ = QStringLiteral("%1/%2/%3")
                     .arg(p.month, 2, 10, QChar('0'))
                     .arg(p.day, 2, 10, QChar('0'))
                     .arg(p.year, 4, 10, QChar('0'));
    }
    // shown_ is kept so leave() can tell whether the user has changed the text.
    setTextQuietly(shown_);
}

void DateBox::setDateValue(bw::Date value) {
    // A value that is no valid date shows today instead.
    display(bw::IsValidDate(value) ? bw::dateOnly(value) : bw::todayDate());
}

bw::Date DateBox::dateValue() {
    leave();
    return value_;
}

void DateBox::leave() {
    // Untouched text is not parsed again, so a date shown with a four-digit year keeps its exact
    // value.
    if (text() == shown_) return;
    if (auto d = bw::dateBoxValue(utf8(text())))
        display(*d);
    else
        setTextQuietly(shown_); // nothing lost: the date held before comes back
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    // The letter c opens the calendar instead of being typed, and so does Alt+Down; a read-only
    // box types and opens nothing.
    if (!isReadOnly() &&
        (event->text() == QLatin1String("c") || event->text() == QLatin1String("C") ||
         (event->key() == Qt::Key_Down && event->modifiers() & Qt::AltModifier))) {
        event->accept();
        showCalendar();
        return;
    }
    EntryBox::keyPressEvent(event);
}

void DateBox::resizeEvent(QResizeEvent* event) {
    EntryBox::resizeEvent(event);
    const int side = height();
    // The button is a square as tall as the box at its right edge, and the right text margin keeps
    // the text from running under it.
    button_->setGeometry(width() - side, 0, side, side);
    setTextMargins(0, 0, side, 0);
}

void DateBox::showCalendar() {
    // A typed date is taken first, so the calendar opens on it.
    leave();
    // The calendar is made once and then reused; as a popup it closes when the user clicks outside
    // it.
    if (!calendar_) {
        calendar_ = new QCalendarWidget(this);
        calendar_->setWindowFlags(Qt::Popup);
        calendar_->setMinimumDate(QDate(1980, 1, 1));
        calendar_->setMaximumDate(QDate(2079, 12, 31));
        calendar_->setGridVisible(true);
        // A chosen day becomes the box's date, closes the calendar, puts the focus back in the box
        // and emits dateChosen.
        auto choose = [this](QDate d) {
            display(bw::dateFromParts(d.year(), d.month(), d.day()));
            calendar_->hide();
            setFocus();
            emit dateChosen();
        };
        // Both activation (Enter or double click) and a single click pick the day.
        connect(calendar_, &QCalendarWidget::activated, this, choose);
        connect(calendar_, &QCalendarWidget::clicked, this, choose);
    }
    const bw::DateParts p = bw::partsFromDate(value_);
    const QDate current(p.year, p.month, p.day);
    // When value_'s parts make no valid QDate, the calendar starts on the current date.
    calendar_->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    // The calendar opens just below the box.
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
    calendar_->setFocus();
}

} // namespace bw::app
