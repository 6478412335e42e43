// The system catalogue: any bytes load or are refused with a reason; what loads saves back and
// reloads to the same table, and a second save writes the same bytes.
#include "library/system_catalogue.h"
#include "tests/fuzz/fuzz_support.h"

#include <QFile>

using namespace lexifuzz;

namespace {

// Compares only the fields that a save and reload must carry over.
bool sameRecord(const lexi::UserRecord& a, const lexi::UserRecord& b) {
    return a.id == b.id && a.key == b.key && a.name == b.name && a.file == b.file &&
           a.version == b.version;
}

} // namespace

// Makes five seeds: the empty catalogue, the file after each of three users is added and saved,
// and the file after user 1 is deleted.
std::vector<QByteArray> fuzzSeeds() {
    std::vector<QByteArray> seeds;
    const QString path = scratchFile(QStringLiteral("System.mdb"));
    QFile::remove(path);
    cUser user(scratch());
    FUZZ_CHECK(user.CreateDocument(path));
    seeds.push_back(readFile(path));
    for (const char* name : {"ann", "李雷", "bob"}) {
        const QString file = scratchFile(QString::fromUtf8(name) + QStringLiteral("Library.know"));
        writeFile(file, "k");
        FUZZ_CHECK(user.AddUserCountFile(QString::fromUtf8(name), file, QStringLiteral("ABC"),
                                         QStringLiteral("DEF")) > 0);
        FUZZ_CHECK(user.Save());
        seeds.push_back(readFile(path));
    }
    FUZZ_CHECK(user.DeleteUser(1));
    FUZZ_CHECK(user.Save());
    seeds.push_back(readFile(path));
    return seeds;
}

// Every input overwrites the same scratch System.mdb.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = scratchFile(QStringLiteral("System.mdb"));
    writeFile(path, input(data, size));
    cUser a(scratch());
    if (!a.LoadUserDefine(path)) {
        FUZZ_CHECK(a.UserCount() == 0);
        FUZZ_CHECK(!a.lastError().isEmpty());
        return 0;
    }
    // Reads one index before and one past the valid range. The results are ignored, and each call
    // only has to return.
    for (int32_t k = -1; k <= a.UserCount() + 1; ++k) {
        a.UserID(k);
        a.UserName(k);
        a.UserFile(k);
    }
    a.CheckSystemLibrary();
    FUZZ_CHECK(a.Save());
    const QByteArray saved = readFile(path);

    cUser b(scratch());
    FUZZ_CHECK(b.LoadUserDefine(path));
    FUZZ_CHECK(b.UserCount() == a.UserCount());
    // The loop bound includes UserCount(), so record 0 is compared along with the users.
    for (int32_t k = 0; k <= a.UserCount(); ++k)
        FUZZ_CHECK(sameRecord(a.userRecord(k), b.userRecord(k)));
    for (int f = 0; f < lexi::kLibraryFileCount; ++f)
        FUZZ_CHECK(a.libraryPath(lexi::LibraryFile(f)) == b.libraryPath(lexi::LibraryFile(f)));
    FUZZ_CHECK(b.Save());
    // The second save must write byte for byte what the first one wrote.
    FUZZ_CHECK(readFile(path) == saved);
    return 0;
}
