#!/usr/bin/env python3
"""Finds colour and font literals outside the theme's own files.

Every colour of the look is named once in the kit's palette
(src/style_kit/system/style/theme/app_colors.h) and every font family in
FontFamily (src/utils/font_family.h). This tool reports what escaped them:

  - ARGB numbers (0xAARRGGBB), in code and in comments;
  - "#RRGGBB" colours inside string literals (style sheets, HTML);
  - QColor(r, g, b[, a]) and rgba(r,g,b,a) of a palette colour;
  - the family names "Poppins" and "Mulish" inside string literals.

With --fix it rewrites what has a named equivalent: an ARGB number of the
palette becomes its AppColors name, QStringLiteral("Poppins") becomes
FontFamily::poppins (and Mulish alike), and the header that holds the name is
included where it is missing. What is left needs a hand (a new name in the
palette, or a style sheet built with AppColors::css); the tool names each place.

Exit status: 0 when nothing is left, 1 when a literal remains, 2 on bad use.

  tools/theme-literals.py            report (CI runs this)
  tools/theme-literals.py --fix      rewrite, then report what is left
  tools/theme-literals.py PATH...    only these files or folders
"""

import argparse
import os
import bisect
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
PALETTE = ROOT / "src/style_kit/system/style/theme/app_colors.h"
PALETTE_INCLUDE = "style_kit/system/style/theme/app_colors.h"
FONT_INCLUDE = "utils/font_family.h"

# Files that own the literals: the theme folder and the font names.
OWNERS = (
    "src/style_kit/system/style/theme/",
    "src/utils/font_family.h",
)
# Style sheets of pages the client does not draw (the portal's own web page).
CSS_EXEMPT = ("src/app/components/internal/webview/portal_scripts.cpp",)

FAMILIES = {"Poppins": "FontFamily::poppins", "Mulish": "FontFamily::mulish"}
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".cxx"}

ARGB = re.compile(r"\b0[xX]([0-9A-Fa-f]{8})\b(?!')")
CSS_HEX = re.compile(r"#([0-9A-Fa-f]{6})(?![0-9A-Za-z_])")
QCOLOR_RGB = re.compile(r"\bQColor\s*(?:\w+\s*)?[({]\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*[,)}]")
CSS_RGBA = re.compile(r"rgba?\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*[,)]")
FAMILY_IN_STRING = re.compile(r"(?<![A-Za-z_/])(Poppins|Mulish)(?![A-Za-z_])(?!/)")
FAMILY_LITERAL = re.compile(
    r"\b(?:QStringLiteral|QString|QLatin1String|QLatin1StringView|QStringView)"
    r"\s*\(\s*\"(Poppins|Mulish)\"\s*\)"
    r"|\bu\"(Poppins|Mulish)\"_s\b"
)
RAW_STRING = re.compile(r'(?:u8|u|U|L)?R"')
PALETTE_ENTRY = re.compile(r"inline\s+constexpr\s+QRgb\s+(\w+)\s*=\s*0[xX]([0-9A-Fa-f]{8})\s*;")


def load_palette():
    names = {}
    for name, value in PALETTE_ENTRY.findall(PALETTE.read_text(encoding="utf-8")):
        value = value.upper()
        if value in names:
            sys.exit(f"{PALETTE}: {value} is named twice ({names[value]}, {name})")
        names[value] = f"AppColors::{name}"
    return names


def spans(text):
    """Splits C++ text into (kind, start, end) spans: code, string, char or comment."""
    out = []
    i, n, start = 0, len(text), 0

    def push(kind, a, b):
        if b > a:
            out.append((kind, a, b))

    while i < n:
        c = text[i]
        if text.startswith("//", i):
            push("code", start, i)
            j = text.find("\n", i)
            j = n if j < 0 else j
            push("comment", i, j)
            i = start = j
        elif text.startswith("/*", i):
            push("code", start, i)
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            push("comment", i, j)
            i = start = j
        elif RAW_STRING.match(text, i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            q = text.find('"', i)
            paren = text.find("(", q)
            delim = text[q + 1:paren]
            end = text.find(")" + delim + '"', paren)
            end = n if end < 0 else end + len(delim) + 2
            push("code", start, i)
            push("string", i, end)
            i = start = end
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):
            # A quote after a digit is a digit separator (1'000), not a char literal.
            push("code", start, i)
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            push("string" if c == '"' else "char", i, j)
            i = start = j
        else:
            i += 1
    push("code", start, n)
    return out


class Finding:
    def __init__(self, path, line, kind, text, fix=None):
        self.path, self.line, self.kind, self.text, self.fix = path, line, kind, text, fix

    def __str__(self):
        advice = f" -> {self.fix}" if self.fix else ""
        return f"{self.path}:{self.line}: {self.kind}: {self.text}{advice}"


def palette_rgb(palette):
    return {value[2:]: name for value, name in palette.items() if value.startswith("FF")}


