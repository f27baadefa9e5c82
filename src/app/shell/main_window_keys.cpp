// The main window's keys: it sees every key before its controls. Letters and
// digits search the grid; "+", "=", "*", ".", space, Enter, Insert, Delete, F9 and
// F10 give commands; double-clicks on the status labels open their windows.
#include "program/program.h"
#include "shell/main_window.h"
#include "widgets/qt_text.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace bw::app {

// Filters the window and every child that exists now. The grid's viewport is added because mouse
// events on cells arrive there. Children created later are hooked by the ChildAdded case in
// eventFilter.
void MainWindow::watchKeys() {
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
}

QString MainWindow::searchText() const {
    return searchBox_->text();
}

void MainWindow::setSearchClock(bw::GridSearch::Clock clock) {
    // Replaces the search state with one using the given clock. clearSearch then empties the box
    // as well.
    search_ = bw::GridSearch(std::move(clock));
    clearSearch();
}

void MainWindow::clearSearch() {
    search_.clear();
    // searchBox_ is null until buildLayout has created it.
    if (searchBox_) searchBox_->clear();
}

void MainWindow::typeSearch(char key) {
    // search_ adds the key to its text and matches it against the name and ID columns. The result
    // is a 1-based row, or 0 when nothing matches, and the focus only moves on a match.
    int row = search_.type(key, mainGrid_.grid, mainGrid_.NameColumn, mainGrid_.IdColumn);
    searchBox_->setText(toQtUtf8(search_.text()));
    if (row > 0) {
        setActiveRow(row);
        grid_->setFocus();
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        // Only keys for widgets of this window are handled, and none while a modal dialog is up.
        if (auto* w = qobject_cast<QWidget*>(watched);
            w && w->window() == this && !QApplication::activeModalWidget())
            if (handleGridKey(static_cast<QKeyEvent*>(event))) return true;
        break;
    case QEvent::FocusIn:
        // The view box is a locked list: entering it chooses another view.
        if (watched == viewBox_ && rosterIsOpen_) {
            grid_->setFocus();
            QTimer::singleShot(0, this, &MainWindow::customViews);
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        // The roster name reacts even with no roster open, so a roster can be opened from it; the
        // other labels need an open roster.
        if (watched == rosterName_) {
            QTimer::singleShot(0, this, &MainWindow::openExistingRoster);
        } else if (!rosterIsOpen_) {
            break;
        } else if (watched == lastRevision_) {
            QTimer::singleShot(0, this, &MainWindow::calculateHandicaps);
        } else if (watched == homeCourse_ || watched == seasonStart_) {
            QTimer::singleShot(0, this, &MainWindow::rosterOptions);
        } else if (watched == calcMode_) {
            QTimer::singleShot(0, this, &MainWindow::calculationOptions);
        }
        break;
    case QEvent::ChildAdded:
        // Widgets added later (menus, popups of the lists) are watched too.
        if (auto* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
            child->installEventFilter(this);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Returns true when the key was used here.
bool MainWindow::handleGridKey(QKeyEvent* key) {
    if (!rosterIsOpen_ || !grid_->isEnabled()) return false;
    // Keys meant for a popup list or a menu stay there.
    if (QApplication::activePopupWidget()) return false;
    // The keypad flag is dropped, so keypad "+", "*", "." and digits count as plain keys. Ctrl,
    // Alt and Meta combinations pass on to shortcuts and mnemonics.
    Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;

    int k = key->key();
    bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (!enter) grid_->setFocus();

    switch (k) {
    case Qt::Key_F10:
        editGolfer();
        return true;
    case Qt::Key_Insert:
        addGolfer();
        return true;
    case Qt::Key_Delete:
        deleteGolfer();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter and F9 act only while the scores button is visible, which means the grid has rows.
        // The key is consumed either way.
        if (scoresButton_->isVisible()) viewScores();
        return true;
    case Qt::Key_F9:
        if (scoresButton_->isVisible()) combineNines();
        return true;
    case Qt::Key_Space:
        clearSearch();
        togglePrintMark();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Navigation ends a search but still reaches the grid.
        clearSearch();
        return false;
    default:
        break;
    }

    QString text = key->text();
    if (text.size() != 1) return false;
    QChar c = text.at(0);
    if (c == '+' || c == '=') {
        runAddScoreFlow("Add Score+");
        clearSearch();
        return true;
    }
    if (c == '*') {
        runAddScoreFlow("Add Score*");
        clearSearch();
        return true;
    }
    if (c == '.') {
        editGolferIndex();
        clearSearch();
        return true;
    }
    // Printable ASCII builds the search text. For example, "S" then "m" searches "Sm". Space, "+",
    // "=", "*" and "." were taken earlier.
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
        typeSearch(static_cast<char>(c.unicode()));
        return true;
    }
    // These keys carry one control character, so they pass the size check and land here; the
    // search ends and the key goes on.
    if (k == Qt::Key_Escape || k == Qt::Key_Tab || k == Qt::Key_Backspace) {
        clearSearch();
        return false;
    }
    return false;
}

} // namespace bw::app
