// The one way windows show message boxes, questions, a box asking for a line of text and the
// file dialogs. Tests script it:
// while a DialogScript is alive nothing is shown; the next answers come from its queue and every
// box is recorded, with what the test has not looked at yet.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace lexi {

class Dialogs {
public:
    // The caption of boxes that name none: the program's title (Lexipet's unless set).
    static void setDefaultCaption(const QString& caption);
    // Information box with an OK button; the caption is the program's title unless given.
    static void inform(QWidget* parent, const QString& text, const QString& caption = QString());
    // Yes/No question; true for Yes.
    static bool ask(QWidget* parent, const QString& text, const QString& caption = QString());
    // File-open dialog; the chosen file or the empty text.
    static QString openFile(QWidget* parent, const QString& caption, const QString& folder,
                            const QString& filter);
    // File-save dialog starting at path (a folder, or a file name suggested in one); the chosen
    // file or the empty text. The dialog asks before a file is replaced.
    static QString saveFile(QWidget* parent, const QString& caption, const QString& path,
                            const QString& filter);
    // A box asking for one line of text (prompt above the box, text in it to begin with, at most
    // maxLength characters when above 0); nothing when cancelled.
    static std::optional<QString> enterText(QWidget* parent, const QString& caption,
                                            const QString& prompt, const QString& text = QString(),
                                            int maxLength = 0);
};

struct ShownDialog {
    enum class Kind { Inform, Ask, OpenFile, SaveFile, EnterText };
    Kind kind;
    QString caption;
    QString text;  // a box's text, a file dialog's folder or path, a text box's prompt
    QString value = {}; // the text a text box began with
    bool operator==(const ShownDialog&) const = default;
};

class DialogScript {
public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // The answer of the next question (an unscripted question answers No).
    void setNextAnswer(bool yes);
    // The file of the next file dialog, open or save (an unscripted one is cancelled).
    void setNextFileName(const QString& path);
    // What the learner types into the next text box; nothing: it is cancelled (as an
    // unscripted one is).
    void setNextText(std::optional<QString> text);

    // Called as each box is shown, while the program waits for it.
    void setOnShow(std::function<void(const ShownDialog&)> onShow) { onShow_ = std::move(onShow); }

    // The boxes shown, in order; reading them marks them read.
    const std::vector<ShownDialog>& shown() const {
        read_ = shown_.size();
        return shown_;
    }
    // The texts of the boxes shown, in order; reading them marks them read.
    QStringList texts() const;
    // Questions asked while no answer was queued.
    int unanswered() const { return unanswered_; }

    // What a test's end checks: the boxes shown since shown() or texts() was last read, the
    // questions and file dialogs answered for want of a scripted answer, and the answers and
    // file names queued but never asked for. None of them marks a box read.
    std::vector<ShownDialog> unread() const;
    std::vector<ShownDialog> unscripted() const;
    size_t pendingAnswers() const { return answers_.size(); }
    size_t pendingFileNames() const { return fileNames_.size(); }
    size_t pendingTexts() const { return texts_.size(); }

private:
    friend class Dialogs;
    void record(ShownDialog::Kind kind, const QString& caption, const QString& text,
                const QString& value = QString());
    QString nextFileName();
    std::function<void(const ShownDialog&)> onShow_;
    std::vector<ShownDialog> shown_;
    std::deque<bool> answers_;
    std::deque<QString> fileNames_;
    std::deque<std::optional<QString>> texts_;
    int unanswered_ = 0;
    std::vector<size_t> unscripted_;
    mutable size_t read_ = 0;
    DialogScript* previous_;
};

} // namespace lexi
