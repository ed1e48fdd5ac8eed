#!/usr/bin/env python3
"""Checks tools/theme-literals.py on small sources: what it rewrites, what it
leaves for a hand, and that a second run finds nothing it fixed before."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

TOOL = pathlib.Path(__file__).resolve().parents[2] / "tools" / "theme-literals.py"


def run(path, *args):
    done = subprocess.run([sys.executable, str(TOOL), *args, str(path)],
                          capture_output=True, text=True)
    return done.returncode, done.stdout


class ThemeLiterals(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def source(self, text, name="widget.cpp"):
        path = pathlib.Path(self.dir.name) / name
        path.write_text(text, encoding="utf-8")
        return path

    def test_fix_rewrites_named_literals(self):
        # (source, what the fixed source holds)
        cases = [
            ('#include "widget.h"\n\n#include "app/a.h"\n#include "utils/z.h"\n\n'
             'QColor c() { return QColor(0xFF1B658C); }\n',
             '#include "app/a.h"\n#include "style_kit/system/style/theme/app_colors.h"\n'
             '#include "utils/z.h"\n\nQColor c() { return QColor(AppColors::primary); }\n'),
            ('#include "widget.h"\n\nconst QColor kInk(0xff0e1e35); // was 0xFF0E1E35\n',
             'const QColor kInk(AppColors::darkText); // was AppColors::darkText\n'),
            ('#include "widget.h"\n\nauto tint = QColor::fromRgba(0x141B658C);\n',
             'QColor::fromRgba(AppColors::primaryTint)'),
            ('#include "widget.h"\n\n#include "app/a.h"\n\nQFont f(QStringLiteral("Mulish"));\n',
             '#include "app/a.h"\n#include "utils/font_family.h"\n\nQFont f(FontFamily::mulish);\n'),
            ('#pragma once\n\n#include <QColor>\n\ninline QColor c{0xFFB02222};\n',
             '#pragma once\n\n#include "style_kit/system/style/theme/app_colors.h"\n'),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                name = "widget.h" if text.startswith("#pragma") else "widget.cpp"
                path = self.source(text, name)
                status, _ = run(path, "--fix")
                self.assertEqual(status, 0)
                self.assertIn(expected, path.read_text(encoding="utf-8"))
                # A second run finds nothing and changes nothing.
                before = path.read_text(encoding="utf-8")
                self.assertEqual(run(path, "--fix"), (0, ""))
                self.assertEqual(path.read_text(encoding="utf-8"), before)

    def test_reports_what_needs_a_hand(self):
        # (source, a word of the report); each leaves the source as it was.
        cases = [
            ('QColor c(0xFF123456);\n', "name 0xFF123456 in app_colors.h"),
            ('auto s = QStringLiteral("border: 1px solid #E0E4E8;");\n',
             "AppColors::css(AppColors::border)"),
            ('QColor c(27, 101, 140, 20);\n', "AppColors::withAlpha(AppColors::primary"),
            ('auto f = textStyle(16, "Mulish");\n', "FontFamily::mulish (by hand)"),
            ('auto h = QStringLiteral("<span style=\\"font-family:\'Poppins\'\\">");\n',
             "FontFamily::poppins (by hand)"),
        ]
        for text, report in cases:
            with self.subTest(text=text):
                path = self.source(text)
                status, out = run(path, "--fix")
                self.assertEqual(status, 1)
                self.assertIn(report, out)
                self.assertEqual(path.read_text(encoding="utf-8"), text)

    def test_leaves_what_is_no_colour(self):
        cases = [
            'auto s = QStringLiteral("0xFF1B658C is a text");\n',  # inside a string
            'setStyleSheet(QStringLiteral("#selectMenu { background: white; }"));\n',
            'QColor shadow(0, 0, 0, 60);\n',  # shades of black and white
            'QFile f(QStringLiteral(":/assets/fonts/poppins/Poppins_300Light.ttf"));\n',
            '// Body text in Mulish, headings in Poppins.\n',
            'const int n = 1\'000; char c = \'"\'; QColor k(AppColors::hint);\n',
        ]
        for text in cases:
            with self.subTest(text=text):
                path = self.source(text)
                self.assertEqual(run(path), (0, ""))


if __name__ == "__main__":
    unittest.main()
