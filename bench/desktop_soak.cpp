// Soak run of the desktop word displays: the study window ticks offscreen with "&Auto", the
// floating bar and the tips on and tips closing at once, twice over the same number of ticks;
// it reports the resident memory after each half and the desktop windows alive.
// Usage: desktop_soak [auto seconds, 0] [ticks per half, 10000]
// With --quiet SECONDS [auto seconds, 10] [close tips after, 0 = left open, at most 2] [tips every,
// 5 (the option's design value); 0 = tips off] it runs on the real platform (DISPLAY) with the
// study window's own one-second timer, as the program does, and reports how often the main
// thread woke (context switches a second) and its share of a core over that time.
// With --floor SECONDS [close tips after, 0] [tips every, 5] it measures the same way a plain Qt
// program that shows only what changes on screen (bench/trainer_floor.h): the platform's floor.
#include "bench/trainer_floor.h"
#include "desktop/frm_assist.h"
#include "desktop/msg_form.h"
#include "desktop/word_frm.h"
#include "effects/system_sound.h"
#include "library/system_catalogue.h"
#include "settings/reg_class.h"
#include "state/app_globals.h"
#include "state/study_settings.h"
#include "study/word_study.h"
#include "widgets/keyed_tree.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

long residentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Alive {
    int bars = 0, assistants = 0, tips = 0;
};

Alive alive() {
    Alive a;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        a.bars += qobject_cast<WordFrm*>(w) != nullptr;
        a.assistants += qobject_cast<frmAssist*>(w) != nullptr;
        a.tips += qobject_cast<MsgForm*>(w) != nullptr;
    }
    return a;
}

// The offscreen platform says at every tip that it has no window shapes; that is expected here.
void quietOffscreen(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        std::fprintf(stderr, "%d: %s\n", static_cast<int>(type), qPrintable(message));
}

// The main thread's context switches and CPU time so far.
struct ThreadCost {
    long switches = 0;
    long voluntary = 0; // the thread waited; the rest: it was preempted
    double cpuSeconds = 0;
};

ThreadCost threadCost() {
    ThreadCost c;
    const long tid = syscall(SYS_gettid);
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%ld/status", tid);
    if (FILE* f = std::fopen(path, "r")) {
        char line[256];
        long n = 0;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "voluntary_ctxt_switches: %ld", &n) == 1) {
                c.switches += n;
                c.voluntary += n;
            } else if (std::sscanf(line, "nonvoluntary_ctxt_switches: %ld", &n) == 1) {
                c.switches += n;
            }
        std::fclose(f);
    }
    timespec cpu{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu) == 0)
        c.cpuSeconds = cpu.tv_sec + cpu.tv_nsec / 1e9;
    return c;
}

struct Quiet {
    double seconds, wakeups, waits, corePercent;
    int tips;
};

void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The main thread's cost over `seconds`, measured once the first tips are up.
Quiet measureQuiet(int seconds, const std::function<int()>& tipsOpened) {
    runFor(12000);
    const ThreadCost before = threadCost();
    const int tipsBefore = tipsOpened();
    QElapsedTimer clock;
    clock.start();
    runFor(seconds * 1000);
    const double elapsed = clock.elapsed() / 1000.0;
    const ThreadCost after = threadCost();
    return {elapsed, (after.switches - before.switches) / elapsed,
            (after.voluntary - before.voluntary) / elapsed,
            100.0 * (after.cpuSeconds - before.cpuSeconds) / elapsed, tipsOpened() - tipsBefore};
}

void printQuiet(const char* who, const Quiet& q) {
    std::printf("%s tips opened %d in %.0f s: main thread wakeups_per_s=%.2f core_percent=%.3f "
                "(of the wake-ups, waits_per_s=%.2f, the rest preempted)\n",
                who, q.tips, q.seconds, q.wakeups, q.corePercent, q.waits);
}

} // namespace

