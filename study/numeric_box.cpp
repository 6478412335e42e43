#include "study/numeric_box.h"

#include "platform/dialogs.h"
#include "platform/study_timers.h"
#include "study/word_study.h"

#include <QEvent>
#include <QLineEdit>
#include <algorithm>

namespace lexi {

NumericBox::NumericBox(QLineEdit* box, NumericBoxRule rule) : box_(box), rule_(std::move(rule)) {
    connect(box_, &QLineEdit::textChanged, this, [this] { changed(); });
    box_->installEventFilter(this);
}

int NumericBox::numberOf(const QString& text) {
    // Five digits may exceed the 16-bit settings; such numbers are kept at the largest they hold.
    bool ok = false;
    const qlonglong n = DigitsOnly(text).left(18).toLongLong(&ok);
    return ok ? static_cast<int>(std::clamp<qlonglong>(n, 0, 32767)) : 0;
}

void NumericBox::changed() {
    const QString text = box_->text();
    const QString digits = DigitsOnly(text);
    if (digits != text) {
        box_->setText(digits.isEmpty() ? rule_.defaultText : digits);
        {
            StudyTimersPause pause;
            Dialogs::inform(box_->window(), rule_.message);
        }
        return; // the clean text has been handled by the change it caused
    }
    if (text.isEmpty()) {
        box_->setText(rule_.defaultText);
        return;
    }
    if (rule_.check && !inCheck_) {
        inCheck_ = true;
        const bool passed = rule_.check(box_);
        inCheck_ = false;
        if (!passed && box_->text() != text)
            return; // the corrected text was stored by the change it caused
    }
    if (!rule_.store)
        return;
    const int stored = numberOf(box_->text());
    // The box shows what is stored: a number past the 16-bit settings becomes the largest.
    bool fits = false;
    const qlonglong typed = box_->text().toLongLong(&fits);
    if (!fits || typed > stored) {
        box_->setText(QString::number(stored));
        return;
    }
    rule_.store(stored);
}

void NumericBox::doubleClicked() {
    bool numeric = false;
    const qlonglong n = box_->text().trimmed().toLongLong(&numeric);
    // A sum longer than the box would be cut to its first digits: keep the largest that fits.
    qlonglong largest = 1;
    for (int i = 0; i < std::min(box_->maxLength(), 18); ++i)
        largest *= 10;
    box_->setText(numeric ? QString::number(std::min(n + rule_.step, largest - 1))
                          : rule_.fallback);
}

bool NumericBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && event->type() == QEvent::MouseButtonDblClick) {
        doubleClicked();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QString DigitsOnly(const QString& text) {
    QString out;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

} // namespace lexi
