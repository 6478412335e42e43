/*
 * Shows message boxes and file dialogs or, while a DialogScript exists, records each request and
 * answers it from queued values without showing anything. Scripts nest: each one installs itself
 * in a process-wide slot when it is constructed and restores the previous one when it is
 * destroyed, so scripts must end in the reverse order of their creation. Recorded dialogs can be
 * read back in full, from the last texts() call onward, or as only those the script had no answer
 * for.
 */
#include "settings/dialogs.h"

#include "settings/program_info.h"
#include "settings/window_frame.h"

#include <QFileDialog>
#include <QMessageBox>
#include <algorithm>

namespace lexi {

namespace {

DialogScript*& activeScript() {
    // Points at the innermost live script; null means real dialogs are shown.
    static DialogScript* script = nullptr;
    return script;
}

QString& defaultCaption() {
    // Built on first use from programTitle() and replaceable through setDefaultCaption.
    static QString caption = programTitle();
    return caption;
}

QString captionOr(const QString& caption) {
    return caption.isEmpty() ? defaultCaption() : caption;
}

// A caption shown whole, with no minimise or maximise button.
int showModal(QMessageBox& box) {
    fitCaption(box);
    withoutMinMaxButtons(&box);
    return box.exec();
}

} // namespace

void Dialogs::setDefaultCaption(const QString& caption) {
    defaultCaption() = caption;
}

void Dialogs::inform(QWidget* parent, const QString& text, const QString& caption) {
    if (DialogScript* script = activeScript()) {
        script->record(ShownDialog::Kind::Inform, captionOr(caption), text);
        return;
    }
    QMessageBox box(QMessageBox::Information, captionOr(caption), text, QMessageBox::Ok, parent);
    showModal(box);
}

bool Dialogs::ask(QWidget* parent, const QString& text, const QString& caption) {
    if (DialogScript* script = activeScript()) {
        script->record(ShownDialog::Kind::Ask, captionOr(caption), text);
        // With no queued answer the question counts as answered No, and its index (the entry just
        // recorded) is kept for unscripted().
        if (script->answers_.empty()) {
            ++script->unanswered_;
            script->unscripted_.push_back(script->shown_.size() - 1);
            return false;
        }
        const bool yes = script->answers_.front();
        script->answers_.pop_front();
        return yes;
    }
    QMessageBox box(QMessageBox::Question, captionOr(caption), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    return showModal(box) == QMessageBox::Yes;
}

QString Dialogs::openFile(QWidget* parent, const QString& caption, const QString& folder,
                          const QString& filter) {
    if (DialogScript* script = activeScript()) {
        // File dialogs record their caption as given, with no default substituted, and use the
        // folder or path as the text.
        script->record(ShownDialog::Kind::OpenFile, caption, folder);
        return script->nextFileName();
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString Dialogs::saveFile(QWidget* parent, const QString& caption, const QString& path,
                          const QString& filter) {
    if (DialogScript* script = activeScript()) {
        script->record(ShownDialog::Kind::SaveFile, caption, path);
        return script->nextFileName();
    }
    return QFileDialog::getSaveFileName(parent, caption, path, filter);
}

DialogScript::DialogScript() : previous_(activeScript()) {
    activeScript() = this;
}

DialogScript::~DialogScript() {
    activeScript() = previous_;
}

void DialogScript::record(ShownDialog::Kind kind, const QString& caption, const QString& text) {
    shown_.push_back({kind, caption, text});
    // The hook runs after the entry is stored and before any queued answer is taken.
    if (onShow_)
        onShow_(shown_.back());
}

QString DialogScript::nextFileName() {
    // Like a cancelled QFileDialog, a file dialog with no scripted name yields an empty name.
    if (fileNames_.empty()) {
        unscripted_.push_back(shown_.size() - 1);
        return QString();
    }
    const QString path = fileNames_.front();
    fileNames_.pop_front();
    return path;
}

void DialogScript::setNextAnswer(bool yes) {
    answers_.push_back(yes);
}

void DialogScript::setNextFileName(const QString& path) {
    fileNames_.push_back(path);
}

std::vector<ShownDialog> DialogScript::unread() const {
    // Example: if texts() saw 3 dialogs and 2 more were shown afterwards, this returns the last 2;
    // min keeps the start within shown_.
    return {shown_.begin() + std::ptrdiff_t(std::min(read_, shown_.size())), shown_.end()};
}

std::vector<ShownDialog> DialogScript::unscripted() const {
    std::vector<ShownDialog> boxes;
    for (size_t index : unscripted_)
        boxes.push_back(shown_[index]);
    return boxes;
}

QStringList DialogScript::texts() const {
    // Marks every dialog shown so far as read, which is the point unread() counts from.
    read_ = shown_.size();
    QStringList list;
    for (const ShownDialog& d : shown_)
        list << d.text;
    return list;
}

} // namespace lexi