def scan(rel, text, palette):
    """Returns (findings, edits); an edit is (start, end, replacement)."""
    findings, edits = [], []
    line_starts = [0] + [m.end() for m in re.finditer("\n", text)]
    rgb_names = palette_rgb(palette)
    owner = rel.startswith(OWNERS)
    css_exempt = rel in CSS_EXEMPT

    def line_of(pos):
        return bisect.bisect_right(line_starts, pos)

    def snippet(pos):
        ln = line_of(pos)
        end = line_starts[ln] - 1 if ln < len(line_starts) else len(text)
        return text[line_starts[ln - 1]:end].strip()

    if owner:
        return findings, edits

    parts = spans(text)
    code_starts = {a for kind, a, _ in parts if kind == "code"}
    for m in FAMILY_LITERAL.finditer(text):
        if m.start() not in code_starts and not any(
                kind == "code" and a <= m.start() < b for kind, a, b in parts):
            continue
        family = m.group(1) or m.group(2)
        findings.append(Finding(rel, line_of(m.start()), "font", snippet(m.start()), FAMILIES[family]))
        edits.append((m.start(), m.end(), FAMILIES[family]))

    for kind, a, b in parts:
        part = text[a:b]
        if kind in ("code", "comment"):
            for m in ARGB.finditer(part):
                value = m.group(1).upper()
                name = palette.get(value)
                pos = a + m.start()
                findings.append(Finding(rel, line_of(pos), "colour", snippet(pos),
                                        name or f"name 0x{value} in app_colors.h"))
                if name:
                    edits.append((pos, a + m.end(), name))
        if kind == "code":
            for m in QCOLOR_RGB.finditer(part):
                r, g, bl = (int(x) for x in m.groups())
                if (r, g, bl) in ((0, 0, 0), (255, 255, 255)):
                    continue  # plain shades of black and white
                value = f"{r:02X}{g:02X}{bl:02X}"
                name = rgb_names.get(value)
                pos = a + m.start()
                findings.append(Finding(rel, line_of(pos), "colour", snippet(pos),
                                        f"AppColors::withAlpha({name}, ...)" if name
                                        else f"name 0xFF{value} in app_colors.h"))
        if kind == "string":
            if not css_exempt:
                for m in CSS_HEX.finditer(part):
                    value = m.group(1).upper()
                    name = rgb_names.get(value)
                    pos = a + m.start()
                    findings.append(Finding(rel, line_of(pos), "colour", snippet(pos),
                                            f"AppColors::css({name})" if name
                                            else f"name 0xFF{value} in app_colors.h"))
                for m in CSS_RGBA.finditer(part):
                    r, g, bl = (int(x) for x in m.groups())
                    if (r, g, bl) in ((0, 0, 0), (255, 255, 255)):
                        continue
                    value = f"{r:02X}{g:02X}{bl:02X}"
                    name = rgb_names.get(value)
                    pos = a + m.start()
                    findings.append(Finding(rel, line_of(pos), "colour", snippet(pos),
                                            f"AppColors::css(...) of {name}" if name
                                            else f"name 0xFF{value} in app_colors.h"))
            covered = any(s <= a and b <= e for s, e, _ in edits)
            if not covered:
                for m in FAMILY_IN_STRING.finditer(part):
                    pos = a + m.start()
                    findings.append(Finding(rel, line_of(pos), "font", snippet(pos),
                                            f"{FAMILIES[m.group(1)]} (by hand)"))
    return findings, edits


INCLUDE = re.compile(r'^#include\s+"([^"]+)"\s*$')


def add_include(text, header, rel):
    if re.search(r'^#include\s+"' + re.escape(header) + '"', text, re.M):
        return text
    lines = text.split("\n")
    own = pathlib.PurePosixPath(rel).with_suffix(".h").name
    quoted = [i for i, l in enumerate(lines) if INCLUDE.match(l)]
    # The project block: quoted includes other than the file's own header.
    block = [i for i in quoted if INCLUDE.match(lines[i]).group(1) != own]
    if block:
        first = block[0]
        last = first
        while last + 1 < len(lines) and INCLUDE.match(lines[last + 1]):
            last += 1
        members = range(first, last + 1)
        at = next((i for i in members if INCLUDE.match(lines[i]).group(1) > header), last + 1)
        lines.insert(at, f'#include "{header}"')
        return "\n".join(lines)
    if quoted:  # only the own header: a block of its own after it
        lines[quoted[0] + 1:quoted[0] + 1] = ["", f'#include "{header}"']
        return "\n".join(lines)
    pragma = next((i for i, l in enumerate(lines) if l.strip() == "#pragma once"), None)
    at = 0 if pragma is None else pragma + 1
    lines[at:at] = ["", f'#include "{header}"'] if pragma is not None else [f'#include "{header}"', ""]
    return "\n".join(lines)


def apply(text, edits, rel):
    for start, end, replacement in sorted(edits, reverse=True):
        text = text[:start] + replacement + text[end:]
    names = {r for _, _, r in edits}
    if any(n.startswith("AppColors::") for n in names):
        text = add_include(text, PALETTE_INCLUDE, rel)
    if any(n.startswith("FontFamily::") for n in names):
        text = add_include(text, FONT_INCLUDE, rel)
    return text


def sources(paths):
    for p in paths:
        p = pathlib.Path(p).resolve()
        if p.is_file():
            yield p
        else:
            yield from sorted(f for f in p.rglob("*") if f.suffix in SOURCE_SUFFIXES and f.is_file())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--fix", action="store_true", help="rewrite what has a named equivalent")
    parser.add_argument("paths", nargs="*", default=[str(ROOT / "src")],
                        help="files or folders (default: the tree's src/)")
    args = parser.parse_args()

    palette = load_palette()
    left = []
    fixed_files = 0
    for path in sources(args.paths):
        rel = pathlib.Path(os.path.relpath(path, ROOT)).as_posix()
        text = path.read_text(encoding="utf-8")
        findings, edits = scan(rel, text, palette)
        if args.fix and edits:
            path.write_text(apply(text, edits, rel), encoding="utf-8")
            fixed_files += 1
            text = path.read_text(encoding="utf-8")
            findings, _ = scan(rel, text, palette)
        left.extend(findings)

    for f in left:
        print(f)
    if args.fix:
        print(f"theme-literals: rewrote {fixed_files} file(s)", file=sys.stderr)
    if left:
        print(f"theme-literals: {len(left)} literal(s) outside the theme files"
              + ("" if args.fix else "; --fix rewrites those with a name"), file=sys.stderr)
        return 1
    print("theme-literals: no colour or font literal outside the theme files", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
