// The knowledge file: any bytes load or are refused; what loads saves back and reloads to the
// same lessons, lists and familiarity, and a second save writes the same bytes; with a lesson
// taken out, one added and a word taken out of another, it still saves and reloads the same.
#include "knowledge/knowledge.h"
#include "tests/fuzz/fuzz_support.h"

using namespace lexifuzz;

namespace {

// Compares two knowledge objects field by field: the user name, then each lesson's id, name, memo
// and every list entry's kind and word id, then each familiarity record's eid, word id and count.
// Both loops run from 0 up to and including the count, so the entry at 0 is compared as well as
// entries 1 to count.
void checkSame(const cKnowledge& a, const cKnowledge& b) {
    FUZZ_CHECK(a.UserName() == b.UserName());
    FUZZ_CHECK(a.LessonCount() == b.LessonCount());
    for (int32_t i = 0; i <= a.LessonCount(); ++i) {
        FUZZ_CHECK(a.LessonID(i) == b.LessonID(i));
        FUZZ_CHECK(a.LessonName(i) == b.LessonName(i));
        FUZZ_CHECK(a.LessonMemo(i) == b.LessonMemo(i));
        // Each lesson has lexi::kListCount lists; the sizes must agree before the entries are
        // compared pair by pair, so the same index n is valid in both.
        for (int32_t t = 0; t < lexi::kListCount; ++t) {
            const auto& la = a.lessonLists(i).list(t);
            const auto& lb = b.lessonLists(i).list(t);
            FUZZ_CHECK(la.size() == lb.size());
            for (std::size_t n = 0; n < la.size(); ++n)
                FUZZ_CHECK(la[n].iKind == lb[n].iKind && la[n].lWordID == lb[n].lWordID);
        }
    }
    FUZZ_CHECK(a.IKnowCount() == b.IKnowCount());
    for (int32_t i = 0; i <= a.IKnowCount(); ++i)
        FUZZ_CHECK(a.IKnowEid(i) == b.IKnowEid(i) && a.IKnowWordID(i) == b.IKnowWordID(i) &&
                   a.IKnowICount(i) == b.IKnowICount(i));
}

} // namespace

// Three seeds, all written to one path and each read back right after its save, so the next
// creation can overwrite the file: a fresh empty file, the same file after five knowledge entries
// and five familiarity records, and a file whose name and password are Chinese. For w from 1 to 5,
// w % 6 is just w, so the second argument takes the values 1 to 5.
std::vector<QByteArray> fuzzSeeds() {
    std::vector<QByteArray> seeds;
    const QString path = scratchFile(QStringLiteral("annLibrary.know"));
    cKnowledge k;
    FUZZ_CHECK(k.CreateUserKnowldege(path, QStringLiteral("ann"), QStringLiteral("pw")));
    seeds.push_back(readFile(path));
    for (int32_t w = 1; w <= 5; ++w) {
        k.AddKnowLedge(1, w % 6, 100 + w);
        k.AddIKnow(200 + w, 0, w);
    }
    FUZZ_CHECK(k.Save());
    seeds.push_back(readFile(path));
    cKnowledge chinese;
    FUZZ_CHECK(chinese.CreateUserKnowldege(path, QStringLiteral("李雷"), QStringLiteral("密码")));
    chinese.AddKnowLedge(3, 5, 7);
    FUZZ_CHECK(chinese.Save());
    seeds.push_back(readFile(path));
    return seeds;
}

// Input that fails to load must also leave bLoaded false. Before the first save, every familiarity
// record 1..count must be found again at an index of at least 1 by its own word id and eid.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = scratchFile(QStringLiteral("fuzzLibrary.know"));
    writeFile(path, input(data, size));
    cKnowledge a;
    if (!a.LoadUserFile(path)) {
        FUZZ_CHECK(!a.bLoaded());
        return 0;
    }
    a.Login(a.UserName(), QString());
    for (int32_t i = 1; i <= a.IKnowCount(); ++i)
        FUZZ_CHECK(a.FindIKnow(a.IKnowWordID(i), a.IKnowEid(i)) >= 1);
    // The first save may rewrite the input into its settled form; only from there on must a save
    // followed by a reload and a second save give byte-identical output.
    FUZZ_CHECK(a.Save());
    const QByteArray saved = readFile(path);

    cKnowledge b;
    FUZZ_CHECK(b.LoadUserFile(path));
    checkSame(a, b);
    FUZZ_CHECK(b.Save());
    FUZZ_CHECK(readFile(path) == saved);

    // Removes lesson 1 + size % lessons, for example lesson 2 when size is 10 and there are 3
    // lessons. Then, if lesson 1 still exists and its list 0 is not empty, that list's first entry
    // is removed.
    const int32_t lessons = b.LessonCount();
    if (lessons > 0) {
        FUZZ_CHECK(b.RemoveLesson(1 + int32_t(size % lessons)));
        if (b.LessonCount() > 0 && b.KnowLedgeCount(1, 0) > 0)
            FUZZ_CHECK(b.RemoveKnowLedge(1, 0, b.KnowLedgeData(1, 1, 0)));
    }
    QString message;
    // AddLesson either returns the new lesson count, with the lesson appended last, or returns 0
    // and fills in a message. In both cases the save must succeed and reload to the same content.
    const int32_t added = b.AddLesson(QStringLiteral("新课"), &message);
    FUZZ_CHECK(added == b.LessonCount() || (added == 0 && !message.isEmpty()));
    FUZZ_CHECK(b.Save());
    cKnowledge c;
    FUZZ_CHECK(c.LoadUserFile(path));
    checkSame(b, c);
    return 0;
}
