// Knowledge base: load, save, familiarity updates and lookups, each against a plain reference
// measured in the same run. Prints "<name>: ours/reference = r" after the table.
#include "knowledge/knowledge.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <unistd.h>

namespace {

// Familiarity word ids are w * 7, so they run from 7 to 70000.
constexpr int kRecords = 10000;
constexpr int kLessonWords = 1000;

// A knowledge base with kRecords familiarity records and kLessonWords words in each of the
// three custom lessons, written once per run.
struct Fixture {
    // Lesson words get the ids lesson * 100000 + w, so lesson 2's fifth word is 200005, well apart
    // from the familiarity ids. The familiarity counts are w % 50, so they range from 0 to 49.
    Fixture() {
        path = dir.path() + "/benchLibrary.know";
        cKnowledge k;
        k.CreateUserKnowldege(path, "bench", "pw");
        for (int lesson = 1; lesson <= 3; ++lesson)
            for (int w = 1; w <= kLessonWords; ++w)
                k.AddKnowLedge(lesson, 0, lesson * 100000 + w);
        for (int w = 1; w <= kRecords; ++w)
            k.AddIKnow(w * 7, 0, w % 50);
        k.Save();
    }
    QTemporaryDir dir;
    QString path;
};

// The static is built the first time a benchmark asks for it, which happens before that
// benchmark's timed loop, so writing the fixture is never timed. Its temporary folder lasts until
// the program exits.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// The reference: the file read field by field with QDataStream into plain tables.
struct Item {
    qint16 kind;
    qint32 word;
};
struct Record {
    qint32 kind;
    qint32 word;
    qint16 count;
};
struct Lesson {
    qint32 id;
    QByteArray name, memo;
    // Six last-index values per lesson, each bounding one word list that follows all the lesson
    // records.
    qint32 lasts[6], reserved[6];
};
struct PlainKnowledge {
    qint16 magic = 0;
    quint8 version = 0;
    QByteArray signature, userName, password, headerText, memo;
    qint32 flag = 0, iknowLast = 0, lessonLast = 0;
    qint16 options[9] = {};
    std::vector<Lesson> lessons;
    std::vector<std::vector<Item>> lists;
    std::vector<Record> records;
};

// Reads one fixed-width field. The buffer is pre-filled with zero bytes, so a short read leaves
// the missing bytes as zeros and the size stays n.
QByteArray raw(QDataStream& s, int n) {
    QByteArray b(n, '\0');
    s.readRawData(b.data(), n);
    return b;
}

void writeRaw(QDataStream& s, const QByteArray& b) {
    s.writeRawData(b.constData(), b.size());
}

// Reads in file order: the header, then lessonLast + 1 lesson records, then every lesson's six
// lists in turn, then iknowLast + 1 familiarity records.
PlainKnowledge referenceLoad(const QString& path) {
    PlainKnowledge k;
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QDataStream s(&f);
    // Every number in the file is little-endian, while QDataStream defaults to big-endian.
    s.setByteOrder(QDataStream::LittleEndian);
    s >> k.magic >> k.version;
    k.signature = raw(s, 10);
    k.userName = raw(s, 20);
    k.password = raw(s, 10);
    s >> k.flag;
    k.headerText = raw(s, 100);
    for (qint16& o : k.options)
        s >> o;
    s >> k.iknowLast >> k.lessonLast;
    k.memo = raw(s, 100);
    // The stored values are highest indices, not counts: a lessonLast of 3 means four lesson
    // records.
    k.lessons.resize(k.lessonLast + 1);
    for (Lesson& l : k.lessons) {
        s >> l.id;
        l.name = raw(s, 50);
        l.memo = raw(s, 100);
        for (qint32& v : l.lasts)
            s >> v;
        for (qint32& v : l.reserved)
            s >> v;
    }
    for (const Lesson& l : k.lessons)
        for (qint32 last : l.lasts) {
            // The same rule applies here: a last of 0 still reads one item.
            std::vector<Item> list(last + 1);
            for (Item& i : list)
                s >> i.kind >> i.word;
            k.lists.push_back(std::move(list));
        }
    k.records.resize(k.iknowLast + 1);
    for (Record& r : k.records)
        s >> r.kind >> r.word >> r.count;
    return k;
}

// Writes the same fields, in the same order, that referenceLoad reads, with each raw field at the
// size it was read with, so a load followed by a save keeps the layout.
void referenceSave(const PlainKnowledge& k, const QString& path, bool sync) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QDataStream s(&f);
    s.setByteOrder(QDataStream::LittleEndian);
    s << k.magic << k.version;
    writeRaw(s, k.signature);
    writeRaw(s, k.userName);
    writeRaw(s, k.password);
    s << k.flag;
    writeRaw(s, k.headerText);
    for (qint16 o : k.options)
        s << o;
    s << k.iknowLast << k.lessonLast;
    writeRaw(s, k.memo);
    for (const Lesson& l : k.lessons) {
        s << l.id;
        writeRaw(s, l.name);
        writeRaw(s, l.memo);
        for (qint32 v : l.lasts)
            s << v;
        for (qint32 v : l.reserved)
            s << v;
    }
    for (const auto& list : k.lists)
        for (const Item& i : list)
            s << i.kind << i.word;
    for (const Record& r : k.records)
        s << r.kind << r.word << r.count;
    // The flush hands QFile's buffer to the descriptor first; otherwise fsync would miss the bytes
    // Qt still holds.
    f.flush();
    if (sync)
        ::fsync(f.handle());
}

