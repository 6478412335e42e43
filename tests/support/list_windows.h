// The word-list windows of the knowledge managers as the tests reach them: the import and export
// windows an owner window has open, files written for them, the inflected forms beside a test
// library.
#pragma once

#include "browse/export_list_dialog.h"
#include "browse/import_list_dialog.h"
#include "wordlists/word_forms_file.h"

#include <QFile>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace lexitest {

// The import or export window the owner has open and shown, or null.
template <class Dialog> Dialog* openDialog(QWidget* owner) {
    for (Dialog* d : owner->findChildren<Dialog*>())
        if (d->isVisible())
            return d;
    return nullptr;
}
inline lexi::ImportListDialog* importWindow(QWidget* owner) {
    return openDialog<lexi::ImportListDialog>(owner);
}
inline lexi::ExportListDialog* exportWindow(QWidget* owner) {
    return openDialog<lexi::ExportListDialog>(owner);
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "wordForms.zorq" in the library folder dir: the forms given, each to an English number.
inline void writeForms(const QString& dir, const std::vector<lexi::WordForm>& forms) {
    writeFile(dir + "/" + lexi::kWordFormsFileName, lexi::wordFormsFile(forms));
}

} // namespace lexitest
