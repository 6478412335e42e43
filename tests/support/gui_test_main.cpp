// main for test targets that drive real windows: one QApplication, offscreen, a settings store
// in a temporary folder so no test touches the user's own, and a message-box script under each
// test, so a box shown where the test scripted none fails that test instead of waiting forever.
#include "platform/dialogs.h"
#include "settings/reg_class.h"
#include "tests/support/dialog_check.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Made before each test's fixture and checked after it is gone: it answers only the boxes no
// script of the test's own was there for.
class BoxesNobodyScripted : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { script_.emplace(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (script_)
            lexitest::expectDialogsRead(*script_);
        script_.reset();
    }
    std::optional<lexi::DialogScript> script_;
};

} // namespace

int main(int argc, char** argv) {
    // Test discovery runs the binary outside ctest's environment too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    RegClass::setDesktopSettingsFolder(settings.path());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new BoxesNobodyScripted);
    return RUN_ALL_TESTS();
}
