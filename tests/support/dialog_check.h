// The end-of-test check of the message boxes: a box the test never looked at, a question or file
// dialog answered only because nothing was scripted, or a scripted answer never asked for fails
// the test, with each box's caption and text.
#pragma once

#include "platform/dialogs.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>

namespace lexitest {

inline QString describeDialog(const lexi::ShownDialog& d) {
    using Kind = lexi::ShownDialog::Kind;
    const char* kind = d.kind == Kind::Inform      ? "box"
                       : d.kind == Kind::Ask       ? "question"
                       : d.kind == Kind::EnterText ? "text box"
                                                   : "file dialog";
    return QStringLiteral("%1 \"%2\": %3").arg(QLatin1String(kind), d.caption, d.text);
}

// How a test names a box: its text (a text box's prompt), or a file dialog's caption.
inline QString boxName(const lexi::ShownDialog& d) {
    using Kind = lexi::ShownDialog::Kind;
    return d.kind == Kind::OpenFile || d.kind == Kind::SaveFile ? d.caption : d.text;
}

// The boxes shown since the test last read them, by boxName (not marked read).
inline QStringList unreadNames(const lexi::DialogScript& script) {
    QStringList names;
    for (const lexi::ShownDialog& d : script.unread())
        names << boxName(d);
    return names;
}

// The boxes shown since the test last read them, by boxName, and now read.
inline QStringList newBoxes(const lexi::DialogScript& script) {
    const QStringList names = unreadNames(script);
    (void)script.texts();
    return names;
}

// Marks the boxes shown since the last read as read when they are exactly these, in order; any
// other box leaves them all for the test to read, or for its end to report.
inline bool readIfExactly(const lexi::DialogScript& script, const QStringList& names) {
    if (unreadNames(script) != names)
        return false;
    (void)script.texts();
    return true;
}

inline void expectDialogsRead(const lexi::DialogScript& script) {
    QStringList problems;
    for (const lexi::ShownDialog& d : script.unread())
        problems << "not read: " + describeDialog(d);
    for (const lexi::ShownDialog& d : script.unscripted())
        problems << "answered for want of a script: " + describeDialog(d);
    if (script.pendingAnswers())
        problems
            << QStringLiteral("%1 scripted answer(s) never asked for").arg(script.pendingAnswers());
    if (script.pendingFileNames())
        problems << QStringLiteral("%1 scripted file name(s) never asked for")
                        .arg(script.pendingFileNames());
    if (script.pendingTexts())
        problems
            << QStringLiteral("%1 scripted text(s) never asked for").arg(script.pendingTexts());
    if (!problems.isEmpty())
        ADD_FAILURE() << "Message boxes the test did not script:\n  "
                      << problems.join("\n  ").toStdString();
}

// A DialogScript for one block of a test, checked as it goes.
class CheckedDialogScript : public lexi::DialogScript {
public:
    ~CheckedDialogScript() { expectDialogsRead(*this); }
};

} // namespace lexitest
