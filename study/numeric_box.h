// A numeric option box: other characters typed are removed at once with the box's message, an
// emptied box gets its default text, a double-click steps the number, and every change stores it.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

namespace lexi {

struct NumericBoxRule {
    QString defaultText;
    QString message;  // shown when other characters were typed
    int step = 1;     // double-click on a number adds this
    QString fallback; // double-click on anything else sets this
    // Called with the box's number, within 0..32767 (the settings' 16-bit range); a box with a
    // store shows a larger number as 32767.
    std::function<void(int)> store;
    // Runs before storing; may correct the box (return false when it did, to store the new text).
    std::function<bool(QLineEdit*)> check;
};

class NumericBox : public QObject {
    Q_OBJECT
public:
    NumericBox(QLineEdit* box, NumericBoxRule rule);

    // The change procedure, run on every change of the text.
    void changed();
    void doubleClicked();
    QLineEdit* box() const { return box_; }
    // The number a box holds, as the settings store it.
    static int numberOf(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* box_;
    NumericBoxRule rule_;
    bool inCheck_ = false; // the check's own correction is not checked again
};

} // namespace lexi
