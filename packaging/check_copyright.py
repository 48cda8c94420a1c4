# SPDX-FileCopyrightText: 2026 Intersección Inversa developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a Debian copyright file: machine-readable, the program under the GPL, and a
text for every licence that a Files paragraph names."""
import sys

from debian import copyright

with open(sys.argv[1], encoding="utf-8") as f:
    c = copyright.Copyright(f, strict=True)

program = c.find_files_paragraph("usr/bin/resection").license.synopsis
if program != "GPL-3.0-or-later":
    sys.exit(f"FAIL: the program is under {program!r}")

texts = {p.license.synopsis for p in c.all_license_paragraphs()}
for p in c.all_files_paragraphs():
    name = p.license.synopsis
    if not p.license.text and name not in texts:
        sys.exit(f"FAIL: no text for {name}")
print("copyright: machine-readable; the program is GPL-3.0-or-later")
