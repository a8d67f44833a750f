#!/usr/bin/env python3
"""pinforge-cli import as a user's script runs it: markers from a CSV file and an SQLite table go into a
stored configuration, the counts are printed, and wrong calls end with a message and status 1 or 2.

    cli_import.py PINFORGE_CLI PROGRAM_DIR
"""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import unittest

CLI = None
PROGRAM_DIR = None


def ascii_upper(text):
    """Configuration names fold only A-Z."""
    return "".join(c.upper() if "a" <= c <= "z" else c for c in text)


class CliImportTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.settings = os.path.join(self.folder.name, "settings")
        # The first run starts from the sample settings when the program folder has them.
        self.name = self.cli("config", "list").stdout.splitlines()[0]
        self.before = self.markers()

    def tearDown(self):
        self.folder.cleanup()

    def cli(self, *args, program_dir=None):
        return subprocess.run([CLI, "--settings-dir", self.settings, "--program-dir", program_dir or PROGRAM_DIR,
                               *args], capture_output=True, text=True, timeout=60)

    def write(self, name, text):
        path = os.path.join(self.folder.name, name)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        return path

    def markers(self):
        """(KOORD, INTERNAL_DESCRIPTION) of every marker of the configuration; sections and keys fold A-Z."""
        dump = [json.loads(line) for line in self.cli("settings", "dump").stdout.splitlines()]
        values = {(e["section"].lower(), e["key"].lower()): e["value"] for e in dump}
        name = self.name.lower()
        count = int(values.get(("marker_" + name, "numitems"), "0"))
        return [(values[("main_" + name, "item%d_koord" % i)],
                 values[("main_" + name, "item%d_internal_description" % i)]) for i in range(1, count + 1)]

    def added(self):
        return self.markers()[len(self.before):]

    def test_imports_a_csv_file_into_the_configuration(self):
        csv = self.write("orte.csv", "Koordinate;Bezeichnung\n48.2,16.37;Stephansdom\n47.07,15.44;Grazer Uhrturm\n")
        result = self.cli("import", "--config", ascii_upper(self.name), "--source", csv,
                          "--link", "LATLNG=Koordinate", "--link", "description=Bezeichnung")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, "2 Markierungen hinzugefügt, 0 Datensätze übersprungen.\n")
        self.assertEqual(self.added(), [("48.2,16.37", "Stephansdom"), ("47.07,15.44", "Grazer Uhrturm")])

        # A second import appends; links proposed from the column names.
        again = self.cli("import", "--config", self.name, "--source", csv)
        self.assertEqual(again.stdout, "2 Markierungen hinzugefügt, 0 Datensätze übersprungen.\n")
        self.assertEqual(len(self.added()), 4)

    def test_imports_a_table_and_counts_skipped_records(self):
        path = os.path.join(self.folder.name, "orte.db")
        with sqlite3.connect(path) as db:
            db.execute("CREATE TABLE orte (ort TEXT, land TEXT)")
            db.execute("CREATE TABLE andere (x TEXT)")
            db.executemany("INSERT INTO orte VALUES (?, ?)", [("Nirgendwo", "A"), ("", "D")])
        result = self.cli("import", "--config", self.name, "--source", path, "--table", "orte",
                          "--link", "CITY=ort", "--link", "COUNTRY=land")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, "0 Markierungen hinzugefügt, 2 Datensätze übersprungen.\n")

        without_table = self.cli("import", "--config", self.name, "--source", path, "--link", "CITY=ort")
        self.assertEqual(without_table.returncode, 1)
        self.assertIn("Bitte geben Sie die Tabelle an", without_table.stderr)

    def test_wrong_calls_change_nothing(self):
        csv = self.write("a.csv", "Name;Ort\nx;Wien\n")
        cases = [
            (["--config", "Fehlt", "--source", csv], 1, "Die Einstellung 'Fehlt' gibt es nicht."),
            (["--config", self.name, "--source", csv, "--link", "DESCRIPTION=Name"], 1,
             "Es muß mindestens das Datenfeld 'LATLNG' oder das Datenfeld 'CITY' verknüpft werden!"),
            (["--config", self.name, "--source", csv, "--link", "STADT=Ort"], 2,
             "Das Datenfeld 'STADT' gibt es nicht."),
            (["--config", self.name, "--source", csv, "--link", "CITY"], 2, "hat nicht die Form FELD=SPALTE"),
            (["--config", self.name, "--source", csv, "--link", "CITY=Stadt"], 1,
             "Die Spalte 'Stadt' gibt es in der Datenquelle nicht."),
        ]
        for args, status, message in cases:
            with self.subTest(args=args):
                result = self.cli("import", *args)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertIn(message, result.stderr)
                self.assertEqual(result.stdout, "")
        missing = self.cli("import", "--config", self.name, "--source", csv,
                           program_dir=self.folder.name)
        self.assertEqual(missing.returncode, 1)
        self.assertIn("vorn_db.so", missing.stderr)
        self.assertEqual(self.added(), [])


if __name__ == "__main__":
    CLI, PROGRAM_DIR = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
