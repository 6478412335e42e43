/*
 * Every box and file dialog goes through one check. When a DialogScript is active, nothing opens:
 * the call is recorded and answered from that script's queues. Otherwise a real Qt dialog runs
 * modally. Scripts nest, because each constructor saves the script that was active and its
 * destructor restores it, so they must end in reverse order of creation. An unscripted question
 * returns No, a file dialog returns empty text and a text box returns nothing, and each such box's
 * position is noted for unscripted().
 */
#include "platform/dialogs.h"

#include "platform/program_info.h"
#include "platform/window_frame.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <algorithm>

namespace lexi {

namespace {

DialogScript*& activeScript() {
    static DialogScript* script = nullptr;
    return script;
}

// Built from programTitle() on first use; setDefaultCaption replaces it for every later box.
QString& defaultCaption() {
    static QString caption = programTitle();
    return caption;
}

// Message and text boxes pass their caption through here. The file dialogs record and use their
// caption exactly as given.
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
        // With no queued answer, the question counts as unanswered and returns No. The index
        // shown_.size() - 1 is the box recorded just above.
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

std::optional<QString> Dialogs::enterText(QWidget* parent, const QString& caption,
                                          const QString& prompt, const QString& text,
                                          int maxLength) {
    if (DialogScript* script = activeScript()) {
        script->record(ShownDialog::Kind::EnterText, captionOr(caption), prompt, text);
        if (script->texts_.empty()) {
            script->unscripted_.push_back(script->shown_.size() - 1);
            return std::nullopt;
        }
        std::optional<QString> typed = script->texts_.front();
        script->texts_.pop_front();
        // Scripted text is cut like real typing would be. For example, "abcdef" with maxLength 4
        // gives "abcd"; a maxLength of 0 or less means no limit.
        if (typed && maxLength > 0)
            typed->truncate(maxLength);
        return typed;
    }
    QInputDialog box(parent);
    box.setWindowTitle(captionOr(caption));
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(prompt);
    box.setTextValue(text);
    box.setOkButtonText(QStringLiteral("确定"));
    box.setCancelButtonText(QStringLiteral("取消"));
    // The length limit goes on the line edit inside the input dialog, when one is found.
    if (maxLength > 0)
        if (auto* edit = box.findChild<QLineEdit*>())
            edit->setMaxLength(maxLength);
    withoutMinMaxButtons(&box);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

// Becomes the active script; the one it replaces is kept so that the destructor can put it back.
DialogScript::DialogScript() : previous_(activeScript()) {
    activeScript() = this;
}

DialogScript::~DialogScript() {
    activeScript() = previous_;
}

void DialogScript::record(ShownDialog::Kind kind, const QString& caption, const QString& text,
                          const QString& value) {
    shown_.push_back({kind, caption, text, value});
    // onShow_ runs after the push, so shown_.back() is the box being shown.
    if (onShow_)
        onShow_(shown_.back());
}

QString DialogScript::nextFileName() {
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

void DialogScript::setNextText(std::optional<QString> text) {
    texts_.push_back(std::move(text));
}

std::vector<ShownDialog> DialogScript::unread() const {
    // read_ is clamped to the current size before use as an offset.
    return {shown_.begin() + std::ptrdiff_t(std::min(read_, shown_.size())), shown_.end()};
}

std::vector<ShownDialog> DialogScript::unscripted() const {
    std::vector<ShownDialog> boxes;
    for (size_t index : unscripted_)
        boxes.push_back(shown_[index]);
    return boxes;
}

QStringList DialogScript::texts() const {
    // read_ is mutable, so this const read can mark every box read.
    read_ = shown_.size();
    QStringList list;
    for (const ShownDialog& d : shown_)
        list << d.text;
    return list;
}

} // namespace lexi
