// A small word library built by the library builder from a few dictionary rows, with their
// inflected forms: the word-list tests' library.
#pragma once

#include "tests/tools/small_ecdict.h"
#include "tools/lexitool/library_builder.h"
#include "wordlists/library_words.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lexitest {

// Word k is row k: 1 able, 2 about, 3 dog, 4 China, 5 china, 6 run, 7 look after, 8 "quote,
// word" (a headword a CSV field must quote), 9 #hash (one the flashcard export must quote).
inline constexpr const char* kListLibraryRows =
    "able,'eibl,,a. 能干的,,,,zk gk,1000,900,r:abler/t:ablest,,\n"
    "about,ә'baut,,\"prep. 关于, 大约\",,,,zk,50,40,,,\n"
    "dog,dɒg,,n. 狗,,,,zk,800,700,s:dogs/p:dogged/d:dogged/i:dogging/3:dogs,,\n"
    "China,'tʃainә,,n. 中国,,,,zk,300,300,,,\n"
    "china,'tʃainә,,n. 瓷器,,,,cet4,3000,3000,s:chinas,,\n"
    "run,rʌn,,v. 跑,,,,zk,100,100,p:ran/d:run/i:running/3:runs,,\n"
    "look after,,,v. 照顾,,,,cet4,5000,5000,,,\n"
    "\"quote,word\",,,\"n. 引号, 词\",,,,,0,0,,,\n"
    "#hash,hæʃ,,n. 井号,,,,,0,0,,,\n";

class SmallLibrary {
public:
    explicit SmallLibrary(const QString& rows = QString::fromUtf8(kListLibraryRows)) {
        std::vector<lexitool::SourceWord> parsed;
        QString error;
        EXPECT_TRUE(
            lexitool::parseEcdictCsv((QByteArray(kEcdictHeader) + rows.toUtf8()), parsed, error))
            << error.toStdString();
        lexitool::BuildSummary summary;
        EXPECT_TRUE(lexitool::writeLibrary(lexitool::buildLibrary(parsed, summary), dir(), error))
            << error.toStdString();
    }
    QString dir() const { return tmp_.path() + "/Word"; }
    lexi::LibraryPaths paths() const { return lexi::LibraryPaths::inFolder(dir()); }

private:
    QTemporaryDir tmp_;
};

} // namespace lexitest
