#!/usr/bin/env python3
"""Makes regions.tsv.gz from the register's CSV files (idn-area-data's data/ folder).

    python3 make_regions.py <folder with provinces.csv, regencies.csv, districts.csv, villages.csv>

Each line of the result is a region's code without its dots (province 2 digits, regency or
city 4, district 6, village 10), a tab and its name as the register writes it, sorted by
code so that each region comes before the regions inside it. Nothing else is changed.
"""
import csv
import gzip
import sys
from pathlib import Path

folder = Path(sys.argv[1])
rows = []
for name in ("provinces.csv", "regencies.csv", "districts.csv", "villages.csv"):
    with open(folder / name, encoding="utf-8", newline="") as source:
        for row in csv.DictReader(source):
            code = row["code"].replace(".", "")
            text = row["name"].strip()
            if not code.isdigit() or "\t" in text or "\n" in text:
                sys.exit(f"unexpected row in {name}: {row}")
            rows.append((code, text))
rows.sort()
data = "".join(f"{code}\t{text}\n" for code, text in rows).encode("utf-8")
# mtime 0: the same register gives the same bytes.
with open(Path(__file__).with_name("regions.tsv.gz"), "wb") as out:
    out.write(gzip.compress(data, 9, mtime=0))
