/*
 * Gives every fuzz target a per-process temporary folder holding "Word/", made on first use, plus
 * file reads and writes, and libFuzzer start-up. Start-up either writes the target's seeds and
 * exits, or makes the folder before the first input.
 */
#include "tests/fuzz/fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <memory>

namespace lexifuzz {

namespace {

// The static owner keeps the folder alive for the whole run, and the QTemporaryDir removes it when
// the program ends.
std::unique_ptr<QTemporaryDir>& folder() {
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

// Writes each seed as DIR/seed-N and ends the program.
void writeSeeds(const QString& dir) {
    QDir().mkpath(dir);
    const std::vector<QByteArray> seeds = fuzzSeeds();
    for (std::size_t i = 0; i < seeds.size(); ++i)
        writeFile(QDir(dir).filePath(QStringLiteral("seed-%1").arg(i + 1)), seeds[i]);
    std::printf("%zu seeds written to %s\n", seeds.size(), qPrintable(dir));
    std::exit(0);
}

} // namespace

QString scratch() {
    // The folder is made only once, and later calls return the same path.
    if (!folder()) {
        folder() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lexifuzz"));
        FUZZ_CHECK(folder()->isValid());
        FUZZ_CHECK(QDir(folder()->path()).mkdir(QStringLiteral("Word")));
    }
    return folder()->path();
}

QString scratchFile(const QString& name) {
    return scratch() + QStringLiteral("/Word/") + name;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(bytes) == bytes.size());
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as an empty array instead of stopping the run.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray input(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace lexifuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static const char kFlag[] = "-write_seeds=";
    // The flag is matched as a prefix, and the folder is the text after "=".
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], kFlag, sizeof kFlag - 1) == 0)
            lexifuzz::writeSeeds(QString::fromLocal8Bit((*argv)[i] + sizeof kFlag - 1));
    // Makes the folder now, so the first input does not pay for its creation.
    lexifuzz::scratch();
    return 0;
}
