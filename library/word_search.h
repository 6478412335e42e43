// cWordSearch: the main, English and Chinese indexes, and the text searches over both word files.
#pragma once

#include "library/keyed_collection.h"
#include "library/mapped_file.h"
#include "library/word_files.h"
#include "library/word_objects.h"

#include <QString>
#include <memory>
#include <vector>

class cWordSearch {
public:
    using IndexResult = lexi::KeyedCollection<cWordIndex>; // keyed "qx" + main number
    using WordResult = lexi::KeyedCollection<cAWord>;      // keyed "A" + main number

    bool OpenIndexFile(const QString& spMIndexFile, const QString& spEIndexFile,
                       const QString& spCIndexFile);

    IndexResult FindWordByMainIndex(int32_t lIndex) const;
    IndexResult FindWordByEnglisIndex(int32_t lEindex) const;
    IndexResult FindWordByChineseIndex(int32_t lCindex) const;

    WordResult FindWordByEnglish(const QString& spBeWord, const QString& spLessonMapFile,
                                 const QString& spMainIndexFile, const QString& spChinIndexFile,
                                 const QString& spEngIndexFile, const QString& spChineseFile,
                                 const QString& spEnglishFile);
    WordResult FindWordByChinese(const QString& spChinese, const QString& spLessonMapFile,
                                 const QString& spMainIndexFile, const QString& spChinIndexFile,
                                 const QString& spEngIndexFile, const QString& spChineseFile,
                                 const QString& spEnglishFile);

    bool ReadMainIndex() const { return main_.read; }
    bool ReadEnglishIndex() const { return english_.read; }
    bool ReadChineseIndex() const { return chinese_.read; }
    int32_t MWordIndexCount() const { return main_.count(); }
    int32_t EWordIndexCount() const { return english_.count(); }
    int32_t CWordIndexCount() const { return chinese_.count(); }

    int32_t epEnum = 1; // match mode of the text searches

private:
    // One index file, mapped: records 0..n, zeros past the end of the file.
    struct Index {
        std::shared_ptr<const lexi::MappedFile> file;
        int32_t n = 0;
        bool read = false;
        int32_t count() const { return n; }
        bool intact() const { return !file || file->intact(); }
        cWordIndex at(int32_t k) const;
        int32_t key(int32_t k, int32_t cWordIndex::*field) const { return at(k).*field; }
        void load(const QString& path);
    };

    void ReadIndexFiles(const QString& main, const QString& english, const QString& chinese);
    // Every file the last search read was read as it was loaded (none written meanwhile).
    bool allIntact() const;
    // A text search, asked again while a file it read was written meanwhile (at most
    // lexi::kAttempts times, then nothing).
    template <typename Search>
    WordResult untilIntact(const QString& mainIndex, const QString& englishIndex,
                           const QString& chineseIndex, Search search);
    // What the English and Chinese searches share: the matching records of the searched word
    // file in file order, each number once; the main entries the number's run in index leads
    // to (a main number once), each made into a word from its match; then the other language's
    // texts filled in from the word file otherFile() gives.
    template <typename Searched, typename Other, typename Made, typename Fill>
    WordResult textSearch(const QString& s, Searched& searched, const Index& index,
                          int32_t cWordIndex::*field, Other otherFile, Made made, Fill fill);
    // The kept word files, made on their first use, at the path given.
    cDBEnglish& englishWords(const QString& path);
    cDBChinese& chineseWords(const QString& path);
    // The record of the first hit of x in the searched field, or -1.
    static int32_t binarySearch(const Index& index, int32_t cWordIndex::*field, int32_t x);
    static IndexResult runOf(const Index& index, int32_t cWordIndex::*field, int32_t x);
    // Visits the run of x in runOf's order without building a collection. Cost: one binary
    // search plus the run.
    template <typename Visit>
    static void visitRun(const Index& index, int32_t cWordIndex::*field, int32_t x, Visit visit);

    Index main_;
    Index english_;
    Index chinese_;
    std::unique_ptr<cDBEnglish> oDBE;
    std::unique_ptr<cDBChinese> oDBC;
};