// The familiarity operations as a plain linear scan, first match winning.
struct ScanFamiliarity {
    // Slot 0 is a placeholder that find skips, so real records start at index 1 and -1 can stand
    // for not found.
    std::vector<Record> records{{0, -1, -1}};
    int find(qint32 word, qint32 kind) const {
        for (std::size_t i = 1; i < records.size(); ++i)
            if (records[i].kind == kind && records[i].word == word)
                return int(i);
        return -1;
    }
    // Adds step to the count of an existing record, or starts a new record at step. The result is
    // clamped to the qint16 range 0..32767: a base of 32760 plus 10 stays at 32767, and a base of
    // 2 plus -5 gives 0.
    void add(qint32 word, qint32 kind, qint32 step) {
        int i = find(word, kind);
        qint32 base = 0;
        if (i == -1) {
            // Each add first scans every earlier record, so the 10000 distinct adds cost about 50
            // million comparisons.
            records.push_back({kind, word, 0});
            i = int(records.size()) - 1;
        } else {
            base = records[i].count;
        }
        records[i].count = qint16(std::clamp(base + step, 0, 32767));
    }
};

void KnowledgeLoad_Ours(benchmark::State& state) {
    const QString path = fixture().path;
    // A fresh object on every iteration, so no state carries over from one load to the next.
    for (auto _ : state) {
        cKnowledge k;
        benchmark::DoNotOptimize(k.LoadUserFile(path));
    }
}
BENCHMARK(KnowledgeLoad_Ours)->Unit(benchmark::kMicrosecond);

void KnowledgeLoad_Reference(benchmark::State& state) {
    const QString path = fixture().path;
    for (auto _ : state) {
        PlainKnowledge k = referenceLoad(path);
        benchmark::DoNotOptimize(k.records.data());
    }
}
BENCHMARK(KnowledgeLoad_Reference)->Unit(benchmark::kMicrosecond);

