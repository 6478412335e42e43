// Reading ECDICT's CSV (RFC 4180: quoted fields may hold commas, quotes and line breaks).
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace lexitool {

// The columns the library is built from; rank 0 means none.
struct SourceWord {
    QString word;
    QString phonetic;
    QString translation;
    QString tag; // exam tags separated by spaces
    int frq = 0;
    int bnc = 0;
    QString exchange; // inflections, "0:" names the base form; optional column
};

// Rows in file order. False with an error when the header lacks a needed column.
bool parseEcdictCsv(const QByteArray& utf8, std::vector<SourceWord>& rows, QString& error);
bool readEcdictCsv(const QString& path, std::vector<SourceWord>& rows, QString& error);

} // namespace lexitool
