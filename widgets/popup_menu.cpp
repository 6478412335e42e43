/*
 * Builds a QMenu from the texts and lets the shared chooser, or QMenu::exec when none is set, pick
 * an action at the pointer; the pick becomes its 1-based position and its trimmed text.
 */
#include "widgets/popup_menu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace {

cPopupMenu::Chooser& chooser() {
    static cPopupMenu::Chooser c;
    return c;
}

} // namespace

void cPopupMenu::setChooser(Chooser c) {
    chooser() = std::move(c);
}

int32_t cPopupMenu::Popup(const QStringList& items) {
    const QPoint at = QCursor::pos();
    QMenu menu;
    menu.setObjectName(QStringLiteral("cPopupMenu"));
    for (const QString& text : items) {
        if (text.trimmed() == QStringLiteral("-"))
            menu.addSeparator();
        else
            menu.addAction(text);
    }
    QAction* chosen = chooser() ? chooser()(menu, at) : menu.exec(at);
    const QList<QAction*> actions = menu.actions();
    // Separators are actions too: for {"Open", "-", "Quit"}, choosing Quit gives 3; an action not
    // in this menu gives indexOf -1, so 0.
    const int32_t result = chosen ? static_cast<int32_t>(actions.indexOf(chosen)) + 1 : 0;
    selMenuString_ = result > 0 ? actions[result - 1]->text().trimmed() : QString();
    return result;
}
