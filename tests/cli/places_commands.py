#!/usr/bin/env python3
"""The place commands of pinforge-cli as a script uses them: `city`, `resolve` and `index build`, their output,
their exit status, and that none of them touches the settings folder.

    places_commands.py PINFORGE_CLI PROGRAM_DIR
"""
import os
import subprocess
import sys
import tempfile
import unittest

CLI = None
PROGRAM_DIR = None


class PlacesCommandsTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.settings = os.path.join(self.folder.name, "settings")

    def tearDown(self):
        self.folder.cleanup()

    def cli(self, *args, program_dir=None):
        return subprocess.run([CLI, "--settings-dir", self.settings, "--program-dir", program_dir or PROGRAM_DIR,
                               *args], capture_output=True, text=True, timeout=60)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def test_city_and_resolve_answer_from_the_shipped_indexes(self):
        cases = [
            # command, expected stdout (None: check only the first line's start)
            (["city", "Heidelberg"], "Heidelberg, Deutschland\t49.407680,8.690790\n"),
            (["city", "muenchen"], None),
            (["city", "Xyzzy"], ""),
            (["resolve", "Wien", "--country", "A"], "48.208490,16.372080\n"),
            (["resolve", "Heidelberg"], "49.407680,8.690790\n"),
            (["resolve", "Wien", "--country", "D"], ""),
            (["resolve", "Nirgendwo"], ""),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                result = self.cli(*args)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, "")
                if expected is None:
                    self.assertTrue(result.stdout.startswith("M\u00fcnchen, Deutschland\t48.1"), result.stdout)
                else:
                    self.assertEqual(result.stdout, expected)
        # Looking places up reads no settings and writes none.
        self.assertFalse(os.path.exists(os.path.join(self.settings, "main.dat")))

    def test_index_build_writes_an_index_that_city_then_finds(self):
        program = self.path("program")
        os.mkdir(program)
        source = self.path("orte.csv")
        with open(source, "w", encoding="utf-8") as out:
            out.write("search_name,display_name,coordinate\n"
                      "Kleinstadt,Kleinstadt,\"50.1,8.2\"\nKlein-Stadt,Kleinstadt,\"50.1,8.2\"\n")
        index = os.path.join(program, "D_01.dat")
        built = self.cli("index", "build", source, index)
        self.assertEqual(built.returncode, 0, built.stderr)
        self.assertIn("2 Eintr\u00e4ge", built.stdout)
        found = self.cli("city", "KLEIN-STADT", program_dir=program)
        self.assertEqual(found.returncode, 0, found.stderr)
        self.assertEqual(found.stdout, "Kleinstadt, Deutschland\t50.1,8.2\n")

    def test_wrong_input_ends_with_a_message_and_the_documented_status(self):
        bad = self.path("bad.csv")
        with open(bad, "w", encoding="utf-8") as out:
            out.write("a,b,1,2\nc,d\n")
        cases = [
            (["index", "build", bad, self.path("x.dat")], 1, "Zeile 2: erwartet Suchname,Anzeigename,Koordinate."),
            (["index", "build", self.path("fehlt.csv"), self.path("y.dat")], 1, "fehlt.csv"),
            (["index", "build"], 2, "CSV is required"),
            (["city"], 2, "NAME is required"),
            (["resolve"], 2, "CITY is required"),
        ]
        for args, status, message in cases:
            with self.subTest(args=args):
                result = self.cli(*args)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertIn(message, result.stderr)
                self.assertEqual(result.stdout, "")
        self.assertFalse(os.path.exists(self.path("x.dat")))
        self.assertFalse(os.path.exists(self.path("y.dat")))


if __name__ == "__main__":
    CLI, PROGRAM_DIR = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
