#!/usr/bin/env python3
"""Fills language columns of texts/labels.tsv from one file per language.

Each file is named <index>.tsv (index 1..32), UTF-8, with a header "label<TAB>text" and one row per label
that has a text of its own. Cells the table fixes (references "=lan_x", the own names, the word for
"language", the English-only subtitles and the fixed "Total" and Danish cells) are kept as they are; a
differing text for them is reported. Then the merged columns are checked and every finding printed:
texts equal to the English one, digits, Latin letters, brackets or tatweel in Arabic and Hebrew, labels
missing or unknown.

usage: merge_translations.py [--table texts/labels.tsv] DIR [INDEX ...]
Without indices, every DIR/<index>.tsv that has a DIR/<index>.done beside it is merged.
"""
import argparse
import os
import re
import sys

LANGUAGES = 33
ARABIC, HEBREW = 31, 32
FULLY_GIVEN = {"lan_language_title", "lan_language_desc"}
ENGLISH_ONLY = {"lan_settings_leaderboards_subtitle", "lan_settings_more_games_subtitle",
                "lan_settings_privacy_policy_subtitle"}
FIXED_CELLS = {("lan_stats_section_total", i) for i in (1, 4, 5, 14, 20, 22, 23, 27, 29)}
FIXED_CELLS |= {("lan_settings_privacy_policy_title", 20)}
# Texts that may stand as the English one does: the word itself, or a cell the table fixes.
SAME_AS_ENGLISH = {"lan_new_game_option_game_mode_vegas", "lan_new_game_option_game_mode_vegas_cumulative",
                   "lan_stats_section_total"}
FORBIDDEN_RTL = re.compile(r"[0-9A-Za-z()\[\]{}<>\u0640\u0660-\u0669]")


def read_table(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    header = lines[0].split("\t")
    rows = []
    for line in lines[1:]:
        if not line:
            continue
        fields = line.split("\t")
        fields += [""] * (LANGUAGES + 1 - len(fields))
        rows.append(fields)
    return header, rows


def write_table(path, header, rows):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\t".join(header) + "\n")
        for fields in rows:
            f.write("\t".join(fields) + "\n")


def read_translation(path):
    texts = {}
    problems = []
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if not lines or lines[0].strip() != "label\ttext":
        problems.append("header is not label<TAB>text")
    for number, line in enumerate(lines[1:], start=2):
        if not line.strip():
            continue
        label, sep, text = line.partition("\t")
        if not sep:
            problems.append(f"line {number}: no tab")
            continue
        if "\t" in text:
            problems.append(f"line {number}: a tab inside the text")
        if label in texts:
            problems.append(f"line {number}: {label} twice")
        texts[label] = text.rstrip("\r")
    return texts, problems


def is_fixed(label, index, cell):
    return (cell.startswith("=") or label in FULLY_GIVEN or label in ENGLISH_ONLY
            or (label, index) in FIXED_CELLS)


def merge(rows, index, texts):
    notes = []
    known = set()
    for fields in rows:
        label = fields[0]
        known.add(label)
        cell = fields[index + 1]
        if is_fixed(label, index, cell):
            if label in texts and texts[label] != cell and not cell.startswith("="):
                notes.append(f"{label}: kept the fixed text {cell!r}, not {texts[label]!r}")
            continue
        if label not in texts:
            notes.append(f"{label}: no text")
            continue
        fields[index + 1] = texts[label]
    for label in sorted(set(texts) - known):
        notes.append(f"{label}: no such label in the table")
    return notes


def check(rows, index):
    notes = []
    for fields in rows:
        label, english, cell = fields[0], fields[1], fields[index + 1]
        if cell.startswith("=") or label in ENGLISH_ONLY:
            continue
        if not cell:
            notes.append(f"{label}: empty")
        elif cell == english and label not in SAME_AS_ENGLISH and label not in FULLY_GIVEN:
            notes.append(f"{label}: same as English {cell!r}")
        if index in (ARABIC, HEBREW) and FORBIDDEN_RTL.search(cell):
            notes.append(f"{label}: {cell!r} holds a digit, Latin letter, bracket or tatweel")
        if "\\n" in cell:
            notes.append(f"{label}: holds a line break")
    return notes


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--table", default=os.path.join(os.path.dirname(__file__), "..", "labels.tsv"))
    parser.add_argument("dir")
    parser.add_argument("indices", nargs="*", type=int)
    args = parser.parse_args()
    header, rows = read_table(args.table)
    indices = args.indices or [i for i in range(1, LANGUAGES)
                               if os.path.exists(os.path.join(args.dir, f"{i}.done"))]
    findings = 0
    for index in indices:
        if not 1 <= index < LANGUAGES:
            print(f"{index}: not a language column", file=sys.stderr)
            return 2
        texts, problems = read_translation(os.path.join(args.dir, f"{index}.tsv"))
        notes = problems + merge(rows, index, texts) + check(rows, index)
        findings += len(notes)
        print(f"== {index}: {len(texts)} texts, {len(notes)} findings")
        for note in notes:
            print("   " + note)
    write_table(args.table, header, rows)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
