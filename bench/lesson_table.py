#!/usr/bin/env python3
"""Writes the lessons of a library folder as CSV rows (lesson, position, headword) for the
SQLite reference of bench/run_benchmarks.sh: the lesson map read record by record, each main
number turned into its headword through the main index and the English word file.

usage: lesson_table.py LIBRARY_DIR > lessons.csv
"""
import csv
import os
import struct
import sys


def records(path, size):
    with open(path, "rb") as f:
        data = f.read()
    return [data[k:k + size] for k in range(0, len(data) - size + 1, size)]


def main():
    lib = sys.argv[1]
    main_index = records(os.path.join(lib, "mIndex.zorq"), 12)
    english = records(os.path.join(lib, "wordEnglish.zorq"), 62)
    out = csv.writer(sys.stdout)
    out.writerow(["lesson", "position", "word"])
    position = {}
    for r in records(os.path.join(lib, "LessonMap.zorq"), 8):
        word, lesson = struct.unpack("<ii", r)
        if lesson <= 0 or not 0 < word < len(main_index):
            continue
        e = struct.unpack("<iii", main_index[word])[1]
        if not 0 < e < len(english):
            continue
        headword = english[e][4:34].replace(b"\0", b"").strip(b" ").decode("gbk", "replace")
        position[lesson] = position.get(lesson, 0) + 1
        out.writerow([lesson, position[lesson], headword])


if __name__ == "__main__":
    main()