int main(int argc, char** argv) {
    const bool quiet = argc > 2 && QByteArray(argv[1]) == "--quiet";
    const bool floor = argc > 2 && QByteArray(argv[1]) == "--floor";
    if (!quiet && !floor)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);
    if (floor) {
        const int close = argc > 3 ? QString(argv[3]).toInt() : 0;
        const int every = argc > 4 ? QString(argv[4]).toInt() : 5;
        TrainerFloor trainer(every, close);
        const Quiet q =
            measureQuiet(QString(argv[2]).toInt(), [&] { return trainer.tipsOpened(); });
        char who[128];
        std::snprintf(who, sizeof who,
                      "floor: a plain Qt program, tips every %d s (0 = off) closing after %d s "
                      "(0 = left open),",
                      every, close);
        printQuiet(who, q);
        return 0;
    }
    const int seconds = quiet ? QString(argv[2]).toInt() : 0;
    if (quiet) {
        argv += 2; // the usual arguments follow
        argc -= 2;
    }
    const int autoSeconds = argc > 1 ? QString(argv[1]).toInt() : (quiet ? 10 : 0);
    const int half = argc > 2 ? QString(argv[2]).toInt() : 10000;
    const int tipEvery = quiet && argc > 3 ? QString(argv[3]).toInt() : 5;

    QTemporaryDir tmp;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, tmp.path());
    RegClass::setDesktopSettingsFolder(tmp.path());
    const QString folder = tmp.path() + "/program/";
    const QString word = folder + "Word";
    QDir().mkpath(word);
    for (const QString& name : QDir(LEXI_SHIPPED_LIBRARY).entryList({"*.zorq"}, QDir::Files))
        QFile::copy(QString(LEXI_SHIPPED_LIBRARY) + "/" + name, word + "/" + name);
    auto& globals = lexi::app();
    globals.AppFolder = folder;
    globals.CatalogueFile = word + "/System.mdb";
    globals.catalogue = std::make_shared<cUser>(folder);
    if (!globals.catalogue->CreateDocument(globals.CatalogueFile)) {
        std::fprintf(stderr, "cannot create the catalogue\n");
        return 1;
    }
    lexi::setStartDefaults(lexi::StudySettings);
    int tipsOpened = 0; // each tip opens with "RestoreUp"; no sound is played
    lexi::sound::setSink([&](const QString&, const QString& theme) {
        tipsOpened += theme == QLatin1String("window-unminimized");
    });

    WordStudy* w = WordStudy::load();
    w->show();
    w->lessonNodeClick(w->TreeLession->node("Less_1"));
    w->txtAutoSecond->setText(QString::number(autoSeconds));
    w->txtTipNumber->setText(QString::number(tipEvery > 0 ? tipEvery : 5));
    w->txtCloseTip->setText("0");
    w->chkShowTopWin->setChecked(true);
    w->chkTipWin->setChecked(tipEvery > 0);
    w->chkAuto->setChecked(true);
    if (quiet) {
        // The learner's day: the window's own timer, tips left open (or closing after the
        // given seconds), measured after the first tips are up.
        w->txtCloseTip->setText(argc > 2 ? QString(argv[2]) : QStringLiteral("0"));
        w->Timer1->start();
        const Quiet q = measureQuiet(seconds, [&] { return tipsOpened; });
        char who[160];
        std::snprintf(who, sizeof who,
                      "quiet: &Auto %d s, bar on, tips every %d s (0 = off) closing after %s s "
                      "(0 = left open),",
                      autoSeconds, tipEvery, argc > 2 ? argv[2] : "0");
        printQuiet(who, q);
        WordStudy::unload();
        return 0;
    }
    w->Timer1->stop(); // ticked here, as fast as they run

    std::printf("desktop soak: &Auto %d s, tips every 5 s closing at once, %d ticks a half\n",
                autoSeconds, half);
    long rss[2] = {0, 0};
    for (int h = 0; h < 2; ++h) {
        const int tipsBefore = tipsOpened;
        for (int i = 0; i < half; ++i) {
            w->Timer1Tick();
            // What the event loop does between two ticks.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        rss[h] = residentKiB();
        const Alive a = alive();
        std::printf("half %d: resident %ld KiB, tips opened %d, alive: %d bar, %d assistant, "
                    "%d tip, row %d\n",
                    h + 1, rss[h], tipsOpened - tipsBefore, a.bars, a.assistants, a.tips,
                    static_cast<int>(w->currentRow()));
        std::fflush(stdout);
    }
    const double growth = 100.0 * (rss[1] - rss[0]) / rss[0];
    std::printf("growth second half: %.2f %%\n", growth);
    const Alive a = alive();
    const bool ok = growth < 5.0 && a.bars == 1 && a.assistants <= 1 && a.tips <= 1;
    WordStudy::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ok ? 0 : 1;
}
