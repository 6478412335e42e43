// Stands in for the study window until it is built: caption, size, the loading's splash texts,
// release notes and speech values; closing it ends the program.
#include "app/splash.h"
#include "app/startup.h"
#include "app/study_settings.h"
#include "app/study_window.h"
#include "effects/message_lists.h"
#include "settings/twips.h"

#include <QCloseEvent>
#include <QWidget>

namespace {

// The three lexi functions at the end reach the window only through the SingleWindow base's load,
// loaded and unload.
class WordStudy : public QWidget, public lexi::SingleWindow<WordStudy> {
public:
    WordStudy() {
        setObjectName(QStringLiteral("WordStudy"));
        setWindowTitle(QStringLiteral("单词乐词仔 青岚版 | 一起背单词"));
        setFixedSize(lexi::pxSize(11925, 6930));

        // The notes are streamed into the system message list when the window is built, so they
        // are there as soon as loadStudyWindow returns. Each empty QString is an entry of its own.
        lexi::SystemMessages()
            << QStringLiteral("乐词仔v5.0.0升级版本说明:")
            << QStringLiteral("乐词仔的脱离原有的数据库支持环境,使乐词仔发布更方便.")
            << QStringLiteral("乐词仔的语音功能已经被被封闭,后续版本会升级.")
            << QStringLiteral("----本版包括所有的词库,不在需要进行词库升级.")
            << QStringLiteral("----本版可以建立个人知识库, 并且可以定制个人词汇库")
            << QStringLiteral("----本版的支持个人单词学习熟悉程度数据支持,但是正在测试过程中.")
            << QStringLiteral("----本版本为测试版本,只预定制了几个自定义课程.") << QString()
            << QString() << QString() << QStringLiteral(" Morvane在此声明:")
            << QStringLiteral("   如果因为修改乐词仔的文件,而导至数据丢失或是破坏或是") << QString()
            << QStringLiteral(" ");
        // The splash texts follow the loading steps in order, and the splash is unloaded last, so
        // it closes only after the speech values are set.
        frmSplash::progress(QStringLiteral("正在填充课程列表....."));
        frmSplash::progress(QStringLiteral("正在检查语音功能,请等待....."));
        // The speech values go into the shared StudySettings here, during the load, so any code
        // reading them after loadStudyWindow sees them set.
        lexi::setVoiceLoadValues(lexi::StudySettings);
        frmSplash::progress(QStringLiteral("OK! ^_^"));
        frmSplash::unload();
    }

protected:
    // Accepting the close and then calling endProgram makes closing this window end the whole
    // program, rather than only hiding the window.
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        lexi::endProgram();
    }
};

} // namespace

namespace lexi {

QWidget* loadStudyWindow() {
    return WordStudy::load();
}

QWidget* loadedStudyWindow() {
    return WordStudy::loaded();
}

void unloadStudyWindow() {
    WordStudy::unload();
}

} // namespace lexi
