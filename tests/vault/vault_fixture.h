// A program folder with a small generated library, a catalogue with two users, and Lexivault
// started over it (its boxes and file dialogs answered by a DialogScript).
#pragma once

#include "browse/grid_text_model.h"
#include "browse/word_list_model.h"
#include "knowledge/account_rules.h"
#include "knowledge/knowledge.h"
#include "library/system_catalogue.h"
#include "tests/support/program_folder_fixture.h"
#include "vault/frm_lexivault.h"
#include "vault/vault_startup.h"
#include "widgets/keyed_tree.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class VaultTest : public lexitest::ProgramFolderTest {
protected:
    // 40 words "word1".."word40" / "词1".."词40" and four lessons (writeManagerLibrary). Users
    // amy ("pw") and bob ("pw2").
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(makeProgramFolder());
        word += '/'; // these tests join file names straight onto it
        lexitest::writeManagerLibrary(word);
        cUser catalogue(folder);
        ASSERT_TRUE(catalogue.CreateDocument(word + "System.mdb"));
        for (auto [name, pass] : {std::pair{"amy", "pw"}, std::pair{"bob", "pw2"}})
            ASSERT_TRUE(lexi::addUserAccount(catalogue, name, pass).ok());
        amyFile = word + "amyLibrary.know";
        bobFile = word + "bobLibrary.know";
        options.programFolder = folder;
        options.userDataFolder = tmp.path() + "/home/";
        options.lockFile = tmp.path() + "/Lexivault.lock";
    }
    void TearDown() override {
        lexi::endVault();
        lexitest::flushDeletes();
        ProgramFolderTest::TearDown();
    }

    // Starts the program; the window is w.
    lexi::VaultStart start() {
        const lexi::VaultStart result = lexi::startVault(options);
        w = lexi::vaultWindow();
        return result;
    }
    // Opens a knowledge base as the learner does: the warning box, then the file dialog
    // answered with chosenFile (empty: cancelled). Those two boxes are read here when they are
    // all that was shown; a test that expects more reads them all.
    void open(const QString& name, const QString& pass, const QString& chosenFile) {
        w->txtUser->setText(name);
        w->txtPass->setText(pass);
        dialogs.setNextFileName(chosenFile);
        w->comdOpenClick();
        lexitest::readIfExactly(dialogs, {kOpenWarning, kOpenFileCaption});
    }
    static inline const QString kOpenWarning = "请不要与背单词乐词仔同时打开同一个用户知识库,"
                                               "同时打开同一个知识库可能会导致用户知识库文件损坏.";
    static inline const QString kOpenFileCaption = "打开用户知识库,请选择用户的知识库文件!";
    // Asked at the end when the knowledge base's changes could not be saved.
    static inline const QString kQuitAnyway =
        "用户知识库的改变没有能够保存到文件中,退出后这些改变将会丢失.仍然要退出吗?";
    // Lesson id of the user's custom lesson, opened into GridB.
    void openLesson(int id) {
        w->treeView2NodeClick(w->TreeView2->node("User_Lesson_" + QString::number(id)));
        w->comdOpenLessClick();
    }
    void loadSystemLesson(int lesson) {
        w->treeView1NodeClick(w->TreeView1->node("Less_" + QString::number(lesson)));
    }
    // The words of the custom lesson with this id, as a fresh load of the file has them.
    static std::vector<int32_t> storedWords(const QString& file, int32_t lessonId) {
        cKnowledge k;
        EXPECT_TRUE(k.LoadUserFile(file));
        std::vector<int32_t> words;
        const int32_t index = k.GetLessIDArrInex(lessonId);
        for (int32_t i = 1; i <= k.KnowLedgeCount(index, 0); ++i)
            words.push_back(k.KnowLedgeData(index, i, 0));
        return words;
    }
    QStringList columnA(int column) const {
        QStringList out;
        for (int r = 1; r <= w->gridAModel->words(); ++r)
            out << w->gridAModel->cell(r, column);
        return out;
    }

    QString amyFile;
    QString bobFile;
    lexi::VaultOptions options;
    frmLexivault* w = nullptr;
};
