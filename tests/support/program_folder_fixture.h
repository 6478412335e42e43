// What the window tests' fixtures share: a program folder ("<tmp>/program/" with its Word
// folder) and the script that answers the message boxes, checked at the test's end (a box the
// test did not script and read fails it).
#pragma once

#include "platform/dialogs.h"
#include "tests/support/dialog_check.h"
#include "tests/support/gui_support.h"
#include "tests/support/library_fixture.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lexitest {

class ProgramFolderTest : public ::testing::Test {
protected:
    // Makes folder and word (no separator at its end).
    void makeProgramFolder() {
        ASSERT_TRUE(tmp.isValid());
        folder = tmp.path() + "/program/";
        word = folder + "Word";
        QDir().mkpath(word);
    }
    // Fixtures call this last, once their windows are gone (their unloading may ask too).
    void TearDown() override { expectDialogsRead(dialogs); }

    QTemporaryDir tmp;
    QString folder;
    QString word;
    lexi::DialogScript dialogs;
};

} // namespace lexitest