// Ours writes a temporary file, syncs it and renames it over the old one.
void KnowledgeSave_Ours(benchmark::State& state) {
    const QString path = fixture().dir.path() + "/ours.know";
    // Works on a copy, so the saves never change the file that the load benchmarks read.
    QFile::copy(fixture().path, path);
    cKnowledge k;
    k.LoadUserFile(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(k.Save());
}
BENCHMARK(KnowledgeSave_Ours)->Unit(benchmark::kMicrosecond);

// In place, as the file was written before, with the same sync so the ratio shows our work.
void KnowledgeSave_Reference(benchmark::State& state) {
    // Loaded once, outside the timed loop, so that only the writing is measured.
    const PlainKnowledge k = referenceLoad(fixture().path);
    const QString path = fixture().dir.path() + "/reference.know";
    for (auto _ : state)
        referenceSave(k, path, true);
}
BENCHMARK(KnowledgeSave_Reference)->Unit(benchmark::kMicrosecond);

void AddIKnow10000_Ours(benchmark::State& state) {
    for (auto _ : state) {
        cKnowledge k;
        // Every id is distinct, so each call adds a new record instead of updating an existing
        // one.
        for (int w = 1; w <= kRecords; ++w)
            k.AddIKnow(w * 7, 0, 1);
        benchmark::DoNotOptimize(k.IKnowCount());
    }
}
BENCHMARK(AddIKnow10000_Ours)->Unit(benchmark::kMicrosecond);

void AddIKnow10000_Reference(benchmark::State& state) {
    for (auto _ : state) {
        ScanFamiliarity k;
        for (int w = 1; w <= kRecords; ++w)
            k.add(w * 7, 0, 1);
        benchmark::DoNotOptimize(k.records.size());
    }
}
BENCHMARK(AddIKnow10000_Reference)->Unit(benchmark::kMicrosecond);

// The study grid asks once per row: 20 000 rows against the 10 000 records.
void GridLookups20000_Ours(benchmark::State& state) {
    cKnowledge k;
    k.LoadUserFile(fixture().path);
    for (auto _ : state) {
        int found = 0;
        // Rows 1..20000 ask for ids 7..140000, but the stored ids end at 70000, so half of the
        // lookups ask for ids that are not stored.
        for (int row = 1; row <= 20000; ++row)
            found += k.FindIKnowReturnValue(row * 7, 0).lWordID != 0;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(GridLookups20000_Ours)->Unit(benchmark::kMicrosecond);

void GridLookups20000_Reference(benchmark::State& state) {
    ScanFamiliarity k;
    // Only the records table is kept. Because find starts at index 1, the file's record 0 is never
    // matched.
    k.records = referenceLoad(fixture().path).records;
    for (auto _ : state) {
        int found = 0;
        for (int row = 1; row <= 20000; ++row)
            found += k.find(row * 7, 0) != -1;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(GridLookups20000_Reference)->Unit(benchmark::kMicrosecond);

// Prints the table as usual, then ours/reference for every pair measured (wall clock, and CPU
// time, which leaves out waiting for the disk).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps the per-iteration real and CPU times by benchmark name and leaves out aggregate rows.
    // A name that is reported again overwrites its earlier entry.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                times_[r.benchmark_name()] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
        ConsoleReporter::ReportRuns(runs);
    }
    // Pairs each X_Ours with X_Reference by cutting the name at its last "_Ours". For example, 200
    // µs against 400 µs prints 0.500, and any ratio below 1 means ours ran faster. A pair with no
    // reference, or with a zero reference time, prints nothing.
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, time] : times_) {
            const auto cut = name.rfind("_Ours");
            if (cut == std::string::npos)
                continue;
            const std::string base = name.substr(0, cut);
            const auto ref = times_.find(base + "_Reference");
            if (ref != times_.end() && ref->second.first > 0 && ref->second.second > 0)
                std::printf("%s: ours/reference = %.3f (CPU time %.3f)\n", base.c_str(),
                            time.first / ref->second.first, time.second / ref->second.second);
        }
    }

private:
    std::map<std::string, std::pair<double, double>> times_; // real, CPU
};

} // namespace

// The ratios are only printed; the exit status is 0 whatever they are.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
