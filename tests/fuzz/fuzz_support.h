// What every fuzz target shares: a scratch folder for the files the loaders read, a check that
// stops the run with its reason, and the seed writer ("-write_seeds=DIR").
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);    \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace lexifuzz {

// The per-process scratch folder (program folder layout: it holds "Word/").
QString scratch();
QString scratchFile(const QString& name);
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);
QByteArray input(const uint8_t* data, size_t size);

} // namespace lexifuzz

// Each target defines its seeds, made with the project's own writers.
std::vector<QByteArray> fuzzSeeds();
